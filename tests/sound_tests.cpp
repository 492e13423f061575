// The music: the player's statuses, its sound, its loop, its levels, and
// the order of the player calls through every end of the program.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include "damaged_modules.h"
#include "host/headless/wav_writer.h"
#include "pc/mod_validate.h"
#include "pc/music_player.h"
#include "test_machine.h"

#ifndef TESSARON_SOURCE_DIR
#error "TESSARON_SOURCE_DIR must name the source tree"
#endif

namespace {

// Reads the module from the source tree as raw bytes.
std::string IssueModule() {
  std::ifstream file(std::string(TESSARON_SOURCE_DIR) + "/content/music/MUSIC.mod",
                     std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Root mean square of up to `count` samples starting at `from`, scaled so full scale is 1.0. For
// example, a constant 16384 gives 0.5.
double Rms(const std::vector<int16_t>& samples, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count && i < samples.size(); ++i)
    sum += double(samples[i]) * samples[i];
  return std::sqrt(sum / static_cast<double>(count)) / 32768.0;
}

// Plays `seconds` of the player at 8000 Hz output.
std::vector<int16_t> Listen(pc::MusicPlayer& player, double seconds) {
  // At 8000 samples a second, 4.0 s is 32000 samples, rendered in 800-sample (100 ms) blocks: 40
  // Render calls, with the last block cut to what remains.
  std::vector<int16_t> samples(static_cast<size_t>(seconds * 8000));
  for (size_t at = 0; at < samples.size(); at += 800) {
    player.Render(samples.data() + at, std::min<size_t>(800, samples.size() - at));
  }
  return samples;
}

// Pairs a fresh TestMachine, whose directory holds the files Start looks for, with a player set to
// 8000 Hz output and initialised. The 400 KiB default memory is what the oversized case exceeds.
struct PlayerFixture {
  explicit PlayerFixture(size_t memory_bytes = 400 * 1024)
      : player(pc::MusicPlayerSettings{memory_bytes}) {
    player.SetOutputRate(8000);
    player.Init();
  }
  uint16_t Start(const std::string& name = "MUSIC.mod", uint16_t device = 7) {
    // Only the file name and device vary between tests; the other Start arguments stay fixed.
    return player.Start(machine.host(), device, 10000, 0, 4, name);
  }
  TestMachine machine;
  pc::MusicPlayer player;
};

TEST(MusicPlayer, StatusOfEveryKindOfFile) {
  const std::string module = IssueModule();
  // The cases below cut this module at fixed offsets, so it must be the full file. The 1084 in
  // them is the module header: a 20-byte title, 31 sample headers of 30 bytes, two bytes, a
  // 128-entry order table and the 4-byte signature.
  ASSERT_GT(module.size(), 100000u);
  const struct {
    const char* what;
    std::string bytes;
    uint16_t status;
  } cases[] = {
      {"the issue's module", module, 0},
      {"an empty file", "", 1},
      {"garbage", std::string(5000, '\x5a'), 1},
      {"cut inside its patterns", module.substr(0, 1084 + 700), 1},
      {"only a header", module.substr(0, 1084), 1},
      {"too big for the player's memory", module + std::string(400 * 1024, '\0'), 4},
  };
  // Statuses seen here: 0 plays, 1 is a missing or unreadable file, and 4 is a file larger than
  // the player's memory.
  for (const auto& c : cases) {
    PlayerFixture fixture;
    WriteTestFile(fixture.machine.directory() / "MUSIC.mod", c.bytes);
    EXPECT_EQ(fixture.Start(), c.status) << c.what;
    // playing() must hold exactly when Start returned 0.
    EXPECT_EQ(fixture.player.playing(), c.status == 0) << c.what;
  }
  PlayerFixture missing;
  // With no file written at all, Start gives 1.
  EXPECT_EQ(missing.Start(), 1);
}

TEST(MusicPlayer, FindsTheFileIgnoringCaseAndTakesAtMost52Characters) {
  PlayerFixture fixture;
  // A 52-character name exists on disk, so asking for it plus "zzzz" only succeeds if the name is
  // cut to 52 characters.
  const std::string name52(52, 'a');
  // The file on disk differs from the requested "MUSIC.mod" only in letter case.
  WriteTestFile(fixture.machine.directory() / "music.MOD", IssueModule());
  WriteTestFile(fixture.machine.directory() / name52, IssueModule());
  EXPECT_EQ(fixture.Start("MUSIC.mod"), 0);
  fixture.player.Stop();
  EXPECT_EQ(fixture.Start(name52 + "zzzz"), 0);
  fixture.player.Stop();
  // A path leaving the directory gets the same status as a missing file.
  EXPECT_EQ(fixture.Start("../MUSIC.mod"), 1);  // nothing outside the directory
}

TEST(MusicPlayer, AlreadyPlayingAndSilenceAfterStop) {
  PlayerFixture fixture;
  WriteTestFile(fixture.machine.directory() / "MUSIC.mod", IssueModule());
  ASSERT_EQ(fixture.Start(), 0);
  // A second Start while playing gives 2, and the music still sounds afterwards.
  EXPECT_EQ(fixture.Start(), 2);
  const auto music = Listen(fixture.player, 4.0);
  EXPECT_GT(Rms(music, 0, music.size()), 0.02);
  fixture.player.Stop();
  const auto after = Listen(fixture.player, 0.5);
  // Exactly zero: after Stop, every rendered sample is 0.
  EXPECT_EQ(Rms(after, 0, after.size()), 0.0);
  fixture.player.Stop();          // a second stop does nothing
  EXPECT_EQ(fixture.Start(), 0);  // and it can start again
}

TEST(MusicPlayer, TheSongLoopsWithoutAGap) {
  PlayerFixture fixture;
  WriteTestFile(fixture.machine.directory() / "MUSIC.mod", IssueModule());
  ASSERT_EQ(fixture.Start(), 0);
  // The song lasts a little under two minutes: listen past its end.
  const auto music = Listen(fixture.player, 130.0);
  const size_t window = 8000 / 5;  // 200 ms
  for (size_t at = 0; at + window <= music.size(); at += window) {
    // A window below 0.005 fails the test, so a silent stretch that covers a whole window at the
    // loop point is caught.
    ASSERT_GT(Rms(music, at, window), 0.005) << "silence at " << at / 8000.0 << " s";
  }
}

TEST(MusicPlayer, ChannelLevelsScaleTheNotes) {
  double rms[3] = {};
  const uint16_t levels[3] = {0, 128, 255};
  for (int i = 0; i < 3; ++i) {
    PlayerFixture fixture;
    WriteTestFile(fixture.machine.directory() / "MUSIC.mod", IssueModule());
    // The same level is set on all four channels before Start.
    fixture.player.SetChannelLevels({levels[i], levels[i], levels[i], levels[i]});
    ASSERT_EQ(fixture.Start(), 0);
    const auto music = Listen(fixture.player, 8.0);
    rms[i] = Rms(music, 0, music.size());
  }
  // Level 0 must give near silence.
  EXPECT_LT(rms[0], 0.001);
  // Level 128 is about half of 255 in amplitude, so its RMS must lie between 35% and 65% of the
  // RMS at 255.
  EXPECT_GT(rms[1], rms[2] * 0.35);
  EXPECT_LT(rms[1], rms[2] * 0.65);
}

TEST(MusicPlayer, SpeakerAndSoundBlasterSoundDifferent) {
  std::vector<int16_t> heard[2];
  for (const uint16_t device : {0, 7}) {
    PlayerFixture fixture;
    WriteTestFile(fixture.machine.directory() / "MUSIC.mod", IssueModule());
    ASSERT_EQ(fixture.Start("MUSIC.mod", device), 0);
    // heard[0] holds device 0 and heard[1] device 7; both must sound, and the two buffers must
    // differ.
    heard[device == 7] = Listen(fixture.player, 6.0);
    EXPECT_GT(Rms(heard[device == 7], 0, heard[device == 7].size()), 0.02) << device;
  }
  EXPECT_NE(heard[0], heard[1]);
}

std::string Text(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

std::string WithSignature(std::string module, const char* signature) {
  // Replaces the four signature bytes at offset 1080, the last four of the 1084-byte header.
  module.replace(1080, 4, signature);
  return module;
}

// Damaged or foreign music: a module cut inside its sample data plays what it
// has; one cut inside its patterns or before any sample data is refused, as
// is every other kind of file; and 20 s of it at either device bring nothing
// down.
TEST(MusicPlayer, DamagedMusicPlaysWhatItHasOrIsRefused) {
  const std::string module = IssueModule();
  std::string song_past_127 = module;
  // Sets the fourth entry of the order table, which starts at 952, to pattern 200; the case below
  // expects that to be refused.
  song_past_127[952 + 3] = static_cast<char>(200);
  // The cut at 1084 + 9 × 1024 is called "after its patterns", so the module has nine patterns;
  // 1084 + 1024 + 300 falls inside the second.
  const struct {
    const char* what;
    std::string bytes;
    uint16_t status;
    bool sounds;
  } cases[] = {
      {"a module cut after its pattern, before any sample data",
       Text(damaged_modules::CutModuleWithInvertLoop()), 1, false},
      {"a module cut inside its looped sample, playing the invert loop",
       Text(damaged_modules::CutModuleWithInvertLoop()) + std::string(10, '\x40'), 0, false},
      {"a DIGI Booster header with no channels",
       Text(damaged_modules::DigiBoosterHeaderWithoutPatterns()), 1, false},
      {"a tone portamento before any note, in what the library takes for Scream Tracker 3",
       Text(damaged_modules::TonePortamentoBeforeAnyNote()), 0, false},
      {"the issue's module cut inside a looped sample", module.substr(0, 30164), 0, true},
      {"the issue's module cut inside its second pattern", module.substr(0, 1084 + 1024 + 300), 1,
       false},
      {"the issue's module cut after its patterns", module.substr(0, 1084 + 9 * 1024), 1, false},
      {"the issue's module with trailing bytes", module + std::string(3000, '\x7f'), 0, true},
      {"a Startrekker signature", WithSignature(module, "FLT4"), 1, false},
      {"a 4-channel FastTracker signature", WithSignature(module, "4CHN"), 1, false},
      {"an 8-channel signature", WithSignature(module, "8CHN"), 1, false},
      {"a song naming pattern 200", song_past_127, 1, false},
  };
  for (const auto& c : cases) {
    // Each case runs on both devices for 20 s. The sound level is checked only for cases marked
    // `sounds`.
    for (const uint16_t device : {0, 7}) {
      PlayerFixture fixture;
      WriteTestFile(fixture.machine.directory() / "MUSIC.mod", c.bytes);
      ASSERT_EQ(fixture.Start("MUSIC.mod", device), c.status) << c.what;
      const auto music = Listen(fixture.player, 20.0);
      if (c.sounds) {
        EXPECT_GT(Rms(music, 0, music.size()), 0.01) << c.what << " at device " << device;
      }
    }
  }
}

// What the library gets of a damaged module: every sample's length has its
// data behind it, every loop lies inside its sample, and nothing else of the
// file comes along.
TEST(ModuleCheck, TheLibraryNeverGetsALengthWithoutData) {
  const auto as_bytes = [](const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
  };
  // Reads a 16-bit big-endian word, the order in which the module header stores its numbers.
  const auto word = [](const std::vector<uint8_t>& bytes, size_t at) {
    return size_t{bytes[at]} << 8 | bytes[at + 1];
  };
  const std::string module = IssueModule();
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    pc::ModuleCheck::Verdict verdict;
    size_t positions;
  } cases[] = {
      {"intact", as_bytes(module), pc::ModuleCheck::Verdict::kIntact, 13},
      {"trailing bytes", as_bytes(module + "trailing"), pc::ModuleCheck::Verdict::kIntact, 13},
      {"cut in sample 5's loop", as_bytes(module.substr(0, 30164)),
       pc::ModuleCheck::Verdict::kRepaired, 13},
      {"cut in the last sample", as_bytes(module.substr(0, module.size() - 1001)),
       pc::ModuleCheck::Verdict::kRepaired, 13},
      {"one pattern, a few bytes of its one sample",
       [] {
         auto bytes = damaged_modules::CutModuleWithInvertLoop();
         bytes.resize(bytes.size() + 10, 0x40);
         return bytes;
       }(),
       pc::ModuleCheck::Verdict::kRepaired, 1},
  };
  for (const auto& c : cases) {
    const pc::ModuleCheck check = pc::CheckModule(c.bytes);
    ASSERT_EQ(check.verdict, c.verdict) << c.what << ": " << check.note;
    const auto& copy = check.module;
    // Offset 950 holds the number of song positions; the module has 13, and the hand-built one has
    // 1.
    EXPECT_EQ(copy[950], c.positions) << c.what;
    size_t patterns = 0;
    // The pattern count is one more than the highest order-table entry; a highest entry of 8 gives
    // 9 patterns.
    for (size_t i = 0; i < 128; ++i) patterns = std::max<size_t>(patterns, copy[952 + i] + 1u);
    size_t data_bytes = 0;
    for (size_t sample = 0; sample < 31; ++sample) {
      // Each of the 31 sample headers is 30 bytes from offset 20. Its words at 22, 26 and 28 give
      // length, loop start and loop length in 16-bit words, hence the doubling.
      const size_t at = 20 + 30 * sample;
      const size_t length = 2 * word(copy, at + 22);
      const size_t loop_start = 2 * word(copy, at + 26);
      const size_t loop_length = 2 * word(copy, at + 28);
      // A loop of one word or less is not checked against the sample's length.
      if (loop_length > 2) {
        EXPECT_LE(loop_start + loop_length, length) << c.what << " sample " << sample + 1;
      }
      data_bytes += length;
    }
    // The copy must end exactly where its patterns and declared sample data end. Trailing bytes
    // are therefore dropped, and every declared length has bytes behind it.
    EXPECT_EQ(copy.size(), 1084 + patterns * 1024 + data_bytes) << c.what;
    // What the file has reaches the library unchanged.
    EXPECT_TRUE(std::equal(copy.begin() + 1084, copy.end(), c.bytes.begin() + 1084)) << c.what;
    if (c.verdict == pc::ModuleCheck::Verdict::kIntact) {
      EXPECT_EQ(Text(copy), module) << c.what;
    }
  }
  // The cut sample keeps its 10,000 bytes and the part of its loop inside them.
  const auto cut = pc::CheckModule(as_bytes(module.substr(0, 30164))).module;
  // Index 4 is sample 5. Cutting at 30164 leaves it 10000 bytes, and its loop is shortened to 9150
  // + 850, ending exactly at the cut. Sample 6 is left with no length.
  EXPECT_EQ(2 * word(cut, 20 + 4 * 30 + 22), 10000u);
  EXPECT_EQ(2 * word(cut, 20 + 4 * 30 + 26), 9150u);
  EXPECT_EQ(2 * word(cut, 20 + 4 * 30 + 28), 850u);
  EXPECT_EQ(word(cut, 20 + 5 * 30 + 22), 0u);

  // Cut inside the patterns, or before any sample data: damaged, and the
  // library gets nothing.
  for (const size_t size : {size_t{1084 + 3 * 1024 + 5}, size_t{1084 + 9 * 1024 - 1},
                            size_t{1084 + 9 * 1024}, size_t{1084 + 9 * 1024 + 1}}) {
    const pc::ModuleCheck check = pc::CheckModule(as_bytes(module.substr(0, size)));
    EXPECT_EQ(check.verdict, pc::ModuleCheck::Verdict::kRefused) << size;
    EXPECT_TRUE(check.module.empty()) << size;
  }
  // The hand-built module without sample bytes is refused, while the same bytes plus 10 more were
  // repaired above.
  EXPECT_EQ(pc::CheckModule(damaged_modules::CutModuleWithInvertLoop()).verdict,
            pc::ModuleCheck::Verdict::kRefused);
}

// Every M.K. module of two Debian games' data, fetched at build time, loads,
// sounds, and its damaged copies never bring the player down.
TEST(MusicPlayer, ModulesNobodyHereWrote) {
  const std::filesystem::path root(TESSARON_TEST_MODULES_DIR);
  std::vector<std::filesystem::path> modules;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
    if (entry.path().extension() == ".mod") modules.push_back(entry.path());
  }
  // The test is skipped rather than failed when the directory holds no modules.
  if (modules.empty()) GTEST_SKIP() << "no game modules under " << root;
  // The fixed seed makes the same damage happen on every run.
  std::mt19937 random(7);
  for (const auto& path : modules) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    const std::string module = bytes.str();
    // Only files carrying the M.K. signature at offset 1080 are tried.
    if (module.size() < 1084 || module.substr(1080, 4) != "M.K.") continue;
    {
      // These modules get 1 MiB of player memory instead of the default 400 KiB.
      PlayerFixture fixture(1024 * 1024);
      WriteTestFile(fixture.machine.directory() / "MUSIC.mod", module);
      ASSERT_EQ(fixture.Start(), 0) << path;
      const auto music = Listen(fixture.player, 6.0);
      EXPECT_GT(Rms(music, 0, music.size()), 0.001) << path;
    }
    for (int damage = 0; damage < 6; ++damage) {
      std::string damaged = module;
      // Even damage numbers truncate the file to a random length from 0 to its full size. Odd ones
      // overwrite 64 random positions with random bytes.
      if (damage % 2 == 0) {
        damaged.resize(std::uniform_int_distribution<size_t>(0, module.size())(random));
      } else {
        for (int i = 0; i < 64; ++i) {
          damaged[std::uniform_int_distribution<size_t>(0, damaged.size() - 1)(random)] =
              static_cast<char>(random());
        }
      }
      PlayerFixture fixture(1024 * 1024);
      WriteTestFile(fixture.machine.directory() / "MUSIC.mod", damaged);
      const uint16_t status = fixture.Start();
      // A damaged copy may play or be refused, but must give no other status. One second of
      // rendering afterwards must complete.
      EXPECT_TRUE(status == 0 || status == 1) << path << " damage " << damage;
      Listen(fixture.player, 1.0);
    }
  }
}

