#include "host/options.h"

#include <stdexcept>
#include <string_view>

namespace host {

const char* const kUsage =
    "usage: tessaron [options]\n"
    "Runs issue 7 of the Tessaron diskmag, as on a VGA PC.\n"
    "\n"
    "  --help                 this text\n"
    "  --version              the program's version\n"
    "  --fullscreen           start in fullscreen (Alt+Enter toggles)\n"
    "  --scale N              window size as N times 320 x 240\n"
    "  --soundblaster         a Sound Blaster answers the probe\n"
    "  --no-soundblaster      no Sound Blaster: the issue asks how to play music\n"
    "  --sb-answer-after N    the card answers at the Nth read after its reset\n"
    "  --headless             no window: virtual time and a script for input\n"
    "  --script FILE          the input script of a headless run\n"
    "  --trace FILE           one line per platform event, to FILE\n"
    "  --wav FILE             the music of a headless run, to FILE\n"
    "  --child-ms N           a headless child program runs N ms\n"
    "  --child-exit N         and ends with exit code N\n"
    "  --console-speed S      how fast the console draws the ANSI screens:\n"
    "                         period (default: a mid-1990s PC), instant, or a\n"
    "                         modem's baud rate such as 2400 or 14400\n"
    "  --stdout FILE          standard output to FILE, as DOS's > FILE did\n"
    "  --export-pictures DIR  write the issue's pictures as PNG files to DIR\n"
    "\n"
    "  --export DIR           write the issue as a browsable edition to DIR:\n"
    "                         index.html, a page and a text file per entry, the\n"
    "                         ANSI screens, pictures, credits, music, issue.json\n"
    "  --force                with --export: DIR may already hold files\n"
    "  --export-audio MODE    with --export: wav (MUSIC.mod and one pass of it as\n"
    "                         a WAV file, the default) or none\n"
    "  --render-ansi FILE     draw an ANSI file as the DOS console does ...\n"
    "  --output FILE.png      ... into this PNG (its last 80 x 25 screen)\n"
    "  --tall                 ... or the whole picture as it scrolled by\n"
    "\n"
    "See docs/export.md for the edition and the ANSI renderer.\n";

namespace {

// The modems and serial lines a board's caller may have had.
constexpr int kLowestBaud = 110;
constexpr int kHighestBaud = 115200;

int ParseInt(std::string_view option, const char* text, int low, int high) {
  std::string_view digits(text);
  if (digits.empty() || digits.size() > 9 ||
      digits.find_first_not_of("0123456789") != std::string_view::npos) {
    throw std::runtime_error(std::string(option) + " takes a number");
  }
  const int value = std::stoi(std::string(digits));
  if (value < low || value > high) {
    throw std::runtime_error(std::string(option) + " takes a number from " + std::to_string(low) +
                             " to " + std::to_string(high));
  }
  return value;
}

}  // namespace

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) throw std::runtime_error(std::string(arg) + " needs a value");
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--script") {
      options.script_file = value();
    } else if (arg == "--trace") {
      options.trace_file = value();
    } else if (arg == "--wav") {
      options.wav_file = value();
    } else if (arg == "--export-pictures") {
      options.pictures_directory = value();
    } else if (arg == "--export") {
      options.export_directory = value();
      if (options.export_directory == "-") {
        throw std::runtime_error(
            "--export needs a directory: an edition is many files, "
            "not one stream on standard output");
      }
      if (options.export_directory.empty()) throw std::runtime_error("--export needs a directory");
    } else if (arg == "--force") {
      options.export_force = true;
    } else if (arg == "--export-audio") {
      const std::string_view mode(value());
      if (mode != "wav" && mode != "none") {
        throw std::runtime_error("--export-audio takes wav or none");
      }
      options.export_music = mode == "wav";
    } else if (arg == "--render-ansi") {
      options.render_ansi_file = value();
    } else if (arg == "--output") {
      options.output_file = value();
    } else if (arg == "--tall") {
      options.render_tall = true;
    } else if (arg == "--soundblaster") {
      options.sound_blaster = true;
    } else if (arg == "--no-soundblaster") {
      options.sound_blaster = false;
    } else if (arg == "--sb-answer-after") {
      options.sound_blaster_reads = ParseInt(arg, value(), 1, 1000);
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--scale") {
      options.scale = ParseInt(arg, value(), 1, 16);
    } else if (arg == "--child-ms") {
      options.child_run_ms = static_cast<unsigned>(ParseInt(arg, value(), 0, 100000000));
    } else if (arg == "--console-speed") {
      const std::string_view speed(value());
      if (speed == "period") {
        options.console_speed = ConsoleSpeed::kPeriod;
      } else if (speed == "instant") {
        options.console_speed = ConsoleSpeed::kInstant;
      } else if (!speed.empty() && speed.find_first_not_of("0123456789") == std::string_view::npos) {
        options.console_speed = ConsoleSpeed::kBaud;
        options.console_baud = ParseInt(arg, speed.data(), kLowestBaud, kHighestBaud);
      } else {
        throw std::runtime_error("--console-speed takes period, instant or a baud rate");
      }
    } else if (arg == "--stdout") {
      options.stdout_file = value();
    } else if (arg == "--child-exit") {
      options.child_exit_code = ParseInt(arg, value(), 0, 255);
    } else {
      throw std::runtime_error("unknown option " + std::string(arg) + " (try --help)");
    }
  }
  const bool exporting = !options.export_directory.empty();
  const bool rendering = !options.render_ansi_file.empty();
  if (exporting && rendering) throw std::runtime_error("--export and --render-ansi are two runs");
  if ((options.export_force || !options.export_music) && !exporting) {
    throw std::runtime_error("--force and --export-audio belong to --export");
  }
  if (rendering && options.output_file.empty()) {
    throw std::runtime_error("--render-ansi needs --output FILE.png");
  }
  if ((!options.output_file.empty() || options.render_tall) && !rendering) {
    throw std::runtime_error("--output and --tall belong to --render-ansi");
  }
  if (!options.script_file.empty() && !options.headless) {
    throw std::runtime_error("--script belongs to a --headless run");
  }
  return options;
}

}  // namespace host
