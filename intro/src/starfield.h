// Stars flying towards the viewer from the middle of the screen.
#pragma once

#include "frame.h"
#include "random.h"

#include <vector>

namespace intro {

class Starfield {
public:
    explicit Starfield(int count);

    void step(int speed);
    void draw(Frame& frame) const;

private:
    struct Star {
        int x, y, z;
    };
    void place(Star& s, bool anyDepth);

    Random random_;
    std::vector<Star> stars_;
};

}  // namespace intro
