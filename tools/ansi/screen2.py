"""Screen 2: three pictures.
  - draw_serpent: a chrome serpent, 63 rows, winding down the page to its
    head (a tribute to the game Chrome Serpent); it scrolls past;
  - draw_logo: the Pigment Syndicate logo, one full screen of 23 rows;
  - draw_block: the credit block, 7 rows, written under the logo.
No brown or yellow on this screen, and backgrounds only black, green,
magenta and grey."""

import math
import random

from tools.ansi.ansiwriter import Rules
from tools.ansi.canvas import (BLACK, BLUE, CYAN, DARK, GREEN, GREY, LCYAN, LGREEN, LIGHT, LMAGENTA,
                    LRED, MAGENTA, RED, WHITE, Canvas, Lettering, bayer, load_font, markup_width,
                    pick, ramp, word_width)
from tools.ansi.textblock import draw_block as draw_text

RULES = Rules(fg_bases={0, 1, 2, 4, 5, 6, 7}, bgs={0, 2, 5, 7})

CHROME = ramp(BLACK, DARK, GREY, WHITE)
# Across the body, left to right: a chrome tube mirrors a bright sky above a
# dark horizon line and the cyan glow of the jungle below.
BODY_BANDS = [(-0.78, (176, GREY, BLACK)), (-0.55, (177, WHITE, GREY)), (-0.2, (219, WHITE, 0)),
              (-0.02, (178, WHITE, GREY)), (0.12, (178, BLUE, BLACK)), (0.4, (178, CYAN, BLACK)),
              (0.7, (177, CYAN, BLACK)), (2.0, (176, BLUE, BLACK))]
# 62 rows: with the rows before it and its last row's cut, the picture
# scrolls the screen 66 rows.
SERPENT_ROWS = 62
TAIL_TOP = 5          # pixel row of the tail's tip, under the title line


# -- the serpent ------------------------------------------------------------

def draw_serpent():
    c = Canvas(SERPENT_ROWS, RULES)
    rnd = random.Random(7)
    backdrop(c, rnd)
    hx, hy, rx, ry = 57, 2 * 53, 13, 10         # the head, in pixels
    # the neck comes down into the back of the head, not onto its crown
    path = body_path(hx - rx + 6, hy - 2, 2 * SERPENT_ROWS)
    body(c, path, hy - 5)
    head(c, hx, hy, rx, ry)
    c.markup(2, 0, "{K}── {W}c{w}hrome {W}s{w}erpent {K}── {c}a tribute by {C}t{c}infoil {K}──")
    c.markup(4, 57, "{K}game by {M}obsidian {m}arts")
    return c


def body_path(end_x, end_y, height):
    """Centre column of the body per pixel row, from the top edge down to
    the back of the head."""
    path = {}
    # the tail starts below the title line, as a thin tip
    for py in range(TAIL_TOP, end_y + 1):
        t = py / end_y
        base = 38 + 26 * math.sin(t * 2.25 * math.pi + 0.4) * (1 - 0.35 * t)
        end = 38 + 26 * math.sin(2.25 * math.pi + 0.4) * 0.65
        blend = t ** 3
        path[py] = base + (end_x - end) * blend
    return path


def body(c, path, hy):
    half = 6.0

    def width(py):
        a = path.get(py + 1, path[py]) - path.get(py - 1, path[py])
        tail = min(1.0, 0.15 + (py - TAIL_TOP) / 28)      # the tail tapers to a tip
        return half * tail * math.sqrt(1 + (a / 2) ** 2)

    def inside(px, py):
        # the neck ends inside the head, so nothing of it shows over the crown
        return py in path and py <= hy and abs(px + 0.5 - path[py]) <= width(py)

    def paint(x, y):
        py = 2 * y + 1 if 2 * y + 1 in path else 2 * y
        u = (x + 0.5 - path[py]) / width(py)
        # scales: every other diamond shifts the reflections a little
        if (int((u + 1) * 3) + y) % 2 == 0:
            u += 0.09
        u += (bayer(x, y) - 0.5) * 0.22
        for edge, cell in BODY_BANDS:
            if u < edge:
                break
        # a glint on every third scale on the jungle side
        if cell[1] == CYAN and (x + 3 * y) % 6 == 0:
            return (254, LCYAN, BLACK)
        return cell

    c.region(inside, paint)


