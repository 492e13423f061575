/*
 * Carries out the two export commands. ExportIssue reads and checks MUSIC.mod, checks the target
 * directory and the bag's date, captures the whole issue headless and encodes the song before it
 * creates anything. It then writes the stylesheet, the pages, the licences, the release files, the
 * pictures, the entries and the music, then the film if asked, then issue.json listing all of
 * these, and last the bag's tag files. Every refusal goes through Refuse, which prints one line
 * and gives exit status 2. RenderAnsiFile streams an ANSI file in 64 KiB reads through an
 * AnsiRenderer and writes its PNG band by band.
 */
#include "host/export/export_issue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "host/export/ansi_rendering.h"
#include "host/export/bagit.h"
#include "host/export/export_directory.h"
#include "host/export/export_layout.h"
#include "host/export/export_pictures.h"
#include "host/export/html_pages.h"
#include "host/export/issue_capture.h"
#include "host/export/issue_json.h"
#include "host/export/licence_texts.h"
#include "host/export/picture_descriptions.h"
#include "host/export/picture_texts.h"
#include "host/export/review_ratings.h"
#include "host/export/sauce.h"
#include "host/export/song_length.h"
#include "host/export/song_opus.h"
#include "host/export/song_tags.h"
#include "host/file_system.h"
#include "host/headless/png_writer.h"
#if TESSARON_HAVE_RECORD
#include "host/export/issue_film.h"
#endif

