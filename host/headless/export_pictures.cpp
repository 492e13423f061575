/*
 * Writes each of the issue's pictures as a PNG by letting the issue program draw it on a headless
 * machine and then scanning out the screen. The directory is checked or created first, with exit
 * status 2 when that fails. Inside the machine's run, the pictures are drawn in index order until
 * a write fails. The files written are listed only after the run, and a failed write makes the
 * exit status 1.
 */
#include "host/headless/export_pictures.h"

#include <filesystem>
#include <iostream>
#include <vector>

#include "host/headless/headless_machine.h"
#include "host/headless/png_writer.h"
#include "pc/scanout.h"
#include "shell/issue.h"

namespace host {

int ExportPictures(const std::string& directory) {
  std::error_code error_code;
  const auto status = std::filesystem::status(directory, error_code);
  // A path that exists but is not a directory is refused rather than replaced.
  if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
    std::cerr << "tessaron: --export-pictures " << directory
              << ": exists and is not a directory\n";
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
  // Each picture is shown by the issue program itself on a machine of its
  // own, and the monitor's picture of it is written.
  HeadlessMachine headless({}, {});
  pc::Machine& machine = headless.machine();
  std::string error;
  std::vector<std::string> written;
  headless.Run([&] {
    // error.empty() stops the loop at the first failed write; the pictures written before it stay
    // and are listed.
    for (int index = 0; index < kIssuePictureCount && error.empty(); ++index) {
      ShowIssuePicture(index);
      pc::Frame frame;
      // Scanned out with the machine's own mouse driver and its current time.
      pc::ScanOut(machine.vga, machine.mouse, machine.NowMs(), frame);
      const std::filesystem::path path =
          std::filesystem::path(directory) / std::string(IssuePictureFileName(index));
      // On failure WritePng fills error, which both ends the loop and makes the exit status 1.
      if (WritePng(path.string(), frame, error)) {
        written.push_back(path.string() + " (" + std::to_string(frame.width) + " x " +
                          std::to_string(frame.height) + ")");
      }
    }
  });
  for (const std::string& line : written) std::cout << "wrote " << line << "\n";
  if (!error.empty()) {
    std::cerr << "tessaron: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace host
