"""Screen 3, "The Rose": a climbing rose winds down the page under the
Pigment Syndicate's initials, three blooms on its way; the last bloom shares
the final display with the artists' roll. Reds, greens, magenta and greys
only; backgrounds black, red, green and grey.

draw() returns 83 rows: the 82 rows of the picture, then the signature row
(written after an empty line)."""

import math
import random

from ansiwriter import Rules
from canvas import (BLACK, DARK, GREEN, GREY, LGREEN, LIGHT, LRED, MAGENTA, RED, WHITE,
                    Canvas, Lettering, load_font, pick, ramp, word_width)
from textblock import draw_block, read_block

RULES = Rules(fg_bases={0, 1, 2, 5, 7}, bgs={0, 1, 2, 7})
ROWS = 82

PETAL = ramp(BLACK, RED, LRED)
LEAF = ramp(BLACK, GREEN, LGREEN)


def draw():
    c = Canvas(ROWS + 1, RULES)
    rnd = random.Random(37)
    initials(c)
    disc(c, 58, 2 * 19, 24)
    petals(c, rnd)
    path = vine_path()
    twig(c, int(path[2 * 30]), 2 * 30, 66, 2 * 36)
    twig(c, int(path[2 * 52]), 2 * 52, 40, 2 * 57)
    vine(c, path, rnd)
    for px, py, side in ((52, 2 * 26, 1), (26, 2 * 40, -1), (44, 2 * 50, 1), (9, 2 * 33, 1),
                         (36, 2 * 13, -1), (30, 2 * 61, 1), (31, 2 * 79, 1)):
        leaf(c, px, py, side)
    rose(c, 56, 2 * 19, 16, 0.3)
    rose(c, 17, 2 * 48, 12, 1.7)
    rose(c, 16, 2 * 70, 14, 4.1)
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
    c.markup(x0 - 22, 3, "{K}──── {r}pigment")
    c.markup(x0 + 25, 3, "{r}syndicate {K}────")
    c.markup(x0 - 2, 7, "{K}ansi {w}3{K}/{w}3")


def vine_path():
    """Column of the main stem per pixel row, from the top to the bottom."""
    path = {}
    for py in range(14, 2 * ROWS):
        t = (py - 14) / (2 * ROWS - 14)
        path[py] = 30 + 20 * math.sin(t * 2.2 * math.pi + 0.9) * (1 - 0.6 * t) - 8 * t
    return path


def vine(c, path, rnd):
    """The stem: three pixels wide, lit on the left, with red thorns."""
    for py, x in path.items():
        for dx, col in ((-1, LGREEN), (0, GREEN), (1, GREEN)):
            c.pixel(int(round(x + dx)), py, col)
        if rnd.random() < 0.1:
            side = rnd.choice((-2, 2))
            c.pixel(int(round(x + side)), py, RED)
            c.pixel(int(round(x + side * 1.5)), py - 1, LRED)


def twig(c, x0, y0, x1, y1):
    """A thin side shoot from (x0, y0) to (x1, y1), in pixels."""
    n = max(abs(x1 - x0), abs(y1 - y0))
    for i in range(n + 1):
        t = i / n
        c.pixel(int(round(x0 + (x1 - x0) * t)), int(round(y0 + (y1 - y0) * t + 3 * math.sin(t * math.pi))), GREEN)


def disc(c, cx, cy, r):
    """A pale evening moon behind the first bloom."""
    shade = ramp(BLACK, DARK, GREY)
    c.region(lambda px, py: (px + 0.5 - cx) ** 2 + (py + 0.5 - cy) ** 2 <= r * r,
             lambda x, y: pick(shade, 0.3 + 1.2 * (1 - math.hypot(x + 0.5 - cx, 2 * y + 1 - cy) / r),
                               x, y))


def petals(c, rnd):
    """Petals drifting down on the right."""
    for _ in range(34):
        px, py = rnd.randrange(40, 78), rnd.randrange(2 * 24, 2 * 56)
        c.pixel(px, py, rnd.choice((RED, LRED, RED)))
        c.pixel(px + 1, py + rnd.choice((0, 1)), RED)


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
            return pick(PETAL, 0.42 + side + (rr - 0.74) * 1.5, x, y)
        # inside, the petal edges spiral in to the heart: each turn is dark
        # where it tucks under the next and bright at its curled rim
        s = d / spacing - (a + turn) / (2 * math.pi)
        frac = s % 1.0
        if frac < 0.26:
            return (177, RED, BLACK) if rr > 0.3 else (177, MAGENTA, BLACK)
        lit = 0.25 + (frac - 0.26) * 0.95 + side - (0.15 if rr < 0.3 else 0)
        return pick(PETAL, lit, x, y, dither=False)

    c.region(inside, paint)
    # sepals where the bloom meets the stem
    for dx in (-3, -2, -1, 0, 1, 2, 3):
        c.pixel(cx + dx, int(cy + r * 0.95) + abs(dx) // 2, GREEN if abs(dx) > 1 else LGREEN)


def buds(c):
    for bx, by in ((66, 2 * 36), (40, 2 * 57)):
        for dx, dy, col in ((0, 0, RED), (1, 0, LRED), (0, 1, RED), (1, 1, RED),
                            (0, 2, GREEN), (1, 2, GREEN), (0, 3, GREEN)):
            c.pixel(bx + dx, by + dy, col)
