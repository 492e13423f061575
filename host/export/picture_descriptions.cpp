/*
 * Holds the fixed titles and alternative texts for the edition's pictures and ANSI gallery screens
 * in two constant tables indexed by number. The accessors read them with at(), so an index outside
 * a table throws std::out_of_range rather than reading past it. PageShotDescription composes a
 * sentence from a page number and, when given a backdrop, that backdrop's title from the picture
 * table.
 */
#include "host/export/picture_descriptions.h"

#include <array>

namespace host {
namespace {

// `title` is a short name that can follow "over" in a sentence. `shows` is the full alternative
// text.
struct Described {
  const char* title;
  const char* shows;
};

// In the order of IssuePictureFileName.
constexpr std::array<Described, 4> kPictures = {{
    {"the menu",
     "The menu: on the left the Tessaron logo over the words Halcyon Dusk, a glowing wireframe "
     "tesseract above a setting sun on a purple grid, and the badge Issue 7, December 1995; on "
     "the right ten grey buttons, top to bottom Welcome, Chrome Serpent, Brickfall, Modem Talk, "
     "Art News, Coding Corner, ANSI Gallery, Rumours, Intro and Greetings."},
    {"the first review's backdrop",
     "The review backdrop: black above for the text; along the bottom the labels Graphics, "
     "Sound, Playability, Design and Overall, a box reading Game Review, Joystick Jury, five "
     "scores of ten, and the reviewer Sprocket's portrait in dark shades beside two yellow "
     "arrows."},
    {"the second review's backdrop",
     "The review backdrop: black above for the text; along the bottom the labels Graphics, "
     "Sound, Playability, Design and Overall, a box reading Game Review, Joystick Jury, five "
     "scores of ten, and the reviewer Juniper's portrait with headphones beside two yellow "
     "arrows."},
    {"the articles' backdrop",
     "The articles' backdrop: black above for the text; along the bottom a banner with a "
     "wireframe tesseract, the Tessaron logo over Issue 7, December 1995, a setting sun on a "
     "purple grid, and a small robot beside two yellow arrows."},
}};

// `whole` describes the complete tall picture, `last` the final screen as left on the monitor, and
// `words` the text spelled out by its lettering.
struct AnsiDescribed {
  const char* whole;
  const char* last;
  const char* words;
};

constexpr std::array<AnsiDescribed, 3> kAnsiScreens = {{
    {"ANSI art, Moonrise over Lake Vel: under the title lettering a twilight landscape scrolls "
     "by, stars over a rising moon, two mountain ranges, a lake that mirrors the glow and the "
     "moon, and a shore of pines with an owl, down to the credit box.",
     "The end of Moonrise over Lake Vel: the lake shore and pines in blues and greys beside the "
     "credit box.",
     "Halcyon Dusk presents Tessaron issue 7, December 1995. Moonrise over Lake Vel, ANSI 1 of "
     "3 for Tessaron #7, drawn by glint of Halcyon Dusk."},
    {"ANSI art, Chrome Serpent: a chrome serpent winds down the page to its head, a tribute to "
     "the game; then the Pigment Syndicate's logo fills a screen, with the group's credit block "
     "under it.",
     "The Pigment Syndicate's logo in block letters over the group's credit block.",
     "Chrome Serpent, a tribute by tinfoil; game by Obsidian Arts. Tessaron #7, ANSI gallery 2 "
     "of 3; logo by kiln of Pigment Syndicate. Pigment Syndicate, the ANSI division: pixels, "
     "glyphs and sleepless nights since 1993."},
    {"ANSI art, The Rose: a climbing rose winds down the page under the Pigment Syndicate's "
     "initials, from a bloom at the top past two more blooms and a bud, in reds and greens.",
     "The last bloom of The Rose beside the roll of the artists of Tessaron #7.",
     "Pigment Syndicate, ANSI 3 of 3: the artists of Tessaron #7. The rose by rook of Pigment "
     "Syndicate; signed rook/pgs, end of the gallery."},
}};

}  // namespace

// Valid pictures are 0 to 3, the size of kPictures.
std::string PictureTitle(int picture) { return kPictures.at(picture).title; }
std::string PictureDescription(int picture) { return kPictures.at(picture).shows; }

// Builds the sentence from a 0-based page. Page 0 with picture -1 gives "Page 1 as the reader
// showed it, the text beside in its colours, on black." Page 0 with picture 3 ends ", over the
// articles' backdrop." instead. Any other negative picture also takes the black branch.
std::string PageShotDescription(int picture, int page) {
  const std::string shown = "Page " + std::to_string(page + 1) +
                            " as the reader showed it, the text beside in its colours";
  if (picture < 0) return shown + ", on black.";
  // The backdrop's description without its leading name.
  return shown + ", over " + kPictures.at(picture).title + ".";
}

// Valid screens are 0 to 2, the size of kAnsiScreens. All three accessors share that range.
std::string AnsiPictureDescription(int screen) { return kAnsiScreens.at(screen).whole; }
std::string AnsiLastScreenDescription(int screen) { return kAnsiScreens.at(screen).last; }
std::string AnsiLetteringWords(int screen) { return kAnsiScreens.at(screen).words; }

}  // namespace host
