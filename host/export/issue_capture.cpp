#include "host/export/issue_capture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>

#include "host/headless/headless_machine.h"
#include "host/headless/key_names.h"
#include "host/headless/script.h"
#include "host/run_program.h"

namespace host {
namespace {

// Virtual time: generous gaps let every fade and page finish before the next
// key, and cost nothing, since a program waiting for a key jumps to it.
constexpr uint64_t kMenuShownMs = 6000;
constexpr uint64_t kMenuKeyGapMs = 200;
constexpr uint64_t kPageGapMs = 3000;
constexpr uint64_t kBackToMenuMs = 6000;
// A wait this long holds a screen still for the reader (the intro's notice).
constexpr uint32_t kStillWaitMs = 1000;

// Which screen the program shows after a scripted key: entry and page, or
// none (the menu, the credits).
struct Moment {
  int entry = -1;
  int page = -1;
};

// The script as the headless host takes it, and beside each of its events
// the moment it leads to.
struct Timeline {
  std::vector<ScriptEvent> events;
  std::vector<Moment> moments;
};

pc::KeyStroke NamedKey(std::string_view name) { return KeyByName(name).value(); }

// Opens every entry of the menu, top to bottom, turns every page with Down,
// and leaves with Esc; Esc at the menu shows the credits.
Timeline BuildTimeline(bool with_music, uint32_t song_ms) {
  Timeline timeline;
  auto add = [&](uint64_t at_ms, pc::KeyStroke key, Moment moment) {
    ScriptEvent event;
    event.at_ms = at_ms;
    event.key = key;
    timeline.events.push_back(event);
    timeline.moments.push_back(moment);
  };
  if (!with_music) {
    // "2. NO SOUND" at the device question.
    add(0, KeyForCharacter('2').value(), {});
    add(0, NamedKey("Enter"), {});
  }
  uint64_t now_ms = kMenuShownMs;
  for (int entry = 0; entry < kMenuEntryCount; ++entry) {
    const IssueEntryFacts facts = DescribeIssueEntry(entry);
    if (entry > 0) {
      add(now_ms, NamedKey("Down"), {});
      now_ms += kMenuKeyGapMs;
    }
    add(now_ms, NamedKey("Enter"), {entry, 0});
    now_ms += kPageGapMs;
    switch (facts.kind) {
      case IssueEntryKind::kArticle:
      case IssueEntryKind::kReview:
        for (int page = 1; page < facts.page_count; ++page) {
          add(now_ms, NamedKey("Down"), {entry, page});
          now_ms += kPageGapMs;
        }
        add(now_ms, NamedKey("Esc"), {});
        break;
      case IssueEntryKind::kAnsiGallery:
        // Space, not an arrow: an extended key would leave its scan code
        // for the next wait.
        for (int screen = 1; screen <= facts.page_count; ++screen) {
          add(now_ms, NamedKey("Space"),
              screen < facts.page_count ? Moment{entry, screen} : Moment{});
          now_ms += kPageGapMs;
        }
        break;
      case IssueEntryKind::kIntro:
        break;  // the launcher comes back by itself
    }
    now_ms += kBackToMenuMs;
  }
  // The music is recorded from its start, before the menu: the credits
  // stop it, so they wait for one whole pass.
  if (with_music) now_ms = std::max<uint64_t>(now_ms, song_ms + kMenuShownMs);
  add(now_ms, NamedKey("Esc"), {});
  return timeline;
}

}  // namespace

bool CaptureIssue(const CaptureSettings& settings, IssueCapture& capture, std::string& error) {
  const bool with_music = settings.song_ms.has_value();
  const Timeline timeline = BuildTimeline(with_music, settings.song_ms.value_or(0));

  HeadlessSettings host_settings;
  host_settings.events = timeline.events;
  // The settings go to the host; what the watchers need of them stays here.
  std::vector<uint64_t> event_times;
  for (const ScriptEvent& event : timeline.events) event_times.push_back(event.at_ms);
  host_settings.directory = settings.directory;
  host_settings.grace_ms = 0;

  capture = IssueCapture{};
  capture.entries.resize(kMenuEntryCount);
  for (int entry = 0; entry < kMenuEntryCount; ++entry) {
    capture.entries[entry].facts = DescribeIssueEntry(entry);
  }
  // One slot a scripted event: the first still screen after it.
  std::vector<std::optional<ScreenCapture>> stills(event_times.size());

  pc::Machine* machine = nullptr;
  auto events_delivered = [&] {
    const uint64_t now_ms = machine->NowMs();
    // Events are ordered by time, and those due by now have been delivered.
    return static_cast<size_t>(std::upper_bound(event_times.begin(), event_times.end(), now_ms) -
                               event_times.begin());
  };
  auto hold_still = [&] {
    const size_t delivered = events_delivered();
    if (delivered == 0 || stills[delivered - 1]) return;
    stills[delivered - 1] = CaptureScreen(*machine);
  };
  host_settings.key_wait_observer = hold_still;
  host_settings.wait_observer = [&](uint32_t ms) {
    if (ms >= kStillWaitMs) hold_still();
  };
  uint64_t song_frames = 0;
  if (with_music) {
    capture.song_rate_hz = host_settings.audio_rate_hz;
    song_frames = uint64_t{*settings.song_ms} * capture.song_rate_hz / 1000;
    host_settings.audio_sink = [&](const int16_t* samples, size_t count) {
      // Silence until the issue starts its music, then one pass of it.
      if (!machine->player.playing()) return;
      const size_t wanted =
          static_cast<size_t>(std::min<uint64_t>(count, song_frames - capture.song.size()));
      capture.song.insert(capture.song.end(), samples, samples + wanted);
    };
  }

  pc::MachineSettings machine_settings;
  machine_settings.sound_blaster.present = with_music;
  auto headless = std::make_unique<HeadlessMachine>(std::move(host_settings), machine_settings);
  machine = &headless->machine();
  const RunOutcome outcome = headless->Run();

  if (const std::string why = WhyNotCompleted(outcome); !why.empty()) {
    error = "the issue did not run to its end (" + why + ")";
    return false;
  }
  capture.credits = CaptureScreen(*machine);
  for (size_t event = 0; event < stills.size(); ++event) {
    const Moment moment = timeline.moments[event];
    if (moment.entry < 0) continue;
    if (!stills[event]) {
      error = "the issue did not show page " + std::to_string(moment.page + 1) + " of " +
              std::string(capture.entries[moment.entry].facts.title);
      return false;
    }
    capture.entries[moment.entry].pages.push_back(std::move(*stills[event]));
  }
  if (with_music && capture.song.size() < song_frames) {
    error = "the issue's music did not play";
    return false;
  }
  return true;
}

}  // namespace host
