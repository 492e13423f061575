// The closing credits in text mode; the end of the issue after Esc.
#pragma once

#include "shell/menu.h"

[[noreturn]] void ShowClosingCredits(MenuVariant variant);
