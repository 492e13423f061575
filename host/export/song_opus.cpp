#include "host/export/song_opus.h"

#include <opusenc.h>

namespace host {
namespace {

constexpr int kBitrate = 24000;
// Half the encoder's effort: at this bitrate the song sounds the same, and
// the export spends a third of the time on it.
constexpr int kComplexity = 5;
// Any fixed number: Ogg asks for a random one to tell streams apart in one
// file, which never happens here, and a random one would change the bytes.
constexpr int kSerialNumber = 0x54455353;  // "TESS"

int Append(void* user_data, const unsigned char* bytes, opus_int32 length) {
  static_cast<std::string*>(user_data)->append(reinterpret_cast<const char*>(bytes),
                                               static_cast<size_t>(length));
  return 0;
}

int Close(void*) { return 0; }

}  // namespace

std::optional<std::string> EncodeOggOpus(
    const std::vector<int16_t>& samples, int rate_hz,
    const std::vector<std::pair<std::string, std::string>>& tags, std::string& error) {
  std::string out;
  OpusEncCallbacks callbacks = {Append, Close};
  OggOpusComments* comments = ope_comments_create();
  if (comments == nullptr) {
    error = "the Opus encoder could not start";
    return std::nullopt;
  }
  for (const auto& [tag, value] : tags) {
    if (!value.empty()) ope_comments_add(comments, tag.c_str(), value.c_str());
  }
  int status = OPE_OK;
  OggOpusEnc* encoder =
      ope_encoder_create_callbacks(&callbacks, &out, comments, rate_hz, 1, 0, &status);
  ope_comments_destroy(comments);
  if (encoder == nullptr) {
    error = std::string("the Opus encoder could not start: ") + ope_strerror(status);
    return std::nullopt;
  }
  status = ope_encoder_ctl(encoder, OPE_SET_SERIALNO(kSerialNumber));
  if (status == OPE_OK) status = ope_encoder_ctl(encoder, OPUS_SET_BITRATE(kBitrate));
  if (status == OPE_OK) status = ope_encoder_ctl(encoder, OPUS_SET_COMPLEXITY(kComplexity));
  if (status == OPE_OK) {
    status = ope_encoder_write(encoder, samples.data(), static_cast<int>(samples.size()));
  }
  if (status == OPE_OK) status = ope_encoder_drain(encoder);
  ope_encoder_destroy(encoder);
  if (status != OPE_OK) {
    error = std::string("the Opus encoder failed: ") + ope_strerror(status);
    return std::nullopt;
  }
  return out;
}

}  // namespace host
