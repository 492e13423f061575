// The hosts' running deadline: waits a whole number of milliseconds apart,
// lateness made up, never ahead of real time; and what the window and the
// page do inside a wait.
#include <gtest/gtest.h>

#include "host/wait_plan.h"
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

// What the window and the page do inside a wait (host/wait_plan.h), a row a
// moment: the menu's 10 ms steps end early when no frame falls due before
// their deadline, a frame due within a wait wakes the host (the window at
// once, the page at the deadline or a little after), longer waits block for
// the window and end in a precise sleep.
namespace {

using host::kPageWaitRules;
using host::kWindowWaitRules;
using host::PlanWaitStep;
using host::WaitMoment;
using host::WaitRules;
using host::WaitStep;
using Kind = host::WaitStep::Kind;

constexpr uint64_t kNever = UINT64_MAX;

struct Case {
  const char* what;
  const WaitRules& rules;
  WaitMoment at;  // now, deadline, the wait's length, a frame due in, served
  WaitStep step;
};

TEST(WaitPlan, StepsOfTheWindowAndThePage) {
  const Case cases[] = {
      // The window.
      {"past the deadline", kWindowWaitRules, {50000, 40000, 10000, 0, true}, {Kind::kEnd, 0}},
      {"a menu step, no frame due: runs ahead",
       kWindowWaitRules,
       {30000, 40000, 10000, kNever, true},
       {Kind::kEnd, 0}},
      {"a menu step, a frame due within it: shown when due",
       kWindowWaitRules,
       {30000, 40000, 10000, 4000, true},
       {Kind::kSleep, 4000}},
      {"a menu step far from its deadline (the last one ran ahead)",
       kWindowWaitRules,
       {20000, 40000, 10000, kNever, true},
       {Kind::kSleep, 4000}},
      {"a long wait, a frame due well before its end: blocks until then",
       kWindowWaitRules,
       {0, 100000, 100000, 30000, true},
       {Kind::kBlock, 30000}},
      {"a long wait, a frame due near its end: blocks, then half the tail left",
       kWindowWaitRules,
       {0, 100000, 100000, 95000, true},
       {Kind::kBlock, 90000}},
      {"a long wait's tail: slept precisely to the end",
       kWindowWaitRules,
       {85000, 100000, 100000, kNever, true},
       {Kind::kSleepToEnd, 15000}},
      {"a frame within the slack of the tail: shown after the wait",
       kWindowWaitRules,
       {88000, 100000, 100000, 5000, true},
       {Kind::kSleepToEnd, 12000}},
      // The page.
      {"past the deadline, the page served",
       kPageWaitRules,
       {50000, 40000, 10000, 0, true},
       {Kind::kEnd, 0}},
      {"past the deadline, the page not served: its turn at once",
       kPageWaitRules,
       {50000, 40000, 10000, kNever, false},
       {Kind::kSleep, 0}},
      {"a menu step, a frame due within it: shown at the deadline",
       kPageWaitRules,
       {30000, 40000, 10000, 4000, true},
       {Kind::kSleep, 10000}},
      {"a menu step, a frame due just after it: waited for",
       kPageWaitRules,
       {30000, 40000, 10000, 13000, true},
       {Kind::kSleep, 13000}},
      {"a menu step, no frame near, the page served: runs ahead",
       kPageWaitRules,
       {30000, 40000, 10000, 20000, true},
       {Kind::kEnd, 0}},
      {"a menu step, no frame near, the page not served: sleeps to the deadline",
       kPageWaitRules,
       {30000, 40000, 10000, 20000, false},
       {Kind::kSleep, 10000}},
      {"a menu step far from its deadline",
       kPageWaitRules,
       {15000, 40000, 10000, kNever, true},
       {Kind::kSleep, 9000}},
      {"a long wait, a frame due well before its end",
       kPageWaitRules,
       {0, 100000, 100000, 30000, false},
       {Kind::kSleep, 30000}},
      {"a long wait, a frame due near its end: at the end",
       kPageWaitRules,
       {0, 100000, 100000, 95000, false},
       {Kind::kSleep, 100000}},
  };
  for (const Case& c : cases) {
    const WaitStep step = PlanWaitStep(c.rules, c.at);
    EXPECT_EQ(static_cast<int>(step.kind), static_cast<int>(c.step.kind)) << c.what;
    EXPECT_EQ(step.us, c.step.us) << c.what;
  }
}

}  // namespace