namespace host {
namespace {

// Caps on input: 16 MiB for the module and 64 MiB for an ANSI file given to --render-ansi.
constexpr size_t kMaxModuleBytes = 16 * 1024 * 1024;
constexpr size_t kMaxAnsiBytes = 64 * 1024 * 1024;
// The film of a walk through the issue, with --with-video.

int Refuse(const std::string& message) {
  // Every failure exits with status 2 after one line on standard error.
  std::cerr << "tessaron: " << message << "\n";
  return 2;
}

// The pages, page by page, separated by form feeds.
std::string EntryText(const EntryCapture& entry) {
  return ReaderText(entry.pages, entry.facts.kind == IssueEntryKind::kReview);
}

// What the SAUCE copy of gallery screen `screen` says of it: what its art
// signs, and the issue's date.
SauceFields AnsiSauce(int screen, int rows) {
  const IssueFacts facts = DescribeIssue();
  const IssueAnsiCredit credit = DescribeIssueAnsiCredit(screen);
  SauceFields fields;
  fields.title = credit.title;
  fields.author = credit.artists;
  fields.group = credit.group;
  // The issue's month, on its first day: SAUCE wants a whole date.
  const std::string iso = IsoMonthOf(facts.date);
  // Turns a month whose ISO form begins "YYYY-MM" into SAUCE's "YYYYMM01"; an empty month leaves
  // the date as SauceFields sets it.
  if (!iso.empty()) fields.date = iso.substr(0, 4) + iso.substr(5, 2) + "01";
  fields.rows = rows;
  return fields;
}

// The PNG texts of gallery screen `screen`'s pictures.
std::vector<PngText> AnsiTexts(int screen, const std::string& which) {
  const IssueAnsiCredit credit = DescribeIssueAnsiCredit(screen);
  // Screens count from 1 here: index 2 reads "ANSI screen 3" after its quoted title, and the
  // artists' names are followed by their group in brackets.
  return PictureTexts("\"" + std::string(credit.title) + "\", ANSI screen " +
                          std::to_string(screen + 1) + ", " + which,
                      std::string(credit.artists) + " (" + std::string(credit.group) + ")");
}

bool WriteEntry(ExportDirectory& out, const EditionContents& edition, int entry) {
  const EntryCapture& capture = edition.capture->entries[entry];
  // Entry 0 named "welcome" gets the stem "01-welcome", which begins every one of its file names.
  const std::string stem = EntryStem(entry, capture.facts.name);
  if (!out.WriteText(EntryPageFile(stem), EntryPage(edition, entry))) return false;
  switch (capture.facts.kind) {
    case IssueEntryKind::kArticle:
    case IssueEntryKind::kReview:
    case IssueEntryKind::kIntro:
      // Writes one PNG for each captured page; articles and reviews also get a plain text file,
      // and the intro does not.
      for (size_t page = 0; page < capture.pages.size(); ++page) {
        const int number = static_cast<int>(page);
        const std::string title =
            std::string(capture.facts.title) + ", page " + std::to_string(page + 1);
        if (!out.WritePicture(EntryScreenFile(stem, number), capture.pages[page].frame,
                              PictureTexts(title, capture.facts.writer))) {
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
        // Rendered again from the shipped bytes rather than taken from the capture; its row count
        // also goes into the SAUCE record.
        const std::vector<TextRow> tall = TallRows(RenderAnsi(IssueAnsiScreenBytes(screen)).screen);
        // Five files for each screen: the raw bytes, the bytes with SAUCE, the last screen, the
        // tall picture and the text; the first failure stops the entry.
        if (!out.WriteText(AnsiBytesFile(screen), IssueAnsiScreenBytes(screen)) ||
            !out.WriteText(AnsiSauceFile(screen),
                           WithSauce(IssueAnsiScreenBytes(screen),
                                     AnsiSauce(screen, static_cast<int>(tall.size())))) ||
            !out.WritePicture(AnsiScreenFile(screen), DrawTextRows(ScreenRows(shown)),
                              AnsiTexts(screen, "the last screen")) ||
            !out.WritePicture(AnsiTallFile(screen), DrawTextRows(tall),
                              AnsiTexts(screen, "the whole picture")) ||
            !out.WriteText(AnsiTextFile(screen), RowsText(tall, pc::kTextColumns))) {
          return false;
        }
      }
      return true;
  }
  // Reached only for a kind the switch does not list, which gets just its page.
  return true;
}

// The bag's tag files around the edition written to `payload`.
bool WriteBag(ExportDirectory& bag, const std::vector<WrittenFile>& payload,
              const std::string& date) {
  if (!bag.WriteText(kBagDeclarationFile, BagDeclaration()) ||
      !bag.WriteText(kBagManifestFile, BagManifest(payload)) ||
      !bag.WriteText(kBagInfoFile, BagInfo(payload, date))) {
    return false;
  }
  // At this point this holds only the three tag files: the payload was recorded by the other
  // ExportDirectory.
  const std::vector<WrittenFile> tags = bag.written();
  return bag.WriteText(kBagTagManifestFile, BagTagManifest(tags));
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
  // A bag holds the edition under data/, beside its tag files.
  ExportDirectory bag(settings.directory);
  // With a bag, the payload goes to data/ below the directory and the tag files go beside it;
  // without one, both objects share the root and `bag` only checks it.
  ExportDirectory out(settings.bag ? settings.directory / kBagPayloadDirectory
                                   : settings.directory);
  // The check runs on the outer directory in both cases, before anything is captured.
  if (!bag.CheckUsable(settings.force)) return Refuse(bag.error());
  // The fallback bag date: the first day of the issue's month.
  const std::string issue_day = IsoMonthOf(DescribeIssue().date) + "-01";
  const std::optional<std::string> bagging_date =
      BaggingDate(std::getenv("SOURCE_DATE_EPOCH"), issue_day);
  // A malformed SOURCE_DATE_EPOCH is refused only when a bag is asked for; otherwise it is
  // ignored.
  if (settings.bag && !bagging_date) {
    return Refuse("SOURCE_DATE_EPOCH is not a number of seconds since 1970");
  }

  IssueCapture capture;
  std::string error;
  if (!CaptureIssue(capture_settings, capture, error)) return Refuse(error);
  const std::vector<pc::Frame> pictures = IssuePictureFrames();
  const std::vector<IndexedPicture> indexed = IssueIndexedPictures();
  std::string song_opus;
  if (settings.with_music) {
    const std::optional<std::string> encoded =
        EncodeOggOpus(capture.song, capture.song_rate_hz, OpusSongTags(song->title), error);
    if (!encoded) return Refuse(error);
    song_opus = *encoded;
  }

  EditionContents edition{&capture, settings.with_music};
  if (settings.with_video) edition.film_file = kFilmFile;
  edition.song = song ? &*song : nullptr;
  // tools/build-site.sh puts the web edition in play/ first.
  std::error_code code;
  // Looked for beside the bag, not inside data/; any error while checking counts as absent.
  edition.with_play = std::filesystem::is_regular_file(settings.directory / kPlayFile, code);
  // Each gallery screen's count of tall rows is worked out now, for the pages that describe it.
  for (int screen = 0; screen < kIssueAnsiScreenCount; ++screen) {
    edition.ansi_rows[screen] =
        static_cast<int>(TallRows(RenderAnsi(IssueAnsiScreenBytes(screen)).screen).size());
  }

  // The first change on disk: everything above has already succeeded.
  if (!out.Create()) return Refuse(out.error());
  // Once ok is false, the && chains and the loop conditions skip every later write, so error()
  // still holds the first failure.
  bool ok = out.WriteText(kStyleFile, StyleSheet()) &&
            out.WriteText(kIndexFile, IndexPage(edition)) &&
            out.WriteText(kCreditsFile, ScreenText(capture.credits)) &&
            out.WriteText(kCreditsPageFile, CreditsPage(edition)) &&
            out.WriteText(kColophonFile, ColophonPage(edition)) &&
            out.WriteText(kCodeLicenceFile, CodeLicenceText()) &&
            out.WriteText(kContentLicenceFile, ContentLicenceText());
  for (const IssueReleaseFile& file : IssueReleaseFiles()) {
    ok = ok && out.WriteText(std::string(file.name), file.bytes);
  }
  // Two PNGs for each picture: the full-colour frame and the same picture with its palette
  // indexed.
  for (int picture = 0; ok && picture < kIssuePictureCount; ++picture) {
    ok = out.WritePicture(PictureFile(picture), pictures[picture],
                          PictureTexts(PictureTitle(picture), ArtworkAuthors())) &&
         out.WriteIndexedPicture(
             IndexedPictureFile(picture), indexed[picture],
             PictureTexts(PictureTitle(picture) + ", as the VGA held it", ArtworkAuthors()));
  }
  for (int entry = 0; ok && entry < kMenuEntryCount; ++entry) ok = WriteEntry(out, edition, entry);
  if (ok && settings.with_music) {
    // The module's bytes are written unchanged, as they were read at the start.
    ok = out.WriteText(kMusicFile, std::string_view(reinterpret_cast<const char*>(module->data()),
                                                    module->size())) &&
         out.WriteSound(kSongFile, capture.song, capture.song_rate_hz, WavSongTags(song->title)) &&
         out.WriteText(kSongOpusFile, song_opus);
  }
  if (!ok) return Refuse(out.error());
#if TESSARON_HAVE_RECORD
  // After the pages, as it takes longest: the film of a walk through the issue.
  if (settings.with_video) {
    // FilmIssue writes the file itself; Adopt then records its size and checksum, so that
    // issue.json can list it.
    if (!FilmIssue(out.PathOf(kFilmFile), settings.issue_directory, error)) return Refuse(error);
    if (!out.Adopt(kFilmFile)) return Refuse(out.error());
  }
#endif
  // Last, as it lists every other file with its checksum.
  if (!out.WriteText(kJsonFile, IssueJson(edition, out.written()))) return Refuse(out.error());
  // By now out.written() includes issue.json, so the payload manifest lists it too.
  if (settings.bag && !WriteBag(bag, out.written(), *bagging_date)) return Refuse(bag.error());
  return 0;
}

int RenderAnsiFile(const std::string& input, const std::string& output, bool tall,
                   size_t max_tall_rows) {
  // Read a piece at a time and drawn as it comes: the file is never held
  // whole, and a tall picture holds at most max_tall_rows rows of cells.
  const int descriptor = open(input.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (descriptor < 0 || fstat(descriptor, &status) != 0) {
    // errno is read before close, which may change it.
    const std::string reason = std::strerror(errno);
    if (descriptor >= 0) close(descriptor);
    return Refuse("cannot read " + input + ": " + reason);
  }
  const auto too_large = [&] {
    close(descriptor);
    return Refuse(input + " is too large for an ANSI screen (more than " +
                  std::to_string(kMaxAnsiBytes / (1024 * 1024)) + " MB)");
  };
  // Regular files are refused by their size before any reading; other kinds of file are caught by
  // the running total below.
  if (S_ISREG(status.st_mode) && static_cast<uint64_t>(status.st_size) > kMaxAnsiBytes) {
    return too_large();
  }
  AnsiRenderer renderer(tall ? max_tall_rows : 0);
  std::vector<char> piece(64 * 1024);
  size_t total = 0;
  for (;;) {
    const ssize_t count = read(descriptor, piece.data(), piece.size());
    // A read interrupted by a signal is simply retried.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      const std::string reason = std::strerror(errno);
      close(descriptor);
      return Refuse("cannot read " + input + ": " + reason);
    }
    if (count == 0) break;
    total += static_cast<size_t>(count);
    if (total > kMaxAnsiBytes) return too_large();
    // Reading stops early once the renderer takes no more, and the rest of the file is left
    // unread.
    if (!renderer.Write(std::string_view(piece.data(), static_cast<size_t>(count)))) break;
  }
  close(descriptor);
  const AnsiRendering rendering = renderer.Finish();
  const std::vector<TextRow> rows =
      tall ? TallRows(rendering, max_tall_rows) : ScreenRows(rendering.screen);
  // A cut picture gives a warning, not a failure: its first max_tall_rows rows are still written.
  if (rendering.taller) {
    std::cerr << "tessaron: " << input << " is taller than " << max_tall_rows
              << " rows: the picture holds its first " << max_tall_rows << "\n";
  }
  pc::Frame band;
  // WritePngBands asks for bands by their first pixel row; dividing by the cell height gives the
  // first text row, and the one band frame is redrawn on each call.
  const auto draw = [&](int first_row) -> const pc::Frame& {
    DrawTextBand(rows, static_cast<size_t>(first_row / kTextCellHeight), band);
    return band;
  };
  std::string error;
  // Nine pixels for each text column and kTextCellHeight for each row give the PNG's full size.
  if (!WritePngBands(output, pc::kTextColumns * 9, static_cast<int>(rows.size()) * kTextCellHeight,
                     draw, error)) {
    return Refuse(error);
  }
  return 0;
}

}  // namespace host