// The player calls through each end of the program.
std::vector<std::string> PlayerCalls(const TestMachine& machine) {
  std::vector<std::string> calls;
  for (const std::string& line : machine.trace()) {
    const std::string event = TestMachine::EventOf(line);
    // Keeps the first word of each traced event starting with "player-" or "exit", in trace order.
    if (event.rfind("player-", 0) == 0 || event.rfind("exit", 0) == 0) {
      calls.push_back(event.substr(0, event.find(' ')));
    }
  }
  return calls;
}

TEST(MusicStart, OrderOfPlayerCallsInEveryEnd) {
  const struct {
    const char* what;
    std::string script;
    bool module;
    std::vector<std::string> calls;
  } cases[] = {
      {"credits",
       Script().ReplyDevice(kReplyPcSpeaker).KeyAt(2000, "Esc"),
       true,
       {"player-init", "player-levels", "player-start", "player-stop", "exit"}},
      {"quick exit",
       Script().ReplyDevice(kReplyPcSpeaker).KeyAt(2000, "p"),
       true,
       {"player-init", "player-levels", "player-start", "player-stop", "exit"}},
      {"failed start",
       Script().ReplyDevice(kReplyPcSpeaker),
       false,
       {"player-init", "player-levels", "player-start", "exit"}},
      {"no sound, credits",
       Script().ReplyDevice(kReplyNoSound).KeyAt(2000, "Esc"),
       true,
       {"player-init", "exit"}},
      {"no sound, quick exit",
       Script().ReplyDevice("7").KeyAt(2000, "C"),
       true,
       {"player-init", "exit"}},
  };
  // Without a module, "player-start" is followed directly by "exit" with no stop. The reply "7"
  // gives the same calls as the no-sound reply.
  for (const auto& c : cases) {
    TestMachine machine(TestMachineOptions{.script = c.script});
    // Cases without a module leave the directory with no MUSIC.mod, so the start fails.
    if (c.module) WriteTestFile(machine.directory() / "MUSIC.mod", IssueModule());
    const auto outcome = machine.Run();
    EXPECT_TRUE(outcome.program_ended) << c.what;
    EXPECT_EQ(outcome.exit_status, 0) << c.what;
    EXPECT_EQ(PlayerCalls(machine), c.calls) << c.what;
  }
}

