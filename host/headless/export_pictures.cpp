#include "host/headless/export_pictures.h"

#include <filesystem>
#include <iostream>

#include "host/headless/headless_machine.h"
#include "host/headless/png_writer.h"
#include "pc/scanout.h"
#include "shell/issue.h"

namespace host {

int ExportPictures(const std::string& directory) {
  std::error_code error_code;
  std::filesystem::create_directories(directory, error_code);
  // Each picture is shown by the issue program itself on a machine of its
  // own, and the monitor's picture of it is written.
  HeadlessMachine headless({}, {});
  pc::Machine& machine = headless.machine();
  std::string error;
  headless.Run([&] {
    for (int index = 0; index < kIssuePictureCount && error.empty(); ++index) {
      ShowIssuePicture(index);
      pc::Frame frame;
      pc::ScanOut(machine.vga, machine.mouse, machine.NowMs(), frame);
      const std::filesystem::path path =
          std::filesystem::path(directory) / std::string(IssuePictureFileName(index));
      WritePng(path.string(), frame, error);
    }
  });
  if (!error.empty()) {
    std::cerr << "tessaron: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace host
