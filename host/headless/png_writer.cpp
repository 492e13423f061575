#include "host/headless/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

}  // namespace

bool WritePng(const std::string& path, const pc::Frame& frame, std::string& error) {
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
  std::vector<uint8_t> row(static_cast<size_t>(frame.width) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    error = Reason(path, png_error);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const uint32_t pixel = frame.pixels[static_cast<size_t>(y) * frame.width + x];
      row[x * 3] = static_cast<uint8_t>(pixel >> 16);
      row[x * 3 + 1] = static_cast<uint8_t>(pixel >> 8);
      row[x * 3 + 2] = static_cast<uint8_t>(pixel);
    }
    png_write_row(png, row.data());
  }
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

}  // namespace host
