#!/usr/bin/env python3
"""Checks the fixed features of the issue's palette, marker sprite and pictures.

    python3 -m tools.pictures.check_layout [CONTENT_DIR]

The program places text, the marker and the mouse hit areas against these
features, so redrawn artwork must keep them. The files are read with the
readers of the modules that write them (palette.py, sprite.py, pngio.py); the
checks here are written against the program's layout, not the drawing code.
Exits 1 with one line per fault, or 0 when everything holds.
"""

import os
import sys

from tools.pictures import palette as issue_palette
from tools.pictures import pngio
from tools.pictures import sprite

WIDTH, HEIGHT = 320, 200
REPOSITORY = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# ---------------------------------------------------------------- palette

# The magazine's fixed colours: the program draws text and frames in them by number. The C++
# picture tests get this table through tools/content/write_test_tables.py.
FIXED_ENTRIES = {}
FIXED_ENTRIES.update(enumerate(issue_palette.STANDARD_TEXT))
FIXED_ENTRIES.update({16 + i: (v, v, v) for i, v in enumerate(issue_palette.GREY_LEVELS)})
FIXED_ENTRIES.update({32 + i: (v, 0, 0) for i, v in enumerate(issue_palette.RAMP_LEVELS)})
FIXED_ENTRIES.update({144 + i: (0, 0, v) for i, v in enumerate(issue_palette.RAMP_LEVELS)})
FIXED_ENTRIES.update({128: (23, 47, 63), 135: (0, 23, 39), 136: (54, 54, 63), 137: (46, 47, 63),
                      143: (0, 1, 63), 192: (63, 58, 55), 223: (10, 8, 3), 232: (49, 10, 10),
                      254: (49, 10, 10), 255: (63, 63, 63)})
FIXED_ENTRIES.update({i: (0, 0, 0) for i in range(224, 232)})


def check_palette(palette):
    problems = []
    for index, expected in sorted(FIXED_ENTRIES.items()):
        if palette[index] != expected:
            problems.append("palette entry %d is %r, must be %r" % (index, palette[index], expected))
    if palette[96][1] != 63 or palette[111][1] != 16:
        problems.append("green ramp 96..111 must run from green 63 down to 16")
    # The reading colours 137..143 go from light to full blue: red and green fall, blue stays full.
    for index in range(137, 143):
        here, after = palette[index], palette[index + 1]
        if not (after[0] < here[0] and after[1] < here[1] and after[2] == here[2] == 63):
            problems.append("reading blues %d -> %d do not step from light to full blue" % (index, index + 1))
    return problems


# ---------------------------------------------------------------- sprite

def check_sprite(rows):
    """rows: as sprite.read_sprite_text gives them; the marker is the arrow sprite.py draws."""
    problems = []
    for row, (found, wanted) in enumerate(zip(rows, sprite.marker_sprite())):
        for column, (a, b) in enumerate(zip(found, wanted)):
            if a != b:
                problems.append("marker sprite row %d column %d is %d, must be %d" % (row, column, a, b))
    return problems


# ---------------------------------------------------------------- PNG form

def read_png(data):
    """(palette bytes, pixels) of a picture in the fixed form pngio writes; raises ValueError."""
    picture = pngio.read_indexed_png(data, WIDTH, HEIGHT)
    # draw_pictures.py stores every row unfiltered; a filtered row means the file was saved
    # by some other program, which is worth a look even though the build would read it.
    for row, kind in enumerate(picture.filters):
        if kind != 0:
            raise ValueError("row %d uses PNG filter %d; every row must use filter 0" % (row, kind))
    return picture.plte, picture.pixels


def check_png_palette(name, plte, palette):
    first = pngio.first_palette_difference(plte, palette)
    if first is not None:
        return ["%s: PLTE entry %d is not palette.txt scaled to 8 bits" % (name, first)]
    return []


# ---------------------------------------------------------------- picture checks

