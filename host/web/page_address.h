// The page's address and the reader's place: what the web host asks of the
// page about its address (#rumours/2), beside page_bridge.h.
#pragma once

#include <string>

namespace host::page {

// The address's fragment without its '#' ("rumours/2"), as the page was
// opened or reloaded; empty for the bare address.
std::string StartAddress();

// The reader's place changed: the page's address follows it ("" for the
// bare address), without a new entry in the browser's history.
void PlaceChanged(const std::string& address);

// The address names no page of the issue: one line for the page's status line.
void AddressProblem(const std::string& message);

}  // namespace host::page
