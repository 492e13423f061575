#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "host/record/webm_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace host {
namespace {

// Opus codes at 48 kHz, 20 ms a packet.
constexpr int kOpusRateHz = 48000;
constexpr int kOpusFrameSamples = 960;
// Two threads: the machine has two cores, and a fixed count keeps the
// encoder's output the same from run to run.
constexpr int kEncoderThreads = 2;
// A key picture at least every this many pictures (10 s of full motion), so
// that a player seeking in a long film has little to decode.
constexpr int kPicturesPerKey = 700;

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// The temporary file's name: beside the target, hidden, unique.
std::string TemporaryPathFor(const std::string& path, int& descriptor) {
  const std::filesystem::path target(path);
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::string name = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  descriptor = mkstemp(name.data());
  return name;
}

}  // namespace

// The writer's work with FFmpeg's libraries.
class FfmpegWebm final : public WebmEncoding {
 public:
  FfmpegWebm();
  ~FfmpegWebm() override;  // an unfinished file is removed
  FfmpegWebm(const FfmpegWebm&) = delete;
  FfmpegWebm& operator=(const FfmpegWebm&) = delete;

  bool Open(const std::string& path, const WebmSettings& settings) override;
  YuvPicture picture() override;
  bool AddPicture(int64_t tick) override;
  bool AddSound(const int16_t* samples, size_t count) override;
  bool Finish(int64_t end_tick) override;
  const std::string& error() const override { return error_; }

 private:
  struct Codecs;
  bool Fail(const std::string& what, int code);
  bool EncodeSound(bool flush);
  bool Drain(int stream);

  std::unique_ptr<Codecs> codecs_;
  std::string path_;
  std::string temporary_path_;
  std::string error_;
};

struct FfmpegWebm::Codecs {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* sound = nullptr;
  AVStream* video_stream = nullptr;
  AVStream* sound_stream = nullptr;
  AVFrame* picture = nullptr;
  AVFrame* sound_frame = nullptr;
  AVPacket* packet = nullptr;
  SwrContext* resampler = nullptr;
  int64_t last_tick = -1;
  int64_t sound_in = 0;   // samples taken at the settings' rate
  int64_t sound_out = 0;  // samples handed to the Opus encoder
  int sound_rate_hz = 0;
  std::vector<int16_t> pending;  // resampled sound not yet encoded
  bool header_written = false;
  bool finished = false;