class Picture:
    def __init__(self, name, pixels):
        self.name = name
        self.pixels = pixels

    def at(self, x, y):
        return self.pixels[y * WIDTH + x]

    def box(self, x0, y0, x1, y1):
        """((x, y), index) for every pixel of the box, both ends included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                yield (x, y), self.pixels[y * WIDTH + x]


def require(picture, problems, x0, y0, x1, y1, allowed, what):
    """One message for the first pixel of the box whose index is not in allowed."""
    for (x, y), index in picture.box(x0, y0, x1, y1):
        if index not in allowed:
            problems.append("%s: %s, but pixel (%d, %d) has index %d" % (picture.name, what, x, y, index))
            return


BLACK = {0}
ANY_INDEX = set(range(256))
BUTTON_GREYS = set(range(18, 28))
FRAME_BLUES = set(range(151, 159))
LABEL_GREYS = {19, 22, 24, 26}
ARROW_YELLOWS = set(range(74, 80))
MENU_ROWS = [2 + 20 * k for k in range(10)]


def check_menu(picture):
    problems = []
    require(picture, problems, 127, 0, 174, HEIGHT - 1, BLACK, "columns 127..174 must be black on every row")
    require(picture, problems, 125, 0, 126, 21, BLACK, "columns 125..126 must be black on rows 0..21")
    require(picture, problems, 317, 0, 319, HEIGHT - 1, BLACK, "columns 317..319 must be black")
    for k in range(10):
        top = 20 * k
        require(picture, problems, 175, top, 316, top + 18, BUTTON_GREYS,
                "button %d (rows %d..%d, columns 175..316) must be drawn in greys 18..27" % (k, top, top + 18))
        require(picture, problems, 175, top + 19, 319, top + 19, BLACK, "row %d below button %d must be black"
                % (top + 19, k))
        # The label sits in the middle of the button, away from its bevel and grips.
        inks = {index for _, index in picture.box(190, top + 3, 300, top + 15)}
        if len(inks) < 2:
            problems.append("%s: button %d shows no label" % (picture.name, k))
    artwork = {index for _, index in picture.box(0, 0, 126, HEIGHT - 1)}
    missing = {212, 215, 221} - artwork
    if missing:
        problems.append("%s: the title artwork lacks the browns %s" % (picture.name, sorted(missing)))
    # The marker's 32 x 21 box: where the menu starts it, and both ends of its swing on every row.
    boxes = [(125, 1, 21)] + [(x, row - 1, min(row + 19, HEIGHT - 1)) for row in MENU_ROWS for x in (130, 142)]
    for left, first, last in boxes:
        require(picture, problems, left, first, left + 31, last, BLACK,
                "the marker box at column %d, rows %d..%d must cover only black" % (left, first, last))
    return problems


LABEL_BANDS = [(151, 157, 88), (159, 165, 88), (167, 173, 96), (175, 181, 96), (190, 196, 96)]
RATING_CELLS = [(88, 152, 119, 167), (96, 168, 127, 191)]


def check_backdrop(picture, shift, labels):
    """shift: 0, or 1 for the backdrop whose panel sits one column further left."""
    problems = []
    lines = [c - shift for c in (1, 259, 308)]
    require(picture, problems, 0, 0, WIDTH - 1, 148, BLACK, "rows 0..148 must be black")
    require(picture, problems, 0, 199, WIDTH - 1, 199, BLACK, "row 199 must be black")
    for row in (149, 198):
        require(picture, problems, lines[0], row, lines[2], row, FRAME_BLUES,
                "frame line on row %d must use blues 151..158 from column %d to %d" % (row, lines[0], lines[2]))
    for column in lines:
        require(picture, problems, column, 149, column, 198, FRAME_BLUES,
                "frame line on column %d must use blues 151..158" % column)
    left = lines[0] + 1
    if labels:
        problems += check_labels(picture, left + 1, lines[0])
    elif all(index == 0 for _, index in picture.box(left, 150, lines[1] - 1, 197)):
        problems.append("%s: the left compartment holds no title artwork" % picture.name)
    if all(index == 0 for _, index in picture.box(lines[1] + 1, 150, lines[2] - 1, 197)):
        problems.append("%s: the middle compartment holds no portrait" % picture.name)
    problems += check_arrows(picture, lines[2] + 1, WIDTH - 1 - shift)
    return problems


def check_labels(picture, start, frame_column):
    problems = []
    for top, bottom, limit in LABEL_BANDS:
        require(picture, problems, frame_column + 1, top, limit - 1, bottom, LABEL_GREYS | BLACK,
                "label rows %d..%d before column %d must hold only black and greys 19, 22, 24, 26"
                % (top, bottom, limit))
        ink = [(x, y) for (x, y), index in picture.box(frame_column + 1, top, limit - 1, bottom)
               if index in LABEL_GREYS]
        if not ink:
            problems.append("%s: no rating label on rows %d..%d" % (picture.name, top, bottom))
            continue
        if min(x for x, _ in ink) != start:
            problems.append("%s: rating label on rows %d..%d must start at column %d, starts at %d"
                            % (picture.name, top, bottom, start, min(x for x, _ in ink)))
        if {y for _, y in ink} != set(range(top, bottom + 1)):
            problems.append("%s: rating label on rows %d..%d must be seven pixels tall" % (picture.name, top, bottom))
    used = {index for top, bottom, limit in LABEL_BANDS
            for _, index in picture.box(start, top, limit - 1, bottom)}
    if not LABEL_GREYS <= used:
        problems.append("%s: rating labels must be shaded with all of greys 19, 22, 24, 26" % picture.name)
    band_rows = {y for top, bottom, _ in LABEL_BANDS for y in range(top, bottom + 1)}
    for y in range(150, 198):
        if y not in band_rows:
            require(picture, problems, frame_column + 1, y, 95, y, ANY_INDEX - LABEL_GREYS,
                    "the label greys 19, 22, 24, 26 belong on the label rows only, not row %d" % y)
    for x0, y0, x1, y1 in RATING_CELLS:
        require(picture, problems, x0, y0, x1, y1, BLACK,
                "the ratings' text cells (columns %d..%d, rows %d..%d) must be black" % (x0, x1, y0, y1))
    return problems


def check_arrows(picture, x0, x1):
    problems = []
    for top, bottom, pointing in ((152, 165, "up"), (182, 195, "down")):
        require(picture, problems, x0, top, x1, bottom, ARROW_YELLOWS | BLACK,
                "the %s arrow on rows %d..%d must use yellows 74..79" % (pointing, top, bottom))
        widths = [sum(1 for x in range(x0, x1 + 1) if picture.at(x, y) in ARROW_YELLOWS)
                  for y in range(top, bottom + 1)]
        if not widths[0] or not widths[-1]:
            problems.append("%s: the %s arrow must fill rows %d..%d" % (picture.name, pointing, top, bottom))
            continue
        # An arrow is widest across its head, and its tip is narrower still.
        widest = widths.index(max(widths))
        head_at_top = widest < len(widths) // 2
        tip = widths[0] if pointing == "up" else widths[-1]
        if head_at_top != (pointing == "up") or tip >= max(widths):
            problems.append("%s: the arrow on rows %d..%d does not point %s" % (picture.name, top, bottom, pointing))
    for y in list(range(150, 152)) + list(range(166, 182)) + list(range(196, 198)):
        require(picture, problems, x0, y, x1, y, ANY_INDEX - ARROW_YELLOWS,
                "arrow yellows belong on rows 152..165 and 182..195 of the right strip only")
    return problems


# ---------------------------------------------------------------- files

PICTURES = [
    ("menu.png", lambda p: check_menu(p)),
    ("review_backdrop.png", lambda p: check_backdrop(p, shift=0, labels=True)),
    ("second_review_backdrop.png", lambda p: check_backdrop(p, shift=1, labels=True)),
    ("article_backdrop.png", lambda p: check_backdrop(p, shift=0, labels=False)),
]


def check_content(content):
    problems = []
    try:
        palette = issue_palette.read_palette_text(os.path.join(content, "palette.txt"))
    except (OSError, ValueError) as error:
        return ["palette.txt: %s" % error]
    problems += ["palette.txt: " + p for p in check_palette(palette)]
    try:
        problems += ["marker_sprite.txt: " + p
                     for p in check_sprite(sprite.read_sprite_text(os.path.join(content, "marker_sprite.txt")))]
    except (OSError, ValueError) as error:
        problems.append("marker_sprite.txt: %s" % error)
    portraits, reviews = {}, {}
    for file_name, check in PICTURES:
        try:
            with open(os.path.join(content, "pictures", file_name), "rb") as source:
                plte, pixels = read_png(source.read())
        except (OSError, ValueError) as error:
            problems.append("%s: %s" % (file_name, error))
            continue
        problems += check_png_palette(file_name, plte, palette)
        picture = Picture(file_name, pixels)
        problems += check(picture)
        if "review" in file_name:
            reviews[file_name] = picture
        if file_name != "menu.png":
            shift = 1 if file_name.startswith("second") else 0
            portraits[file_name] = [index for _, index in picture.box(260 - shift, 150, 307 - shift, 197)]
    review_portraits = [portraits.get(n) for n in ("review_backdrop.png", "second_review_backdrop.png")]
    if None not in review_portraits and review_portraits[0] == review_portraits[1]:
        problems.append("the two review backdrops must show different portraits")
    if len(reviews) == 2:
        problems += check_one_review_picture(reviews["review_backdrop.png"],
                                             reviews["second_review_backdrop.png"])
    return problems


def check_one_review_picture(first, second):
    """The second review backdrop is the first moved one column left, apart
    from the portrait."""
    for y in range(149, 199):
        for x in range(1, WIDTH):
            if 260 <= x <= 307 and 150 <= y <= 197:
                continue
            if second.at(x - 1, y) != first.at(x, y):
                return ["the review backdrops must differ only in the portrait and the one-column shift, "
                        "but pixel (%d, %d) of the second is %d where the first has %d at (%d, %d)"
                        % (x - 1, y, second.at(x - 1, y), first.at(x, y), x, y)]
    return []


def main(argv):
    content = argv[0] if argv else os.path.join(REPOSITORY, "content")
    problems = check_content(content)
    for problem in problems:
        print("FAIL:", problem)
    if problems:
        print("%d layout fault(s) in %s" % (len(problems), content))
        return 1
    print("layout checks passed: palette, marker sprite and four pictures in %s" % content)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
