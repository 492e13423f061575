/*
 * Numbers entries from 1 with two digits: entry 8 named "x" becomes "09-x".
 */
#include "host/export/export_layout.h"

namespace host {

std::string EntryStem(int entry, std::string_view name) {
  return (entry + 1 < 10 ? "0" : "") + std::to_string(entry + 1) + "-" + std::string(name);
}

}  // namespace host
