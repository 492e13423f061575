#include "host/web/page_address.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, web_start_address, (char* buffer, int size), {
  return stringToUTF8(Module.page.startAddress(), buffer, size);
});
EM_JS(void, web_place_changed, (const char* address), {
  Module.page.placeChanged(UTF8ToString(address));
});
EM_JS(void, web_address_problem, (const char* message), {
  Module.page.addressProblem(UTF8ToString(message));
});
// clang-format on

namespace host::page {

std::string StartAddress() {
  // Longer than any address of a page; a longer text is cut short here and
  // is then no address either.
  char buffer[256] = {};
  web_start_address(buffer, sizeof buffer);
  return buffer;
}

void PlaceChanged(const std::string& address) { web_place_changed(address.c_str()); }

void AddressProblem(const std::string& message) { web_address_problem(message.c_str()); }

}  // namespace host::page
