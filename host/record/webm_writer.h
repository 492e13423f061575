// A WebM file of VP9 pictures and Opus sound, through FFmpeg's libraries.
//
// FFmpeg's libraries and the codecs they bring are some hundred shared
// libraries: loaded with the program they would cost every start (a third
// of a second on a busy machine) and some 20 MB, for a film few runs make.
// So the encoding lives in a module of its own (libtessaron_webm.so, beside
// the program or in its library folder), loaded when a film is made.
//
// The file is written under a temporary name beside the target and renamed
// to it only when the last byte is on disk: a run that fails, or a disk that
// fills, leaves no file that looks whole. Encoders and muxer run with their
// bit-exact flags and a fixed number of threads, so the same pictures and
// sound give the same bytes, with no date or version in the container.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace host {

struct WebmSettings {
  int width = 960;  // even: the colours are kept at half resolution
  int height = 720;
  int frames_per_second = 70;  // the pictures' clock: a picture's time is a tick of it
  int sound_rate_hz = 22050;   // mono 16-bit sound as it comes
};

// One picture in the encoder's format, BT.709 studio range, 4:2:0: the
// caller fills the planes and hands it back with AddPicture.
struct YuvPicture {
  uint8_t* planes[3] = {};
  int strides[3] = {};
};

// What the encoding module gives: the writer's work, done with FFmpeg.
class WebmEncoding {
 public:
  virtual ~WebmEncoding() = default;
  virtual bool Open(const std::string& path, const WebmSettings& settings) = 0;
  virtual YuvPicture picture() = 0;
  virtual bool AddPicture(int64_t tick) = 0;
  virtual bool AddSound(const int16_t* samples, size_t count) = 0;
  virtual bool Finish(int64_t end_tick) = 0;
  virtual const std::string& error() const = 0;
};

// The module's one entry: a new encoding, which the caller deletes.
extern "C" using NewWebmEncodingFunction = WebmEncoding * ();
inline constexpr const char* kNewWebmEncoding = "TessaronNewWebmEncoding";

class WebmWriter {
 public:
  WebmWriter();
  ~WebmWriter();  // an unfinished file is removed
  WebmWriter(const WebmWriter&) = delete;
  WebmWriter& operator=(const WebmWriter&) = delete;

  // Sets up the encoders and opens the temporary file. False with error()
  // set when that cannot be done (a folder that is not there or not
  // writable, a library without VP9 or Opus, the encoding module missing).
  bool Open(const std::string& path, const WebmSettings& settings);

  // The picture to fill; it keeps what it held, so only what changed needs
  // writing.
  YuvPicture picture() { return encoding_->picture(); }
  // Encodes the picture as shown from tick `tick` on (ticks rise).
  bool AddPicture(int64_t tick) { return encoding_->AddPicture(tick); }
  // Sound at the settings' rate, following what came before.
  bool AddSound(const int16_t* samples, size_t count) {
    return encoding_->AddSound(samples, count);
  }

  // Ends the film at tick `end_tick` (the last picture lasts until then),
  // writes the rest and renames the file to its name. False with error() set.
  bool Finish(int64_t end_tick) { return encoding_->Finish(end_tick); }

  const std::string& error() const { return encoding_ ? encoding_->error() : error_; }

 private:
  std::unique_ptr<WebmEncoding> encoding_;
  std::string error_;
};

}  // namespace host
