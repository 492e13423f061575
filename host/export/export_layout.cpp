#include "host/export/export_layout.h"

namespace host {

std::string EntryStem(int entry, std::string_view title) {
  std::string stem = (entry + 1 < 10 ? "0" : "") + std::to_string(entry + 1);
  bool dash = true;
  for (const char c : title) {
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9')) {
      if (dash) stem += '-';
      stem += lower;
      dash = false;
    } else {
      dash = true;
    }
  }
  return stem;
}

}  // namespace host
