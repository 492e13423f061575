// The canvas of an ANSI file: what leaves the screen, in order, and the
// screen the console left below it; and `--render-ansi`, whose work is
// bounded whatever the file, and whose picture appears whole or not at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/export/ansi_rendering.h"
#include "host/export/export_issue.h"
#include "tests/file_size_limit.h"

namespace {

std::string RowText(const host::TextRow& row) {
  std::string text;
  for (const pc::TextCell cell : row) text += static_cast<char>(cell.character);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::vector<std::string> TallText(std::string_view bytes) {
  std::vector<std::string> rows;
  for (const host::TextRow& row : host::TallRows(host::RenderAnsi(bytes).screen)) {
    rows.push_back(RowText(row));
  }
  return rows;
}

TEST(AnsiRendering, RowsThatScrollOffComeFirstAndTheLastRowsAreTheFinalScreen) {
  std::string bytes;
  for (int line = 1; line <= 30; ++line) bytes += "line " + std::to_string(line) + "\r\n";
  const host::AnsiRendering rendering = host::RenderAnsi(bytes);
  const std::vector<host::TextRow> tall = host::TallRows(rendering.screen);
  // 30 line ends from row 1: the sixth scrolls the first line off, and the
  // last leaves an empty bottom row.
  ASSERT_EQ(tall.size(), 6u + 25u);
  for (int line = 1; line <= 30; ++line)
    EXPECT_EQ(RowText(tall[line - 1]), "line " + std::to_string(line));
  EXPECT_EQ(RowText(tall.back()), "");
  const std::vector<host::TextRow> shown = host::ScreenRows(rendering.screen);
  EXPECT_TRUE(std::equal(shown.begin(), shown.end(), tall.end() - 25));
}

TEST(AnsiRendering, AClearKeepsWhatWasOnTheScreenInThePicture) {
  // Rows down to the last one with anything on it; a coloured blank counts.
  const std::vector<std::string> tall = TallText("one\r\n\r\n\x1b[44m \x1b[0m\r\n\r\n\x1b[2Jtwo");
  ASSERT_EQ(tall.size(), 3u + 25u);
  EXPECT_EQ(tall[0], "one");
  EXPECT_EQ(tall[1], "");
  EXPECT_EQ(tall[3], "two");
  // A clear of an empty screen adds nothing.
  EXPECT_EQ(TallText("\x1b[2Jx").size(), 25u);
}

TEST(AnsiRendering, TheEndOfFileMarkEndsTheText) {
  const host::AnsiRendering rendering = host::RenderAnsi("shown\x1aSAUCE00 hidden");
  EXPECT_TRUE(rendering.cut_at_end_of_file);
  EXPECT_EQ(RowText(host::ScreenRows(rendering.screen)[0]), "shown");
  EXPECT_FALSE(host::RenderAnsi("no mark").cut_at_end_of_file);
}

TEST(AnsiRendering, TheTallPictureDrawsTheFinalScreenInItsLastPixelRows) {
  std::string bytes = "\x1b[1;33;44mtop\r\n";
  for (int line = 0; line < 40; ++line) bytes += "\x1b[3" + std::to_string(line % 8) + "m#\r\n";
  const host::AnsiRendering rendering = host::RenderAnsi(bytes);
  const pc::Frame tall = host::DrawTextRows(host::TallRows(rendering.screen));
  const pc::Frame shown = host::DrawTextRows(host::ScreenRows(rendering.screen));
  ASSERT_EQ(tall.width, 720);
  ASSERT_EQ(shown.height, 400);
  ASSERT_EQ(tall.height, 16 * static_cast<int>(host::TallRows(rendering.screen).size()));
  EXPECT_TRUE(std::equal(shown.pixels.begin(), shown.pixels.end(),
                         tall.pixels.end() - static_cast<std::ptrdiff_t>(shown.pixels.size())));
}

std::string Lines(size_t count) {
  std::string bytes;
  for (size_t line = 1; line <= count; ++line) bytes += "line " + std::to_string(line) + "\r\n";
  return bytes;
}

TEST(AnsiRendering, PiecesDrawWhatTheWholeDraws) {
  // Sequences, a quoted string and a line end cut in every place.
  const std::string bytes =
      Lines(30) + "\x1b[1;44mblue\x1b[0;68;\"d;r\";13p\x1b[5A\x1b[K\r\n\x1b[2Jx";
  const host::AnsiRendering whole = host::RenderAnsi(bytes);
  for (size_t piece = 1; piece <= 7; ++piece) {
    host::AnsiRenderer renderer(host::kMaxTallRows);
    for (size_t at = 0; at < bytes.size(); at += piece) renderer.Write(bytes.substr(at, piece));
    const host::AnsiRendering pieces = renderer.Finish();
    EXPECT_EQ(pieces.screen.cells, whole.screen.cells) << piece;
    EXPECT_EQ(pieces.screen.scrolled_rows, whole.screen.scrolled_rows) << piece;
  }
  // The last screen alone keeps none of the rows that left it.
  EXPECT_TRUE(host::RenderAnsi(bytes, 0).screen.scrolled_rows.empty());
  EXPECT_EQ(host::RenderAnsi(bytes, 0).screen.cells, whole.screen.cells);
}

TEST(AnsiRendering, ATallPictureHoldsItsFirstRowsAndReadsNoFurther) {
  // N lines from row 1 make N + 1 rows: the last screen ends in a blank row.
  const size_t most = host::kMaxTallRows;
  const host::AnsiRendering fits = host::RenderAnsi(Lines(most - 1), most);
  EXPECT_FALSE(fits.taller);
  EXPECT_EQ(host::TallRows(fits, most).size(), most);

  const std::string taller = Lines(most) + Lines(1000);
  host::AnsiRenderer renderer(most);
  size_t read = 0;
  for (; read < taller.size() && renderer.Write(taller.substr(read, 4096)); read += 4096) {
  }
  EXPECT_LT(read, taller.size() - 4096) << "read on past the rows kept";
  const host::AnsiRendering cut = renderer.Finish();
  EXPECT_TRUE(cut.taller);
  const std::vector<host::TextRow> rows = host::TallRows(cut, most);
  ASSERT_EQ(rows.size(), most);
  EXPECT_EQ(RowText(rows.front()), "line 1");
  EXPECT_EQ(RowText(rows.back()), "line " + std::to_string(most));
}

class RenderAnsiFile : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = std::filesystem::temp_directory_path() /
                 ("tessaron-render-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(directory_);
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  std::string PathOf(const std::string& name) const { return (directory_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream file(PathOf(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // The status and what was said on standard error.
  std::pair<int, std::string> Render(const std::string& input, const std::string& output,
                                     bool tall) {
    ::testing::internal::CaptureStderr();
    const int status = host::RenderAnsiFile(input, output, tall);
    return {status, ::testing::internal::GetCapturedStderr()};
  }

  std::filesystem::path directory_;
};

uint32_t PngHeight(const std::string& png) {
  uint32_t height = 0;
  for (size_t at = 20; at < 24 && at < png.size(); ++at) {
    height = height << 8 | static_cast<uint8_t>(png[at]);
  }
  return height;
}

TEST_F(RenderAnsiFile, ATallerFileGivesItsFirstRowsAndSaysSo) {
  // Short lines, as in the file that once made a 13 GB picture; the most
  // rows made small (the program's own, 4000, are held to in the canvas).
  std::string bytes;
  for (int line = 0; line < 10000; ++line) bytes += "\x1b[1;31mX\r\n";
  Write("tall.ans", bytes);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(host::RenderAnsiFile(PathOf("tall.ans"), PathOf("tall.png"), true, 60), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "tessaron: " + PathOf("tall.ans") + " is taller than 60 rows: the picture holds " +
                "its first 60\n");
  EXPECT_EQ(PngHeight(Read("tall.png")), 60u * 16u);
  // The last screen alone is the screen, whatever came before it.
  EXPECT_EQ(Render(PathOf("tall.ans"), PathOf("screen.png"), false),
            std::make_pair(0, std::string()));
  EXPECT_EQ(PngHeight(Read("screen.png")), 400u);
}

TEST_F(RenderAnsiFile, APictureThatCannotBeWrittenLeavesNothing) {
  Write("art.ans", Lines(100));
  Write("kept.png", "the picture before");
  Write("a-file", "");
  {
    const FileSizeLimit limit(4096);  // the tall picture is larger
    EXPECT_EQ(Render(PathOf("art.ans"), PathOf("kept.png"), true).first, 2);
  }
  EXPECT_EQ(Read("kept.png"), "the picture before");
  const auto [status, said] = Render(PathOf("art.ans"), PathOf("a-file/art.png"), true);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(said, "tessaron: cannot write the screenshot " + PathOf("a-file/art.png") +
                      ": Not a directory\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"a-file", "art.ans", "kept.png"}));
}

TEST_F(RenderAnsiFile, AFileTooLargeOrUnreadableIsRefused) {
  // Over 64 MB, refused before it is read (a sparse file takes no room).
  Write("huge.ans", "");
  std::filesystem::resize_file(directory_ / "huge.ans", 64 * 1024 * 1024 + 1);
  EXPECT_EQ(Render(PathOf("huge.ans"), PathOf("huge.png"), true),
            std::make_pair(2, "tessaron: " + PathOf("huge.ans") +
                                  " is too large for an ANSI screen (more than 64 MB)\n"));
  EXPECT_EQ(Render(PathOf("missing.ans"), PathOf("m.png"), false),
            std::make_pair(2, "tessaron: cannot read " + PathOf("missing.ans") +
                                  ": No such file or directory\n"));
  EXPECT_EQ(Render(directory_.string(), PathOf("d.png"), false).first, 2);
  EXPECT_EQ(Names(), std::vector<std::string>{"huge.ans"});
}

}  // namespace
