/*
 * Reads the intro's words from "key = value" text. Parse walks the file a line at a time, trims
 * each line, skips blanks and notes, and splits it at the first '='. IssueText parses the
 * compiled-in file on its first call and keeps the result in a function-local static for later
 * calls.
 */
#include "intro/src/intro_text.h"

#include <stdexcept>

#include "intro/src/intro_text_data.h"

namespace intro {

namespace {

// A line of nothing but spaces, tabs or carriage returns trims to empty and is later skipped.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

}  // namespace

IntroText IntroText::Parse(std::string_view file) {
  IntroText text;
  int number = 0;
  while (!file.empty()) {
    const auto end = file.find('\n');
    const std::string_view raw = file.substr(0, end);
    // A last line with no newline still gets read, and then the loop ends.
    file = end == std::string_view::npos ? std::string_view{} : file.substr(end + 1);
    // Counts every line, blank and note lines too, so an error names the file's own line.
    ++number;
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
      throw std::invalid_argument("intro text line " + std::to_string(number) + ": no '='");
    const std::string_view key = Trim(line.substr(0, equals));
    // Splits at the first '=' only, so any later '=' stays part of the value.
    const std::string value(Trim(line.substr(equals + 1)));
    if (key == "logo") {
      text.logo = value;
    } else if (key == "issue") {
      text.issue = value;
    } else if (key == "scroll") {
      // Example: scroll lines "HI" and "ALL" give "HI ALL".
      if (!text.scroll.empty()) text.scroll += ' ';
      text.scroll += value;
    } else {
      throw std::invalid_argument("intro text line " + std::to_string(number) + ": unknown key '" +
                                  std::string(key) + "'");
    }
  }
  return text;
}

const IntroText& IntroText::IssueText() {
  static const IntroText text = Parse(kIntroTextFile);
  return text;
}

}  // namespace intro
