// Addresses of the issue's pages: the names, the parser and its errors, and
// the walk that --open takes, against a reader's walk scripted in virtual time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "host/entry_address.h"
#include "host/entry_walk.h"
#include "host/headless/headless_machine.h"
#include "host/headless/key_names.h"
#include "pc/scanout.h"
#include "shell/issue.h"

namespace {

using host::EntryAddress;
using host::ParseEntryAddress;

// The export's file names carry the same names ("08-rumours.html").
TEST(EntryNames, AreTheMenuLabelsAsFileNamesSpellThem) {
  // The expected name is built from the title: ASCII letters and digits are kept in lower case,
  // and any run of other characters becomes one dash, written only before the next kept character,
  // so runs at the start or end add nothing ("Art News!" gives "art-news").
  for (int entry = 0; entry < kMenuEntryCount; ++entry) {
    const IssueEntryFacts facts = DescribeIssueEntry(entry);
    std::string slug;
    bool dash = false;
    for (const char c : facts.title) {
      // Only ASCII capitals are lowered; other bytes go on to the kept-or-dash test unchanged.
      const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9')) {
        if (dash && !slug.empty()) slug += '-';
        slug += lower;
        dash = false;
      } else {
        dash = true;
      }
    }
    EXPECT_EQ(facts.name, slug) << facts.title;
  }
}

// A text that parses, the entry and page it must give, and the form FormatEntryAddress writes back
// for that address.
struct Good {
  const char* text;
  EntryAddress address;
  const char* formatted;
};

// A bare name means page 1 ("welcome" formats as "welcome/1"), leading zeros are read and dropped
// ("rumours/05" gives page 5), and the intro is page 0 and formats with no page.
TEST(EntryAddressParse, NamesAndPages) {
  const Good cases[] = {
      {"welcome", {0, 1}, "welcome/1"},
      {"welcome/2", {0, 2}, "welcome/2"},
      {"chrome-serpent/2", {1, 2}, "chrome-serpent/2"},
      {"brickfall/3", {2, 3}, "brickfall/3"},
      {"modem-talk/4", {3, 4}, "modem-talk/4"},
      {"art-news/1", {4, 1}, "art-news/1"},
      {"coding-corner", {5, 1}, "coding-corner/1"},
      {"ansi-gallery/3", {6, 3}, "ansi-gallery/3"},
      {"rumours/2", {7, 2}, "rumours/2"},
      {"rumours/05", {7, 5}, "rumours/5"},
      {"intro", {8, 0}, "intro"},
      {"greetings/1", {9, 1}, "greetings/1"},
  };
  for (const Good& good : cases) {
    const host::EntryAddressParse parse = ParseEntryAddress(good.text);
    ASSERT_TRUE(parse.address) << good.text << ": " << parse.error;
    EXPECT_EQ(*parse.address, good.address) << good.text;
    EXPECT_EQ(host::FormatEntryAddress(*parse.address), good.formatted);
    EXPECT_TRUE(parse.error.empty());
  }
}

// The error need only contain this fragment, so long messages are checked by a piece of them.
struct Bad {
  std::string text;
  const char* error;
};

// A wrong case ("Rumours/2") and anything outside name or name/number is refused with a one-line
// reason; a range error names the entry's own pages or screens.
TEST(EntryAddressParse, ErrorsSayWhyInOneLine) {
  const Bad cases[] = {
      {"rumour", "no entry of the issue is called \"rumour\" (welcome, chrome-serpent,"},
      {"Rumours/2", "\"Rumours/2\" is not an address of a page"},
      {"rumours/0", "rumours has pages 1 to 5, not 0"},
      {"rumours/6", "rumours has pages 1 to 5, not 6"},
      {"greetings/2", "greetings has one page, not 2"},
      {"ansi-gallery/4", "ansi-gallery has screens 1 to 3, not 4"},
      {"intro/1", "intro only runs; it has no pages"},
      {"", "\"\" is not an address of a page"},
      {"/2", "\"/2\" is not an address of a page"},
      {"rumours/", "\"rumours/\" is not an address of a page"},
      {"rumours/2/3", "is not an address of a page"},
      {"rumours/-1", "is not an address of a page"},
      {"rumours/99999999999999999999", "is not an address of a page"},
      {"rumours/2 ", "is not an address of a page"},
      {"rumours\n/2", "\"rumours?/2\" is not"},
      {std::string("welcome\0/1", 10), "\"welcome?/1\" is not"},
      {std::string(100, 'x'), "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\""},
  };
  for (const Bad& bad : cases) {
    const host::EntryAddressParse parse = ParseEntryAddress(bad.text);
    EXPECT_FALSE(parse.address) << bad.text;
    EXPECT_NE(parse.error.find(bad.error), std::string::npos) << parse.error;
    // Every byte of an error must be printable ASCII (32 to 126): the newline and NUL cases show
    // them echoed as '?', and the 100-character text is echoed cut short and ended with "...".
    for (const char c : parse.error) {
      EXPECT_TRUE(c >= 32 && c < 127) << "unprintable byte in: " << parse.error;
    }
  }
}

