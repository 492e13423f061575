// The window's place as the magazine hands it to the intro.
#include <gtest/gtest.h>

#include "window_kit/window_place.h"

namespace {

// Each place is formatted to text and parsed back, and must compare equal to what went in; the
// second place has a negative first number and the fullscreen flag set.
TEST(WindowPlace, ReadsBackWhatItWrites) {
  const host::WindowPlace places[] = {{10, 20, 640, 480, false}, {-5, 0, 1920, 1080, true}};
  for (const auto& place : places) {
    EXPECT_EQ(host::ParseWindowPlace(host::FormatWindowPlace(place).c_str()), place);
  }
  // The text is the four numbers in field order, then the word "fullscreen" for a set flag; the
  // bad cases below show "windowed" for a clear one.
  EXPECT_EQ(host::FormatWindowPlace({1, 2, 3, 4, true}), "1,2,3,4,fullscreen");
}

TEST(WindowPlace, AnythingElseIsNoPlace) {
  // Null, empty, too few or too many fields, a zero third number, a negative fourth, an unknown
  // mode word and a non-numeric field all parse to no value.
  const char* const wrong[] = {nullptr,
                               "",
                               "1,2,3",
                               "1,2,3,4",
                               "1,2,0,4,windowed",
                               "1,2,3,-4,windowed",
                               "1,2,3,4,maximised",
                               "1,2,3,4,windowed,5",
                               "a,2,3,4,windowed"};
  for (const char* text : wrong) {
    EXPECT_FALSE(host::ParseWindowPlace(text).has_value()) << (text ? text : "null");
  }
}

}  // namespace
