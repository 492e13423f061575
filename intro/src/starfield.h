// Stars flying towards the viewer from the middle of the screen.
#pragma once

#include <vector>

#include "intro/src/frame.h"
#include "intro/src/random.h"

namespace intro {

class Starfield {
 public:
  explicit Starfield(int count);

  void Step(int speed);
  void Draw(Frame& frame) const;

 private:
  struct Star {
    int x, y, z;
  };
  void Place(Star& s, bool any_depth);

  Random random_;
  std::vector<Star> stars_;
};

}  // namespace intro
