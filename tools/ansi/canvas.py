"""A sheet of character cells and the tools the ANSI pictures are drawn with.

Each cell is (byte, fg, bg) in code page 437 and the sixteen text colours
(ANSI order, +8 bright; backgrounds 0..7). Two resolutions meet here:
  - cells, for shading: a blend of two colours shown by a shade character
    (light, medium, dark shade) or a full block;
  - "pixels", half a cell tall, for outlines: a cell is then an upper or
    lower half block, the other half keeping what was under it.
Pixels are square (a cell is 8 x 16 dots), so circles stay round.
"""

import os

from tools.ansi.ansiwriter import EMPTY, FULL, LOWER_HALF, SPACE, UPPER_HALF

# The sixteen colours by name, ANSI order.
BLACK, RED, GREEN, BROWN, BLUE, MAGENTA, CYAN, GREY = range(8)
DARK, LRED, LGREEN, YELLOW, LBLUE, LMAGENTA, LCYAN, WHITE = range(8, 16)

LIGHT, MEDIUM, DARK_SHADE = 176, 177, 178
SHADES = [SPACE, LIGHT, MEDIUM, DARK_SHADE, FULL]

# How bright each colour looks, to pick the colour a blended cell shows
# when it has to be one solid colour (in a half block).
LUMA = [0, 3, 4, 5, 2, 4, 6, 8, 5, 9, 10, 12, 7, 10, 11, 13]

BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]

HERE = os.path.dirname(os.path.abspath(__file__))


def bayer(x, y):
    """An ordered-dither threshold in (0, 1) for cell or pixel (x, y)."""
    return (BAYER[y & 3][x & 3] + 0.5) / 16


def cp437(text):
    return text.encode("cp437")


def solid(cell):
    """The one colour a cell looks like from afar, per half: (top, bottom)."""
    ch, fg, bg = cell
    if ch == SPACE:
        return bg, bg
    if ch == FULL:
        return fg, fg
    if ch == UPPER_HALF:
        return fg, bg
    if ch == LOWER_HALF:
        return bg, fg
    if ch == LIGHT:
        return bg, bg
    if ch in (MEDIUM, DARK_SHADE):
        return fg, fg
    return bg, bg


def blend(fg, bg, level):
    """A cell showing `level` quarters (0..4) of fg over bg."""
    if level <= 0:
        return (SPACE, 7, bg) if bg else EMPTY
    if level >= 4:
        return (FULL, fg, 0)
    return (SHADES[level], fg, bg)


def ramp(*colours):
    """The steps of a shaded gradient through the given colours: from one
    colour to the next by light, medium and dark shade. The darker colour
    of each pair must be a normal colour (it becomes the background) --
    unless the pair is written bright-first, then the second colour is the
    background and the shades run the other way."""
    steps = [blend(colours[0], 0, 4 if colours[0] else 0)]
    for a, b in zip(colours, colours[1:]):
        if a < 8:
            steps += [blend(b, a, 1), blend(b, a, 2), blend(b, a, 3), blend(b, 0, 4)]
        elif b < 8:
            steps += [blend(a, b, 3), blend(a, b, 2), blend(a, b, 1), blend(b, b, 0)]
        else:
            raise ValueError("no background between %d and %d" % (a, b))
    return steps


def pick(steps, t, x=0, y=0, dither=True):
    """The step for position t in 0..1, ordered-dithered at (x, y)."""
    t = min(max(t, 0.0), 1.0) * (len(steps) - 1)
    i = int(t)
    if dither and i < len(steps) - 1 and t - i > bayer(x, y):
        i += 1
    elif not dither:
        i = int(round(t))
    return steps[i]


