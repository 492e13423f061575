// The edition's small parts: checksums, readable colours, SAUCE records, the
// bag's date.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "host/export/bagit.h"
#include "host/export/contrast.h"
#include "host/export/sauce.h"
#include "host/export/sha256.h"

namespace {

// Standard SHA-256 vectors: the empty input, "abc", a 56-byte input whose length field must spill
// into a second block, and a million bytes.
TEST(Sha256, KnownDigestsAcrossThePaddingEdges) {
  struct Case {
    std::string bytes;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the first block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      // A million bytes: many whole blocks.
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  // The failure message gives the input's size, not its bytes, so the million-byte case stays
  // short.
  for (const Case& c : cases) EXPECT_EQ(host::Sha256Hex(c.bytes), c.digest) << c.bytes.size();
}

TEST(ReadableColour, EveryTextColourOnEveryBackgroundReadsAndReadableOnesStay) {
  // The VGA's sixteen text colours.
  const uint32_t colours[] = {0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa,
                              0xaa5500, 0xaaaaaa, 0x555555, 0x5555ff, 0x55ff55, 0x55ffff,
                              0xff5555, 0xff55ff, 0xffff55, 0xffffff};
  // All 256 pairs: the returned colour must reach kReadableContrast on its background, and a
  // foreground that already reaches it must come back unchanged.
  for (const uint32_t background : colours) {
    for (const uint32_t foreground : colours) {
      const uint32_t shown = host::ReadableColour(foreground, background);
      EXPECT_GE(host::ContrastRatio(shown, background), host::kReadableContrast)
          << std::hex << foreground << " on " << background;
      if (host::ContrastRatio(foreground, background) >= host::kReadableContrast) {
        EXPECT_EQ(shown, foreground);
      }
    }
  }
  // Dark blue on black is lifted towards white, no further than it must.
  const uint32_t blue = host::ReadableColour(0x0000aa, 0x000000);
  // The lift stops just past the threshold: contrast below 4.7, with the blue channel above its
  // starting 0xaa.
  EXPECT_LT(host::ContrastRatio(blue, 0), 4.7);
  EXPECT_GT(blue & 0xff, 0xaau);
}

TEST(Sauce, TheRecordFollowsTheEndOfFileMark) {
  host::SauceFields fields;
  fields.title = std::string(40, 'T');  // longer than its 35 bytes
  fields.author = "Pigment Syndicate";
  fields.group = "Halcyon Dusk";
  fields.date = "19951201";
  fields.rows = 111;
  const std::string out = host::WithSauce("ab\r\n", fields);
  // Text, one end-of-file byte (0x1A), then a 128-byte record.
  ASSERT_EQ(out.size(), 4u + 1 + 128);
  EXPECT_EQ(out.substr(0, 5), "ab\r\n\x1a");
  const std::string record = out.substr(5);
  EXPECT_EQ(record.substr(0, 7), "SAUCE00");
  // The title is cut to its 35 bytes; author and group below are padded with spaces to 20.
  EXPECT_EQ(record.substr(7, 35), std::string(35, 'T'));
  EXPECT_EQ(record.substr(42, 20), "Pigment Syndicate   ");
  EXPECT_EQ(record.substr(62, 20), "Halcyon Dusk        ");
  EXPECT_EQ(record.substr(82, 8), "19951201");
  // The file size is 4, little-endian: "ab\r\n" without the end-of-file byte.
  EXPECT_EQ(record.substr(90, 4), std::string("\x04\0\0\0", 4));  // the size without the mark
  // Data type 1 and file type 1, then 80 columns (0x50) and the 111 rows (0x6f), each a
  // little-endian 16-bit number.
  EXPECT_EQ(record.substr(94, 6), std::string("\x01\x01\x50\0\x6f\0", 6));
  EXPECT_EQ(record.substr(106, 7), "IBM VGA");
}

TEST(Bag, TheDateIsSourceDateEpochsDayOrTheIssuesOwn) {
  struct Case {
    const char* epoch;
    std::optional<std::string> date;
  };
  const Case cases[] = {
      {nullptr, "1995-12-01"},         {"", "1995-12-01"},          {"0", "1970-01-01"},
      {"1700000000", "2023-11-14"},    {"951782399", "2000-02-28"},  // the last second of a day
      {"951782400", "2000-02-29"},     {"-5", std::nullopt},        {"12abc", std::nullopt},
      {"9999999999999", std::nullopt},
  };
  // An unset or empty epoch gives the issue's own date; seconds since 1970 give that day, with one
  // second deciding between the last day of February and the leap day; negative, trailing text or
  // too large a value gives no date.
  for (const Case& test : cases) {
    EXPECT_EQ(host::BaggingDate(test.epoch, "1995-12-01"), test.date)
        << (test.epoch ? test.epoch : "(unset)");
  }
}

}  // namespace
