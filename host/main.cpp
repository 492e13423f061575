// tessaron: the issue on this machine, in a window or headless. This file
// only reads the command line and picks a host.
#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

#include "host/export/export_issue.h"
#include "host/export/export_pictures.h"
#include "host/headless/run_headless.h"
#include "host/options.h"
#include "host/process_setup.h"
#include "host/run_start.h"
#if TESSARON_HAVE_SDL
#include "host/sdl/sdl_host.h"
#endif

namespace {

// --help and --version: a text that could not be printed is a failure.
int Print(const std::string& text) {
  errno = 0;
  if (host::WriteAll(std::cout, text)) return 0;
  std::cerr << "tessaron: cannot write to standard output"
            << (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string()) << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything opens a file.
  host::EnsureStandardDescriptors();
  host::PrepareSignals();
  host::Options options;
  try {
    options = host::ParseOptions(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "tessaron: " << error.what() << "\n";
    return 2;
  }
  if (options.help) return Print(host::kUsage);
  if (options.version) {
    return Print("tessaron " TESSARON_VERSION
                 "\nThe program is under the MIT licence; the issue's content under CC-BY-4.0.\n");
  }
  if (!options.pictures_directory.empty()) return host::ExportPictures(options.pictures_directory);
  if (!options.export_directory.empty()) {
    // The edition is made from the issue's directory that every run uses.
    const auto issue_directory = host::RunIssueDirectory(options);
    if (!issue_directory) return 2;
    host::ExportSettings settings;
    settings.issue_directory = *issue_directory;
    settings.directory = options.export_directory;
    settings.force = options.export_force;
    settings.with_music = options.export_music;
    settings.with_video = options.export_video;
    settings.bag = options.export_bag;
    return host::ExportIssue(settings);
  }
  if (!options.render_ansi_file.empty()) {
    return host::RenderAnsiFile(options.render_ansi_file, options.output_file, options.render_tall);
  }
  if (options.headless) return host::RunHeadless(options);
#if TESSARON_HAVE_SDL
  return host::RunSdl(options);
#else
  std::cerr << "tessaron: this build has no window host; run it with --headless\n";
  return 2;
#endif
}