class Canvas:
    def __init__(self, height, rules, width=79):
        self.w = width           # column 80 is never drawn
        self.h = height
        self.rules = rules
        self.cells = [[EMPTY] * 80 for _ in range(height)]

    def rows(self):
        return [list(r) for r in self.cells]

    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def get(self, x, y):
        return self.cells[y][x] if self.inside(x, y) else EMPTY

    def put(self, x, y, cell):
        if not self.inside(x, y):
            return
        ch, fg, bg = cell
        if ch == SPACE and bg == 0:
            cell = EMPTY
        else:
            self.rules.check(cell)
        self.cells[y][x] = cell

    # -- pixels ---------------------------------------------------------

    def _compose(self, top, bottom):
        if top == bottom:
            return (FULL, top, 0) if top else EMPTY
        if bottom < 8 and self.rules.bg_ok(bottom):
            return (UPPER_HALF, top, bottom)
        if top < 8 and self.rules.bg_ok(top):
            return (LOWER_HALF, bottom, top)
        # Two colours neither of which can be a background: keep the
        # brighter one as a half block over black.
        if LUMA[top] >= LUMA[bottom]:
            return (UPPER_HALF, top, 0)
        return (LOWER_HALF, bottom, 0)

    def pixel(self, px, py, colour):
        x, y = px, py >> 1
        if not self.inside(x, y):
            return
        top, bottom = solid(self.cells[y][x])
        if py & 1:
            bottom = colour
        else:
            top = colour
        self.put(x, y, self._compose(top, bottom))

    def pixel_colour(self, px, py):
        x, y = px, py >> 1
        if not self.inside(x, y):
            return BLACK
        return solid(self.cells[y][x])[py & 1]

    def region(self, mask, paint, box=None):
        """Fill the pixels where mask(px, py) holds. A cell whose two halves
        are both inside takes paint(x, y) (a cell, shading allowed); a cell
        half inside becomes a half block of the paint's solid colour."""
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        for y in range(max(y0, 0), min(y1, self.h)):
            for x in range(max(x0, 0), min(x1, self.w)):
                t, b = mask(x, 2 * y), mask(x, 2 * y + 1)
                if t and b:
                    self.put(x, y, paint(x, y))
                elif t or b:
                    c = paint(x, y)
                    colour = solid_colour(c)
                    self.pixel(x, 2 * y + (0 if t else 1), colour)

    # -- text -----------------------------------------------------------

    def text(self, x, y, text, fg, bg=0):
        for i, b in enumerate(cp437(text)):
            if b != SPACE or bg:
                self.put(x + i, y, (b, fg, bg))
            else:
                self.put(x + i, y, EMPTY)

    def markup(self, x, y, text, fg=GREY, bg=0):
        """Text with colour changes: {W} bright white, {r} red, {K} dark
        grey ... (see COLOUR_CODES); {W/b} sets a background too. Returns
        the column after the text."""
        i = 0
        while i < len(text):
            if text[i] == "{":
                j = text.index("}", i)
                fg, bg = parse_colour(text[i + 1:j], bg)
                i = j + 1
                continue
            b = cp437(text[i])[0]
            self.put(x, y, (b, fg, bg) if (b != SPACE or bg) else EMPTY)
            x += 1
            i += 1
        return x

    def hline(self, x0, x1, y, fg, ch="─", bg=0):
        for x in range(x0, x1):
            self.put(x, y, (cp437(ch)[0], fg, bg))


def solid_colour(cell):
    """The colour a shaded paint shows as when only half a cell of it is
    drawn (a half block has room for one colour): its dominant colour."""
    ch, fg, bg = cell
    if ch == SPACE:
        return bg
    if ch == FULL or ch == DARK_SHADE:
        return fg
    if ch == MEDIUM:
        return fg if LUMA[fg] > LUMA[bg] else bg
    return bg


COLOUR_CODES = "krgybmcwKRGYBMCW"    # normal, then bright


def parse_colour(code, bg=0):
    if "/" in code:
        f, b = code.split("/")
        return COLOUR_CODES.index(f), COLOUR_CODES.index(b)
    return COLOUR_CODES.index(code), bg


def markup_width(text):
    n, i = 0, 0
    while i < len(text):
        if text[i] == "{":
            i = text.index("}", i) + 1
        else:
            n += 1
            i += 1
    return n


# -- big lettering ------------------------------------------------------

def load_font(name="blockfont.txt"):
    """Letters drawn as '#' pixels in a text file: a line ': X' starts
    letter X, then its rows; lines starting with ';' are comments."""
    font, cur = {}, None
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith(";"):
                continue
            if line.startswith(": "):
                cur = line[2:]
                font[cur] = []
            elif cur is not None and line:
                font[cur].append(line)
    return font


class Lettering:
    """A word in the block font, as a pixel mask at a given place."""

    def __init__(self, font, word, px, py, gap=1, space=4):
        self.pixels = set()
        x = px
        for ch in word:
            if ch == " ":
                x += space
                continue
            rows = font[ch]
            for j, row in enumerate(rows):
                for i, c in enumerate(row):
                    if c == "#":
                        self.pixels.add((x + i, py + j))
            x += len(rows[0]) + gap
        self.width = x - gap - px
        self.height = max(len(font[c]) for c in word if c != " ")
        self.px, self.py = px, py

    def mask(self, dx=0, dy=0):
        pix = self.pixels
        return lambda px, py: (px - dx, py - dy) in pix

    def box(self, margin=2):
        return (self.px - margin, (self.py >> 1) - margin,
                self.px + self.width + margin, ((self.py + self.height) >> 1) + margin)


def word_width(font, word, gap=1, space=4):
    w = 0
    for ch in word:
        w += space if ch == " " else len(font[ch][0]) + gap
    return w - gap
