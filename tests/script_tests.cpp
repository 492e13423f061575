// The headless script's lines: what each gives, and the messages of the
// lines that cannot be read.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "host/headless/script.h"

namespace {

using host::ParseScript;
using host::ScriptEvent;

// The characters a script line types, in order (Enter as '\r').
std::string Typed(const std::string& script) {
  // Takes the key character of each parsed event as one char. The Enter that ends a typed text
  // shows up as '\r'.
  std::string typed;
  for (const ScriptEvent& event : ParseScript(script)) {
    typed += static_cast<char>(event.key.character);
  }
  return typed;
}

// Gives the parser's error message, or an empty string when the script is read without error.
std::string ErrorOf(const std::string& script) {
  try {
    ParseScript(script);
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

TEST(Script, CommentsAfterACommandsWords) {
  // Yields four events, because a whole-line comment produces none. On the third line, the first
  // '#' after "key" is the key itself, and only the later one starts a comment.
  const auto events = ParseScript(
      "# a whole-line comment\n"
      "at 10 key Enter   # the welcome\n"
      "at 20 key #       # the hash key itself, then a comment\n"
      "at 30 mouse 1 2 left #click\n"
      "at 40 shot menu.png # a picture\n");
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].key.character, 13);
  EXPECT_EQ(events[1].key.character, '#');
  EXPECT_EQ(events[2].mouse_buttons, 1);
  EXPECT_EQ(events[3].file, "menu.png");
}

TEST(Script, TypedText) {
  const struct {
    const char* line;
    const char* typed;
  } cases[] = {
      {"at 1 type 2", "2\r"},
      {"at 1 type 2 # all of an unquoted line is typed", "2 # all of an unquoted line is typed\r"},
      {"at 1 type \"2\"   # the device question", "2\r"},
      {"at 1 type \"a \\\"quoted\\\" # word\"", "a \"quoted\" # word\r"},
      {"at 1 type", "\r"},
  };
  // Unquoted text is typed up to the line's end, comment signs included. Quoted text stops at its
  // closing quote, so a comment may follow. Each typed text ends with Enter.
  for (const auto& c : cases) EXPECT_EQ(Typed(c.line), c.typed) << c.line;
}

TEST(Script, MouseCoordinatesBeyondTheDriversRangeStandAtItsEdge) {
  // 4294967646 exceeds 2^32 by 350, so a parser wrapping to 32 bits would give x = 350; the parser
  // must instead clamp both coordinates to the edge.
  const auto events = ParseScript("at 1 mouse 4294967646 999999999999 left\n");
  EXPECT_EQ(events[0].mouse_x, 639);
  EXPECT_EQ(events[0].mouse_y, 199);
}

TEST(Script, BadLinesAreNamedWithTheirLineAndAShortEscapedWord) {
  const struct {
    std::string script;
    std::string message;
  } cases[] = {
      {"at 10 key Enter Esc", "line 1: one key per line"},
      {"\nat x key Enter", "line 2: expected a time in milliseconds, found 'x'"},
      {"at 1 key Escape", "line 1: unknown key 'Escape'"},
      {"at 1 key \x1b[2J", "line 1: unknown key '\\x1b[2J'"},
      {"at 1 key " + std::string(1000, 'k'),
       "line 1: unknown key '" + std::string(40, 'k') + "...'"},
      {"at 1 type \"open", "line 1: the quoted text has no closing quote"},
      {"at 1 type \"a\" b", "line 1: type takes one quoted text"},
      {"at 1 mouse 1 2", "line 1: buttons must be none, left, right, middle or both, not ''"},
      {"at 1 shot # x", "line 1: shot takes one FILE.png"},
      {"at 1 jump", "line 1: unknown command 'jump' (key, type, mouse or shot)"},
  };
  // Each message names the 1-based line. A control byte in the bad word appears as a \x escape,
  // and the 1000-character word is cut to 40 characters plus "...".
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.script), c.message) << c.script;
}

}  // namespace
