// The title screen: the menu picture with its bouncing marker, the keys, the
// mouse hit tests and the ten entries.
#pragma once

#include <cstdint>

#include "shell/menu_entries.h"

enum class MenuVariant { kMusic, kSilent };

// The selected row as the marker's y: 2 + 20 * (entry - 1).
extern int16_t MenuRow;
// The entry open now, 1..10 (top to bottom), or 0 on the menu. Only the
// hosts read it (to name the reader's place); the menu keeps it.
extern int16_t OpenEntry;
// The marker's left column: 125 at the start, then 130..142.
extern int16_t MarkerX;
// 1 while the marker moves right, 2 while it moves left.
extern int16_t MarkerDirection;

// Entry `entry`'s click test in driver units (two per pixel column): the left
// button opens it from x `x_min` to the right edge, on rows y_first..y_last.
struct MenuHitBox {
  uint16_t x_min;
  uint16_t y_first;
  uint16_t y_last;
};
MenuHitBox MenuEntryHitBox(int entry);

void SetUpMenuScreen();
void DrawMarker();
// Runs until the program ends (Esc through the credits, or C, c, P, p),
// opening the entries of `entries` (the issue's own, or a test's stand-ins).
[[noreturn]] void RunMenu(MenuVariant variant, const MenuEntryTable& entries);
