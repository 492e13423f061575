// The page's keys: a browser's KeyboardEvent.code names the same positions
// as the key table, so every key the BIOS reports has a code and every code
// reaches a key.
#include <gtest/gtest.h>

#include <set>

#include "host/key_table.h"
#include "host/web/dom_key_codes.h"

namespace {

using host::Key;
using host::KeyModifiers;

// A key counts as reported if BiosKey gives a result for it with no modifiers, with Shift, or with
// Num Lock on.
bool Reported(Key key) {
  for (const KeyModifiers& modifiers :
       {KeyModifiers{}, KeyModifiers{.shift = true}, KeyModifiers{.num_lock = true}}) {
    if (host::BiosKey(key, modifiers)) return true;
  }
  return false;
}

TEST(DomKeyCodes, NameThePositionsOfAUsKeyboard) {
  EXPECT_EQ(host::KeyFromDomCode("KeyA"), Key::kA);
  EXPECT_EQ(host::KeyFromDomCode("Digit0"), Key::kDigit0);
  EXPECT_EQ(host::KeyFromDomCode("Escape"), Key::kEscape);
  EXPECT_EQ(host::KeyFromDomCode("Quote"), Key::kApostrophe);
  EXPECT_EQ(host::KeyFromDomCode("ArrowUp"), Key::kUp);
  EXPECT_EQ(host::KeyFromDomCode("Numpad7"), Key::kKeypad7);
  EXPECT_EQ(host::KeyFromDomCode("NumpadEnter"), Key::kKeypadEnter);
  EXPECT_EQ(host::KeyFromDomCode("IntlBackslash"), Key::kNonUsBackslash);
  EXPECT_EQ(host::KeyFromDomCode("AltRight"), Key::kRightAlt);
  // Unknown names map to kNone, and so do the empty name and a wrong case such as "keya".
  for (const char* unknown : {"", "MetaLeft", "F13", "keya", "Unidentified"}) {
    EXPECT_EQ(host::KeyFromDomCode(unknown), Key::kNone) << unknown;
  }
}

TEST(DomKeyCodes, CoverEveryKeyTheBiosReports) {
  std::set<Key> named;
  for (const host::DomCode* code = host::DomCodesBegin(); code != host::DomCodesEnd(); ++code) {
    // insert returns false in second when the key is already named, which means two codes share
    // one key.
    EXPECT_TRUE(named.insert(code->key).second) << "two codes for one key: " << code->code;
    // Caps Lock, Num Lock and every key from kLeftCtrl on in the enum are exempt from needing a
    // BIOS key.
    const bool modifier = code->key == Key::kCapsLock || code->key == Key::kNumLock ||
                          static_cast<int>(code->key) >= static_cast<int>(Key::kLeftCtrl);
    EXPECT_TRUE(modifier || Reported(code->key)) << code->code << " reaches no BIOS key";
  }
  // In the other direction, every value from 0 to 255 is tried as a HID usage, and any key the
  // BIOS reports must have a code.
  for (int usage = 0; usage < 256; ++usage) {
    const Key key = static_cast<Key>(usage);
    if (Reported(key)) {
      EXPECT_TRUE(named.count(key)) << "no code for HID usage " << usage;
    }
  }
}

}  // namespace