def head(c, hx, hy, rx, ry):
    """The head, looking right: a tapering egg of chrome, dark under the
    jaw, with a brow over a red eye, fangs and a forked tongue."""

    def inside(px, py):
        # a rounded skull at the back, the snout tapering to the front
        dx = (px + 0.5 - hx) / rx
        taper = 1 - 0.5 * max(dx, 0) ** 1.5
        dy = (py + 0.5 - hy) / (ry * taper)
        return dx * dx + dy * dy <= 1

    def paint(x, y):
        dx = (x + 0.5 - hx) / rx
        dy = (2 * y + 1 - hy) / ry
        u = dy * 0.85 + abs(dx) * 0.2 - 0.1
        for edge, cell in BODY_BANDS:
            if u < edge:
                return cell
        return BODY_BANDS[-1][1]

    c.region(inside, paint)
    # the jaw line, fangs and tongue
    for px in range(hx - 4, hx + rx - 1):
        c.pixel(px, hy + 3 + (px < hx - 1), BLACK)
    for fx in (hx + 4, hx + 9):
        c.pixel(fx, hy + 4, WHITE)
        c.pixel(fx, hy + 5, WHITE)
    for i, (dx, dy) in enumerate([(-1, 3), (0, 3), (1, 3), (2, 3), (3, 3), (4, 2), (4, 4),
                                  (5, 1), (5, 5)]):
        c.pixel(hx + rx - 1 + dx, hy + dy, LRED if i < 5 else RED)
    # the brow and the eye
    ex, ey = hx + 2, hy - 3
    for dx in range(-3, 5):
        c.pixel(ex + dx, ey - 3 + (dx > 2), DARK)
    for dx, dy, col in [(-1, 0, RED), (0, 0, LRED), (1, 0, BLACK), (2, 0, LRED), (3, 0, RED),
                        (0, -1, RED), (1, -1, LRED), (2, -1, RED), (0, 1, RED), (1, 1, BLACK),
                        (2, 1, RED)]:
        c.pixel(ex + dx, ey + dy, col)
    # nostril
    c.pixel(hx + rx - 4, hy - 2, BLACK)


def petal(c, px, py, colour):
    """A flower's pixel among the leaves. A half block has one colour over a
    background, so a petal and a bright leaf cannot share a cell: one of
    them would turn black. The leaf's half takes the canopy's dark green
    instead, which can stand behind any petal."""
    other = py ^ 1
    leaf = c.pixel_colour(px, other)
    c.pixel(px, py, colour)
    lost = c.pixel_colour(px, py) != colour or c.pixel_colour(px, other) != leaf
    if leaf != BLACK and lost:
        c.pixel(px, other, GREEN)
        c.pixel(px, py, colour)


