// The ten entries of the menu, top to bottom. Each returns with mode 13h,
// MenuPicture in video memory and MenuPalette in the DAC (entries 0..63 equal
// to the snapshot it took), and leaves the menu's globals alone.
#pragma once

#include <array>

inline constexpr int kMenuEntryCount = 10;
using MenuEntry = void (*)();
using MenuEntryTable = std::array<MenuEntry, kMenuEntryCount>;

// The issue's own entries: the readers (articles/), the gallery (gallery/)
// and the intro launcher (launcher/).
extern const MenuEntryTable IssueMenuEntries;
