// SAUCE, the record that ANSI files carry after their end-of-file mark to
// say what they are: title, author, group, date, width and font. DOS's `type`
// stops at the mark, so a file with a record shows as the one without.
#pragma once

#include <string>
#include <string_view>

namespace host {

struct SauceFields {
  std::string title;   // at most 35 characters, the rest is cut
  std::string author;  // 20
  std::string group;   // 20
  std::string date;    // CCYYMMDD
  int columns = 80;
  int rows = 25;
  std::string font = "IBM VGA";  // code page 437 in 9 x 16 cells
};

// `bytes` followed by the end-of-file mark (1Ah) and a 128-byte SAUCE 00
// record of an ANSI file (data type 1, file type 1) drawn on a VGA with 9-pixel
// cells and stretched to 4:3, its blinking bit blinking.
std::string WithSauce(std::string_view bytes, const SauceFields& fields);

}  // namespace host
