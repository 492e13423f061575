// The intro's words. They live in intro_text.txt, a plain file that is
// compiled in; this reads that file's simple "key = value" lines.
#pragma once

#include <string>
#include <string_view>

namespace intro {

struct IntroText {
  std::string logo;    // the big title
  std::string issue;   // the line beneath it
  std::string scroll;  // the greeting of the scroller

  // Lines are "key = value"; blank lines and lines starting with '#' are
  // notes. Several "scroll" lines join into one text, one blank between.
  // Throws std::invalid_argument naming the line for anything else.
  static IntroText Parse(std::string_view file);

  // The text compiled into this program.
  static const IntroText& IssueText();
};

}  // namespace intro
