// The address of a page of the issue, as every host takes it: an entry's
// short name ("rumours", the names of the archive edition's files) with an
// optional 1-based page, "rumours/2" (a reader's page, the gallery's screen).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

struct EntryAddress {
  int entry = 0;  // 0..9, top to bottom in the menu
  int page = 1;   // 1-based; 0 for the intro, which has no pages
  bool operator==(const EntryAddress&) const = default;
};

// The address's text, or why it names no page of the issue (one line, fit to
// show as it is: the text it quotes is cut short and shown in printable ASCII
// only). Never throws; any bytes at all may come in.
struct EntryAddressParse {
  std::optional<EntryAddress> address;
  std::string error;
};
EntryAddressParse ParseEntryAddress(std::string_view text);

// "rumours/2", "welcome/1", "intro": the address of a place, as the hosts
// show it (the page written out, even the first; none for the intro).
std::string FormatEntryAddress(const EntryAddress& address);

}  // namespace host
