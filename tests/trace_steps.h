// A trace condensed into the steps a reader of the issue would name: the
// shared vocabulary of the scenario tests (readers, gallery, launcher).
//
//   "snapshot"             DAC entries 0..63 read, as a fade-out's caller does
//   "fade out", "fade in"  26 loads of entries 0..63 (with their 20 ms waits);
//                          "out" when the last load is black
//   "palette"              the whole palette loaded
//   "picture NAME"         a whole picture: menu, review, second review,
//                          article backdrop, or its hash when none of these
//   "page"                 text written and the cursor set, one or more in a row
//   "stdout N"             N writes to standard output in a row
//   every other event as the trace wrote it ("key 27", "clear 00", "mode 13",
//   "wait 2000", "vectors dos", "child ...", "exit 0")
//
// The menu's frames are left out: their 10 ms waits and mouse calls.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "trace_events.h"

std::vector<std::string> TraceSteps(const std::vector<TraceEvent>& events, uint64_t from_ms = 0,
                                    uint64_t to_ms = std::numeric_limits<uint64_t>::max());