def backdrop(c, rnd):
    """A dark jungle: a canopy of leaves with hanging vines, moss and stones
    underfoot. The air between is left black: loose dots there read as
    specks of dirt on the screen, not as motes."""
    leaf = ramp(BLACK, GREEN, LGREEN)
    clusters = [(x, rnd.randint(1, 7), rnd.randint(4, 7)) for x in range(-2, 82, 7)]

    def canopy(px, py):
        return any(((px - cx) / (r * 1.3)) ** 2 + ((py - cy) / r) ** 2 <= 1 for cx, cy, r in clusters)

    def canopy_paint(x, y):
        return pick(leaf, 0.7 - y * 0.1 + 0.2 * math.sin(x * 0.9 + y * 2), x, y)

    c.region(canopy, canopy_paint, (0, 0, c.w, 8))
    # flowers in the canopy
    for fx in range(3, 79, 9):
        fy = rnd.randint(3, 11)
        # a flower grows among the leaves: one that would hang in the air
        # below the canopy moves up until there are leaves under its stalk
        while fy > 2 and not canopy(fx, fy + 2):
            fy -= 1
        for dx, dy, col in ((0, 0, LMAGENTA), (1, 0, MAGENTA), (-1, 0, MAGENTA), (0, -1, LMAGENTA),
                            (0, 1, RED), (0, 0, WHITE)):
            petal(c, fx + dx + rnd.randint(0, 1) * (dx == 0 and dy == 0), fy + dy, col)
    vines = ((3, 34), (9, 18), (73, 40), (67, 22), (77, 14), (60, 9), (16, 8), (24, 12), (31, 6), (20, 21),
             (46, 7))
    for vx, length in vines:
        for py in range(8, 2 * length):
            x = vx + int(round(1.5 * math.sin(py / 5.0 + vx)))
            c.pixel(x, py, GREEN)
            if py % 7 == 0:
                side = 1 if (py // 7) % 2 else -1
                for k in range(1, 4):
                    c.pixel(x + side * k, py + (k > 1), LGREEN if k < 3 else GREEN)
    # moss and stones along the bottom
    moss = ramp(BLACK, GREEN)
    ground = [2 * (SERPENT_ROWS - 3) + 2 * math.sin(x / 5.0) + math.sin(x / 1.7) for x in range(c.w + 1)]
    c.region(lambda px, py: py >= ground[px],
             lambda x, y: pick(moss, 0.6 - (y - SERPENT_ROWS + 4) * 0.15, x, y))
    for sx, sw, sh in ((9, 6, 5), (33, 4, 3), (71, 7, 5)):
        c.region(lambda px, py, sx=sx, sw=sw, sh=sh:
                 ((px + 0.5 - sx) / sw) ** 2 + ((py + 0.5 - 2 * SERPENT_ROWS) / sh) ** 2 <= 1,
                 lambda x, y, sx=sx: (177, GREY, BLACK) if x < sx else (178, DARK, BLACK))


# -- the logo ----------------------------------------------------------------

def draw_logo():
    c = Canvas(23, RULES)
    font = load_font()
    pink = [(219, WHITE, 0), (178, LMAGENTA, MAGENTA), (177, LMAGENTA, MAGENTA),
            (176, LMAGENTA, MAGENTA), (178, MAGENTA, BLACK), (177, MAGENTA, BLACK)]
    cyan = [(219, WHITE, 0), (219, LCYAN, 0), (178, LCYAN, GREY), (178, CYAN, BLACK),
            (177, CYAN, BLACK), (177, BLUE, BLACK)]
    for word, row, face, glow in (("PIGMENT", 7, pink, MAGENTA), ("SYNDICATE", 14, cyan, BLUE)):
        x0 = (c.w - word_width(font, word)) // 2
        letters = Lettering(font, word, x0, 2 * row)
        c.region(letters.mask(1, 1), lambda x, y, g=glow: (LIGHT, g, 0), letters.box())
        c.region(letters.mask(), lambda x, y, f=face, r=row: f[min(max(y - r, 0), 5)],
                 letters.box())
        # Where a letter's foot covers half a cell, the region leaves a half
        # block in the face's colour at full strength, a bright odd cell in
        # a shaded row: give it the row's shade instead.
        x0b, y0b, x1b, y1b = letters.box()
        for y in range(max(y0b, 0), min(y1b, c.h)):
            step = face[min(max(y - row, 0), 5)]
            if step[0] in (176, 177, 178):
                for x in range(max(x0b, 0), min(x1b, c.w)):
                    if c.get(x, y)[0] in (220, 223):
                        c.put(x, y, step)
    # the band above, which scrolls away when the credits come in
    c.markup(2, 1, "{K}∙ {w}tessaron #7 ∙ ansi gallery 2/3 {K}∙")
    c.markup(60, 1, "{m}logo by {M}k{m}iln{K}/{m}pgs")
    c.hline(0, c.w, 3, DARK)
    # under the logo: a tagline and a strip of grass
    tagline = "{K}─── {w}pixels & glyphs, drawn by hand since 1993 {K}───"
    c.markup((c.w - markup_width(tagline) + 1) // 2, 20, tagline)
    for x in range(c.w):
        h = 0.5 + 0.3 * math.sin(x / 4.0) + 0.2 * math.sin(x / 1.7)
        c.put(x, 22, (176 + min(2, int(h * 3)), LGREEN, GREEN))
    return c


# -- the credit block ----------------------------------------------------------

def draw_block():
    c = Canvas(7, RULES)
    draw_text(c, "screen2_credits.txt", 0, 0)
    return c
