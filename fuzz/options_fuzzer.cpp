// libFuzzer target: any command line. The input is the arguments, each
// ended by a NUL byte. A wrong command line is refused with a
// message (std::runtime_error); anything else escaping is a fault.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/options.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words{"tessaron"};
  std::string word;
  for (size_t at = 0; at < size; ++at) {
    if (data[at] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[at]);
    }
  }
  if (!word.empty()) words.push_back(word);
  std::vector<char*> argv;
  for (std::string& each : words) argv.push_back(each.data());
  argv.push_back(nullptr);
  try {
    const host::Options options = host::ParseOptions(static_cast<int>(words.size()), argv.data());
    // What the checks promise the runs that follow.
    if (!options.render_ansi_file.empty()) Check(!options.output_file.empty());
    Check(options.record_width >= 320 && options.record_width <= 3840);
    Check(options.record_height >= 240 && options.record_height <= 2880);
    Check(options.record_width % 2 == 0 && options.record_height % 2 == 0);
    if (!options.script_file.empty()) Check(options.headless);
  } catch (const std::runtime_error& error) {
    Check(error.what()[0] != '\0');
  }
  return 0;
}