  ~Codecs() {
    swr_free(&resampler);
    av_packet_free(&packet);
    av_frame_free(&sound_frame);
    av_frame_free(&picture);
    avcodec_free_context(&sound);
    avcodec_free_context(&video);
    if (format) {
      if (format->pb) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }
};

FfmpegWebm::FfmpegWebm() = default;

FfmpegWebm::~FfmpegWebm() {
  const bool finished = codecs_ && codecs_->finished;
  codecs_.reset();
  if (!finished && !temporary_path_.empty()) std::remove(temporary_path_.c_str());
}

bool FfmpegWebm::Fail(const std::string& what, int code) {
  if (error_.empty()) {
    error_ = "cannot write the film " + path_ + ": " + what;
    if (code != 0) error_ += ": " + AvError(code);
  }
  return false;
}

bool FfmpegWebm::Open(const std::string& path, const WebmSettings& settings) {
  path_ = path;
  codecs_ = std::make_unique<Codecs>();
  Codecs& c = *codecs_;
  c.sound_rate_hz = settings.sound_rate_hz;

  // A directory of that name would refuse the film only at its end.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return Fail("it is a directory", 0);
  int descriptor = -1;
  temporary_path_ = TemporaryPathFor(path, descriptor);
  if (descriptor < 0) {
    const std::string reason = std::strerror(errno);
    temporary_path_.clear();
    return Fail(reason, 0);
  }
  close(descriptor);
  // mkstemp makes the file private; the film is an ordinary file.
  const mode_t mask = umask(0);
  umask(mask);
  chmod(temporary_path_.c_str(), 0666 & ~mask);

  // The libraries' own chatter (versions, notes) stays off the terminal: a
  // failure reaches the user as one message of ours.
  av_log_set_level(AV_LOG_QUIET);
  int code = avformat_alloc_output_context2(&c.format, nullptr, "webm", nullptr);
  if (code < 0) return Fail("no WebM muxer", code);
  c.format->flags |= AVFMT_FLAG_BITEXACT;

  // The pictures: VP9, realtime speed, constant quality.
  const AVCodec* vp9 = avcodec_find_encoder_by_name("libvpx-vp9");
  if (!vp9) return Fail("this FFmpeg has no VP9 encoder (libvpx-vp9)", 0);
  c.video = avcodec_alloc_context3(vp9);
  c.video->width = settings.width;
  c.video->height = settings.height;
  c.video->pix_fmt = AV_PIX_FMT_YUV420P;
  c.video->time_base = AVRational{1, settings.frames_per_second};
  c.video->framerate = AVRational{settings.frames_per_second, 1};
  c.video->gop_size = kPicturesPerKey;
  c.video->thread_count = kEncoderThreads;
  c.video->flags |= AV_CODEC_FLAG_BITEXACT;
  c.video->bit_rate = 0;
  c.video->color_range = AVCOL_RANGE_MPEG;
  c.video->colorspace = AVCOL_SPC_BT709;
  c.video->color_primaries = AVCOL_PRI_BT709;
  c.video->color_trc = AVCOL_TRC_IEC61966_2_1;
  if (c.format->oformat->flags & AVFMT_GLOBALHEADER) c.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVDictionary* video_options = nullptr;
  av_dict_set(&video_options, "deadline", "realtime", 0);
  av_dict_set(&video_options, "cpu-used", "8", 0);
  av_dict_set(&video_options, "row-mt", "1", 0);
  av_dict_set(&video_options, "lag-in-frames", "0", 0);
  // Pixel art at quality 24 keeps every edge; a page that stands still costs
  // nothing whatever the quality.
  av_dict_set(&video_options, "crf", "24", 0);
  code = avcodec_open2(c.video, vp9, &video_options);
  av_dict_free(&video_options);
  if (code < 0) return Fail("the VP9 encoder", code);

  // The sound: Opus, mono.
  const AVCodec* opus = avcodec_find_encoder_by_name("libopus");
  if (!opus) return Fail("this FFmpeg has no Opus encoder (libopus)", 0);
  c.sound = avcodec_alloc_context3(opus);
  c.sound->sample_rate = kOpusRateHz;
  c.sound->sample_fmt = AV_SAMPLE_FMT_S16;
  av_channel_layout_default(&c.sound->ch_layout, 1);
  c.sound->time_base = AVRational{1, kOpusRateHz};
  c.sound->bit_rate = 64000;
  c.sound->flags |= AV_CODEC_FLAG_BITEXACT;
  c.sound->thread_count = 1;
  if (c.format->oformat->flags & AVFMT_GLOBALHEADER) c.sound->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  code = avcodec_open2(c.sound, opus, nullptr);
  if (code < 0) return Fail("the Opus encoder", code);

  AVChannelLayout mono;
  av_channel_layout_default(&mono, 1);
  code = swr_alloc_set_opts2(&c.resampler, &mono, AV_SAMPLE_FMT_S16, kOpusRateHz, &mono,
                             AV_SAMPLE_FMT_S16, settings.sound_rate_hz, 0, nullptr);
  if (code < 0 || (code = swr_init(c.resampler)) < 0) return Fail("the resampler", code);

  c.video_stream = avformat_new_stream(c.format, nullptr);
  c.sound_stream = avformat_new_stream(c.format, nullptr);
  if (!c.video_stream || !c.sound_stream) return Fail("out of memory", 0);
  avcodec_parameters_from_context(c.video_stream->codecpar, c.video);
  avcodec_parameters_from_context(c.sound_stream->codecpar, c.sound);
  c.video_stream->time_base = c.video->time_base;
  c.sound_stream->time_base = c.sound->time_base;

  c.picture = av_frame_alloc();
  c.sound_frame = av_frame_alloc();
  c.packet = av_packet_alloc();
  if (!c.picture || !c.sound_frame || !c.packet) return Fail("out of memory", 0);
  c.picture->format = AV_PIX_FMT_YUV420P;
  c.picture->width = settings.width;
  c.picture->height = settings.height;
  c.picture->color_range = c.video->color_range;
  c.picture->colorspace = c.video->colorspace;
  c.picture->color_primaries = c.video->color_primaries;
  c.picture->color_trc = c.video->color_trc;
  if ((code = av_frame_get_buffer(c.picture, 0)) < 0) return Fail("out of memory", code);
  // Black: studio-range black and neutral colour.
  for (int y = 0; y < settings.height; ++y) {
    std::memset(c.picture->data[0] + static_cast<ptrdiff_t>(y) * c.picture->linesize[0], 16,
                settings.width);
  }
  for (int plane = 1; plane < 3; ++plane) {
    for (int y = 0; y < settings.height / 2; ++y) {
      std::memset(c.picture->data[plane] + static_cast<ptrdiff_t>(y) * c.picture->linesize[plane],
                  128, settings.width / 2);
    }
  }

  if ((code = avio_open(&c.format->pb, temporary_path_.c_str(), AVIO_FLAG_WRITE)) < 0) {
    return Fail("cannot open " + temporary_path_, code);
  }
  if ((code = avformat_write_header(c.format, nullptr)) < 0) return Fail("the header", code);
  c.header_written = true;
  return true;
}

YuvPicture FfmpegWebm::picture() {
  YuvPicture picture;
  for (int plane = 0; plane < 3; ++plane) {
    picture.planes[plane] = codecs_->picture->data[plane];
    picture.strides[plane] = codecs_->picture->linesize[plane];
  }
  return picture;
}

bool FfmpegWebm::Drain(int stream) {
  Codecs& c = *codecs_;
  AVCodecContext* codec = stream == 0 ? c.video : c.sound;
  AVStream* out = stream == 0 ? c.video_stream : c.sound_stream;
  while (true) {
    const int code = avcodec_receive_packet(codec, c.packet);
    if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
    if (code < 0) return Fail(stream == 0 ? "the VP9 encoder" : "the Opus encoder", code);
    c.packet->stream_index = out->index;
    if (stream == 0) c.packet->duration = 1;
    av_packet_rescale_ts(c.packet, codec->time_base, out->time_base);
    const int written = av_interleaved_write_frame(c.format, c.packet);
    if (written < 0) return Fail("the file", written);
    if (c.format->pb->error < 0) return Fail("the file", c.format->pb->error);
  }
}

bool FfmpegWebm::AddPicture(int64_t tick) {
  Codecs& c = *codecs_;
  if (!error_.empty()) return false;
  // The encoder may still hold a reference to the previous picture's
  // buffer: write into a buffer of our own from now on.
  int code = av_frame_make_writable(c.picture);
  if (code < 0) return Fail("out of memory", code);
  c.picture->pts = tick;
  code = avcodec_send_frame(c.video, c.picture);
  if (code < 0) return Fail("the VP9 encoder", code);
  c.last_tick = tick;
  if (!Drain(0)) return false;
  // The encoder is done with the picture once it has packed it; keeping
  // the frame writable lets the caller change it in place.
  return av_frame_make_writable(c.picture) >= 0 || Fail("out of memory", 0);
}

bool FfmpegWebm::EncodeSound(bool flush) {
  Codecs& c = *codecs_;
  size_t used = 0;
  while (c.pending.size() - used >= kOpusFrameSamples || (flush && used < c.pending.size())) {
    const int count =
        static_cast<int>(std::min<size_t>(kOpusFrameSamples, c.pending.size() - used));
    av_frame_unref(c.sound_frame);
    c.sound_frame->format = AV_SAMPLE_FMT_S16;
    c.sound_frame->sample_rate = kOpusRateHz;
    av_channel_layout_default(&c.sound_frame->ch_layout, 1);
    // The last packet may be short: the encoder pads it and the file says
    // how much of it to play.
    c.sound_frame->nb_samples = count;
    int code = av_frame_get_buffer(c.sound_frame, 0);
    if (code < 0) return Fail("out of memory", code);
    std::memcpy(c.sound_frame->data[0], c.pending.data() + used, sizeof(int16_t) * count);
    // A WebM block's time is that of its first sound after the codec delay
    // (the encoder's start-up samples, which the player drops); the
    // encoder dates its packets from the start-up samples on. Dated this
    // way, the first sound plays at the film's start, with its picture.
    c.sound_frame->pts = c.sound_out + c.sound->initial_padding;
    c.sound_out += count;
    used += static_cast<size_t>(count);
    code = avcodec_send_frame(c.sound, c.sound_frame);
    if (code < 0) return Fail("the Opus encoder", code);
    if (!Drain(1)) return false;
  }
  c.pending.erase(c.pending.begin(), c.pending.begin() + static_cast<ptrdiff_t>(used));
  return true;
}

bool FfmpegWebm::AddSound(const int16_t* samples, size_t count) {
  Codecs& c = *codecs_;
  if (!error_.empty()) return false;
  const int room = swr_get_out_samples(c.resampler, static_cast<int>(count));
  const size_t start = c.pending.size();
  c.pending.resize(start + static_cast<size_t>(std::max(room, 0)));
  uint8_t* out = reinterpret_cast<uint8_t*>(c.pending.data() + start);
  const uint8_t* in = reinterpret_cast<const uint8_t*>(samples);
  const int made = swr_convert(c.resampler, &out, room, &in, static_cast<int>(count));
  if (made < 0) return Fail("the resampler", made);
  c.pending.resize(start + static_cast<size_t>(made));
  c.sound_in += static_cast<int64_t>(count);
  return EncodeSound(false);
}

bool FfmpegWebm::Finish(int64_t end_tick) {
  Codecs& c = *codecs_;
  if (!error_.empty()) return false;
  // The last picture is shown until the end: a copy of it in the film's
  // last tick makes every player play that long.
  if (c.last_tick < end_tick - 1 && !AddPicture(end_tick - 1)) return false;

  // The rest of the sound, cut or padded to the length of what came in.
  const int room = swr_get_out_samples(c.resampler, 0);
  const size_t start = c.pending.size();
  c.pending.resize(start + static_cast<size_t>(std::max(room, 0)));
  uint8_t* out = reinterpret_cast<uint8_t*>(c.pending.data() + start);
  const int made = swr_convert(c.resampler, &out, room, nullptr, 0);
  if (made < 0) return Fail("the resampler", made);
  c.pending.resize(start + static_cast<size_t>(made));
  const int64_t total = av_rescale_rnd(c.sound_in, kOpusRateHz, c.sound_rate_hz, AV_ROUND_NEAR_INF);
  c.pending.resize(static_cast<size_t>(std::max<int64_t>(0, total - c.sound_out)), 0);
  if (!EncodeSound(true)) return false;

  int code = avcodec_send_frame(c.video, nullptr);
  if (code < 0 || !Drain(0)) return Fail("the VP9 encoder", code);
  code = avcodec_send_frame(c.sound, nullptr);
  if (code < 0 || !Drain(1)) return Fail("the Opus encoder", code);
  if ((code = av_write_trailer(c.format)) < 0) return Fail("the file", code);
  if (c.format->pb->error < 0) return Fail("the file", c.format->pb->error);
  avio_flush(c.format->pb);
  if (c.format->pb->error < 0) return Fail("the file", c.format->pb->error);
  if ((code = avio_closep(&c.format->pb)) < 0) return Fail("the file", code);

  // On disk before it takes its name.
  const int descriptor = open(temporary_path_.c_str(), O_RDONLY);
  if (descriptor < 0 || fsync(descriptor) != 0) {
    const std::string reason = std::strerror(errno);
    if (descriptor >= 0) close(descriptor);
    return Fail(reason, 0);
  }
  close(descriptor);
  if (std::rename(temporary_path_.c_str(), path_.c_str()) != 0)
    return Fail(std::strerror(errno), 0);
  c.finished = true;
  return true;
}

}  // namespace host

// The module's entry, looked up by name when it is loaded.
extern "C" __attribute__((visibility("default"))) host::WebmEncoding* TessaronNewWebmEncoding() {
  return new host::FfmpegWebm();
}
