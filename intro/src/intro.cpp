/*
 * Runs the intro one frame at a time. Step moves the stars and the bouncing title, feeds the fire
 * and moves it on, then calls Draw, and last rebuilds the palette. Draw paints the layers back to
 * front: stars, copper bars, fire, the title and issue lettering with their shadows, and the
 * scroller on top. The scroll layer and its drawn rows carry over from one Draw to the next Step,
 * whose Feed lights the fire under the letters of the frame before.
 */
#include "intro/src/intro.h"

#include <algorithm>

#include "intro/src/copper.h"
#include "intro/src/palette.h"
#include "intro/src/sine.h"

namespace intro {

namespace {

// The title: big letters, dropped in from above the screen.
constexpr int kTitleScale = 4;
constexpr int kTitleDepth = 3;
constexpr int kTitleShadow = 5;
constexpr int kTitleRestY = 10;
constexpr int kTitleDropStart = kFramesPerSecond / 2;
constexpr int kGravity = 40;  // 1/256 pixels a frame, each frame

// The issue line beneath it, slid in from the right.
constexpr int kIssueScale = 3;
constexpr int kIssueDepth = 2;
constexpr int kIssueShadow = 3;
constexpr int kIssueY = 62;
constexpr int kIssueSlideStart = 120;
constexpr int kIssueSlideFrames = 70;

// The title sways, line by line, in the middle of the run.
constexpr int kSwayStart = 10 * kFramesPerSecond;
constexpr int kSwayFrames = 10 * kFramesPerSecond;
constexpr int kSwayReach = 6;

constexpr int kGlintPeriod = 3 * kFramesPerSecond;

constexpr int kFireLight = kFramesPerSecond;  // the bed starts to glow
constexpr int kFireFull = 3 * kFramesPerSecond;
constexpr int kLetterHeat = 140;

constexpr int kStarSpeed = 6;

int Centred(const Sprite& s) { return (kWidth - s.width) / 2; }

}  // namespace

Intro::Intro(const IntroText& text)
    : title_(LetterSprite(text.logo, kTitleScale, kTitleDepth)),
      issue_(LetterSprite(text.issue, kIssueScale, kIssueDepth)),
      scroller_(text.scroll),
      stars_(180),
      base_(BasePalette()),
      title_y_(-(title_.height + kTitleShadow) * 256) {}

void Intro::RequestEnd() {
  // Only the first request counts, so repeated calls do not push the end back.
  if (end_requested_at_ < 0) end_requested_at_ = frame_number_;
}

bool Intro::Finished() const {
  return frame_number_ >= kLength ||
         (end_requested_at_ >= 0 && frame_number_ >= end_requested_at_ + kQuickFadeFrames);
}

void Intro::MoveTitle() {
  if (frame_number_ < kTitleDropStart) return;
  const int rest = kTitleRestY * 256;
  // Once resting and still, the title stays put.
  if (title_y_ == rest && title_speed_ == 0) return;
  title_speed_ += kGravity;
  title_y_ += title_speed_;
  if (title_y_ >= rest) {
    title_y_ = rest;
    // Each bounce keeps a little over half its speed; a tired bounce stops.
    title_speed_ = -title_speed_ * 5 / 9;
    if (-title_speed_ < 4 * kGravity) title_speed_ = 0;
  }
}

int Intro::Brightness() const {
  const int f = frame_number_;
  // Fade in, e.g. frame 32 gives 32 of 64. The next line is the mirror-image fade towards kLength.
  int level = std::min(64, f * 64 / kFadeFrames);
  level = std::min(level, std::max(0, (kLength - f) * 64 / kFadeFrames));
  // After a request at frame 500, frame 508 gives (516 - 508) * 64 / 16 = 32.
  if (end_requested_at_ >= 0)
    level = std::min(
        level, std::max(0, (end_requested_at_ + kQuickFadeFrames - f) * 64 / kQuickFadeFrames));
  return level;
}

void Intro::Step() {
  ++frame_number_;
  const int f = frame_number_;
  stars_.Step(kStarSpeed);
  MoveTitle();
  // The layer still holds what the previous Draw put there, because Draw runs after this.
  fire_.Feed(scroll_layer_, kLetterHeat);
  // The bed warms from 0 at frame 70 to 256 at frame 210, e.g. 128 at frame 140.
  fire_.Step(std::clamp((f - kFireLight) * 256 / (kFireFull - kFireLight), 0, 256));
  Draw();
  // Starts again from the base each frame, so colour cycling and fading never build on last
  // frame's result.
  palette_ = base_;
  CycleScroller(palette_, f / 3);
  palette_ = Faded(palette_, Brightness());
}

void Intro::Draw() {
  const int f = frame_number_;
  frame_.pixels.fill(0);
  stars_.Draw(frame_);
  DrawCopperBars(frame_, f);
  fire_.Draw(frame_);

  // Runs from -60 to 776 over each 210-frame period, then starts again.
  const int glint = (f % kGlintPeriod) * 4 - 60;

  std::vector<int> sway(static_cast<std::size_t>(title_.height), 0);
  if (f >= kSwayStart && f < kSwayStart + kSwayFrames) {
    // The angle goes from 0 to kAngleSteps / 2 across the sway window.
    const int reach = Wave(kSwayReach, (f - kSwayStart) * (kAngleSteps / 2) / kSwayFrames);
    for (int row = 0; row < title_.height; ++row) sway[row] = Wave(reach, row * 24 + f * 14);
  }
  DrawLettering(frame_, title_, Centred(title_), title_y_ / 256, &sway, kTitleShadow, glint);

  if (f >= kIssueSlideStart) {
    // Counts down from 70 to 0. Travel scales the distance by (left / 70) cubed, so the line
    // starts at x = kWidth, just off the right edge, and at left 35 has an eighth of the way still
    // to go.
    const int left = kIssueSlideFrames - std::min(f - kIssueSlideStart, kIssueSlideFrames);
    // Eases in: fast at first, slowing to a stop.
    const int travel = (kWidth - Centred(issue_)) * left * left * left /
                       (kIssueSlideFrames * kIssueSlideFrames * kIssueSlideFrames);
    DrawLettering(frame_, issue_, Centred(issue_) + travel, kIssueY, nullptr, kIssueShadow,
                  glint - 90);
  }

  auto row_of = [](Frame& frame, int y) {
    return &frame.pixels[static_cast<std::size_t>(y) * kWidth];
  };
  // Clearing only the rows drawn last time keeps the layer all 0 elsewhere without wiping the
  // whole frame.
  for (int y = scroll_rows_.first; y < scroll_rows_.end; ++y)
    std::fill_n(row_of(scroll_layer_, y), kWidth, 0);
  scroll_rows_ = {};
  if (f >= kScrollStart)
    scroll_rows_ = scroller_.Draw(scroll_layer_, (f - kScrollStart) * kScrollSpeed, f);
  // Only the rows the scroller reported can hold letters, so only they are copied.
  for (int y = scroll_rows_.first; y < scroll_rows_.end; ++y)
    CopyOpaque(row_of(scroll_layer_, y), row_of(frame_, y), kWidth);
}

}  // namespace intro
