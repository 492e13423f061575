#include "host/headless/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace host {
namespace {

// libpng's own handlers print to standard error; its messages are kept here
// instead and told as part of the one message for the screenshot.
void KeepError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

std::string Reason(const std::string& path, const std::string& why) {
  return "cannot write the screenshot " + path + (why.empty() ? "" : ": " + why);
}

void SetTexts(png_structp png, png_infop info, const std::vector<PngText>& texts) {
  std::vector<png_text> chunks(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    bool ascii = true;
    for (const char c : texts[i].text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    chunks[i] = {};
    chunks[i].compression = ascii ? PNG_TEXT_COMPRESSION_NONE : PNG_ITXT_COMPRESSION_NONE;
    chunks[i].key = const_cast<char*>(texts[i].keyword.c_str());
    chunks[i].text = const_cast<char*>(texts[i].text.c_str());
    chunks[i].text_length = ascii ? texts[i].text.size() : 0;
    chunks[i].itxt_length = ascii ? 0 : texts[i].text.size();
  }
  if (!chunks.empty()) png_set_text(png, info, chunks.data(), static_cast<int>(chunks.size()));
}

// Writes a PNG of `height` rows: `header` sets its header and palette,
// `row` fills row y's bytes.
bool WriteRows(const std::string& path, std::string& error, const std::vector<PngText>& texts,
               int height, const std::function<void(png_structp, png_infop)>& header,
               const std::function<const uint8_t*(int)>& row) {
  // Close-on-exec ("e"), like every file the program opens.
  FILE* file = std::fopen(path.c_str(), "wbe");
  if (!file) {
    error = Reason(path, std::strerror(errno));
    return false;
  }
  std::string png_error;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &png_error, KeepError, IgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    error = Reason(path, "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    error = Reason(path, png_error);
    return false;
  }
  png_init_io(png, file);
  header(png, info);
  SetTexts(png, info, texts);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, row(y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The last buffered bytes reach the file only now: a full disk shows here.
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  const int flush_errno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!flushed || !closed) {
    error = Reason(path, std::strerror(flushed ? errno : flush_errno));
    return false;
  }
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const pc::Frame& frame, std::string& error,
              const std::vector<PngText>& texts) {
  std::vector<uint8_t> bytes(static_cast<size_t>(frame.width) * 3);
  const auto header = [&](png_structp png, png_infop info) {
    png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  };
  const auto row = [&](int y) -> const uint8_t* {
    for (int x = 0; x < frame.width; ++x) {
      const uint32_t pixel = frame.pixels[static_cast<size_t>(y) * frame.width + x];
      bytes[x * 3] = static_cast<uint8_t>(pixel >> 16);
      bytes[x * 3 + 1] = static_cast<uint8_t>(pixel >> 8);
      bytes[x * 3 + 2] = static_cast<uint8_t>(pixel);
    }
    return bytes.data();
  };
  return WriteRows(path, error, texts, frame.height, header, row);
}

bool WriteIndexedPng(const std::string& path, const IndexedPicture& picture, std::string& error,
                     const std::vector<PngText>& texts) {
  png_color colours[256];
  for (int i = 0; i < 256; ++i) {
    colours[i] = {static_cast<png_byte>(picture.palette[i] >> 16),
                  static_cast<png_byte>(picture.palette[i] >> 8),
                  static_cast<png_byte>(picture.palette[i])};
  }
  const auto header = [&](png_structp png, png_infop info) {
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, 256);
  };
  const auto row = [&](int y) {
    return picture.pixels.data() + static_cast<size_t>(y) * picture.width;
  };
  return WriteRows(path, error, texts, picture.height, header, row);
}

}  // namespace host
