// What the edition's pictures show, in the editor's words: their titles, and
// the alternative texts that a screen reader reads in their place.
#pragma once

#include <string>

namespace host {

// The full-screen picture `picture` (the menu, the backdrops), by
// the index of IssuePictureFileName: a title, and what it shows.
std::string PictureTitle(int picture);
std::string PictureDescription(int picture);

// A reader's page over backdrop `picture` (-1: on black), as the monitor
// showed it; its text stands beside it on the page.
std::string PageShotDescription(int picture, int page);

// Gallery screen `screen`: what the whole picture shows, what its last
// screen shows, and the words its art spells out in lettering and logos,
// which a reader of the text copy cannot read as text.
std::string AnsiPictureDescription(int screen);
std::string AnsiLastScreenDescription(int screen);
std::string AnsiLetteringWords(int screen);

}  // namespace host
