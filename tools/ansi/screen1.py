"""Screen 1, "Moonrise over Lake Vel": the title lettering, then a twilight
landscape 110 rows tall -- stars, a rising moon, two mountain ranges, a lake
that mirrors the glow and the moon, a pine shore with an owl -- and the
credit box at the bottom. The reader watches it scroll by; the last 24 rows
are what stays on the display."""

import math
import random

from tools.ansi.ansiwriter import Rules
from tools.ansi.ansiwriter import EMPTY, FULL, LOWER_HALF, UPPER_HALF
from tools.ansi.canvas import (BLACK, BLUE, BROWN, DARK, DARK_SHADE, GREEN, GREY, LBLUE, LGREEN, LIGHT,
                    LMAGENTA, LRED, MAGENTA, MEDIUM, RED, WHITE, YELLOW, Canvas, Lettering,
                    load_font, markup_width, pick, ramp, solid_colour, word_width)
from tools.ansi.pixelart import draw_sprite
from tools.ansi.textblock import draw_block, read_block

RULES = Rules(fg_bases={0, 1, 2, 3, 4, 5, 7}, bgs={0, 1, 2, 4, 5, 7})
HEIGHT = 110

# Rows of the upper sky left black and starless: the screen's empty lines.
EMPTY_ROWS = (23, 25, 27, 28)

SKY = ramp(BLACK, BLUE, MAGENTA, RED, YELLOW)
SKY_TOP, HORIZON = 34, 72           # rows: where the glow starts, the lake's edge
MOON_X, MOON_Y, MOON_R = 56, 92, 12  # pixels
SHORE = 96                          # row where the near shore begins


def draw():
    c = Canvas(HEIGHT, RULES)
    title(c)
    milky_way(c, random.Random(11))
    far_stars(c, random.Random(16))
    sky(c, random.Random(12))
    moon(c)
    near = mountains(c, random.Random(13))
    lake(c, random.Random(14), near)
    shore(c, random.Random(15))
    draw_sprite(c, "owl", 3, 2 * 97)
    credit_box(c, 44, 102)
    return c


# -- the title ------------------------------------------------------------

def title(c):
    font = load_font()
    word = "TESSARON"
    x0 = (c.w - word_width(font, word)) // 2
    letters = Lettering(font, word, x0, 4)
    gold = [(219, YELLOW, 0), (178, YELLOW, RED), (177, YELLOW, RED),
            (176, YELLOW, RED), (178, RED, MAGENTA), (177, RED, MAGENTA)]
    c.region(letters.mask(1, 1), lambda x, y: (LIGHT, DARK, 0), letters.box())
    # Plain bands of the gold ramp, row by row: the letters are two cells wide
    # in their stems, too narrow for a shine or a glint to read as more than
    # stray white cells.
    c.region(letters.mask(), lambda x, y: gold[min(max(y - 2, 0), 5)], letters.box())
    c.markup(x0 + 1, 1, "{K}─── {W}h{B}alcyon {W}d{B}usk {K}presents ───")
    rule = "{K}" + "─" * 6 + "{w}■{K}" + "─" * 6
    line = "{Y}issue {W}7 {K}∙ {y}december {Y}1995"
    x = (c.w - 52) // 2
    x = c.markup(x, 9, rule)
    x = c.markup(x + 2, 9, line)
    c.markup(x + 2, 9, rule)


# -- sky, moon, mountains ---------------------------------------------------

def sky_top(x):
    """Row where the glow begins: higher round the moon, as the light is."""
    return SKY_TOP - 5 + 9 * min(1.0, ((x - MOON_X) / 52.0) ** 2)


def sky_level(x, y):
    """0 at the top of the glow .. 1 at the horizon; the bands arch around
    the moon, as the light does."""
    top = sky_top(x)
    # down to the red and no further: a yellow step would only show as odd
    # cells in the gaps between the peaks
    return min(0.75, max(0.0, (y - top) / (HORIZON - 1 - top)) ** 1.35)


