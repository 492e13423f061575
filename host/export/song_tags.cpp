/*
 * Builds the tag lists for the song's Opus and WAV files from the issue's facts and credits.
 * Fields gathers the artist, album, date and licence afresh on each call, and each public function
 * pairs those values with its own format's tag names.
 */
#include "host/export/song_tags.h"

#include "host/export/edition_facts.h"
#include "host/export/issue_json.h"
#include "shell/issue.h"

namespace host {
namespace {

struct SongFields {
  std::string artist;
  std::string album;
  std::string date;
  std::string licence;
};

SongFields Fields() {
  const IssueFacts facts = DescribeIssue();
  SongFields fields;
  for (const IssueCredit& credit : DescribeIssueCredits()) {
    // The last credit with the role "music" wins. With none, the artist stays empty, and
    // EncodeOggOpus leaves out tags with an empty value.
    if (credit.role == "music") fields.artist = credit.name;
  }
  // A magazine M with number 3 gives the album "M #3".
  fields.album = std::string(facts.magazine) + " #" + std::string(facts.number);
  fields.date = IsoMonthOf(facts.date);
  fields.licence = std::string(kContentLicence) +
                   " (Creative Commons Attribution 4.0 International), The Tessaron developers";
  return fields;
}

}  // namespace

SongTags OpusSongTags(const std::string& title) {
  const SongFields fields = Fields();
  return {{"TITLE", title},
          {"ARTIST", fields.artist},
          {"ALBUM", fields.album},
          {"DATE", fields.date},
          {"LICENSE", fields.licence}};
}

SongTags WavSongTags(const std::string& title) {
  const SongFields fields = Fields();
  // ISFT, the generator's name and version, appears only in the WAV list; the Opus comments have
  // no counterpart.
  return {{"INAM", title},          {"IART", fields.artist},
          {"IPRD", fields.album},   {"ICRD", fields.date},
          {"ICOP", fields.licence}, {"ISFT", std::string(kGenerator) + " " + GeneratorVersion()}};
}

}  // namespace host
