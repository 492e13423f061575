// When the window and the page present a frame, how long they may sleep,
// and which rows they draw again.
#include <gtest/gtest.h>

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

}  // namespace
