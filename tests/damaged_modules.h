// Damaged music files that once brought the player down, made here byte by
// byte (no third-party file): the sound tests play them and the player's fuzz
// target starts from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace damaged_modules {

inline void PutWord(std::vector<uint8_t>& bytes, size_t at, unsigned value) {
  bytes[at] = static_cast<uint8_t>(value >> 8);
  bytes[at + 1] = static_cast<uint8_t>(value);
}

// 2,108 bytes: an "M.K." module of one pattern whose instrument 1 claims 64
// looped bytes, but the file ends after the pattern. Row 0 plays the
// invert-loop effect (EFF), which flips bytes inside the loop: with the
// claimed length and no data behind it, the library wrote through a null
// sample pointer. The player now refuses it (no sample keeps any data); with
// a few bytes of the sample added it plays, its loop cut to the bytes there.
inline std::vector<uint8_t> CutModuleWithInvertLoop() {
  std::vector<uint8_t> bytes(1084 + 1024, 0);
  const std::string title = "cut short";
  std::copy(title.begin(), title.end(), bytes.begin());
  const size_t sample = 20;  // instrument 1's header
  const std::string name = "loop";
  std::copy(name.begin(), name.end(), bytes.begin() + sample);
  PutWord(bytes, sample + 22, 32);                                      // 32 words: 64 bytes
  bytes[sample + 25] = 64;                                              // volume
  PutWord(bytes, sample + 26, 0);                                       // loop start
  PutWord(bytes, sample + 28, 32);                                      // loop length: all 64 bytes
  for (size_t i = 1; i < 31; ++i) PutWord(bytes, 20 + 30 * i + 28, 1);  // empty: no loop
  bytes[950] = 1;                                                       // song length
  bytes[951] = 0x7F;                                                    // restart
  bytes[952] = 0;  // position 0 plays pattern 0
  const std::string signature = "M.K.";
  std::copy(signature.begin(), signature.end(), bytes.begin() + 1080);
  // Row 0, channel 1: C-2 (period 428) with instrument 1 and effect EFF.
  bytes[1084] = 0x01;
  bytes[1085] = 0xAC;
  bytes[1086] = 0x1E;
  bytes[1087] = 0xFF;
  return bytes;
}

// 1,572 bytes: the header of a DIGI Booster module with no channels and an
// order list naming patterns the file does not have (it has none). The
// library took it and read past its buffer while mixing.
inline std::vector<uint8_t> DigiBoosterHeaderWithoutPatterns() {
  std::vector<uint8_t> bytes(1572, 0);
  const std::string signature = std::string("DIGI Booster module") + '\0' + "V1.7";
  std::copy(signature.begin(), signature.end(), bytes.begin());
  bytes[24] = 0x17;  // version
  bytes[25] = 0;     // channels
  bytes[26] = 0;     // not packed
  bytes[46] = 0;     // patterns - 1
  bytes[47] = 7;     // orders - 1
  for (uint8_t i = 0; i < 8; ++i) bytes[48 + i] = static_cast<uint8_t>(i + 1);
  // Sample lengths, loop starts and loop lengths (31 of each, 32-bit big
  // endian): instrument 1 claims data the file lacks.
  bytes[176 + 2] = 0x10;
  bytes[300 + 2] = 0x08;
  bytes[424 + 2] = 0x08;
  bytes[548] = 64;  // instrument 1's volume
  return bytes;
}

// 3,196 bytes: an "M.K." module with restart byte 127 and a note below
// ProTracker's range, which the library takes for a Scream Tracker 3 module,
// and a tone portamento on a channel that has played no note yet. The library
// read its key map at index -1. (Found by the fuzz target.)
inline std::vector<uint8_t> TonePortamentoBeforeAnyNote() {
  std::vector<uint8_t> bytes(1084 + 2 * 1024 + 64, 0);
  const std::string title = "early slide";
  std::copy(title.begin(), title.end(), bytes.begin());
  PutWord(bytes, 20 + 22, 32);  // instrument 1: 64 bytes
  bytes[20 + 25] = 64;
  for (size_t i = 0; i < 31; ++i) PutWord(bytes, 20 + 30 * i + 28, 1);  // no loops
  bytes[950] = 2;
  bytes[951] = 0x7F;
  bytes[952] = 0;
  bytes[953] = 1;
  const std::string signature = "M.K.";
  std::copy(signature.begin(), signature.end(), bytes.begin() + 1080);
  // Pattern 0: channel 1 plays period 80 with instrument 1. Channel 2 takes
  // instrument 1 without a note in row 0, and slides to C-2 (period 428) in
  // row 1, with no note before it.
  const size_t row0 = 1084;
  const size_t row1 = row0 + 16;
  bytes[row0 + 0] = 0x00;
  bytes[row0 + 1] = 80;
  bytes[row0 + 2] = 0x10;
  bytes[row0 + 6] = 0x10;
  bytes[row1 + 4] = 0x01;
  bytes[row1 + 5] = 0xAC;
  bytes[row1 + 6] = 0x13;
  bytes[row1 + 7] = 0x10;
  for (size_t i = 0; i < 64; ++i)
    bytes[1084 + 2 * 1024 + i] = static_cast<uint8_t>(i * 4);  // a ramp
  return bytes;
}

}  // namespace damaged_modules
