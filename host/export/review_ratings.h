// A review's ratings: on the DOS screen they are bare scores ("9/10") beside
// labels that only the backdrop picture carries. The HTML text gives each
// score with its label, once per review.
#pragma once

#include <string>
#include <vector>

#include "host/export/screen_capture.h"

namespace host {

struct Rating {
  std::string label;  // "Graphics", ...
  std::string score;  // "9/10", as the page writes it
};

// The review backdrop's labels, top to bottom, as tools/pictures/backdrops.py
// draws them.
inline constexpr const char* kRatingLabels[] = {"Graphics", "Sound", "Playability", "Design",
                                                "Overall"};

// The scores of a review page with their labels: the rows that hold nothing
// but a score, when there are as many as the backdrop has labels; else none.
std::vector<Rating> ReviewRatings(const ScreenCapture& page);

// The page's rows with its scores blanked, for the text beside the picture
// (the ratings are given once, with their labels, below the pages).
std::vector<TextRow> RowsWithoutRatings(const ScreenCapture& page);

// A reader's pages as plain text, page by page, separated by form feeds,
// without what belongs to the screen only: a review's scores, which every
// page repeats beside labels that only its backdrop carries, come once,
// labelled, after the last page ("Ratings", then "Graphics     9/10" ...);
// a key prompt such as the welcome's "Press Down For Page 2" is left out.
std::string ReaderText(const std::vector<ScreenCapture>& pages, bool review);

}  // namespace host
