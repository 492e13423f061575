#include "host/export/export_issue.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "host/export/ansi_rendering.h"
#include "host/export/export_directory.h"
#include "host/export/export_layout.h"
#include "host/export/html_pages.h"
#include "host/export/issue_capture.h"
#include "host/export/issue_json.h"
#include "host/export/review_ratings.h"
#include "host/export/sauce.h"
#include "host/export/song_length.h"
#include "host/export/song_opus.h"
#include "host/file_system.h"
#include "host/headless/export_pictures.h"
#include "host/headless/png_writer.h"
#if TESSARON_HAVE_RECORD
#include "host/record/issue_film.h"
#endif

namespace host {
namespace {

constexpr size_t kMaxModuleBytes = 16 * 1024 * 1024;
constexpr size_t kMaxAnsiBytes = 64 * 1024 * 1024;
// The film of a walk through the issue, with --with-video.

int Refuse(const std::string& message) {
  std::cerr << "tessaron: " << message << "\n";
  return 1;
}

// The pages, page by page, separated by form feeds.
std::string EntryText(const EntryCapture& entry) {
  return ReaderText(entry.pages, entry.facts.kind == IssueEntryKind::kReview);
}

// What the SAUCE copy of gallery screen `screen` says of it.
SauceFields AnsiSauce(int screen, int rows) {
  const IssueFacts facts = DescribeIssue();
  SauceFields fields;
  fields.title = std::string(facts.magazine) + " " + std::string(facts.number) + ", screen " +
                 std::to_string(screen + 1);
  fields.author = facts.art_group;
  fields.group = facts.group;
  // The issue's month, on its first day: SAUCE wants a whole date.
  const std::string iso = IsoMonthOf(facts.date);
  if (!iso.empty()) fields.date = iso.substr(0, 4) + iso.substr(5, 2) + "01";
  fields.rows = rows;
  return fields;
}

bool WriteEntry(ExportDirectory& out, const EditionContents& edition, int entry) {
  const EntryCapture& capture = edition.capture->entries[entry];
  const std::string stem = EntryStem(entry, capture.facts.title);
  if (!out.WriteText(EntryPageFile(stem), EntryPage(edition, entry))) return false;
  switch (capture.facts.kind) {
    case IssueEntryKind::kArticle:
    case IssueEntryKind::kReview:
    case IssueEntryKind::kIntro:
      for (size_t page = 0; page < capture.pages.size(); ++page) {
        const int number = static_cast<int>(page);
        if (!out.WritePicture(EntryScreenFile(stem, number), capture.pages[page].frame)) {
          return false;
        }
      }
      if (capture.facts.kind != IssueEntryKind::kIntro &&
          !out.WriteText(EntryTextFile(stem), EntryText(capture))) {
        return false;
      }
      return true;
    case IssueEntryKind::kAnsiGallery:
      for (size_t page = 0; page < capture.pages.size(); ++page) {
        const int screen = static_cast<int>(page);
        // The screen as the gallery left it; the whole picture of its file
        // drawn from a fresh console, as any ANSI file is.
        const ScreenCapture& shown = capture.pages[page];
        const std::vector<TextRow> tall = TallRows(RenderAnsi(IssueAnsiScreenBytes(screen)).screen);
        if (!out.WriteText(AnsiBytesFile(screen), IssueAnsiScreenBytes(screen)) ||
            !out.WriteText(AnsiSauceFile(screen),
                           WithSauce(IssueAnsiScreenBytes(screen),
                                     AnsiSauce(screen, static_cast<int>(tall.size())))) ||
            !out.WritePicture(AnsiScreenFile(screen), DrawTextRows(ScreenRows(shown))) ||
            !out.WritePicture(AnsiTallFile(screen), DrawTextRows(tall)) ||
            !out.WriteText(AnsiTextFile(screen), RowsText(tall, pc::kTextColumns))) {
          return false;
        }
      }
      return true;
  }
  return true;
}

}  // namespace

int ExportIssue(const ExportSettings& settings) {
  // Everything is gathered before the first file is written: a run that
  // fails leaves the directory as it was.
  CaptureSettings capture_settings;
  capture_settings.directory = settings.issue_directory;
  std::optional<std::vector<uint8_t>> module;
  std::optional<SongFacts> song;
  if (settings.with_music) {
    module = ReadFileBytes(settings.issue_directory, "MUSIC.mod", kMaxModuleBytes);
    if (!module) {
      return Refuse("MUSIC.mod is not in the issue's directory " +
                    std::filesystem::absolute(settings.issue_directory).string() +
                    " (--issue-dir names another, or --export-audio none)");
    }
    song = DescribeSong(*module);
    if (!song) return Refuse("MUSIC.mod is not a module the player can read");
    capture_settings.song_ms = song->length_ms;
  }
#if !TESSARON_HAVE_RECORD
  if (settings.with_video) {
    return Refuse("this build has no --with-video (it was configured without FFmpeg's libraries)");
  }
#endif
  ExportDirectory out(settings.directory);
  if (!out.CheckUsable(settings.force)) return Refuse(out.error());

  IssueCapture capture;
  std::string error;
  if (!CaptureIssue(capture_settings, capture, error)) return Refuse(error);
  const std::vector<pc::Frame> pictures = IssuePictureFrames();
  std::string song_opus;
  if (settings.with_music) {
    const std::optional<std::string> encoded =
        EncodeOggOpus(capture.song, capture.song_rate_hz, song->title, error);
    if (!encoded) return Refuse(error);
    song_opus = *encoded;
  }

  EditionContents edition{&capture, settings.with_music};
  if (settings.with_video) edition.film_file = kFilmFile;
  edition.song = song ? &*song : nullptr;
  // tools/build-site.sh puts the web edition in play/ first.
  std::error_code code;
  edition.with_play = std::filesystem::is_regular_file(settings.directory / kPlayFile, code);
  for (int screen = 0; screen < kIssueAnsiScreenCount; ++screen) {
    edition.ansi_rows[screen] =
        static_cast<int>(TallRows(RenderAnsi(IssueAnsiScreenBytes(screen)).screen).size());
  }

  if (!out.Create()) return Refuse(out.error());
  bool ok = out.WriteText(kStyleFile, StyleSheet()) &&
            out.WriteText(kIndexFile, IndexPage(edition)) &&
            out.WriteText(kCreditsFile, ScreenText(capture.credits)) &&
            out.WriteText(kCreditsPageFile, CreditsPage(edition)) &&
            out.WriteText(kColophonFile, ColophonPage(edition));
  for (int picture = 0; ok && picture < kIssuePictureCount; ++picture) {
    ok = out.WritePicture(PictureFile(picture), pictures[picture]);
  }
  for (int entry = 0; ok && entry < kMenuEntryCount; ++entry) ok = WriteEntry(out, edition, entry);
  if (ok && settings.with_music) {
    ok = out.WriteText(kMusicFile, std::string_view(reinterpret_cast<const char*>(module->data()),
                                                    module->size())) &&
         out.WriteSound(kSongFile, capture.song, capture.song_rate_hz) &&
         out.WriteText(kSongOpusFile, song_opus);
  }
  if (!ok) return Refuse(out.error());
#if TESSARON_HAVE_RECORD
  // After the pages, as it takes longest: the film of a walk through the issue.
  if (settings.with_video) {
    if (!FilmIssue(out.PathOf(kFilmFile), settings.issue_directory, error)) return Refuse(error);
    if (!out.Adopt(kFilmFile)) return Refuse(out.error());
  }
#endif
  // Last, as it lists every other file with its checksum.
  if (!out.WriteText(kJsonFile, IssueJson(edition, out.written()))) return Refuse(out.error());
  return 0;
}

int RenderAnsiFile(const std::string& input, const std::string& output, bool tall) {
  std::ifstream file(input, std::ios::binary);
  if (!file) return Refuse("cannot read " + input);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  if (file.bad()) return Refuse("cannot read " + input);
  const std::string text = bytes.str();
  if (text.size() > kMaxAnsiBytes) return Refuse(input + " is too large for an ANSI screen");
  const AnsiRendering rendering = RenderAnsi(text);
  const pc::Frame frame =
      DrawTextRows(tall ? TallRows(rendering.screen) : ScreenRows(rendering.screen));
  std::string error;
  if (!WritePng(output, frame, error)) return Refuse(error);
  return 0;
}

}  // namespace host
