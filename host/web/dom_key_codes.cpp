/*
 * Maps a browser's KeyboardEvent.code to the key table's Key through one fixed table of pairs,
 * searched from front to back. KeyFromDomCode is the lookup; DomCodesBegin and DomCodesEnd expose
 * the same table as a pointer range, so tests can walk every pair and compare it with the lookup.
 * The table is built at compile time and never changes, so the lookup keeps no state and may be
 * called at any time.
 */
#include "host/web/dom_key_codes.h"

#include <array>

namespace host {
namespace {

// The codes of the keys the BIOS table knows, and the modifiers. The
// browser names positions after the US layout, as the table does.
constexpr std::array kCodes = {
    DomCode{"KeyA", Key::kA},
    DomCode{"KeyB", Key::kB},
    DomCode{"KeyC", Key::kC},
    DomCode{"KeyD", Key::kD},
    DomCode{"KeyE", Key::kE},
    DomCode{"KeyF", Key::kF},
    DomCode{"KeyG", Key::kG},
    DomCode{"KeyH", Key::kH},
    DomCode{"KeyI", Key::kI},
    DomCode{"KeyJ", Key::kJ},
    DomCode{"KeyK", Key::kK},
    DomCode{"KeyL", Key::kL},
    DomCode{"KeyM", Key::kM},
    DomCode{"KeyN", Key::kN},
    DomCode{"KeyO", Key::kO},
    DomCode{"KeyP", Key::kP},
    DomCode{"KeyQ", Key::kQ},
    DomCode{"KeyR", Key::kR},
    DomCode{"KeyS", Key::kS},
    DomCode{"KeyT", Key::kT},
    DomCode{"KeyU", Key::kU},
    DomCode{"KeyV", Key::kV},
    DomCode{"KeyW", Key::kW},
    DomCode{"KeyX", Key::kX},
    DomCode{"KeyY", Key::kY},
    DomCode{"KeyZ", Key::kZ},
    DomCode{"Digit1", Key::kDigit1},
    DomCode{"Digit2", Key::kDigit2},
    DomCode{"Digit3", Key::kDigit3},
    DomCode{"Digit4", Key::kDigit4},
    DomCode{"Digit5", Key::kDigit5},
    DomCode{"Digit6", Key::kDigit6},
    DomCode{"Digit7", Key::kDigit7},
    DomCode{"Digit8", Key::kDigit8},
    DomCode{"Digit9", Key::kDigit9},
    DomCode{"Digit0", Key::kDigit0},
    DomCode{"Enter", Key::kEnter},
    DomCode{"Escape", Key::kEscape},
    DomCode{"Backspace", Key::kBackspace},
    DomCode{"Tab", Key::kTab},
    DomCode{"Space", Key::kSpace},
    DomCode{"Minus", Key::kMinus},
    DomCode{"Equal", Key::kEquals},
    DomCode{"BracketLeft", Key::kLeftBracket},
    DomCode{"BracketRight", Key::kRightBracket},
    DomCode{"Backslash", Key::kBackslash},
    DomCode{"Semicolon", Key::kSemicolon},
    DomCode{"Quote", Key::kApostrophe},
    DomCode{"Backquote", Key::kGrave},
    DomCode{"Comma", Key::kComma},
    DomCode{"Period", Key::kPeriod},
    DomCode{"Slash", Key::kSlash},
    DomCode{"CapsLock", Key::kCapsLock},
    DomCode{"F1", Key::kF1},
    DomCode{"F2", Key::kF2},
    DomCode{"F3", Key::kF3},
    DomCode{"F4", Key::kF4},
    DomCode{"F5", Key::kF5},
    DomCode{"F6", Key::kF6},
    DomCode{"F7", Key::kF7},
    DomCode{"F8", Key::kF8},
    DomCode{"F9", Key::kF9},
    DomCode{"F10", Key::kF10},
    DomCode{"F11", Key::kF11},
    DomCode{"F12", Key::kF12},
    DomCode{"Insert", Key::kInsert},
    DomCode{"Home", Key::kHome},
    DomCode{"PageUp", Key::kPageUp},
    DomCode{"Delete", Key::kDelete},
    DomCode{"End", Key::kEnd},
    DomCode{"PageDown", Key::kPageDown},
    DomCode{"ArrowRight", Key::kRight},
    DomCode{"ArrowLeft", Key::kLeft},
    DomCode{"ArrowDown", Key::kDown},
    DomCode{"ArrowUp", Key::kUp},
    DomCode{"NumLock", Key::kNumLock},
    DomCode{"NumpadDivide", Key::kKeypadDivide},
    DomCode{"NumpadMultiply", Key::kKeypadMultiply},
    DomCode{"NumpadSubtract", Key::kKeypadMinus},
    DomCode{"NumpadAdd", Key::kKeypadPlus},
    DomCode{"NumpadEnter", Key::kKeypadEnter},
    DomCode{"Numpad1", Key::kKeypad1},
    DomCode{"Numpad2", Key::kKeypad2},
    DomCode{"Numpad3", Key::kKeypad3},
    DomCode{"Numpad4", Key::kKeypad4},
    DomCode{"Numpad5", Key::kKeypad5},
    DomCode{"Numpad6", Key::kKeypad6},
    DomCode{"Numpad7", Key::kKeypad7},
    DomCode{"Numpad8", Key::kKeypad8},
    DomCode{"Numpad9", Key::kKeypad9},
    DomCode{"Numpad0", Key::kKeypad0},
    DomCode{"NumpadDecimal", Key::kKeypadPeriod},
    DomCode{"IntlBackslash", Key::kNonUsBackslash},
    DomCode{"ControlLeft", Key::kLeftCtrl},
    DomCode{"ShiftLeft", Key::kLeftShift},
    DomCode{"AltLeft", Key::kLeftAlt},
    DomCode{"ControlRight", Key::kRightCtrl},
    DomCode{"ShiftRight", Key::kRightShift},
    DomCode{"AltRight", Key::kRightAlt},
};

}  // namespace

// Matching is exact and case-sensitive on the whole code: "keya" or "KeyA " finds nothing. Each
// call walks the 99 pairs one by one, so the cost grows with how far down the table a code sits.
Key KeyFromDomCode(std::string_view code) {
  // The first match wins; since no code appears twice in the table, order affects only speed:
  // letters are found first, the modifiers last.
  for (const DomCode& entry : kCodes) {
    if (entry.code == code) return entry.key;
  }
  // Codes such as "MetaRight", "ContextMenu" and "NumpadEqual" are not in the table and end here
  // as well.
  return Key::kNone;
}

// The range is half-open: DomCodesEnd points one past the last pair and must not be dereferenced.
// Both pointers stay valid for the whole run because the table has static storage.
const DomCode* DomCodesBegin() { return kCodes.data(); }
const DomCode* DomCodesEnd() { return kCodes.data() + kCodes.size(); }

}  // namespace host
