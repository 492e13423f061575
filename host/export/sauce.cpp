#include "host/export/sauce.h"

#include <cstdint>

namespace host {
namespace {

constexpr size_t kRecordSize = 128;
// Letter spacing 9 pixels (10b in bits 1-2), legacy aspect ratio (01b in bits
// 3-4): the VGA's text cells on a 4:3 monitor.
constexpr uint8_t kFlags = 0x04 | 0x08;

// `text` in a field of `width` bytes: cut, or padded with `pad`.
void Field(std::string& record, std::string_view text, size_t width, char pad = ' ') {
  for (size_t i = 0; i < width; ++i) record += i < text.size() ? text[i] : pad;
}

void Little(std::string& record, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) record += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string WithSauce(std::string_view bytes, const SauceFields& fields) {
  std::string record = "SAUCE00";
  Field(record, fields.title, 35);
  Field(record, fields.author, 20);
  Field(record, fields.group, 20);
  Field(record, fields.date, 8);
  Little(record, static_cast<uint32_t>(bytes.size()), 4);
  record += '\x01';  // data type: character
  record += '\x01';  // file type: ANSI
  Little(record, static_cast<uint32_t>(fields.columns), 2);
  Little(record, static_cast<uint32_t>(fields.rows), 2);
  Little(record, 0, 2);
  Little(record, 0, 2);
  record += '\0';  // no comment block
  record += static_cast<char>(kFlags);
  Field(record, fields.font, 22, '\0');
  std::string out(bytes);
  out += '\x1a';
  return out + record.substr(0, kRecordSize);
}

}  // namespace host