// The keys a reader presses from the title screen, written out by hand.
std::vector<std::string> ReaderKeys(const EntryAddress& address) {
  // Entries up to 5 are reached with Down presses from the top; later ones with kMenuEntryCount -
  // entry Up presses, which go past the top and wrap to the bottom of the menu.
  std::vector<std::string> keys;
  if (address.entry <= 5) {
    keys.insert(keys.end(), address.entry, "Down");
  } else {
    keys.insert(keys.end(), kMenuEntryCount - address.entry, "Up");
  }
  // Enter opens the entry at its first page; each later page is one more key, Space for entry 6
  // and Down for the others. Page 0 (the intro) adds nothing after Enter.
  keys.push_back("Enter");
  for (int page = 2; page <= address.page; ++page) {
    keys.push_back(address.entry == 6 ? "Space" : "Down");
  }
  return keys;
}

// For the last page of every entry, WalkKeys must give the reader's keys stroke by stroke, matched
// on character and scan code, and the walk must be no longer than pc::Keyboard::kCapacity.
TEST(EntryWalk, IsTheReadersKeysAndFitsTheBiosBuffer) {
  for (int entry = 0; entry < kMenuEntryCount; ++entry) {
    const IssueEntryFacts facts = DescribeIssueEntry(entry);
    const EntryAddress last{entry, facts.page_count};
    const std::vector<pc::KeyStroke> keys = host::WalkKeys(last);
    const std::vector<std::string> names = ReaderKeys(last);
    ASSERT_EQ(keys.size(), names.size());
    for (size_t i = 0; i < keys.size(); ++i) {
      const pc::KeyStroke expected = host::KeyByName(names[i]).value();
      EXPECT_EQ(keys[i].character, expected.character);
      EXPECT_EQ(keys[i].scan_code, expected.scan_code);
    }
    EXPECT_LE(keys.size(), pc::Keyboard::kCapacity);
  }
}

TEST(EntryWalk, StartsFromWhereTheMarkerStands) {
  // Strokes are spelled as letters: scan code 72 is U, 80 is D, character 13 is E, anything else
  // '?'.
  const auto names = [](const std::vector<pc::KeyStroke>& keys) {
    std::string text;
    for (const pc::KeyStroke key : keys) {
      text += key.scan_code == 72   ? "U"
              : key.scan_code == 80 ? "D"
              : key.character == 13 ? "E"
                                    : "?";
    }
    return text;
  };
  EXPECT_EQ(names(host::WalkKeys({0, 1}, 9)), "DE");  // the marker wraps
  EXPECT_EQ(names(host::WalkKeys({7, 2}, 2)), "DDDDDED");
  // The second argument is where the marker stands: from 8, three Downs reach entry 1 by way of 9
  // and then 0.
  EXPECT_EQ(names(host::WalkKeys({1, 1}, 8)), "DDDE");
  // From 3 to the intro at 8 takes five Downs and Enter; page 0 adds no key after it.
  EXPECT_EQ(names(host::WalkKeys({8, 0}, 3)), "DDDDDE");
  // Already on the entry and wanting its first page, only Enter is pressed.
  EXPECT_EQ(names(host::WalkKeys({2, 1}, 2)), "E");
}

// The issue headless with a Sound Blaster (no question) and an intro that
// runs for three seconds: the run of --open or of a reader's script.
struct IssueRun {
  // Every trace line, in order, so two runs can be compared line for line.
  std::vector<std::string> trace;
  pc::Frame frame;
  // Where the issue says it stands after the run; entry -1 is the menu (see the intro case below).
  IssuePlace place;
  // When the host began the walk; empty when the run had no walk.
  std::optional<uint64_t> walk_ms;
  // Time of the last traced line holding " key ", read from the number the line starts with.
  uint64_t last_key_ms = 0;
};

class WalkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One directory for the whole suite, named by the random seed, holding a copy of the music
    // module and an intro.exe whose only bytes are "MZ".
    directory_ =
        std::filesystem::temp_directory_path() /
        ("tessaron-walk-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(directory_);
    std::filesystem::copy_file(TESSARON_SOURCE_DIR "/content/music/MUSIC.mod",
                               directory_ / "MUSIC.mod",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(directory_ / "intro.exe") << "MZ";
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(directory_); }

  // Runs the issue headless with a Sound Blaster present and a 3000 ms intro, with either a walk
  // or a scripted reader, then scans out the last frame and reads back the place and walk time.
  static IssueRun RunIssue(host::EntryWalk walk, std::vector<host::ScriptEvent> events) {
    host::HeadlessSettings settings;
    settings.directory = directory_;
    settings.child_run_ms = 3000;
    settings.walk = std::move(walk);
    settings.events = std::move(events);
    pc::MachineSettings machine_settings;
    machine_settings.sound_blaster.present = true;
    host::HeadlessMachine headless(std::move(settings), machine_settings);
    IssueRun run;
    headless.machine().trace.SetSink([&run](const std::string& line) {
      run.trace.push_back(line);
      // std::stoull reads the leading digits and stops at the first non-digit, so the line's time
      // needs no further parsing.
      if (line.find(" key ") != std::string::npos) run.last_key_ms = std::stoull(line);
    });
    const host::RunOutcome outcome = headless.Run();
    // The run must stop because the program waits for a key, not because it ended.
    EXPECT_FALSE(outcome.program_ended) << "the run stops waiting for a key";
    pc::ScanOut(headless.machine().vga, headless.machine().mouse, headless.machine().NowMs(),
                run.frame);
    run.place = DescribeIssuePlace();
    run.walk_ms = headless.host().walk_ms();
    return run;
  }

  static inline std::filesystem::path directory_;
};

