/*
 * Writes the issue's four built-in pictures as PNG files. Each one is loaded into a graphics-mode
 * card's video memory and scanned out, and all four share the menu's palette.
 */
#include "host/export_pictures.h"

#include <filesystem>
#include <iostream>

#include "host/headless/png_writer.h"
#include "pc/scanout.h"
#include "screen/pictures.h"

namespace host {

int ExportPictures(const std::string& directory) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  pc::Vga vga;
  vga.mode = pc::kModeGraphics;
  // The DAC is set once, so every picture is drawn with the menu's palette.
  std::copy(MenuPalette.begin(), MenuPalette.end(), vga.dac.begin());
  const struct {
    const char* file;
    const Picture* picture;
  } pictures[] = {{"menu.png", &MenuPicture},
                  {"review_backdrop.png", &ReviewBackdrop},
                  {"second_review_backdrop.png", &SecondReviewBackdrop},
                  {"article_backdrop.png", &ArticleBackdrop}};
  const pc::MouseDriver no_pointer;
  for (const auto& p : pictures) {
    std::copy(p.picture->begin(), p.picture->end(), vga.video_memory.begin());
    pc::Frame frame;
    // Scanned out at time 0 with a mouse driver of its own, so the frame carries no pointer.
    pc::ScanOut(vga, no_pointer, 0, frame);
    std::string message;
    const std::string path = (std::filesystem::path(directory) / p.file).string();
    // The first failed write ends the export with status 1; files already written stay.
    if (!WritePng(path, frame, message)) {
      std::cerr << "tessaron: " << message << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace host
