/*
 * Writes a mono 16-bit PCM WAV file as samples arrive. The constructor writes a 44-byte header
 * with zero sizes, and Write packs samples little-endian into a pending block that Flush hands to
 * the file each 64 KiB. Close flushes the rest, appends the optional LIST/INFO chunk, then seeks
 * back and rewrites the header with the sizes now known before committing. The data size stops at
 * the cap given at construction.
 */
#include "host/headless/wav_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace host {
namespace {

// The samples are gathered into blocks of this many bytes.
constexpr size_t kBlockBytes = 64 * 1024;

void Put16(std::string& out, uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

// Little-endian: the low half goes first, so 0x12345678 becomes the bytes 78 56 34 12.
void Put32(std::string& out, uint32_t value) {
  Put16(out, static_cast<uint16_t>(value & 0xFFFF));
  Put16(out, static_cast<uint16_t>(value >> 16));
}

}  // namespace

std::string WavWriter::InfoChunk() const {
  if (info_.empty()) return "";
  std::string body = "INFO";
  for (const auto& [id, text] : info_) {
    // The size field counts the terminator but not the pad: "ab" is written with size 3, then four
    // bytes.
    std::string value = text + '\0';  // a zero-terminated string, padded to an even size
    body += id.substr(0, 4);
    Put32(body, static_cast<uint32_t>(value.size()));
    if (value.size() % 2 != 0) value += '\0';
    body += value;
  }
  std::string chunk = "LIST";
  Put32(chunk, static_cast<uint32_t>(body.size()));
  return chunk + body;
}

WavWriter::WavWriter(const std::string& path, int rate_hz, uint64_t max_data_bytes)
    : rate_hz_(rate_hz), max_data_bytes_(max_data_bytes) {
  pending_.reserve(kBlockBytes);
  if (file_.Open(path)) WriteHeader();
}

// Unclosed, the file is not whole: AtomicFile removes it.
WavWriter::~WavWriter() = default;

void WavWriter::WriteHeader() {
  std::string header = "RIFF";
  // The RIFF size leaves out its own eight bytes ("RIFF" and the size), so it counts the other 36
  // header bytes, the samples and the info chunk.
  Put32(header, 36 + data_bytes_ + info_bytes_);
  header += "WAVEfmt ";
  Put32(header, 16);
  Put16(header, 1);  // PCM
  Put16(header, 1);  // mono
  Put32(header, static_cast<uint32_t>(rate_hz_));
  // Byte rate and then block align: two bytes for each mono 16-bit sample.
  Put32(header, static_cast<uint32_t>(rate_hz_) * 2);
  Put16(header, 2);
  Put16(header, 16);
  header += "data";
  Put32(header, data_bytes_);
  file_.Write(header);
}

void WavWriter::Write(const int16_t* samples, size_t count) {
  // Room is counted in samples: with a cap of 10 bytes and 6 written, room is 2, so a call with 5
  // samples writes 2 and sets full_.
  const uint64_t room = (max_data_bytes_ - data_bytes_) / 2;
  if (count > room) {
    count = static_cast<size_t>(room);
    full_ = true;
  }
  for (size_t i = 0; i < count; ++i) {
    const auto value = static_cast<uint16_t>(samples[i]);
    pending_.push_back(static_cast<char>(value & 0xFF));
    pending_.push_back(static_cast<char>(value >> 8));
    if (pending_.size() >= kBlockBytes) Flush();
  }
  data_bytes_ += static_cast<uint32_t>(count * 2);
}

void WavWriter::Flush() {
  // Without an open, healthy file the bytes are dropped, yet the block is still cleared, so
  // pending_ never grows past one block.
  if (!pending_.empty() && ok()) file_.Write({pending_.data(), pending_.size()});
  pending_.clear();
}

bool WavWriter::Close() {
  // A second Close only repeats the first one's result.
  if (closed_) return written_;
  closed_ = true;
  Flush();
  // The samples are 16-bit: the data chunk always ends on an even byte.
  const std::string info = InfoChunk();
  if (ok() && !info.empty()) file_.Write(info);
  info_bytes_ = static_cast<uint32_t>(info.size());
  // The sizes, now known, over the header's.
  if (ok() && std::fseek(file_.file(), 0, SEEK_SET) != 0) file_.Fail(std::strerror(errno));
  if (ok()) WriteHeader();
  written_ = ok() && file_.Commit();
  file_.Discard();
  return written_;
}

}  // namespace host
