// One pass of the song compressed for listening: Ogg Opus through libopusenc.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

// Mono 16-bit samples at `rate_hz` as an Ogg Opus file of about 24 kbit/s,
// a tenth of the WAV's size or less. The same samples give the same bytes:
// the stream's serial number is fixed and nothing of the clock goes in.
// `tags` are its comments (TITLE, ARTIST, ...). Nothing, with `error` set,
// when the encoder fails.
std::optional<std::string> EncodeOggOpus(
    const std::vector<int16_t>& samples, int rate_hz,
    const std::vector<std::pair<std::string, std::string>>& tags, std::string& error);

}  // namespace host
