/*
 * Parses trace lines into TraceEvent values and decodes hex arguments. ParseTraceLine splits off
 * the decimal time, keeps the rest as written, and breaks it into words with Words. Matches runs
 * that same tokenizer over its pattern, so patterns and events are quoted and unescaped alike. Any
 * malformed input throws std::invalid_argument naming the offending line.
 */
#include "trace_events.h"

#include <stdexcept>

namespace {

[[noreturn]] void Fail(const std::string& line, const std::string& why) {
  // Carrying the whole line lets a failing test show which trace entry was malformed.
  throw std::invalid_argument("trace line \"" + line + "\": " + why);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // -1 marks a non-hex character; callers check both digits before combining them.
  return -1;
}

// The words of an event: blank-separated, a string in double quotes with
// \" \\ and \xNN escapes as one word.
std::vector<std::string> Words(const std::string& line, size_t from) {
  std::vector<std::string> words;
  size_t at = from;
  while (at < line.size()) {
    if (line[at] == ' ') {
      ++at;
      continue;
    }
    std::string word;
    if (line[at] != '"') {
      // An unquoted word runs to the next blank or to the end, and any quote inside it is an
      // ordinary character.
      const size_t end = line.find(' ', at);
      word = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
      at = end == std::string::npos ? line.size() : end;
      words.push_back(word);
      continue;
    }
    ++at;  // the opening quote
    for (;;) {
      // Reaching the end inside a string, or right after a backslash, throws instead of returning
      // a truncated word.
      if (at >= line.size()) Fail(line, "a string without its closing quote");
      const char c = line[at++];
      if (c == '"') break;
      if (c != '\\') {
        word += c;
        continue;
      }
      if (at >= line.size()) Fail(line, "a string without its closing quote");
      const char escaped = line[at++];
      if (escaped == 'x') {
        const int high = at < line.size() ? HexDigit(line[at]) : -1;
        const int low = at + 1 < line.size() ? HexDigit(line[at + 1]) : -1;
        if (high < 0 || low < 0) Fail(line, "\\x without two hexadecimal digits");
        // For example, \x4a gives 4 * 16 + 10 = 74.
        word += static_cast<char>(high * 16 + low);
        at += 2;
      } else {
        // Any other escaped character is kept as itself, without its backslash.
        word += escaped;  // \" or \\ .
      }
    }
    words.push_back(word);
  }
  return words;
}

}  // namespace

bool TraceEvent::Matches(const std::string& pattern) const {
  const std::vector<std::string> words = Words(pattern, 0);
  // An event may have more arguments than the pattern, so "dac-load 0 64" matches a load together
  // with its hex data. An empty pattern matches nothing.
  if (words.empty() || words[0] != name || words.size() - 1 > args.size()) return false;
  for (size_t i = 1; i < words.size(); ++i) {
    if (words[i] != args[i - 1]) return false;
  }
  return true;
}

TraceEvent ParseTraceLine(const std::string& line) {
  const size_t space = line.find(' ');
  // The time must be digits only, from the start up to the first space: "20 wait" passes, while "
  // wait", "wait" and "2a wait" fail.
  if (space == 0 || space == std::string::npos || line.find_first_not_of("0123456789") != space) {
    Fail(line, "no time in milliseconds before the event");
  }
  TraceEvent event;
  event.ms = std::stoull(line.substr(0, space));
  event.written = line.substr(space + 1);
  std::vector<std::string> words = Words(line, space + 1);
  // A time followed only by blanks fails here.
  if (words.empty()) Fail(line, "no event after the time");
  event.name = words[0];
  event.args.assign(words.begin() + 1, words.end());
  return event;
}

std::vector<TraceEvent> ParseTrace(const std::vector<std::string>& lines) {
  std::vector<TraceEvent> events;
  events.reserve(lines.size());
  for (const std::string& line : lines) events.push_back(ParseTraceLine(line));
  return events;
}

std::vector<uint8_t> HexBytes(const std::string& hex) {
  // Every byte takes two digits, so "0a1" is rejected. "3f00" gives {63, 0}, and "" gives an empty
  // vector.
  if (hex.size() % 2 != 0) throw std::invalid_argument("odd number of hexadecimal digits: " + hex);
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) throw std::invalid_argument("not hexadecimal: " + hex);
    bytes.push_back(static_cast<uint8_t>(high * 16 + low));
  }
  return bytes;
}
