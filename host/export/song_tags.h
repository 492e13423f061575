// What the music's files say of themselves: the Opus file's comments and the
// WAV file's LIST/INFO chunk, from the module and the credits.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace host {

using SongTags = std::vector<std::pair<std::string, std::string>>;

// TITLE, ARTIST, ALBUM, DATE, LICENSE (Vorbis comments).
SongTags OpusSongTags(const std::string& title);
// INAM, IART, IPRD, ICRD, ICOP, ISFT (RIFF INFO).
SongTags WavSongTags(const std::string& title);

}  // namespace host
