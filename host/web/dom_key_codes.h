// A browser's KeyboardEvent.code, the name of a key's position on a US
// keyboard ("KeyA", "Digit1", "Numpad7", "ArrowUp"), as the key table's key.
// Plain text, no browser needed: the native tests check it too.
#pragma once

#include <string_view>

#include "host/key_table.h"

namespace host {

// Key::kNone for a code the table has no key for ("MetaLeft", "F13", "").
Key KeyFromDomCode(std::string_view code);

// Every code that KeyFromDomCode knows, for the tests.
struct DomCode {
  std::string_view code;
  Key key;
};
const DomCode* DomCodesBegin();
const DomCode* DomCodesEnd();

}  // namespace host
