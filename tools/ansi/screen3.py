"""Screen 3, "The Rose": a climbing rose winds down the page under the
Pigment Syndicate's initials from a bloom at its top, two more blooms on
stalks and a bud on its way; the last bloom shares
the final display with the artists' roll. Reds, greens, magenta and greys
only; backgrounds black, red, green and grey.

draw() returns 83 rows: the 82 rows of the picture, then the signature row
(written after an empty line)."""

import math
import random

from tools.ansi.ansiwriter import Rules
from tools.ansi.canvas import (BLACK, DARK, GREEN, GREY, LGREEN, LIGHT, LRED, MAGENTA, RED, WHITE,
                    Canvas, Lettering, load_font, markup_width, pick, ramp, word_width)
from tools.ansi.textblock import draw_block, read_block

RULES = Rules(fg_bases={0, 1, 2, 5, 7}, bgs={0, 1, 2, 7})
ROWS = 82

PETAL = ramp(BLACK, RED, LRED)
LEAF = ramp(BLACK, GREEN, LGREEN)


def draw():
    c = Canvas(ROWS + 1, RULES)
    rnd = random.Random(37)
    initials(c)
    path = vine_path()
    # the blooms beside the vine: the first crowns it, the others sit on
    # short stalks that leave it
    blooms = [(FIRST_X, FIRST_Y, 16, 0.3),
              (int(round(path[2 * 48])) + 15, 2 * 48, 12, 1.7),
              (max(14, int(round(path[2 * 70])) - 15), 2 * 70, 13, 4.1)]
    twig(c, int(round(path[2 * 30])), 2 * 30, 66, 2 * 36)
    for cx, cy, r, _ in blooms[1:]:
        stalk_y = cy + r + 4
        twig(c, int(round(path[stalk_y])), stalk_y, cx, cy + r - 2)
    vine(c, path, rnd)
    # leaves grow out of the vine, alternating sides
    for py, side in ((2 * 33, -1), (2 * 40, 1), (2 * 56, -1), (2 * 62, 1), (2 * 78, -1)):
        leaf(c, int(round(path[py])) + side, py, side)
    for cx, cy, r, turn in blooms:
        rose(c, cx, cy, r, turn)
    buds(c)
    draw_block(c, "screen3_roll.txt", 35, 63)
    sig = read_block("screen3_signature.txt")[0]
    c.markup(0, ROWS, sig)
    return c


