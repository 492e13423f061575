/*
 * Reads DAC entries 0..63 into a snapshot and fades them by loading 26 scaled copies, 20 ms apart.
 */
#include "screen/fade.h"

PaletteSnapshot FadeSnapshot{};

void ReadPaletteSnapshot(PaletteSnapshot& snapshot) { ReadDacBlock(0, 64, snapshot.data()); }

void FadePalette(PaletteSnapshot snapshot, bool fadeOut) {
  const PaletteSnapshot working = snapshot;
  PaletteSnapshot output{};
  for (int step = 0; step <= 25; ++step) {
    const int m = fadeOut ? 25 - step : step;
    // c * m / 25 to the nearest integer; no product lies halfway.
    for (size_t k = 0; k < output.size(); ++k) {
      // Component 63 at m 12 gives 768 / 25 = 30; m 25 gives c back exactly.
      output[k] = static_cast<uint8_t>((working[k] * m + 12) / 25);
    }
    LoadDacBlock(0, 64, output.data());
    WaitMs(20);
  }
}
