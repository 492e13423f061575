// intro.exe: the intro. Without options it plays in a window; with
// "--frames N [--ppm FILE]" it renders N frames with no window and writes
// the last one as a PPM picture.
#include <cstdio>
#include <string>
#include <vector>

#include "intro/src/intro.h"
#include "intro/src/options.h"
#include "intro/src/ppm.h"
#include "intro/window/window.h"

namespace {

int RenderFrames(const intro::Options& options) {
  intro::Intro intro;
  for (int i = 0; i < *options.frames; ++i) intro.Step();
  if (!options.ppm.empty() && !intro::WritePpmFile(options.ppm, intro.frame(), intro.palette())) {
    std::fprintf(stderr, "intro: cannot write %s\n", options.ppm.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const intro::Options options =
      intro::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.error.empty()) {
    std::fprintf(stderr, "intro: %s\n", options.error.c_str());
    return 2;
  }
  if (options.frames) return RenderFrames(options);
  return intro::RunInWindow();
}
