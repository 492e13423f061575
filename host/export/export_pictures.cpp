/*
 * Captures the issue's pictures by running the issue program on a headless machine, and writes
 * them out as PNG files. The two capture functions each build one HeadlessMachine. Inside its Run
 * callback they show each picture in index order with ShowIssuePicture and read the machine's
 * state before the next index replaces it: IssuePictureFrames keeps the monitor frame,
 * IssueIndexedPictures keeps the VGA bytes and the DAC palette. ExportPictures checks or creates
 * the directory, captures every frame, then writes them one by one.
 */
#include "host/export/export_pictures.h"

#include <filesystem>
#include <iostream>
#include <vector>

#include "host/headless/headless_machine.h"
#include "host/headless/png_writer.h"
#include "pc/dac_colour.h"
#include "shell/issue.h"

namespace host {

std::vector<pc::Frame> IssuePictureFrames() {
  HeadlessMachine headless({}, {});
  pc::Machine& machine = headless.machine();
  // Sized before Run so the callback can write each picture's frame by index.
  std::vector<pc::Frame> frames(kIssuePictureCount);
  headless.Run([&] {
    for (int index = 0; index < kIssuePictureCount; ++index) {
      ShowIssuePicture(index);
      // Scans out the picture just shown, at the machine's current time, before the next
      // ShowIssuePicture call overwrites it.
      pc::ScanOut(machine.vga, machine.mouse, machine.NowMs(), frames[index]);
    }
  });
  return frames;
}

std::vector<IndexedPicture> IssueIndexedPictures() {
  HeadlessMachine headless({}, {});
  pc::Machine& machine = headless.machine();
  std::vector<IndexedPicture> pictures(kIssuePictureCount);
  headless.Run([&] {
    for (int index = 0; index < kIssuePictureCount; ++index) {
      ShowIssuePicture(index);
      IndexedPicture& picture = pictures[index];
      picture.width = pc::kScreenWidth;
      picture.height = pc::kScreenHeight;
      const pc::VideoMemory& memory = machine.vga.video_memory();
      // Copies only the first width × height bytes, one palette index per pixel: 320 × 200 gives
      // 64000 bytes.
      picture.pixels.assign(memory.begin(), memory.begin() + picture.width * picture.height);
      const pc::DacEntries& dac = machine.vga.dac();
      for (int colour = 0; colour < pc::kDacEntries; ++colour) {
        // Each DAC entry is three consecutive components, red, green and blue, so colour 5 reads
        // dac[15], dac[16] and dac[17]. Each goes through Expand6 and is packed with red in bits
        // 16–23, green in 8–15 and blue in 0–7.
        picture.palette[colour] = static_cast<uint32_t>(pc::Expand6(dac[colour * 3])) << 16 |
                                  static_cast<uint32_t>(pc::Expand6(dac[colour * 3 + 1])) << 8 |
                                  pc::Expand6(dac[colour * 3 + 2]);
      }
    }
  });
  return pictures;
}

int ExportPictures(const std::string& directory) {
  std::error_code error_code;
  const auto status = std::filesystem::status(directory, error_code);
  // A path that exists but is not a directory stops the export before any capture runs.
  if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
    std::cerr << "tessaron: --export-pictures " << directory << ": exists and is not a directory\n";
    return 2;
  }
  if (!std::filesystem::exists(status)) {
    std::filesystem::create_directories(directory, error_code);
    if (error_code) {
      std::cerr << "tessaron: --export-pictures " << directory
                << ": cannot create the directory: " << error_code.message() << "\n";
      return 2;
    }
    std::cout << "created " << directory << "\n";
  }
  // Every frame is captured before the first file is written.
  const std::vector<pc::Frame> frames = IssuePictureFrames();
  std::string error;
  // The loop stops as soon as `error` holds text, so no file after a failed one is attempted.
  for (int index = 0; index < kIssuePictureCount && error.empty(); ++index) {
    const std::filesystem::path path =
        std::filesystem::path(directory) / std::string(IssuePictureFileName(index));
    if (WritePng(path.string(), frames[index], error)) {
      std::cout << "wrote " << path.string() << " (" << frames[index].width << " x "
                << frames[index].height << ")\n";
    }
  }
  // Any write failure makes the whole export return non-zero, even when earlier files were
  // written.
  if (!error.empty()) {
    std::cerr << "tessaron: " << error << "\n";
    return 2;
  }
  return 0;
}

}  // namespace host
