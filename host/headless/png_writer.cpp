#include "host/headless/png_writer.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "host/atomic_file.h"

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

// The rows of `draw` through libpng into `file`; false with `png_error` set.
bool EncodeRows(FILE* file, int width, int height, const DrawBand& draw, std::string& png_error) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &png_error, KeepError, IgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    png_error = "out of memory";
    return false;
  }
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height;) {
    const pc::Frame& band = draw(y);
    const int rows = std::min(band.height, height - y);
    if (band.width != width || rows <= 0 ||
        band.pixels.size() < static_cast<size_t>(band.width) * band.height) {
      png_error = "a band of the picture was not drawn";
      png_destroy_write_struct(&png, &info);
      return false;
    }
    for (int line = 0; line < rows; ++line) {
      const uint32_t* pixels = band.pixels.data() + static_cast<size_t>(line) * width;
      for (int x = 0; x < width; ++x) {
        row[x * 3] = static_cast<uint8_t>(pixels[x] >> 16);
        row[x * 3 + 1] = static_cast<uint8_t>(pixels[x] >> 8);
        row[x * 3 + 2] = static_cast<uint8_t>(pixels[x]);
      }
      png_write_row(png, row.data());
    }
    y += rows;
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePngBands(const std::string& path, int width, int height, const DrawBand& draw,
                   std::string& error) {
  AtomicFile file;
  if (!file.Open(path)) {
    error = Reason(path, file.error());
    return false;
  }
  std::string png_error;
  if (!EncodeRows(file.file(), width, height, draw, png_error)) {
    // libpng's message, or the file's when a write failed under it.
    if (std::ferror(file.file())) png_error = std::strerror(errno);
    error = Reason(path, png_error);
    return false;  // the temporary file goes with `file`
  }
  if (!file.Commit()) {
    error = Reason(path, file.error());
    return false;
  }
  return true;
}

bool WritePng(const std::string& path, const pc::Frame& frame, std::string& error) {
  // One band, the whole frame.
  return WritePngBands(
      path, frame.width, frame.height, [&frame](int) -> const pc::Frame& { return frame; }, error);
}

}  // namespace host
