/*
 * Encodes pictures as PNG through libpng into a file that appears under its name only once
 * complete. The three public writers differ only in the header and the row bytes they supply.
 * EncodeRows drives libpng row by row and catches its errors by longjmp. WriteRows wraps that in
 * an AtomicFile and turns any failure into a single message that names the path.
 */
#include "host/headless/png_writer.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include "host/atomic_file.h"

namespace host {
namespace {

// libpng's own handlers print to standard error; its messages are kept here
// instead and told as part of the one message for the screenshot.
void KeepError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  // The jump lands on the setjmp in EncodeRows; this handler must not return to libpng.
  png_longjmp(png, 1);
}

// Warnings are dropped so that nothing reaches standard error.
void IgnoreWarning(png_structp, png_const_charp) {}

std::string Reason(const std::string& path, const std::string& why) {
  // An empty reason leaves just "cannot write the screenshot PATH".
  return "cannot write the screenshot " + path + (why.empty() ? "" : ": " + why);
}

void SetTexts(png_structp png, png_infop info, const std::vector<PngText>& texts) {
  std::vector<png_text> chunks(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    bool ascii = true;
    // Any byte at 0x80 or above makes the text non-ASCII and so an iTXt chunk.
    for (const char c : texts[i].text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    chunks[i] = {};
    chunks[i].compression = ascii ? PNG_TEXT_COMPRESSION_NONE : PNG_ITXT_COMPRESSION_NONE;
    // The key and text point into `texts`, which outlives the whole encode.
    chunks[i].key = const_cast<char*>(texts[i].keyword.c_str());
    chunks[i].text = const_cast<char*>(texts[i].text.c_str());
    // A tEXt chunk uses text_length and an iTXt chunk uses itxt_length; the other length stays 0.
    chunks[i].text_length = ascii ? texts[i].text.size() : 0;
    chunks[i].itxt_length = ascii ? 0 : texts[i].text.size();
  }
  // With no texts, no call is made.
  if (!chunks.empty()) png_set_text(png, info, chunks.data(), static_cast<int>(chunks.size()));
}

// `header` sets the picture's header and palette; `row` gives row y's bytes,
// or nullptr when it could not be drawn.
using SetHeader = std::function<void(png_structp, png_infop)>;
using RowBytes = std::function<const uint8_t*(int y)>;

// The rows through libpng into `file`; false with `png_error` set.
bool EncodeRows(FILE* file, const std::vector<PngText>& texts, int height, const SetHeader& header,
                const RowBytes& row, std::string& png_error) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &png_error, KeepError, IgnoreWarning);
  // The info struct is made only when the write struct exists.
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    png_error = "out of memory";
    return false;
  }
  // setjmp returns nonzero when KeepError jumps back, with png_error already holding libpng's
  // message; any libpng call below can end up here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  header(png, info);
  SetTexts(png, info, texts);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const uint8_t* bytes = row(y);
    // A band that could not be drawn stops the write before any further rows reach libpng.
    if (bytes == nullptr) {
      png_error = "a band of the picture was not drawn";
      png_destroy_write_struct(&png, &info);
      return false;
    }
    png_write_row(png, bytes);
  }
  // Writes the closing chunks; no info struct is passed for them.
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// A PNG written whole under its name, or nothing (host/atomic_file.h).
bool WriteRows(const std::string& path, std::string& error, const std::vector<PngText>& texts,
               int height, const SetHeader& header, const RowBytes& row) {
  AtomicFile file;
  if (!file.Open(path)) {
    error = Reason(path, file.error());
    return false;
  }
  std::string png_error;
  if (!EncodeRows(file.file(), texts, height, header, row, png_error)) {
    // libpng's message, or the file's when a write failed under it.
    if (std::ferror(file.file())) png_error = std::strerror(errno);
    error = Reason(path, png_error);
    return false;  // the temporary file goes with `file`
  }
  // Commit puts the finished file under its name; when it fails, no file is left under that name.
  if (!file.Commit()) {
    error = Reason(path, file.error());
    return false;
  }
  return true;
}

SetHeader RgbHeader(int width, int height) {
  return [width, height](png_structp png, png_infop info) {
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  };
}

void ToRgb(const uint32_t* pixels, int width, std::vector<uint8_t>& bytes) {
  for (int x = 0; x < width; ++x) {
    // Pixels are 0xRRGGBB words: 0x336699 gives bytes 0x33, 0x66, 0x99, and the top byte is
    // ignored.
    bytes[x * 3] = static_cast<uint8_t>(pixels[x] >> 16);
    bytes[x * 3 + 1] = static_cast<uint8_t>(pixels[x] >> 8);
    bytes[x * 3 + 2] = static_cast<uint8_t>(pixels[x]);
  }
}

}  // namespace

bool WritePngBands(const std::string& path, int width, int height, const DrawBand& draw,
                   std::string& error) {
  // One row of RGB bytes, reused for every row.
  std::vector<uint8_t> bytes(static_cast<size_t>(width) * 3);
  const pc::Frame* band = nullptr;
  int band_first = 0;
  int band_rows = 0;
  const auto row = [&](int y) -> const uint8_t* {
    // A new band is drawn when none is held yet or y has passed the current band's rows. For
    // example, with bands of 200 rows and a height of 450, bands are drawn at rows 0, 200 and 400,
    // and the last one is cut to 50 rows.
    if (band == nullptr || y >= band_first + band_rows) {
      band = &draw(y);
      band_first = y;
      band_rows = std::min(band->height, height - y);
      // A band of the wrong width, with no rows left, or with fewer pixels than its width times
      // its height ends the write as an undrawn band.
      if (band->width != width || band_rows <= 0 ||
          band->pixels.size() < static_cast<size_t>(band->width) * band->height) {
        return nullptr;
      }
    }
    // The band's row y - band_first holds the picture's row y.
    ToRgb(band->pixels.data() + static_cast<size_t>(y - band_first) * width, width, bytes);
    return bytes.data();
  };
  return WriteRows(path, error, {}, height, RgbHeader(width, height), row);
}

bool WritePng(const std::string& path, const pc::Frame& frame, std::string& error,
              const std::vector<PngText>& texts) {
  std::vector<uint8_t> bytes(static_cast<size_t>(frame.width) * 3);
  const auto row = [&](int y) -> const uint8_t* {
    ToRgb(frame.pixels.data() + static_cast<size_t>(y) * frame.width, frame.width, bytes);
    return bytes.data();
  };
  return WriteRows(path, error, texts, frame.height, RgbHeader(frame.width, frame.height), row);
}

bool WriteIndexedPng(const std::string& path, const IndexedPicture& picture, std::string& error,
                     const std::vector<PngText>& texts) {
  png_color colours[256];
  // Each 0xRRGGBB palette entry is split into a libpng colour.
  for (int i = 0; i < 256; ++i) {
    colours[i] = {static_cast<png_byte>(picture.palette[i] >> 16),
                  static_cast<png_byte>(picture.palette[i] >> 8),
                  static_cast<png_byte>(picture.palette[i])};
  }
  const auto header = [&](png_structp png, png_infop info) {
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // All 256 entries go into the palette chunk, whether or not the pixels use them.
    png_set_PLTE(png, info, colours, 256);
  };
  const auto row = [&](int y) -> const uint8_t* {
    // Rows are handed to libpng straight from the picture, width bytes apart; there is no
    // conversion, because the indices are already one byte each.
    return picture.pixels.data() + static_cast<size_t>(y) * picture.width;
  };
  return WriteRows(path, error, texts, picture.height, header, row);
}

}  // namespace host
