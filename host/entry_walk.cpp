/*
 * Builds the keystrokes that walk the menu from the title screen to an address. EntryWalk hands
 * them out once, only while DescribeIssuePlace reports the menu shown with no entry open.
 * CurrentAddress reads that same place back as text.
 */
#include "host/entry_walk.h"

#include <utility>

#include "shell/issue.h"

namespace host {
namespace {

constexpr pc::KeyStroke kUp{0, 72};
constexpr pc::KeyStroke kDown{0, 80};
constexpr pc::KeyStroke kEnter{13, 28};
constexpr pc::KeyStroke kSpace{32, 57};

}  // namespace

std::vector<pc::KeyStroke> WalkKeys(const EntryAddress& address, int marker) {
  std::vector<pc::KeyStroke> keys;
  // Distance each way round the wrapping menu: with ten entries, marker 8 and entry 1, down is 3
  // and up is 7, so three Downs are sent. On a tie, Down wins.
  const int down = (address.entry - marker + kMenuEntryCount) % kMenuEntryCount;
  const int up = (kMenuEntryCount - down) % kMenuEntryCount;
  if (down <= up) {
    keys.insert(keys.end(), down, kDown);
  } else {
    keys.insert(keys.end(), up, kUp);
  }
  keys.push_back(kEnter);
  const bool gallery = DescribeIssueEntry(address.entry).kind == IssueEntryKind::kAnsiGallery;
  for (int page = 2; page <= address.page; ++page) keys.push_back(gallery ? kSpace : kDown);
  return keys;
}

bool EntryWalk::Due(const pc::Keyboard& keyboard) const {
  if (!address_ || keyboard.Pending()) return false;
  const IssuePlace place = DescribeIssuePlace();
  return place.menu_shown && place.entry < 0;
}

std::vector<pc::KeyStroke> EntryWalk::Take() {
  if (!address_) return {};
  // The marker is read when the keys are taken, not when the walk is made. The reset makes any
  // later Take return nothing.
  const std::vector<pc::KeyStroke> keys = WalkKeys(*address_, DescribeIssuePlace().marker);
  address_.reset();
  return keys;
}

EntryWalk WalkTo(std::string_view text, std::string& message) {
  const EntryAddressParse parse = ParseEntryAddress(text);
  if (!parse.address) {
    message = parse.error + "; the issue starts at its title screen";
    return {};
  }
  message.clear();
  return EntryWalk(*parse.address);
}

std::string CurrentAddress() {
  const IssuePlace place = DescribeIssuePlace();
  if (place.entry < 0) return "";
  return FormatEntryAddress({place.entry, place.page});
}

}  // namespace host
