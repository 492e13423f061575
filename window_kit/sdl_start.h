// SDL's video started the same way for the magazine's window and the
// intro's: only drivers that put the picture in front of a person, the
// window's own surface rather than OpenGL, no session bus launched, and a
// few tries when a named display is busy.
#pragma once

#include <string>

namespace host {

// True when a display answered; otherwise false with SDL's reason, SDL shut
// down again.
bool StartVideo(std::string& error);

}  // namespace host
