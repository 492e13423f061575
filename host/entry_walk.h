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

// The keys a reader presses on the title screen, with the marker on the
// first entry as it starts, to reach `address`: Up or Down to the entry,
// whichever way round is shorter (the marker wraps), Enter, then one key a
// page after the first: Down in a reader, Space in the gallery (an arrow's
// second half would end the next screen's wait too).
std::vector<pc::KeyStroke> WalkKeys(const EntryAddress& address);

// The walk of one run: nothing to do without an address; with one, its keys
// are due the first time a host looks after the title screen has shown.
class EntryWalk {
 public:
  EntryWalk() = default;
  explicit EntryWalk(const EntryAddress& address) : keys_(WalkKeys(address)) {}

  // The title screen has shown and the keys are not yet taken.
  bool Due() const;
  // The keys, once: they go into the keyboard as keys typed ahead (a walk
  // fits the BIOS's buffer), or into a headless run's schedule.
  std::vector<pc::KeyStroke> Take();

 private:
  std::vector<pc::KeyStroke> keys_;
};

// `text` from --open or a page's address: the walk to it, or, for a text
// that names no page, no walk and `message` set to one line saying why
// (the issue then starts at its title screen as without an address).
EntryWalk WalkTo(std::string_view text, std::string& message);

// The reader's place as an address ("rumours/2", "intro"), or "" on the title
// screen and before it (and on the credits).
std::string CurrentAddress();

}  // namespace host
