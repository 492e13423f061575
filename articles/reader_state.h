// The globals that the menu and the readers share.
#pragma once

#include <cstdint>

#include "pc/platform.h"

// The page on the screen, 1..N; every reader starts at 1.
extern int16_t ArticlePage;
// The backdrop a reader draws its pages over.
extern const Picture* BackdropPicture;
// 0 while no reader is leaving; Esc sets it to LeaveCode.
extern uint16_t ReaderExit;
inline constexpr uint16_t LeaveCode = 2000;