def initials(c):
    font = load_font()
    word = "PGS"
    x0 = (c.w - word_width(font, word)) // 2
    letters = Lettering(font, word, x0, 1)
    face = [(219, WHITE, 0), (219, LRED, 0), (178, LRED, RED), (177, LRED, RED),
            (178, RED, BLACK), (177, MAGENTA, BLACK)]
    c.region(letters.mask(1, 1), lambda x, y: (LIGHT, DARK, 0), letters.box())
    c.region(letters.mask(), lambda x, y: face[min(max(y, 0), 5)], letters.box())
    # The words stand two columns off the letters on either side (the
    # letters' shadow makes the right one), and the screen number is
    # centred under the letters with their shadow.
    left, right = "{K}──── {r}pigment", "{r}syndicate {K}────"
    c.markup(x0 - 2 - markup_width(left), 3, left)
    c.markup(x0 + letters.width + 2, 3, right)
    number = "{K}ansi {w}3{K}/{w}3"
    c.markup(x0 + (letters.width + 1 - markup_width(number)) // 2, 7, number)


FIRST_X, FIRST_Y = 56, 2 * 16     # the first bloom, in pixels: the vine starts under it


def vine_path():
    """Column of the main stem per pixel row, from under the first bloom
    down to the bottom: it leaves the bloom straight down and bends into
    its winding course."""
    def course(py):
        t = (py - 14) / (2 * ROWS - 14)
        return 30 + 20 * math.sin(t * 2.2 * math.pi + 0.9) * (1 - 0.6 * t) - 8 * t

    start = FIRST_Y + 12
    path = {}
    for py in range(start, 2 * ROWS):
        pull = max(0.0, 1 - (py - start) / 44) ** 2
        path[py] = course(py) + (FIRST_X - course(start)) * pull
    return path


def vine(c, path, rnd):
    """The stem: three pixels wide, lit on the left, with red thorns."""
    for py, x in path.items():
        for dx, col in ((-1, LGREEN), (0, GREEN), (1, GREEN)):
            c.pixel(int(round(x + dx)), py, col)
        if rnd.random() < 0.1:
            # a thorn, close against the stem
            side = rnd.choice((-2, 2))
            c.pixel(int(round(x + side)), py, RED)


def twig(c, x0, y0, x1, y1):
    """A thin side shoot from (x0, y0) to (x1, y1), in pixels."""
    n = max(abs(x1 - x0), abs(y1 - y0))
    for i in range(n + 1):
        t = i / n
        c.pixel(int(round(x0 + (x1 - x0) * t)), int(round(y0 + (y1 - y0) * t + 3 * math.sin(t * math.pi))), GREEN)


def leaf(c, px, py, side):
    """A leaf pointing left or right from (px, py), with a light midrib."""
    length, width = 12, 4.5

    def inside(qx, qy):
        u = (qx + 0.5 - px) * side / length
        if not 0 <= u <= 1:
            return False
        v = qy + 0.5 - (py - u * 3)
        return abs(v) <= width * math.sin(math.pi * u) ** 0.8

    def paint(x, y):
        u = (x + 0.5 - px) * side / length
        v = 2 * y + 1 - (py - u * 3)
        if abs(v) < 1.0:
            return (177, LGREEN, GREEN)
        return pick(LEAF, 0.55 - v * 0.08, x, y, dither=False)

    c.region(inside, paint)


def rose(c, cx, cy, r, turn):
    """A bloom seen from above: a spiral of petal edges wound round a dark
    heart, inside five cupped outer petals with light rims."""
    spacing = r / 2.6

    def radius(a):
        return r * (0.84 + 0.16 * abs(math.cos(2.5 * (a + turn))))

    def polar(px, py):
        dx, dy = px - cx, (py - cy) * 1.1
        return math.hypot(dx, dy), math.atan2(dy, dx), dx, dy

    def inside(px, py):
        d, a, _, _ = polar(px + 0.5, py + 0.5)
        return d <= radius(a)

    def paint(x, y):
        d, a, dx, dy = polar(x + 0.5, 2 * y + 1)
        rr = d / radius(a)
        side = -(dx + dy) / r * 0.25          # lit from the upper left
        if rr > 0.74:                          # the outer petals
            if rr > 0.92:
                return (177, LRED, RED) if side > -0.05 else (178, RED, BLACK)
            return pick(PETAL, max(0.25, 0.42 + side + (rr - 0.74) * 1.5), x, y)
        # inside, the petal edges spiral in to the heart: each turn is dark
        # where it tucks under the next and bright at its curled rim
        s = d / spacing - (a + turn) / (2 * math.pi)
        frac = s % 1.0
        # The heart is the deepest red of the bloom, never black or violet:
        # at text resolution a dark cell there reads as a hole in the petals.
        if frac < 0.26:
            return (177, RED, BLACK)
        lit = 0.25 + (frac - 0.26) * 0.95 + side - (0.15 if rr < 0.3 else 0)
        return pick(PETAL, max(0.2, lit), x, y, dither=False)

    c.region(inside, paint)
    # sepals where the bloom meets the stem
    for dx in (-3, -2, -1, 0, 1, 2, 3):
        c.pixel(cx + dx, int(cy + r * 0.95) + abs(dx) // 2, GREEN if abs(dx) > 1 else LGREEN)


def buds(c):
    for bx, by in ((66, 2 * 36),):
        for dx, dy, col in ((0, 0, RED), (1, 0, LRED), (0, 1, RED), (1, 1, RED),
                            (0, 2, GREEN), (1, 2, GREEN), (0, 3, GREEN)):
            c.pixel(bx + dx, by + dy, col)
