// The command line. The magazine starts the intro with one blank argument;
// "--frames N [--ppm FILE]" renders N frames without a window instead.
// Arguments it does not know are passed over.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace intro {

struct Options {
  std::optional<int> frames;  // set: render that many frames, no window
  std::string ppm;            // with frames: where the last frame goes ("" for nowhere)
  std::string error;          // not empty: the command line cannot be used
};

Options ParseOptions(const std::vector<std::string>& args);

}  // namespace intro
