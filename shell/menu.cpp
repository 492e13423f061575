#include "shell/menu.h"

#include "articles/reader_state.h"
#include "pc/platform.h"
#include "screen/keys.h"
#include "screen/mouse.h"
#include "screen/palette.h"
#include "screen/pictures.h"
#include "screen/text.h"
#include "shell/credits.h"
#include "shell/menu_entries.h"

int16_t MenuRow = 0;
int16_t OpenEntry = 0;
int16_t MarkerX = 0;
int16_t MarkerDirection = 0;

namespace {

constexpr int16_t kFirstRow = 2;
constexpr int16_t kLastRow = 182;
constexpr int16_t kRowStep = 20;

// No mouse call before or after an entry's test.
constexpr int kNoCall = -1;

// The hit test of one entry: the left button counts from `x_min` (driver
// units, two per pixel column) to the right edge, and on rows y_first..y_last.
struct ClickTarget {
  uint16_t x_min;
  uint16_t y_first;
  uint16_t y_last;
  int call_before;
  int call_after_music;
  int call_after_silent;
};

// The ranges overlap at y 120..121 (entries 6 and 7), entry 3 reads the
// position before it opens instead of resetting, and entry 2's call after
// differs between the variants. Clicks that readers made with this issue
// behaved so, and the order of the tests below keeps every consequence.
constexpr ClickTarget kClickTargets[kMenuEntryCount] = {
    {340, 0, 17, kNoCall, kNoCall, kNoCall},
    {341, 21, 37, kMouseReset, kMouseShow, kMouseStatus},
    {348, 40, 58, kMouseStatus, kMouseShow, kMouseShow},
    {343, 62, 77, kMouseReset, kMouseShow, kMouseShow},
    {344, 79, 96, kMouseReset, kMouseShow, kMouseShow},
    {345, 100, 121, kMouseReset, kMouseShow, kMouseShow},
    {346, 120, 137, kMouseReset, kMouseShow, kMouseShow},
    {347, 140, 157, kMouseReset, kMouseShow, kMouseShow},
    {348, 160, 177, kMouseReset, kMouseShow, kMouseShow},
    {349, 180, 192, kMouseReset, kMouseShow, kMouseShow},
};

void CallMouse(int function) {
  MouseState.function = static_cast<uint16_t>(function);
  MouseCall(MouseState);
}

[[noreturn]] void QuickExit(MenuVariant variant) {
  // No credits and no mode change: the menu stays on the screen.
  if (variant == MenuVariant::kMusic) PlayerStop();
  EndProgram(0);
}

void Open(const MenuEntryTable& entries, int entry) {
  OpenEntry = static_cast<int16_t>(entry + 1);
  entries[entry]();
  OpenEntry = 0;
}

void OpenEntryAtRow(const MenuEntryTable& entries) {
  for (int entry = 0; entry < kMenuEntryCount; ++entry) {
    if (MenuRow == kFirstRow + kRowStep * entry) {
      Open(entries, entry);
      return;
    }
  }
}

void TakeKey(MenuVariant variant, const MenuEntryTable& entries) {
  // One key per frame; a key that an entry left waiting (the gallery leaves
  // the Down key's scan code 80, an ordinary "P" here) is taken like any
  // other, as it was.
  switch (ReadKeyCode()) {
    case kKeyEsc:
      ShowClosingCredits(variant);
    case kKeyUp:
      MenuRow -= kRowStep;
      ShowPicture(MenuPicture);  // wipes the marker
      break;
    case kKeyDown:
      MenuRow += kRowStep;
      ShowPicture(MenuPicture);
      break;
    case 'P':
    case 'p':
    case 'C':
    case 'c':
      QuickExit(variant);
    case kKeyEnter:
    case kKeySpace:
      OpenEntryAtRow(entries);
      break;
    default:
      break;
  }
  if (MenuRow == kLastRow + kRowStep) MenuRow = kFirstRow;
  if (MenuRow == kFirstRow - kRowStep) MenuRow = kLastRow;
}

void RunClickTests(MenuVariant variant, const MenuEntryTable& entries) {
  SetCursor(1, 1);
  // The function word still says 3 from the status read: a second read.
  MouseCall(MouseState);
  // Entry 1 opens with the pointer still shown and makes no mouse call.
  if (MouseState.x >= kClickTargets[0].x_min && MouseState.y <= kClickTargets[0].y_last) {
    Open(entries, 0);
  }
  for (int entry = 1; entry < kMenuEntryCount; ++entry) {
    const ClickTarget& target = kClickTargets[entry];
    // Each test reads the words as they are now: a status call of an earlier
    // test (entry 3's before, entry 2's after in the silent variant) has
    // replaced them with the pointer's position at that moment.
    if (MouseState.x < target.x_min) continue;
    if (MouseState.y >= target.y_first && MouseState.y <= target.y_last) {
      CallMouse(target.call_before);
      Open(entries, entry);
    }
    // Made whether the entry opened or not. The silent variant's status read
    // after entry 2 leaves the pointer hidden by that entry's reset.
    CallMouse(variant == MenuVariant::kMusic ? target.call_after_music : target.call_after_silent);
  }
}

}  // namespace

MenuHitBox MenuEntryHitBox(int entry) {
  const ClickTarget& target = kClickTargets[entry];
  return {target.x_min, target.y_first, target.y_last};
}

void SetUpMenuScreen() {
  SetVideoMode(kVideoModeGraphics);
  LoadPalette(MenuPalette);
  ArticlePage = 1;
  MarkerDirection = 1;
  BackdropPicture = &ReviewBackdrop;
}

void DrawMarker() {
  for (int r = 0; r < kMarkerHeight; ++r) {
    for (int c = 0; c < kMarkerWidth; ++c) {
      // The bottom row's last two sprite rows fall below the screen (rows 200
      // and 201); they are black and not shown.
      PlotPixel(static_cast<uint32_t>((MenuRow - 1 + r) * 320 + MarkerX + c),
                MarkerSprite[kMarkerWidth * r + c]);
    }
  }
  // The marker is never erased: each drawing overwrites the last, and the
  // sprite's black margin covers the column it leaves. Tested in this order
  // it is drawn at 142 twice in a row and never at 143.
  if (MarkerX == 130) MarkerDirection = 1;
  if (MarkerDirection == 1) ++MarkerX;
  if (MarkerX == 143) MarkerDirection = 2;
  if (MarkerDirection == 2) --MarkerX;
}

void RunMenu(MenuVariant variant, const MenuEntryTable& entries) {
  SetUpMenuScreen();
  MouseState.x = 0;
  MouseState.y = 0;
  MenuRow = kFirstRow;
  MarkerX = 125;
  ShowPicture(MenuPicture);
  ShowMousePointer();
  for (;;) {
    DrawMarker();
    WaitMs(10);
    if (KeyPending()) TakeKey(variant, entries);
    MouseState.function = kMouseStatus;
    MouseCall(MouseState);
    if (MouseState.buttons & 1) RunClickTests(variant, entries);
  }
}
