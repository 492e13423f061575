// The window host's running deadline: waits a whole number of milliseconds
// apart, lateness made up, never ahead of real time.
#include <gtest/gtest.h>

#include "host/wait_schedule.h"

namespace {

using host::WaitSchedule;

TEST(WaitSchedule, LatenessIsMadeUpByTheNextWaits) {
  WaitSchedule schedule;
  // The menu's 10 ms frames, each called a little after the last ended:
  // they still end 10 ms apart.
  const struct {
    uint64_t called_us;
    uint64_t ends_us;
  } waits[] = {{300, 10000}, {12500, 20000}, {20100, 30000}, {31000, 40000}, {48000, 50000}};
  for (const auto& wait : waits) {
    EXPECT_EQ(schedule.Next(wait.called_us, 10), wait.ends_us) << "called at " << wait.called_us;
  }
  // Called past its end: it ends at once (the caller does not sleep), and the
  // one after still keeps the beat.
  EXPECT_EQ(schedule.Next(65000, 10), 60000u);
  EXPECT_EQ(schedule.Next(66000, 10), 70000u);
}

TEST(WaitSchedule, StartsAfreshAfterAKeyWaitOrALongStall) {
  WaitSchedule schedule;
  EXPECT_EQ(schedule.Next(0, 20), 20000u);
  schedule.Break();  // the program waited for a key until 5 s
  EXPECT_EQ(schedule.Next(5000000, 20), 5020000u);
  // A stall beyond the catch-up limit is let go, not raced through.
  const uint64_t stalled = 5020000 + WaitSchedule::kCatchUpLimitUs + 1;
  EXPECT_EQ(schedule.Next(stalled, 20), stalled + 20000);
  // One just within it is made up.
  const uint64_t late = stalled + 20000 + WaitSchedule::kCatchUpLimitUs;
  EXPECT_EQ(schedule.Next(late, 20), stalled + 40000);
}

}  // namespace