def sky(c, rnd):
    # Smooth bands, each a shade step of the ramp, with no dither below the
    # first steps, so they run as clean arcs the way a hand-drawn gradient
    # does; the first steps are dithered into the black, so the glow fades
    # into the starfield without an edge.
    steps = len(SKY) - 1
    for y in range(SKY_TOP - 8, HORIZON):
        for x in range(c.w):
            t = sky_level(x, y)
            if t * steps < 2.5:
                # fade in from black: the dither thins out towards the top
                cell = pick(SKY, t * 0.9, x, y, dither=True)
            else:
                cell = pick(SKY, t, dither=False)
            if cell != EMPTY:
                c.put(x, y, cell)
    stars = [(250, GREY), (250, DARK), (249, WHITE), (249, GREY), (250, LBLUE),
             (ord("+"), YELLOW), (ord("*"), WHITE), (254, WHITE)]
    for y in range(11, SKY_TOP + 12):
        if y in EMPTY_ROWS:
            continue
        for _ in range(rnd.randint(3, 7) if y < SKY_TOP else rnd.randint(1, 3)):
            x = rnd.randrange(c.w)
            ch, fg = stars[rnd.randrange(len(stars))]
            cell = c.get(x, y)
            if cell[0] == 32 and cell[2] in (BLACK, BLUE) and (fg != DARK or cell[2] == 0):
                if abs(x + 0.5 - MOON_X) > MOON_R + 4 or abs(2 * y + 1 - MOON_Y) > MOON_R + 6:
                    c.put(x, y, (ch, fg, cell[2]))


def milky_way(c, rnd):
    """A faint band of stars slanting across the dark upper sky."""
    haze = ramp(BLACK, BLUE, MAGENTA)
    for y in range(11, 22):
        for x in range(c.w):
            d = abs((y - 11) * 3.2 - (x - 8) * 0.42)      # distance from the band's axis
            t = 0.40 - d / 13
            if t > 0.03:
                c.put(x, y, pick(haze, t, x, y))
    for _ in range(40):
        x, y = rnd.randrange(c.w), rnd.randrange(11, 22)
        ch, fg, bg = c.get(x, y)
        if ch in (32, LIGHT) and bg in (BLACK, BLUE):
            c.put(x, y, (rnd.choice((250, 250, 249)), rnd.choice((WHITE, GREY, LBLUE, LMAGENTA)), bg))


def far_stars(c, rnd):
    """Faint stars scattered over the black beside the band."""
    for y in range(11, 22):
        x = rnd.randint(0, 8)
        while x < c.w:
            if c.get(x, y)[0] == 32:
                c.put(x, y, (250, rnd.choice((DARK, GREY, BLUE)), BLACK))
            x += rnd.randint(8, 16)


def moon(c):
    # A soft halo first: light shade in a pale colour over the sky.
    for y in range(SKY_TOP, HORIZON):
        for x in range(c.w):
            d = math.hypot(x + 0.5 - MOON_X, 2 * y + 1 - MOON_Y)
            ch, fg, bg = c.get(x, y)
            if MOON_R < d < MOON_R + 3.5 and bg in (BLUE, MAGENTA):
                c.put(x, y, (LIGHT, {BLUE: LBLUE, MAGENTA: LMAGENTA}[bg], bg))
    face = [(219, WHITE, 0), (219, WHITE, 0), (178, WHITE, GREY), (177, WHITE, GREY),
            (176, WHITE, GREY), (219, GREY, 0)]
    craters = [(-4, -3, 3.0), (4, 4, 2.4), (-1, 6, 1.6), (5, -5, 1.4), (-6, 3, 1.3)]

    def inside(px, py):
        return (px + 0.5 - MOON_X) ** 2 + (py + 0.5 - MOON_Y) ** 2 <= MOON_R ** 2

    def paint(x, y):
        dx, dy = x + 0.5 - MOON_X, 2 * y + 1 - MOON_Y
        # lit from the upper left: the terminator is a soft arc on the right
        shade = (dx * 0.75 + dy * 0.35) / MOON_R
        for cx, cy, r in craters:
            if (dx - cx) ** 2 + (dy - cy) ** 2 < r * r:
                return (219, GREY, 0) if dx > cx - r * 0.3 else (MEDIUM, WHITE, GREY)
        k = int(round(min(max(shade * 2.4 + 1.6, 0), len(face) - 1)))
        return face[k]

    # Cells on the rim hold half moon and half sky: the sky half takes the
    # colour the sky shows there, so the rim has no dark notches.
    for y in range(SKY_TOP - 8, HORIZON):
        for x in range(c.w):
            t, b = inside(x, 2 * y), inside(x, 2 * y + 1)
            if t and b:
                c.put(x, y, paint(x, y))
            elif t or b:
                ch, fg, bg = c.get(x, y)
                sky_colour = bg if bg != BLACK or ch == 32 else fg
                moon_colour = solid_colour(paint(x, y))
                top, bottom = (moon_colour, sky_colour) if t else (sky_colour, moon_colour)
                c.put(x, y, c._compose(top, bottom))


