// Opening the issue at a page: the reader's own steps from the title screen
// to an address, taken for them through the keyboard, and the reader's place
// named as an address while they read. Every host shares these.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/entry_address.h"
#include "pc/keyboard.h"

namespace host {

// The keys a reader presses on the title screen, with the marker on entry
// `marker` (the first as the menu starts), to reach `address`: Up or Down
// to the entry, whichever way round is shorter (the marker wraps), Enter,
// then one key a page after the first: Down in a reader, Space in the
// gallery (an arrow's second half would end the next screen's wait too).
std::vector<pc::KeyStroke> WalkKeys(const EntryAddress& address, int marker = 0);

// The walk of one run: nothing to do without an address; with one, its keys
// are due the first time a host looks while the title screen shows with no
// key waiting (keys typed during the start are the menu's first).
class EntryWalk {
 public:
  EntryWalk() = default;
  explicit EntryWalk(const EntryAddress& address) : address_(address) {}

  bool Due(const pc::Keyboard& keyboard) const;
  // An address whose keys are not yet taken.
  bool pending() const { return address_.has_value(); }
  // The keys from where the marker stands, once: they go into the keyboard
  // as keys typed ahead (a walk fits the BIOS's buffer), or into a headless
  // run's schedule.
  std::vector<pc::KeyStroke> Take();

 private:
  std::optional<EntryAddress> address_;
};

// `text` from --open or a page's address: the walk to it, or, for a text
// that names no page, no walk and `message` set to one line saying why
// (the issue then starts at its title screen as without an address).
EntryWalk WalkTo(std::string_view text, std::string& message);

// The reader's place as an address ("rumours/2", "intro"), or "" on the title
// screen and before it (and on the credits).
std::string CurrentAddress();

}  // namespace host
