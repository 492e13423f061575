"""Screen 3, "The Rose": a climbing rose winds down the page under the
Pigment Syndicate's initials, three blooms on its way; the last bloom shares
the final display with the artists' roll. Reds, greens, magenta and greys
only; backgrounds black, red, green and grey.

draw() returns 83 rows: the 82 rows of the picture, then the signature row
(written after an empty line)."""

import math
import random

from ansiwriter import Rules
from canvas import (BLACK, DARK, GREEN, GREY, LGREEN, LIGHT, LMAGENTA, LRED, MAGENTA,
                    MEDIUM, RED, WHITE, Canvas, Lettering, load_font, pick, ramp,
                    word_width)
from textblock import draw_block, read_block

RULES = Rules(fg_bases={0, 1, 2, 5, 7}, bgs={0, 1, 2, 7})
ROWS = 82

PETAL = ramp(BLACK, RED, LRED)
LEAF = ramp(BLACK, GREEN, LGREEN)


def draw():
    c = Canvas(ROWS + 1, RULES)
    rnd = random.Random(37)
    initials(c)
    path = vine_path()
    vine(c, path, rnd)
    for px, py, side in ((52, 2 * 26, 1), (26, 2 * 40, -1), (44, 2 * 50, 1), (9, 2 * 33, 1)):
        leaf(c, px, py, side)
    rose(c, 56, 2 * 19, 16, 0.3)
    rose(c, 17, 2 * 48, 12, 1.7)
    rose(c, 16, 2 * 68, 14, 4.1)
    buds(c)
    draw_block(c, "screen3_roll.txt", 35, 57)
    sig = read_block("screen3_signature.txt")[0]
    c.markup(0, ROWS, sig)
    return c


def initials(c):
    font = load_font()
    word = "PGS"
    x0 = (c.w - word_width(font, word)) // 2
    letters = Lettering(font, word, x0, 2)
    face = [(219, WHITE, 0), (219, LRED, 0), (178, LRED, RED), (177, LRED, RED),
            (178, RED, BLACK), (177, MAGENTA, BLACK)]
    c.region(letters.mask(1, 1), lambda x, y: (LIGHT, DARK, 0), letters.box())
    c.region(letters.mask(), lambda x, y: face[min(max(y - 1, 0), 5)], letters.box())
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
    for py, x in path.items():
        for dx in (-0.5, 0.5):
            c.pixel(int(round(x + dx)), py, GREEN if dx < 0 else LGREEN)
        if rnd.random() < 0.12:
            side = rnd.choice((-2, 2))
            c.pixel(int(round(x + side)), py, RED)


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
    """A bloom: five lobes of petals around a spiral heart, lit from the
    upper left."""

    def radius(a):
        return r * (0.82 + 0.18 * abs(math.cos(2.5 * (a + turn))))

    def inside(px, py):
        dx, dy = px + 0.5 - cx, (py + 0.5 - cy) * 1.15
        return math.hypot(dx, dy) <= radius(math.atan2(dy, dx))

    def paint(x, y):
        dx, dy = x + 0.5 - cx, (2 * y + 1 - cy) * 1.15
        d = math.hypot(dx, dy)
        a = math.atan2(dy, dx)
        rr = d / radius(a)
        # the petals' seams spiral in towards the heart
        seam = (rr * 3.2 + (a + turn) / (2 * math.pi)) % 1.0
        if seam < 0.13 and rr > 0.12:
            return (178, RED, BLACK) if rr > 0.5 else (177, MAGENTA, BLACK)
        lit = 0.85 - rr * 0.35 - (dx + dy) / r * 0.2 + (seam - 0.5) * 0.3
        if rr < 0.3:
            lit -= 0.25
        return pick(PETAL, lit, x, y, dither=False)

    c.region(inside, paint)
    # a sepal or two where the bloom meets the stem
    for dx in (-2, -1, 0, 1, 2):
        c.pixel(cx + dx, int(cy + r * 0.9) + abs(dx) // 2, GREEN)


def buds(c):
    for bx, by in ((66, 2 * 36), (40, 2 * 57)):
        for dx, dy, col in ((0, 0, RED), (1, 0, LRED), (0, 1, RED), (1, 1, RED),
                            (0, 2, GREEN), (1, 2, GREEN), (0, 3, GREEN)):
            c.pixel(bx + dx, by + dy, col)
