// When the window and the page present a frame, how long they may sleep,
// and which rows they draw again.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "host/monitor.h"
#include "pc/scanout.h"
#include "test_machine.h"

namespace {

constexpr uint64_t kInterval = 16667;
constexpr uint64_t kLimit = 250000;

TEST(Monitor, AFrameOnlyForAVisibleChangeAndAtTheDisplaysRate) {
  TestMachine test;
  pc::Machine& machine = test.machine();
  machine.vga.SetMode(kVideoModeGraphics);
  host::Monitor monitor;
  monitor.set_frame_interval_us(kInterval);
  pc::Frame frame;

  ASSERT_TRUE(monitor.Changed(machine, 0));
  host::FrameRows rows = monitor.Take(machine, 0, frame);
  EXPECT_EQ(rows.first, 0);
  EXPECT_EQ(rows.end, 200);
  monitor.Shown(0);
  // Nothing changes in mode 13h by itself: sleep as long as allowed.
  EXPECT_FALSE(monitor.Changed(machine, 5));
  EXPECT_EQ(monitor.IdleTimeUs(machine, 5000, kLimit), kLimit);

  // A change is held back until the display takes the next frame.
  machine.vga.WriteVideoByte(50 * 320 + 7, 9);
  EXPECT_TRUE(monitor.Changed(machine, 10));
  EXPECT_FALSE(monitor.Ready(10000));
  EXPECT_EQ(monitor.IdleTimeUs(machine, 10000, kLimit), kInterval - 10000);
  EXPECT_TRUE(monitor.Ready(kInterval));
  rows = monitor.Take(machine, kInterval / 1000, frame);
  EXPECT_EQ(rows.first, 50);
  EXPECT_EQ(rows.end, 51);

  // The mouse moving under a hidden pointer is a change that shows nothing.
  machine.mouse.Move(100, 100, 0);
  if (monitor.Changed(machine, 20)) {
    EXPECT_TRUE(monitor.Take(machine, 20, frame).empty());
  }

  // Covered by something else, the picture is taken whole again.
  monitor.Forget();
  EXPECT_TRUE(monitor.Changed(machine, 30));
  EXPECT_EQ(monitor.Take(machine, 30, frame).end, 200);
}

TEST(Monitor, TextModeSleepsUntilTheNextBlink) {
  TestMachine test;
  pc::Machine& machine = test.machine();
  machine.vga.SetMode(kVideoModeText);
  host::Monitor monitor;
  pc::Frame frame;
  monitor.Take(machine, 0, frame);
  monitor.Shown(0);
  // The cursor blinks: the host wakes for it, not before.
  const uint64_t now_us = 1500;
  const auto blink_ms = pc::NextBlinkChangeMs(machine.vga, now_us / 1000);
  ASSERT_TRUE(blink_ms.has_value());
  EXPECT_EQ(monitor.IdleTimeUs(machine, now_us, kLimit), *blink_ms * 1000 - now_us);
  EXPECT_FALSE(monitor.Changed(machine, *blink_ms - 1));
  EXPECT_TRUE(monitor.Changed(machine, *blink_ms));
  // A frame still waiting for the display wakes the host when it may go.
  EXPECT_EQ(monitor.IdleTimeUs(true, machine.vga, 10000, kLimit), 16667 - 10000);
}

// What the monitor takes bit by bit (a row, a cursor's cell) adds up to
// the picture scanned whole at the same moment.
TEST(Monitor, PartsTakenMakeTheWholePicture) {
  struct Case {
    const char* name;
    uint8_t mode;
    std::function<void(pc::Vga&)> change;
  };
  const Case cases[] = {
      {"cursor blinks", kVideoModeText, [](pc::Vga&) {}},
      {"cursor moves", kVideoModeText, [](pc::Vga& vga) { vga.SetCursor(70, 20); }},
      {"cell written", kVideoModeText, [](pc::Vga& vga) { vga.PutCell(3, 9, 'Q', 0x1E); }},
      {"pixels written", kVideoModeGraphics,
       [](pc::Vga& vga) {
         vga.WriteVideoByte(199 * 320 + 319, 4);
         vga.WriteVideoByte(10 * 320, 5);
       }},
      {"block written", kVideoModeGraphics,
       [](pc::Vga& vga) {
         const std::vector<uint8_t> block(700, 3);
         vga.WriteVideoBlock(block.data(), block.size());
       }},
      {"glyph drawn", kVideoModeGraphics, [](pc::Vga& vga) { vga.PutCell(39, 24, 'A', 2); }},
      {"a pixel mid-row, under the pointer", kVideoModeGraphics,
       [](pc::Vga& vga) {
         vga.WriteVideoByte(100 * 320 + 161, 7);
         vga.WriteVideoByte(101 * 320 + 40, 9);
       }},
      {"colours loaded, then a pixel", kVideoModeGraphics,
       [](pc::Vga& vga) {
         const uint8_t red[3] = {63, 0, 0};
         vga.LoadDac(7, 1, red);
         vga.WriteVideoByte(150 * 320 + 200, 7);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine test;
    pc::Machine& machine = test.machine();
    machine.vga.SetMode(c.mode);
    machine.vga.SetCursor(12, 3);
    machine.vga.PutCell(40, 12, 'b', 0x8E);  // blinking text
    pc::MouseRegisters show{1, 0, 0, 0};
    machine.mouse.Call(show);
    machine.mouse.Move(320, 100, 0);  // the pointer's tip at pixel 160, row 100
    host::Monitor monitor;
    pc::Frame frame;
    monitor.Take(machine, 0, frame);
    c.change(machine.vga);
    // A second take between: the colours kept from it must not outlive a
    // change of the DAC.
    monitor.Take(machine, 0, frame);
    machine.vga.WriteVideoByte(100 * 320 + 170, 3);
    // 120 ms: the cursor's phase has turned, the blinking text's not yet;
    // 240 ms: both.
    for (const uint64_t at : {uint64_t{120}, uint64_t{240}}) {
      monitor.Take(machine, at, frame);
      pc::Frame whole;
      pc::ScanOut(machine.vga, machine.mouse, at, whole);
      ASSERT_EQ(frame.width, whole.width);
      EXPECT_TRUE(frame.pixels == whole.pixels) << "at " << at << " ms";
    }
  }
}

}  // namespace
