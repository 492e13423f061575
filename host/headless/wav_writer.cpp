#include "host/headless/wav_writer.h"

namespace host {
namespace {

// The samples are gathered into blocks of this many bytes.
constexpr size_t kBlockBytes = 64 * 1024;

void Put16(std::ofstream& out, uint16_t value) {
  const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
  out.write(bytes, 2);
}

void Put32(std::ofstream& out, uint32_t value) {
  Put16(out, static_cast<uint16_t>(value & 0xFFFF));
  Put16(out, static_cast<uint16_t>(value >> 16));
}

void Append32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string WavWriter::InfoChunk() const {
  if (info_.empty()) return "";
  std::string body = "INFO";
  for (const auto& [id, text] : info_) {
    std::string value = text + '\0';  // a zero-terminated string, padded to an even size
    body += id.substr(0, 4);
    Append32(body, static_cast<uint32_t>(value.size()));
    if (value.size() % 2 != 0) value += '\0';
    body += value;
  }
  std::string chunk = "LIST";
  Append32(chunk, static_cast<uint32_t>(body.size()));
  return chunk + body;
}

WavWriter::WavWriter(const std::string& path, int rate_hz, uint64_t max_data_bytes)
    : file_(path, std::ios::binary), rate_hz_(rate_hz), max_data_bytes_(max_data_bytes) {
  pending_.reserve(kBlockBytes);
  if (file_) WriteHeader();
}

WavWriter::~WavWriter() { Close(); }

void WavWriter::WriteHeader() {
  file_.seekp(0);
  file_.write("RIFF", 4);
  Put32(file_, 36 + data_bytes_ + info_bytes_);
  file_.write("WAVEfmt ", 8);
  Put32(file_, 16);
  Put16(file_, 1);  // PCM
  Put16(file_, 1);  // mono
  Put32(file_, static_cast<uint32_t>(rate_hz_));
  Put32(file_, static_cast<uint32_t>(rate_hz_) * 2);
  Put16(file_, 2);
  Put16(file_, 16);
  file_.write("data", 4);
  Put32(file_, data_bytes_);
}

void WavWriter::Write(const int16_t* samples, size_t count) {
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
  if (!pending_.empty() && file_) {
    file_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
  }
  pending_.clear();
}

bool WavWriter::Close() {
  if (closed_) return ok();
  closed_ = true;
  Flush();
  if (!file_) return false;
  // The samples are 16-bit: the data chunk always ends on an even byte.
  const std::string info = InfoChunk();
  file_.write(info.data(), static_cast<std::streamsize>(info.size()));
  info_bytes_ = static_cast<uint32_t>(info.size());
  WriteHeader();
  file_.close();
  return !file_.fail();
}

}  // namespace host
