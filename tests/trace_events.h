// Trace lines read back as events: the time, the event's name and its
// arguments, with quoted strings unquoted (docs/trace-format.md), so that
// tests compare words instead of cutting lines at character offsets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TraceEvent {
  uint64_t ms = 0;
  std::string name;               // "dac-load", "text", "key", ...
  std::vector<std::string> args;  // blank-separated; a quoted string is one argument, unescaped
  std::string written;            // the event as the trace wrote it, after the time

  // The argument at `index`, or "" past the last.
  std::string Arg(size_t index) const { return index < args.size() ? args[index] : ""; }
  // True when the name and the first arguments are those of `pattern`,
  // written as in the trace: "dac-load 0 64", "cursor 1,1", "mode".
  bool Matches(const std::string& pattern) const;
};

// Reads one trace line; throws std::invalid_argument naming the line when it
// has no time or an unterminated string.
TraceEvent ParseTraceLine(const std::string& line);
std::vector<TraceEvent> ParseTrace(const std::vector<std::string>& lines);

// The bytes of a hexadecimal argument (dac-load, dac-read): two digits each.
std::vector<uint8_t> HexBytes(const std::string& hex);