TEST(MusicStart, TheMusicPlaysUnderTheMenuAndItsEntries) {
  std::vector<int16_t> heard;
  TestMachine machine(
      TestMachineOptions{.script = "at 5000 key Enter\nat 9000 key Esc\nat 12000 key Esc",
                         .sound_blaster = true,
                         .audio_sink = [&heard](const int16_t* samples, size_t count) {
                           heard.insert(heard.end(), samples, samples + count);
                         }});
  WriteTestFile(machine.directory() / "MUSIC.mod", IssueModule());
  const auto outcome = machine.Run();
  EXPECT_EQ(outcome.exit_status, 0);
  // The sink's samples are taken at 22050 a second. The windows are the first half second, seconds
  // 2 to 4 under the menu, seconds 6 to 8 after the Enter at 5 s, and the last half second.
  const size_t rate = 22050;
  EXPECT_EQ(Rms(heard, 0, rate / 2), 0.0);                         // before the start
  EXPECT_GT(Rms(heard, 2 * rate, 2 * rate), 0.02);                 // under the menu
  EXPECT_GT(Rms(heard, 6 * rate, 2 * rate), 0.02);                 // in the welcome
  EXPECT_GT(Rms(heard, heard.size() - rate / 2, rate / 2), 0.02);  // through the credits
}

