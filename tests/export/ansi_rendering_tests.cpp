// The unbounded canvas of an ANSI file: what leaves the screen, in order,
// and the screen the console left below it.
#include <gtest/gtest.h>

#include <string>

#include "host/export/ansi_rendering.h"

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

}  // namespace