def peaks(rnd, width, base, shape):
    """A mountain ridge: pixel row of the ridge per column, from a list of
    (column, height in pixels, slope) peaks, roughened a little. Also which
    side of its peak each column is on (+1 right, -1 left)."""
    line, side = [], []
    for x in range(width + 1):
        best, s = 0.0, 1
        for px, h, slope in shape:
            v = h - abs(x - px) * slope
            if v > best:
                best, s = v, (1 if x >= px else -1)
        line.append(base - best - rnd.uniform(0, 1.0))
        side.append(s)
    return line, side


FAR_PEAKS = [(4, 20, 0.9), (17, 26, 1.1), (31, 18, 0.8), (44, 30, 1.2), (60, 16, 0.7),
             (71, 24, 1.0), (80, 14, 0.9)]
NEAR_HILLS = [(0, 9, 0.5), (12, 6, 0.4), (26, 10, 0.6), (52, 7, 0.5), (66, 11, 0.6), (79, 8, 0.5)]


def mountains(c, rnd):
    far, far_side = peaks(rnd, c.w, 2 * HORIZON, FAR_PEAKS)
    near, near_side = peaks(rnd, c.w, 2 * HORIZON, NEAR_HILLS)
    bottom = 2 * HORIZON - 1
    lit = ramp(BLUE, MAGENTA, LMAGENTA)
    shade = ramp(BLACK, BLUE, MAGENTA)

    def far_paint(x, y):
        # 0 at the ridge .. 1 at the foot, dithered: a face darkens smoothly
        # towards the valley without stripes, and never to black
        depth = min(1.0, max(0.0, (2 * y - far[x]) / max(2 * HORIZON - far[x], 8)))
        if far_side[x] > 0:          # slopes facing the moon's side
            return pick(lit, 0.62 - depth * 0.4, x, y)
        return pick(shade, 0.55 - depth * 0.3, x, y)

    c.region(lambda px, py: far[px] <= py <= bottom, far_paint)
    c.region(lambda px, py: far[px] <= py <= far[px] + 2.5 and far[px] < 2 * HORIZON - 20,
             lambda x, y: (219, WHITE, 0) if far_side[x] > 0 else (219, GREY, 0))

    def near_paint(x, y):
        depth = min(1.0, max(0.0, (2 * y - near[x]) / max(2 * HORIZON - near[x], 4)))
        if near_side[x] > 0:
            return pick(ramp(BLACK, GREEN, LGREEN), 0.5 - depth * 0.2, x, y)
        return pick(ramp(BLACK, GREEN), 0.75 - depth * 0.3, x, y)

    c.region(lambda px, py: near[px] <= py <= bottom, near_paint)
    return near


# -- lake and shore ---------------------------------------------------------

def lake(c, rnd, near):
    # The water mirrors the sky, darker: the glow just under the far shore,
    # deep blue, then black nearer to us. Clean bands, as the sky.
    water = ramp(BLACK, BLUE, MAGENTA, RED)
    depth = SHORE + 2 - HORIZON
    for y in range(HORIZON, SHORE + 2):
        d = (y - HORIZON) / depth
        for x in range(c.w):
            t = 0.78 * (1 - d) ** 1.7 - 0.05 * ((x - MOON_X) / 48.0) ** 2
            c.put(x, y, pick(water, t, dither=False))
    # The hills' reflection: a green fringe under the shore line.
    for x in range(c.w):
        h = 2 * HORIZON - near[x]
        for py in range(2 * HORIZON, int(2 * HORIZON + h * 0.3) + 1):
            c.pixel(x, py, GREEN)
    # Ripples catching the glow: short strokes, sparse, longer near us.
    for y in range(HORIZON + 1, SHORE + 1):
        d = (y - HORIZON) / depth
        k = rnd.randint(0, 10)
        while k < c.w - 8:
            ch, fg, bg = c.get(k, y)
            light = {BLUE: LBLUE, MAGENTA: LMAGENTA, RED: LRED}.get(bg)
            if light and abs(k - MOON_X) > 6:
                for i in range(rnd.randint(2, 3 + int(4 * d))):
                    if c.get(k + i, y)[2] == bg:
                        c.put(k + i, y, (196, light, bg))
            k += rnd.randint(10, 24)
    moon_path(c, rnd)


