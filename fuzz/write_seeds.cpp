// Writes the damaged modules the tests play into a folder, as seeds of the
// player's fuzz target.
#include <fstream>
#include <iostream>

#include "tests/damaged_modules.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_seeds FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } seeds[] = {
      {"cut-invert-loop.mod", damaged_modules::CutModuleWithInvertLoop()},
      {"digi-header.mod", damaged_modules::DigiBoosterHeaderWithoutPatterns()},
      {"early-slide.mod", damaged_modules::TonePortamentoBeforeAnyNote()},
  };
  for (const auto& seed : seeds) {
    std::ofstream file(folder + "/" + seed.name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(seed.bytes.data()),
               static_cast<std::streamsize>(seed.bytes.size()));
    if (!file) {
      std::cerr << "write_seeds: cannot write " << folder << "/" << seed.name << "\n";
      return 1;
    }
  }
  return 0;
}
