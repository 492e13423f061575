// The intro itself, free of any window or clock: a frame and a palette that
// one call to Step() moves on by one seventieth of a second, the refresh rate
// of the VGA's 320 x 200 mode. The same number of steps always gives the
// same picture.
#pragma once

#include "intro/src/fire.h"
#include "intro/src/frame.h"
#include "intro/src/intro_text.h"
#include "intro/src/lettering.h"
#include "intro/src/scroller.h"
#include "intro/src/starfield.h"

namespace intro {

inline constexpr int kFramesPerSecond = 70;

class Intro {
 public:
  static constexpr int kLength = 25 * kFramesPerSecond;  // frames, fade-out included
  static constexpr int kFadeFrames = 64;                 // fade in and fade out at the ends
  static constexpr int kQuickFadeFrames = 16;            // fade out when the reader cuts it short
  static constexpr int kScrollStart = 2 * kFramesPerSecond;
  static constexpr int kScrollSpeed = 2;  // pixels a frame

  explicit Intro(const IntroText& text = IntroText::IssueText());

  void Step();
  // Ends the intro early with a short fade to black.
  void RequestEnd();
  bool Finished() const;

  int frame_number() const { return frame_number_; }
  const Frame& frame() const { return frame_; }
  const Palette& palette() const { return palette_; }  // the one to show, fades applied

  const Scroller& scroller() const { return scroller_; }

 private:
  void MoveTitle();
  void Draw();
  int Brightness() const;

  Sprite title_;
  Sprite issue_;
  Scroller scroller_;
  Starfield stars_;
  Fire fire_;
  Frame scroll_layer_;  // all 0 but for the rows the scroller last drew on
  Rows scroll_rows_;
  Frame frame_;
  Palette base_;
  Palette palette_{};  // black until the first step

  int frame_number_ = 0;
  int end_requested_at_ = -1;
  // The title drops in and bounces, in 1/256 pixels.
  int title_y_ = 0;
  int title_speed_ = 0;
};

}  // namespace intro
