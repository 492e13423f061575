// libFuzzer target: any address of a page, as `--open` and the page's `#...`
// hand it in. It names a page of the issue, which written out again reads
// back as the same page, or it is refused with one printable line.
#include <cstdint>
#include <string>
#include <string_view>

#include "host/entry_address.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const host::EntryAddressParse parsed = host::ParseEntryAddress(text);
  if (parsed.address) {
    Check(parsed.error.empty());
    Check(parsed.address->entry >= 0 && parsed.address->entry < 10);
    Check(parsed.address->page >= 0);
    const host::EntryAddressParse again =
        host::ParseEntryAddress(host::FormatEntryAddress(*parsed.address));
    Check(again.address == parsed.address);
  } else {
    // Shown as it is on standard error and in the page's status line.
    Check(!parsed.error.empty());
    for (const char c : parsed.error) Check(c >= 0x20 && c < 0x7F);
  }
  return 0;
}