def moon_path(c, rnd):
    """The moon's light on the water: glints, each a short horizontal
    streak of half blocks, packed at the heart of a path as wide as the
    moon and scattering towards us; white in the middle, grey and pale blue
    at the edges."""
    for y in range(HORIZON + 1, SHORE):
        d = (y - HORIZON) / (SHORE - HORIZON)
        half = MOON_R * (0.55 + 0.5 * d)
        x = int(MOON_X - half * 1.3) + rnd.randint(0, 2)
        while x < MOON_X + half * 1.3:
            length = rnd.randint(2, 4 + int(5 * (1 - d)))
            centre = x + length / 2 - MOON_X
            u = abs(centre) / half
            if rnd.random() > u * u * 0.8 + 0.15 * d:
                glyph = UPPER_HALF if rnd.random() < 0.5 else LOWER_HALF
                colour = WHITE if u < 0.45 else (GREY if u < 0.8 else LBLUE)
                for i in range(length):
                    ch, fg, bg = c.get(x + i, y)
                    if bg in (BLUE, MAGENTA, RED, BLACK) and ch in (32, 196, LIGHT, MEDIUM, DARK_SHADE):
                        c.put(x + i, y, (glyph, colour, bg) if bg else (glyph, colour, BLUE))
            x += length + rnd.randint(1, 3 + int(3 * d))


def shore(c, rnd):
    edge = [2 * SHORE + 2 + 2.5 * math.sin(px / 6.5) + 1.5 * math.sin(px / 2.3) for px in range(c.w + 1)]
    grass = ramp(BLACK, GREEN)

    def ground(x, y):
        # dark green down to the foot of the picture, never black, so the
        # pines stand on ground
        return pick(grass, max(0.25, 0.45 - (y - SHORE) / 16), x, y, dither=False)

    c.region(lambda px, py: py >= edge[px], ground)
    # reeds along the water, in half blocks; none behind the owl, where
    # they would read as tufts on its head
    for x in range(0, c.w):
        if rnd.random() < 0.45:
            h = rnd.randint(1, 4)
            if 1 <= x <= 19:
                continue
            for py in range(int(edge[x]) - h, int(edge[x]) + 1):
                c.pixel(x, py, LGREEN if py == int(edge[x]) - h and h >= 3 else GREEN)
    # the pines on the right stand behind the credit box: their trunks would
    # show under it as loose cells, so only the left ones are drawn whole
    for tx, th, tw in ((22, 36, 15), (31, 46, 19), (40, 26, 11), (70, 42, 17), (78, 28, 11)):
        pine(c, tx, 2 * HEIGHT - 3 - rnd.randint(0, 2), th, tw, trunk=tx < 44)
    # fireflies
    for _ in range(12):
        x, y = rnd.randrange(0, 42), rnd.randrange(SHORE + 2, HEIGHT)
        ch, fg, bg = c.get(x, y)
        if ch == 32 and bg in (BLACK, GREEN):
            c.put(x, y, (249, YELLOW, bg))


def pine(c, tx, base, height, width, trunk=True):
    """A pine of drooping tiers, each wider than the one above; the side
    towards the moon catches the light in shades of bright green."""
    top = base - height
    tiers, trunk_height = 5, 4
    th = (height - trunk_height) / (tiers * 0.62 + 0.38)

    def half(py):
        best = -1.0
        for k in range(tiers):
            t0 = top + k * th * 0.62
            if t0 <= py <= t0 + th:
                f = (py - t0) / th
                h = (0.05 + 0.95 * f) * width / 2 * (0.4 + 0.6 * (k + 1) / tiers) + 0.3
                best = max(best, h)
        return best

    halves = {py: half(py) for py in range(top - 2, base + 2)}

    def paint(x, y):
        h = max(halves[2 * y], halves[2 * y + 1], 1.0)
        u = (x + 0.5 - tx) / h
        if u > 0.7:
            return (177, LGREEN, GREEN)
        if u > 0.4:
            return (176, LGREEN, GREEN)
        if u < -0.6:
            return (177, GREEN, BLACK)
        return (178, GREEN, BLACK) if u < -0.25 else (219, GREEN, 0)

    c.region(lambda px, py: abs(px + 0.5 - tx) <= halves.get(py, -1), paint)
    if trunk:
        for py in range(base - trunk_height, base + 1):
            c.pixel(tx, py, BROWN)


def credit_box(c, x, y):
    """The credits in a box of one width, on black, whatever stood there."""
    lines = read_block("screen1_credits.txt")
    width = markup_width(lines[0])
    for i, line in enumerate(lines):
        if markup_width(line) != width:
            raise ValueError("credit box line %d is %d wide, not %d" % (i + 1, markup_width(line), width))
        for dx in range(-1, width + 1):
            c.put(x + dx, y + i, EMPTY)
    for dx in range(-1, width + 1):
        for dy in (-1, len(lines)):
            if c.get(x + dx, y + dy) != EMPTY:
                c.put(x + dx, y + dy, EMPTY)
    draw_block(c, "screen1_credits.txt", x, y)