// The WAV file of a --wav run: written in blocks, every sample arrives in
// order and the header counts them, also across the blocks' boundaries.
TEST(WavWriter, KeepsEverySampleAcrossItsBlocks) {
  TestMachine machine;
  const std::string path = (machine.directory() / "music.wav").string();
  // 100003 samples in 777-sample blocks give 128 full blocks (99456 samples) and a last block of
  // 547.
  std::vector<int16_t> samples(100003);
  std::mt19937 random(7);
  for (int16_t& sample : samples) sample = static_cast<int16_t>(random());
  {
    host::WavWriter wav(path, 22050);
    ASSERT_TRUE(wav.ok());
    for (size_t at = 0; at < samples.size(); at += 777) {
      wav.Write(samples.data() + at, std::min<size_t>(777, samples.size() - at));
    }
    // Close must report success; the writer's scope ends before the file is read back.
    EXPECT_TRUE(wav.Close());
  }
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 44 + samples.size() * 2);
  // Reads a little-endian 32-bit field of the WAV header.
  auto u32 = [&](size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
  };
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  // The RIFF size is the file size less 8: the 36 remaining header bytes plus the data bytes.
  EXPECT_EQ(u32(4), 36 + samples.size() * 2);
  EXPECT_EQ(u32(24), 22050u);
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(u32(40), samples.size() * 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    const auto low = static_cast<uint8_t>(bytes[44 + 2 * i]);
    const auto high = static_cast<uint8_t>(bytes[45 + 2 * i]);
    // Each sample is stored little-endian, low byte first.
    ASSERT_EQ(static_cast<int16_t>(low | high << 8), samples[i]) << "sample " << i;
  }
}

}  // namespace
