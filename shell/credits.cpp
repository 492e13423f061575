#include "shell/credits.h"

#include "pc/platform.h"
#include "screen/text.h"
#include "shell/credit_lines.h"

namespace {

constexpr uint8_t kDarkGrey = 8;
constexpr uint8_t kLightGrey = 7;
constexpr uint8_t kWhite = 15;

}  // namespace

void ShowClosingCredits(MenuVariant variant) {
  SetVideoMode(kVideoModeText);
  // Cleared with the colour set last before Esc: white on black when no
  // entry was opened, otherwise whatever the last entry left.
  ClearScreen();

  SetTextColor(kDarkGrey);
  WriteLine(CreditLines[0]);
  WaitMs(200);
  SetCursor(1, 1);
  SetTextColor(kLightGrey);
  WriteLine(CreditLines[0]);
  WaitMs(200);
  SetCursor(1, 1);
  SetTextColor(kWhite);
  WriteLine(CreditLines[0]);
  WaitMs(200);

  SetCursor(1, 2);
  SetTextColor(kDarkGrey);
  WriteLine(CreditLines[1]);
  WriteLine(CreditLines[2]);
  WaitMs(150);
  SetCursor(1, 2);
  SetTextColor(kLightGrey);
  WriteLine(CreditLines[1]);
  WriteLine(CreditLines[2]);
  SetCursor(1, 2);  // put back before the wait: the white pass writes in place
  WaitMs(150);
  SetTextColor(kWhite);
  WriteLine(CreditLines[1]);
  WriteLine(CreditLines[2]);
  WaitMs(150);

  SetCursor(1, 4);
  SetTextColor(kDarkGrey);
  WriteLine(CreditLines[3]);
  WaitMs(200);
  SetCursor(1, 4);
  SetTextColor(kLightGrey);
  WriteLine(CreditLines[3]);
  WaitMs(200);
  SetCursor(1, 4);
  SetTextColor(kWhite);
  WriteLine(CreditLines[3]);
  if (variant == MenuVariant::kMusic) WriteLine(CreditLines[4]);
  WaitMs(200);

  // The music plays through the credits and stops only after the last wait.
  if (variant == MenuVariant::kMusic) PlayerStop();
  EndProgram(0);
}
