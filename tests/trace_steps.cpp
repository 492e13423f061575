/*
 * Condenses the events inside a time window into named steps in a single pass. Three pieces of
 * running state are kept: a count of fade loads, a flag so that only the 20 ms wait right after a
 * fade load is dropped, and a count of consecutive stdout writes, flushed as one step when another
 * kept event arrives. Pictures are named by comparing their hash with the pc::Fnv1a value of each
 * known picture's data.
 */
#include "trace_steps.h"

#include <cstdio>

#include "pc/trace.h"
#include "screen/pictures.h"

namespace {

// After the 26th load the counter resets, so the next fade is counted afresh.
constexpr int kFadeLoads = 26;

std::string PictureName(const std::string& hash) {
  const struct {
    const Picture* picture;
    const char* name;
  } pictures[] = {{&MenuPicture, "menu"},
                  {&ReviewBackdrop, "review"},
                  {&SecondReviewBackdrop, "second review"},
                  {&ArticleBackdrop, "article backdrop"}};
  for (const auto& known : pictures) {
    char text[9];
    // Eight lower-case, zero-padded hex digits; a trace hash written any other way is not
    // recognised.
    std::snprintf(text, sizeof text, "%08x",
                  pc::Fnv1a(known.picture->data(), known.picture->size()));
    if (hash == text) return known.name;
  }
  // An unknown hash stands as its own name.
  return hash;
}

// An empty argument counts as black.
bool IsBlack(const std::string& hex) { return hex.find_first_not_of('0') == std::string::npos; }

}  // namespace

std::vector<std::string> TraceSteps(const std::vector<TraceEvent>& events, uint64_t from_ms,
                                    uint64_t to_ms) {
  std::vector<std::string> steps;
  int fade_loads = 0;
  bool after_fade_load = false;
  int stdout_writes = 0;
  for (const TraceEvent& event : events) {
    if (event.ms < from_ms || event.ms > to_ms) continue;
    // Every event inside the window clears the flag, so a "wait 20" anywhere except right after a
    // fade load is kept.
    const bool fade_wait = after_fade_load && event.Matches("wait 20");
    after_fade_load = false;
    if (fade_wait || event.Matches("wait 10") || event.Matches("mouse")) continue;
    // Dropped events skip this, so a stdout run continues across waits and mouse calls. Three
    // writes followed by a key give "stdout 3", then the key.
    if (stdout_writes > 0 && !event.Matches("stdout")) {
      steps.push_back("stdout " + std::to_string(stdout_writes));
      stdout_writes = 0;
    }
    if (event.Matches("dac-read 0 64")) {
      steps.push_back("snapshot");
    } else if (event.Matches("dac-load 0 64")) {
      after_fade_load = true;
      // A fade is named only at its 26th load, from that load's colours; a partial fade leaves no
      // step.
      if (++fade_loads == kFadeLoads) {
        steps.push_back(IsBlack(event.Arg(2)) ? "fade out" : "fade in");
        fade_loads = 0;
      }
    } else if (event.Matches("dac-load 0 256")) {
      steps.push_back("palette");
    } else if (event.Matches("picture")) {
      steps.push_back("picture " + PictureName(event.Arg(0)));
    } else if (event.Matches("text") || event.Matches("cursor")) {
      // A run of text and cursor events collapses into one "page".
      if (steps.empty() || steps.back() != "page") steps.push_back("page");
    } else if (event.Matches("stdout")) {
      ++stdout_writes;
    } else {
      steps.push_back(event.written);
    }
  }
  if (stdout_writes > 0) steps.push_back("stdout " + std::to_string(stdout_writes));
  return steps;
}
