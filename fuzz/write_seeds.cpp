// Writes seeds of a fuzz target into a folder: for the player the damaged
// modules the tests play; for the ANSI renderer the gallery's screens with
// their SAUCE records and a few shapes of file; for the script parser, the
// command line and the address of a page a few of each. fuzz/run.sh adds the issue's own files.
//
//   tessaron_fuzz_seeds FOLDER [player | ansi | script | options | address]
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "host/export/sauce.h"
#include "shell/issue.h"
#include "tests/damaged_modules.h"

namespace {

// One output file: its name inside the folder, and its contents as raw bytes that may hold NULs.
struct Seed {
  std::string name;
  std::string bytes;
};

// Copies the bytes into a std::string so that every seed holds the same type.
std::string Bytes(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Joins `times` copies of the line. For example, Repeated("ab", 3) gives "ababab", and a count of
// 0 or less gives an empty string.
std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// A command line: each argument ended by a NUL byte.
std::string Arguments(std::initializer_list<std::string> arguments) {
  std::string text;
  // std::string plus a char appends a NUL byte after each argument. For example, {"-h", "x"}
  // becomes "-h\0x\0", the layout the options fuzzer splits on NUL bytes.
  for (const std::string& argument : arguments) text += argument + '\0';
  return text;
}

std::vector<Seed> AnsiSeeds() {
  std::vector<Seed> seeds;
  // One seed per gallery screen, each wrapped in a SAUCE record titled with its number counted
  // from 1, so the first is "screen 1".
  for (int screen = 0; screen < kIssueAnsiScreenCount; ++screen) {
    const std::string bytes(IssueAnsiScreenBytes(screen));
    host::SauceFields fields;
    fields.title = "screen " + std::to_string(screen + 1);
    seeds.push_back(
        {"screen" + std::to_string(screen + 1) + "-sauce.ans", host::WithSauce(bytes, fields)});
  }
  // Five hundred short coloured lines, so the file runs far past a single screen.
  seeds.push_back({"short-lines.ans", Repeated("\x1b[1;31mX\r\n", 500)});
  seeds.push_back({"clears.ans", Repeated("\x1b[44mtop\x1b[20B\x1b[2J", 40)});
  seeds.push_back({"moves.ans", "\x1b[s\x1b[99;99H*\x1b[u\x1b[5C\x1b[3A\x1b[K\x1b[7;41m\x08\x07"});
  seeds.push_back({"strings.ans", "\x1b[0;68;\"dir\";13p\x1b[?7h\x1b[=6H\x1b\x1b[C\x1b[;;;1;m"});
  return seeds;
}

std::vector<Seed> ScriptSeeds() {
  // The seeds cover comments, CR LF endings, times out of order (50 after 200), quoted text with
  // escaped quotes and backslashes, a large mouse x, and a very large time.
  return {
      {"keys.script", "# a comment\nat 100 key Enter\nat 200 key F12 # late\nat 50 key a\r\n"},
      {"type.script", "at 0 type \"a \\\"b\\\\\" # said\nat 10 type rest of # the line\n"},
      {"mouse.script", "at 5 mouse 9999 0 left\nat 6 mouse 0 199 both\nat 7 mouse 1 1 none\n"},
      {"shot.script", "at 999999999999 shot out.png\nat 1 shot a.png #x\n"},
  };
}

std::vector<Seed> OptionSeeds() {
  // Each seed is one command line. The render seed names an output file, and the record seed uses
  // an even size inside the range the options fuzzer checks.
  return {
      {"headless", Arguments({"--headless", "--script", "s.txt", "--wav", "m.wav", "--trace",
                              "t.txt", "--soundblaster", "--sb-answer-after", "3"})},
      {"record", Arguments({"--headless", "--record", "f.webm", "--record-size", "960x720"})},
      {"export", Arguments({"--export", "dir", "--force", "--export-audio", "none", "--with-video",
                            "--issue-dir", "issue"})},
      {"render", Arguments({"--render-ansi", "a.ans", "--output", "a.png", "--tall"})},
      {"window", Arguments({"--fullscreen", "--scale", "3", "--console-speed", "2400", "--stdout",
                            "out.ans", "--child-ms", "10", "--child-exit", "1"})},
      {"help", Arguments({"--help", "--version", "-h"})},
  };
}

std::vector<Seed> AddressSeeds() {
  // Valid addresses, a page past the last one, page zero, and unparsable text.
  return {
      {"page", "rumours/2"},       {"entry", "ansi-gallery"}, {"intro", "intro"},
      {"past-last", "welcome/99"}, {"zero", "brickfall/0"},   {"garbage", "/%1b[2J/-1//"},
  };
}

}  // namespace

int main(int argc, char** argv) {
  // Takes a folder and an optional target; any other count prints the usage line and exits with 2.
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: tessaron_fuzz_seeds FOLDER [player | ansi | script | options | address]\n";
    return 2;
  }
  const std::string folder = argv[1];
  // With no target given, the player seeds are written.
  const std::string target = argc == 3 ? argv[2] : "player";
  std::vector<Seed> seeds;
  // The damaged modules that the tests play, each as the bytes of a .mod file.
  if (target == "player") {
    seeds = {
        {"cut-invert-loop.mod", Bytes(damaged_modules::CutModuleWithInvertLoop())},
        {"digi-header.mod", Bytes(damaged_modules::DigiBoosterHeaderWithoutPatterns())},
        {"early-slide.mod", Bytes(damaged_modules::TonePortamentoBeforeAnyNote())},
    };
  } else if (target == "ansi") {
    seeds = AnsiSeeds();
  } else if (target == "script") {
    seeds = ScriptSeeds();
  } else if (target == "options") {
    seeds = OptionSeeds();
  } else if (target == "address") {
    seeds = AddressSeeds();
  } else {
    // An unknown target also exits with 2, before anything is written.
    std::cerr << "tessaron_fuzz_seeds: no target " << target << "\n";
    return 2;
  }
  for (const Seed& seed : seeds) {
    // Binary mode writes NULs and CR LF as they are. An existing file of the same name is
    // overwritten, and the folder must already exist, since std::ofstream does not create it.
    std::ofstream file(folder + "/" + seed.name, std::ios::binary);
    file.write(seed.bytes.data(), static_cast<std::streamsize>(seed.bytes.size()));
    // A failed open and a failed write both set the stream's failbit, so this one check covers
    // both. The program stops at the first failure with exit code 1, and any seeds already written
    // stay in the folder.
    if (!file) {
      std::cerr << "tessaron_fuzz_seeds: cannot write " << folder << "/" << seed.name << "\n";
      return 1;
    }
  }
  // Reached only after every seed has been written.
  return 0;
}
