/*
 * Turns the command line into an Options value in two passes: a loop reads each argument in order,
 * sets its field and checks the form and range of its value right away, then checks across options
 * reject combinations that belong to different kinds of run. A wrong option ends parsing with a
 * std::runtime_error carrying a one-line message; nothing is printed here. For a repeated option
 * the last one given counts. kUsage is the help text, and every option it lists is accepted by the
 * else-if chain, which also takes -h.
 */
#include "host/options.h"

#include <stdexcept>
#include <string_view>

namespace host {

// The help text; ParseOptions only sets options.help, and the caller decides when to print this.
const char* const kUsage =
    "usage: tessaron [options]\n"
    "Runs issue 7 of the Tessaron diskmag, as on a VGA PC: in a window, or with\n"
    "--headless in virtual time with a script for input.\n"
    "\n"
    "  --help                 this text\n"
    "  --version              the program's version\n"
    "  --issue-dir DIR        the issue's directory, where MUSIC.mod and intro.exe\n"
    "                         lie (default: beside the program when they are\n"
    "                         there, else ../share/tessaron beside it)\n"
    "  --export-pictures DIR  write the issue's pictures as PNG files to DIR\n"
    "  --open ADDRESS         after the start, walk to a page with the reader's\n"
    "                         own keys: NAME or NAME/PAGE (from 1), such as\n"
    "                         rumours/2; the NAMEs are welcome, chrome-serpent,\n"
    "                         brickfall, modem-talk, art-news, coding-corner,\n"
    "                         ansi-gallery (PAGE: its screen), rumours, intro and\n"
    "                         greetings. An ADDRESS that names no page is said on\n"
    "                         standard error, and the issue starts at its title\n"
    "                         screen as without --open\n"
    "\n"
    "The machine:\n"
    "  --soundblaster         a Sound Blaster answers the probe and plays the music\n"
    "  --no-soundblaster      no Sound Blaster: the issue asks how to play music\n"
    "                         (default: the window has the card when an audio\n"
    "                         device opened; a headless run has none)\n"
    "  --sb-answer-after N    the card answers at the Nth read after its reset\n"
    "                         (default 1; the issue gives up after 101); implies\n"
    "                         --soundblaster\n"
    "  --trace FILE           one line per platform event, to FILE\n"
    "  --console-speed S      how fast the console draws the ANSI screens:\n"
    "                         period (default: a mid-1990s PC), instant, or a\n"
    "                         modem's baud rate such as 2400 or 14400\n"
    "  --stdout FILE          standard output to FILE, as DOS's > FILE did\n"
    "\n"
    "The window:\n"
    "  --fullscreen           start in fullscreen (Alt+Enter toggles)\n"
    "  --scale N              window size as N times 320 x 240 (default: the\n"
    "                         largest within nine tenths of the desktop)\n"
    "  --look LOOK            the picture's look: sharp (pixels as they are) or crt\n"
    "                         (a CRT monitor's scanlines and glow); default: as\n"
    "                         Ctrl+F11 last left it, sharp at first. Also the\n"
    "                         look of a --record film\n"
    "  --capture-dir DIR      where the keys below put their files (default:\n"
    "                         Tessaron in the desktop's pictures folder, as\n"
    "                         xdg-user-dir PICTURES names it, else ~/Pictures)\n"
    "\n"
    "The window's keys (the PC never sees them):\n"
    "  Alt+Enter              fullscreen and back\n"
    "  Ctrl+F5                screenshot: the PC's picture at its own size (320 x 200\n"
    "                         or 720 x 400) as tessaron-0001.png, -0002.png, ...\n"
    "  Ctrl+Alt+F5            start / end a film of the window (WebM, picture and\n"
    "                         sound; Ctrl+Shift+F5 too, where the desktop keeps\n"
    "                         Ctrl+Alt+F5 for its consoles)\n"
    "  Ctrl+F6                start / end a WAV of what the sound card plays\n"
    "  Alt+Pause              pause and go on: picture, music and clock stand still\n"
    "  Ctrl+F7                mute and unmute\n"
    "  Ctrl+F8 / Ctrl+F9      volume down / up, in tenths\n"
    "  Ctrl+F11               sharp or CRT look\n"
    "                         The volume, mute and look are kept between runs in\n"
    "                         $XDG_CONFIG_HOME/tessaron/window.conf (~/.config).\n"
    "\n"
    "Headless:\n"
    "  --headless             no window: virtual time and a script for input\n"
    "  --script FILE          the input script of a headless run (without one, the\n"
    "                         run stops when the program first waits for a key)\n"
    "  --wav FILE             the music of a headless run, 22050 Hz mono, to FILE\n"
    "  --record FILE.webm     a film of the headless run: the monitor's pictures\n"
    "                         at 70 Hz and the music, VP9 and Opus in WebM (in a\n"
    "                         build made with FFmpeg's libraries; see docs/record.md)\n"
    "  --record-size WxH      the film's size (default 960x720; even numbers)\n"
    "  --child-ms N           a child program (the intro) found in the issue's\n"
    "                         directory runs N ms of virtual time (default 0)\n"
    "  --child-exit N         and ends with exit code N (default 0)\n"
    "\n"
    "The archive edition (see docs/export.md):\n"
    "  --export DIR           write the issue as a browsable edition to DIR:\n"
    "                         index.html, a page and a text file per entry, the\n"
    "                         ANSI screens, pictures, credits, music, issue.json\n"
    "  --force                with --export: DIR may already hold files\n"
    "  --export-audio MODE    with --export: wav (MUSIC.mod and one pass of it as\n"
    "                         a WAV file, the default) or none\n"
    "  --with-video           with --export: a film of a walk through the issue,\n"
    "                         played on the index page (as --record makes it)\n"
    "  --bag                  with --export: the edition as a BagIt 1.0 bag for\n"
    "                         deposit, the edition under DIR/data\n"
    "  --render-ansi FILE     draw an ANSI file as the DOS console does ...\n"
    "  --output FILE.png      ... into this PNG (its last 80 x 25 screen)\n"
    "  --tall                 ... or the whole picture as it scrolled by (its first\n"
    "                         4000 rows)\n"
    "\n"
    "Exit status: the program's exit code (0, or a run-time error number such as\n"
    "106); 2 for a wrong option, script or file; 3 when a headless script ended\n"
    "while the program waited for input.\n";

namespace {

// The modems and serial lines a board's caller may have had.
constexpr int kLowestBaud = 110;
// ParseInt's bounds are inclusive: --console-speed 110 and 115200 are accepted, 109 and 115201 are
// refused.
constexpr int kHighestBaud = 115200;

// Takes only plain decimal digits, so a sign, space or "-5" gets "takes a number" rather than a
// range message; leading zeros pass ("007" is 7).
int ParseInt(std::string_view option, const char* text, int low, int high) {
  std::string_view digits(text);
  if (digits.empty() || digits.size() > 9 ||
      digits.find_first_not_of("0123456789") != std::string_view::npos) {
    // Such as "--scale takes a number" for "--scale two".
    throw std::runtime_error(std::string(option) + " takes a number");
  }
  // At most nine digits (999999999 is below INT_MAX), so std::stoi here cannot throw out_of_range.
  const int value = std::stoi(std::string(digits));
  // Both ends are inclusive: "--scale 17" with range 1 to 16 gives "--scale takes a number from 1
  // to 16".
  if (value < low || value > high) {
    throw std::runtime_error(std::string(option) + " takes a number from " + std::to_string(low) +
                             " to " + std::to_string(high));
  }
  return value;
}

// "WxH": even numbers (the film keeps its colours at half resolution), from
// 320 x 240 to 3840 x 2880.
void ParseFilmSize(std::string_view text, int& width, int& height) {
  // The first 'x' splits the text: "960x720" splits at 3; "960X720" has none and "9x6x7" leaves an
  // 'x' in the height, so both are refused.
  const size_t cross = text.find('x');
  // At most five digits per side keeps std::stoi in range; the real limits are checked after
  // conversion.
  const auto digits = [](std::string_view part) {
    return !part.empty() && part.size() <= 5 &&
           part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (cross == std::string_view::npos || !digits(text.substr(0, cross)) ||
      !digits(text.substr(cross + 1))) {
    throw std::runtime_error("--record-size takes WIDTHxHEIGHT, such as 960x720");
  }
  width = std::stoi(std::string(text.substr(0, cross)));
  height = std::stoi(std::string(text.substr(cross + 1)));
  // The range is checked before evenness, so "300x240" gets the range message and "961x720" the
  // evenness one.
  if (width < 320 || height < 240 || width > 3840 || height > 2880) {
    throw std::runtime_error("--record-size takes a size from 320x240 to 3840x2880");
  }
  if (width % 2 != 0 || height % 2 != 0) {
    throw std::runtime_error(
        "--record-size takes even numbers (the film keeps its colours at half resolution)");
  }
}

}  // namespace

// argv[0] is skipped; options start at index 1.
Options ParseOptions(int argc, char** argv) {
  Options options;
  // A given "--sb-answer-after 1" equals the default of sound_blaster_reads, so this flag, not the
  // value, tells whether the option came.
  bool answer_after_given = false;
  // Likewise "--record-size 960x720" equals the default size, so only this flag shows it was
  // given.
  bool record_size_given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    // Consumes the next argument by advancing i, so the loop never reads it as an option; whatever
    // follows is taken, so "--script --headless" sets script_file to "--headless".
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
    } else if (arg == "--record") {
      options.record_file = value();
      // The checks after the loop treat an empty record_file as no --record, so an empty name is
      // refused here.
      if (options.record_file.empty()) throw std::runtime_error("--record needs a file name");
    } else if (arg == "--record-size") {
      // value() has already advanced i before the size is parsed; a bad size throws and no Options
      // is returned.
      ParseFilmSize(value(), options.record_width, options.record_height);
      record_size_given = true;
    } else if (arg == "--with-video") {
      options.export_video = true;
    } else if (arg == "--open") {
      // Unlike the string fields, the optional marks --open as given even for an empty ADDRESS;
      // whether it names a page is left to the run.
      options.open_address = value();
    } else if (arg == "--issue-dir") {
      options.issue_directory = value();
    } else if (arg == "--export-pictures") {
      options.pictures_directory = value();
    } else if (arg == "--export") {
      options.export_directory = value();
      // "-" is refused with its own message before the emptiness check.
      if (options.export_directory == "-") {
        throw std::runtime_error(
            "--export needs a directory: an edition is many files, "
            "not one stream on standard output");
      }
      if (options.export_directory.empty()) throw std::runtime_error("--export needs a directory");
    } else if (arg == "--force") {
      options.export_force = true;
    } else if (arg == "--bag") {
      options.export_bag = true;
    } else if (arg == "--export-audio") {
      const std::string_view mode(value());
      if (mode != "wav" && mode != "none") {
        throw std::runtime_error("--export-audio takes wav or none");
      }
      // Only "none" sets false; the checks below read export_music == false as a sign of
      // --export-audio, so "--export-audio wav" without --export passes, being the default.
      options.export_music = mode == "wav";
    } else if (arg == "--render-ansi") {
      options.render_ansi_file = value();
    } else if (arg == "--output") {
      options.output_file = value();
    } else if (arg == "--tall") {
      options.render_tall = true;
    } else if (arg == "--soundblaster") {
      // sound_blaster stays empty unless one of these two options is given, which leaves the run
      // to choose; the later of the two wins.
      options.sound_blaster = true;
    } else if (arg == "--no-soundblaster") {
      options.sound_blaster = false;
    } else if (arg == "--sb-answer-after") {
      // Range 1 to 1000; the flag below lets the cross-checks tie this to the card.
      options.sound_blaster_reads = ParseInt(arg, value(), 1, 1000);
      answer_after_given = true;
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--capture-dir") {
      options.capture_directory = value();
      if (options.capture_directory.empty()) {
        throw std::runtime_error("--capture-dir needs a directory");
      }
    } else if (arg == "--look") {
      options.look = value();
      if (options.look != "sharp" && options.look != "crt") {
        throw std::runtime_error("--look takes sharp or crt");
      }
    } else if (arg == "--scale") {
      // 0 is the field's "pick one" value, so a given scale starts at 1.
      options.scale = ParseInt(arg, value(), 1, 16);
    } else if (arg == "--child-ms") {
      // The range 0 to 100000000 (about 27.8 hours of virtual time) fits unsigned, so the cast
      // keeps the value.
      options.child_run_ms = static_cast<unsigned>(ParseInt(arg, value(), 0, 100000000));
    } else if (arg == "--console-speed") {
      const std::string_view speed(value());
      if (speed == "period") {
        options.console_speed = ConsoleSpeed::kPeriod;
      } else if (speed == "instant") {
        options.console_speed = ConsoleSpeed::kInstant;
      } else if (!speed.empty() &&
                 speed.find_first_not_of("0123456789") == std::string_view::npos) {
        options.console_speed = ConsoleSpeed::kBaud;
        // speed views the whole argv string, so data() is a terminated C string for ParseInt,
        // which adds the nine-digit limit and the 110 to 115200 range: "100" gets the range
        // message.
        options.console_baud = ParseInt(arg, speed.data(), kLowestBaud, kHighestBaud);
      } else {
        throw std::runtime_error("--console-speed takes period, instant or a baud rate");
      }
    } else if (arg == "--stdout") {
      options.stdout_file = value();
    } else if (arg == "--child-exit") {
      options.child_exit_code = ParseInt(arg, value(), 0, 255);
    } else {
      // Anything unmatched, including a bare word with no leading dashes, ends parsing here.
      throw std::runtime_error("unknown option " + std::string(arg) + " (try --help)");
    }
  }
  // The cross-checks come after the loop so that the order of options on the line makes no
  // difference.
  const bool exporting = !options.export_directory.empty();
  const bool rendering = !options.render_ansi_file.empty();
  if (exporting && rendering) throw std::runtime_error("--export and --render-ansi are two runs");
  // Each of these differs from its default only when its option was given.
  if ((options.export_force || !options.export_music || options.export_video ||
       options.export_bag) &&
      !exporting) {
    throw std::runtime_error("--force, --export-audio, --with-video and --bag belong to --export");
  }
  // A bag's manifest lists every file of its payload: nothing else may lie there.
  if (options.export_bag && options.export_force) {
    throw std::runtime_error("--bag writes a new bag: it takes no --force");
  }
  // --open goes with an ordinary run only: not an export, an ANSI render or a picture export.
  if (options.open_address && (exporting || rendering || !options.pictures_directory.empty())) {
    throw std::runtime_error("--open belongs to a run of the issue, in the window or --headless");
  }
  // --render-ansi has no default output file.
  if (rendering && options.output_file.empty()) {
    throw std::runtime_error("--render-ansi needs --output FILE.png");
  }
  // "--tall" alone, or --output alone, is refused.
  if ((!options.output_file.empty() || options.render_tall) && !rendering) {
    throw std::runtime_error("--output and --tall belong to --render-ansi");
  }
  // An empty script_file counts as not given, so only a named script needs --headless.
  if (!options.script_file.empty() && !options.headless) {
    throw std::runtime_error("--script belongs to a --headless run");
  }
  // The film's clock is the run's virtual clock: a window runs in real time
  // and would give a different film each time.
  if (!options.record_file.empty() && !options.headless) {
    throw std::runtime_error(
        "--record films a --headless run (the window plays in real time; "
        "run its script with --headless to film it)");
  }
  // The capture keys exist only in the window, so a headless run refuses the directory.
  if (!options.capture_directory.empty() && options.headless) {
    throw std::runtime_error("--capture-dir belongs to the window (its keys make the captures)");
  }
  // Headless, a look is accepted only together with --record, whose film uses it.
  if (!options.look.empty() && options.headless && options.record_file.empty()) {
    throw std::runtime_error("--look belongs to the window or to --record");
  }
  // record_size_given, not the width and height, tells whether the size was given, since 960x720
  // is also the default.
  if (record_size_given && options.record_file.empty()) {
    throw std::runtime_error("--record-size belongs to --record");
  }
  // A card that answers late is still a card.
  if (answer_after_given) {
    // An optional compares equal to false only when it holds false, that is when --no-soundblaster
    // was given anywhere on the line: "--no-soundblaster --sb-answer-after 3" throws in either
    // order, while "--sb-answer-after 3" alone turns the card on.
    if (options.sound_blaster == false) {
      throw std::runtime_error(
          "--sb-answer-after describes the card that --no-soundblaster removes");
    }
    options.sound_blaster = true;
  }
  // Only an Options that passed every check above is returned.
  return options;
}

}  // namespace host
