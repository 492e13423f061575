// The ten entries of the menu, top to bottom. Each returns with mode 13h,
// MenuPicture in video memory and MenuPalette in the DAC (entries 0..63 equal
// to the snapshot it took), and leaves the menu's globals alone.
#pragma once

#include <array>
#include <string_view>

inline constexpr int kMenuEntryCount = 10;
using MenuEntry = void (*)();
using MenuEntryTable = std::array<MenuEntry, kMenuEntryCount>;

// The issue's own entries: the readers (articles/), the gallery (gallery/)
// and the intro launcher (launcher/).
extern const MenuEntryTable IssueMenuEntries;

// The entries' short names, in the same order: the archive edition's file
// names ("08-rumours.html") and the addresses of a page ("rumours/2") in
// every host. Each is its menu label in lower-case letters and digits, other
// characters as single dashes.
inline constexpr std::array<std::string_view, kMenuEntryCount> MenuEntryNames = {
    "welcome",       "chrome-serpent", "brickfall", "modem-talk", "art-news",
    "coding-corner", "ansi-gallery",   "rumours",   "intro",      "greetings",
};