TEST_F(WalkTest, OpenLandsWhereTheReadersWalkLands) {
  std::vector<EntryAddress> addresses;
  for (int entry = 0; entry < kMenuEntryCount; ++entry) {
    const IssueEntryFacts facts = DescribeIssueEntry(entry);
    // The intro is addressed at page 0 and every other entry at page 1; entries with more than one
    // page also get their last page.
    addresses.push_back({entry, facts.kind == IssueEntryKind::kIntro ? 0 : 1});
    if (facts.page_count > 1) addresses.push_back({entry, facts.page_count});
  }
  // Middle pages of the gallery and the rumours, where the page key differs (Space against Down).
  addresses.push_back({6, 2});
  addresses.push_back({7, 2});
  for (const EntryAddress& address : addresses) {
    SCOPED_TRACE(host::FormatEntryAddress(address));
    const IssueRun opened = RunIssue(host::EntryWalk(address), {});
    ASSERT_TRUE(opened.walk_ms);

    std::vector<host::ScriptEvent> script;
    for (const std::string& name : ReaderKeys(address)) {
      host::ScriptEvent event;
      // The reader's keys are all given at the moment the walk began plus kWalkDelayMs, so the two
      // runs must leave the same trace and the same frame pixels, and the scripted run must report
      // no walk.
      event.at_ms = *opened.walk_ms + host::kWalkDelayMs;
      event.key = host::KeyByName(name).value();
      script.push_back(event);
    }
    const IssueRun walked = RunIssue({}, script);
    EXPECT_FALSE(walked.walk_ms);
    EXPECT_EQ(opened.trace, walked.trace);
    EXPECT_EQ(opened.frame.pixels, walked.frame.pixels);

    // Entry 8 is the intro: the walk ends back on the menu, and some trace line names intro.exe.
    if (address.entry == 8) {
      // The intro ran and the menu came back.
      EXPECT_EQ(opened.place.entry, -1);
      bool ran = false;
      for (const std::string& line : opened.trace)
        ran |= line.find("intro.exe") != std::string::npos;
      EXPECT_TRUE(ran);
    } else {
      EXPECT_EQ(opened.place.entry, address.entry);
      EXPECT_EQ(opened.place.page, address.page);
    }
    // Within 1.5 s of the title screen, unless the gallery's console takes
    // longer to draw its screens.
    if (address.entry != 6) {
      // The last key must land within 1500 ms of the walk's start; the gallery is left out of this
      // bound.
      EXPECT_LE(opened.last_key_ms - *opened.walk_ms, 1500u);
    }
  }
}

// Keys typed during the start are the menu's first; the walk then starts
// from where they left the marker.
TEST_F(WalkTest, KeysTypedDuringTheStartComeFirst) {
  std::vector<host::ScriptEvent> typed;
  // Three Downs at 300 ms, during the start; reaching entry 7 page 2 anyway shows the walk counted
  // from where those keys left the marker.
  for (const char* name : {"Down", "Down", "Down"}) {
    host::ScriptEvent event;
    event.at_ms = 300;
    event.key = host::KeyByName(name).value();
    typed.push_back(event);
  }
  const IssueRun run = RunIssue(host::EntryWalk({7, 2}), typed);
  ASSERT_TRUE(run.walk_ms);
  EXPECT_EQ(run.place.entry, 7);
  EXPECT_EQ(run.place.page, 2);
}

TEST_F(WalkTest, ANameThatIsNoPageStartsAtTheTitleScreen) {
  const IssueRun plain = RunIssue({}, {});
  // A page past the end, page 0, an unknown name and a name with a stray '%23' prefix each give a
  // message ending the issue at its title screen.
  for (const char* text : {"rumours/9", "rumours/0", "nowhere", "%23rumours"}) {
    std::string message;
    host::EntryWalk walk = host::WalkTo(text, message);
    EXPECT_NE(message.find("; the issue starts at its title screen"), std::string::npos);
    const IssueRun run = RunIssue(std::move(walk), {});
    // Such a walk is dropped entirely: no walk time, a trace identical to a run with no walk, and
    // the menu as the place.
    EXPECT_FALSE(run.walk_ms) << text;
    EXPECT_EQ(run.trace, plain.trace) << text;
    EXPECT_EQ(run.place.entry, -1);
  }
}

}  // namespace
