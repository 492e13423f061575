"""Screen 1, "Moonrise over Lake Vel": the title lettering, then a twilight
landscape 110 rows tall -- stars, a rising moon, two mountain ranges, a lake
that mirrors the glow and the moon, a pine shore with an owl -- and the
credit box at the bottom. The reader watches it scroll by; the last 24 rows
are what stays on the display."""

import math
import random

from ansiwriter import Rules
from canvas import (BLACK, BLUE, BROWN, DARK, GREEN, GREY, LBLUE, LGREEN, LIGHT, LMAGENTA,
                    LRED, MAGENTA, MEDIUM, RED, WHITE, YELLOW, Canvas, Lettering, load_font,
                    pick, ramp, word_width)
from pixelart import draw_sprite
from textblock import draw_block

RULES = Rules(fg_bases={0, 1, 2, 3, 4, 5, 7}, bgs={0, 1, 2, 4, 5, 7})
HEIGHT = 110

# Rows of the upper sky left black and starless: the screen's empty lines.
EMPTY_ROWS = (23, 26, 29, 33)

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
    mountains(c, random.Random(13))
    lake(c, random.Random(14))
    shore(c, random.Random(15))
    draw_sprite(c, "owl", 3, 2 * 97)
    draw_block(c, "screen1_credits.txt", 44, 101)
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
    def face(x, y):
        k = min(max(y - 2, 0), 5)
        # a slanted shine runs through every letter
        if 1 <= k <= 4 and (x + 2 * y) % 11 in (0, 1):
            return (177, WHITE, RED) if k < 4 else (177, LRED, MAGENTA)
        return gold[k]

    c.region(letters.mask(), face, letters.box())
    # a glint on the first letter
    c.put(x0 + 1, 2, (219, WHITE, 0))
    c.markup(x0 + 1, 1, "{K}─── {b}h{B}alcyon {b}d{B}usk {K}presents ───")
    rule = "{K}" + "─" * 6 + "{w}■{K}" + "─" * 6
    line = "{Y}issue {W}7 {K}∙ {y}december {Y}1995"
    x = (c.w - 52) // 2
    x = c.markup(x, 9, rule)
    x = c.markup(x + 2, 9, line)
    c.markup(x + 2, 9, rule)


# -- sky, moon, mountains ---------------------------------------------------

def sky(c, rnd):
    n = len(SKY) - 1
    for y in range(SKY_TOP - 4, HORIZON):
        for x in range(c.w):
            t = max(0.0, (y - SKY_TOP) / (HORIZON - 1 - SKY_TOP)) ** 1.25
            wave = 0.45 * math.sin(x / 7.0 + y * 0.9) + 0.25 * math.sin(x / 2.7 - y)
            i = int(round(t * n + wave * min(1.0, t * 4)))
            c.put(x, y, SKY[min(max(i, 0), n)])
    stars = [(250, GREY), (250, DARK), (249, WHITE), (249, GREY), (254, WHITE),
             (ord("+"), YELLOW), (250, LBLUE), (ord("*"), WHITE)]
    for y in range(11, SKY_TOP + 10):
        if y in EMPTY_ROWS:
            continue
        for _ in range(rnd.randint(4, 8)):
            x = rnd.randrange(c.w)
            ch, fg = stars[rnd.randrange(len(stars))]
            cell = c.get(x, y)
            if cell[0] in (32, LIGHT) and (fg != DARK or cell[2] == 0):
                c.put(x, y, (ch, fg, cell[2]))


def milky_way(c, rnd):
    """A faint band of stars slanting across the dark upper sky."""
    haze = ramp(BLACK, BLUE, MAGENTA)
    dust = ramp(BLACK, MAGENTA, LMAGENTA)
    for y in range(11, 22):
        for x in range(c.w):
            d = abs((y - 11) * 3.2 - (x - 8) * 0.42)      # distance from the band's axis
            t = 0.42 - d / 14 + 0.12 * math.sin(x * 0.7 + y * 1.3)
            if t > 0.02:
                # the band is streaked with a warmer dust
                streak = (x * 3 + y * 5) % 7 == 0
                c.put(x, y, pick(dust if streak else haze, t, x, y))
    for _ in range(90):
        x, y = rnd.randrange(c.w), rnd.randrange(11, 22)
        ch, fg, bg = c.get(x, y)
        if ch in (32, LIGHT):
            c.put(x, y, (rnd.choice((250, 250, 249)), rnd.choice((WHITE, GREY, LBLUE, LMAGENTA)), bg))


def far_stars(c, rnd):
    """Faint stars scattered over the black beside the band."""
    for y in range(11, 22):
        x = rnd.randint(0, 6)
        while x < c.w:
            if c.get(x, y)[0] == 32:
                c.put(x, y, (250, rnd.choice((DARK, GREY, BLUE)), BLACK))
            x += rnd.randint(6, 13)


def moon(c):
    face = ramp(GREY, WHITE)
    craters = [(-4, -3, 3.2), (4, 4, 2.4), (-1, 6, 1.8), (5, -5, 1.5), (-6, 3, 1.4)]

    def inside(px, py):
        return (px + 0.5 - MOON_X) ** 2 + (py + 0.5 - MOON_Y) ** 2 <= MOON_R ** 2

    def paint(x, y):
        dx, dy = x + 0.5 - MOON_X, 2 * y + 1 - MOON_Y
        lit = 0.75 - (dx * 0.7 + dy * 0.4) / MOON_R * 0.45
        for cx, cy, r in craters:
            if (dx - cx) ** 2 + (dy - cy) ** 2 < r * r:
                return (MEDIUM, DARK, GREY) if dx < cx else (LIGHT, DARK, GREY)
        return pick(face, lit, x, y, dither=False)

    c.region(inside, paint)


def peaks(rnd, width, base, spec):
    """A mountain ridge: pixel row of the ridge per column, from a list of
    (column, height in pixels, slope) peaks, roughened a little. Also which
    side of its peak each column is on (+1 right, -1 left)."""
    line, side = [], []
    for x in range(width + 1):
        best, s = 0.0, 1
        for px, h, slope in spec:
            v = h - abs(x - px) * slope
            if v > best:
                best, s = v, (1 if x >= px else -1)
        line.append(base - best - rnd.uniform(0, 1.6))
        side.append(s)
    return line, side


def mountains(c, rnd):
    far, far_side = peaks(rnd, c.w, 2 * HORIZON, [
        (4, 20, 0.9), (17, 26, 1.1), (31, 18, 0.8), (44, 30, 1.2), (60, 16, 0.7),
        (71, 24, 1.0), (80, 14, 0.9)])
    near, near_side = peaks(rnd, c.w, 2 * HORIZON, [
        (0, 9, 0.5), (12, 6, 0.4), (26, 10, 0.6), (52, 7, 0.5), (66, 11, 0.6), (79, 8, 0.5)])
    bottom = 2 * HORIZON - 1
    lit = ramp(BLUE, MAGENTA, LMAGENTA)
    shade = ramp(BLACK, BLUE, MAGENTA)

    def far_paint(x, y):
        depth = (2 * y - far[x]) / 24
        if far_side[x] > 0:          # slopes facing the glow on the right
            return pick(lit, 0.6 - depth * 0.6, x, y, dither=False)
        return pick(shade, 0.45 - depth * 0.45, x, y, dither=False)

    c.region(lambda px, py: far[px] <= py <= bottom, far_paint)
    c.region(lambda px, py: far[px] <= py <= far[px] + 2.5 and far[px] < 2 * HORIZON - 20,
             lambda x, y: (219, WHITE, 0) if far_side[x] > 0 else (219, GREY, 0))

    def near_paint(x, y):
        depth = (2 * y - near[x]) / 8
        if near_side[x] > 0:
            return pick(ramp(BLACK, GREEN, LGREEN), 0.4 - depth * 0.3, x, y, dither=False)
        return pick(ramp(BLACK, GREEN), 0.5 - depth * 0.4, x, y, dither=False)

    c.region(lambda px, py: near[px] <= py <= bottom, near_paint)


# -- lake and shore ---------------------------------------------------------

def lake(c, rnd):
    # The water mirrors the glow: warm just under the far shore, deep blue
    # and then black nearer to us.
    water = ramp(BLACK, BLUE, MAGENTA, RED, YELLOW)
    n = len(water) - 1
    for y in range(HORIZON, SHORE + 2):
        d = (y - HORIZON) / (SHORE + 1 - HORIZON)
        for x in range(c.w):
            wave = 0.5 * math.sin(x / 5.0 + y * 2.1) + 0.3 * math.sin(x / 2.1 - y * 1.7)
            t = 0.62 * (1 - d) ** 1.5 + 0.1
            i = int(round(t * n + wave))
            c.put(x, y, water[min(max(i, 1), n)])
        # ripples catching the light
        k = rnd.randint(0, 12) if y % 2 else c.w
        while k < c.w - 6:
            for i in range(rnd.randint(2, 5)):
                ch, fg, bg = c.get(k + i, y)
                if bg in (BLUE, MAGENTA, RED):
                    c.put(k + i, y, (196, {BLUE: LBLUE, MAGENTA: LMAGENTA, RED: LRED}[bg], bg))
            k += rnd.randint(14, 30)
    # The moon's reflection: a broken column of light that widens towards us.
    for y in range(HORIZON, SHORE + 1):
        spread = 1.5 + (y - HORIZON) / 3.5
        for x in range(int(MOON_X - spread - 1), int(MOON_X + spread + 1)):
            d = abs(x + 0.5 - MOON_X) / spread
            r = rnd.random()
            if r > d * 1.05:
                bg = c.get(x, y)[2] or BLUE
                if d < 0.3:
                    cell = (223, WHITE, bg) if r < 0.5 else (196, WHITE, bg)
                elif d < 0.7:
                    cell = (196, YELLOW, bg) if r < 0.8 else (220, GREY, bg)
                else:
                    cell = (196, GREY, bg)
                c.put(x, y, cell)


def shore(c, rnd):
    edge = [2 * SHORE + 2 + 2.5 * math.sin(px / 6.5) + 1.5 * math.sin(px / 2.3) for px in range(c.w + 1)]
    grass = ramp(BLACK, GREEN)

    def ground(x, y):
        return pick(grass, 0.5 - (y - SHORE) / 18 + 0.15 * math.sin(x * 1.3 + y * 0.7), x, y)

    c.region(lambda px, py: py >= edge[px], ground)
    # reeds along the water
    for x in range(0, c.w, 2):
        h = rnd.randint(0, 3)
        for py in range(int(edge[x]) - h, int(edge[x]) + 1):
            c.pixel(x, py, LGREEN if h == 3 and x % 3 == 0 else GREEN)
    for tx, th, tw in ((22, 36, 17), (31, 46, 21), (40, 26, 13), (70, 42, 19), (78, 28, 13)):
        pine(c, tx, 2 * HEIGHT - 3 - rnd.randint(0, 2), th, tw, rnd)
    # fireflies
    for _ in range(16):
        x, y = rnd.randrange(0, 44), rnd.randrange(SHORE + 2, HEIGHT)
        ch, fg, bg = c.get(x, y)
        if ch in (32, LIGHT, 177) and bg in (BLACK, GREEN):
            c.put(x, y, (249, YELLOW, bg))


def pine(c, tx, base, height, width, rnd):
    """A pine of four tiers, each a jagged triangle; moonlit on the right."""
    top = base - height
    tiers, trunk = 5, 4
    th = (height - trunk) / (tiers * 0.7 + 0.3)
    jag = {py: rnd.choice((0, 0, 1, -1)) for py in range(top - 2, base + 2)}

    def half(py):
        best = -1.0
        for k in range(tiers):
            t0 = top + k * th * 0.7
            if t0 <= py <= t0 + th:
                h = (0.3 + 0.7 * (py - t0) / th) * width / 2 * (0.3 + 0.7 * (k + 1) / tiers) + 0.4
                best = max(best, h + jag[py] * 0.5)
        return best

    halves = {py: half(py) for py in range(top - 2, base + 2)}

    def paint(x, y):
        h = max(halves[2 * y], halves[2 * y + 1], 1.0)
        u = (x + 0.5 - tx) / h
        if u > 0.45:
            return (177, LGREEN, GREEN) if u > 0.75 else (176, LGREEN, GREEN)
        if u < -0.55:
            return (177, GREEN, BLACK)
        return (178, GREEN, BLACK) if u < 0.1 else (219, GREEN, 0)

    c.region(lambda px, py: abs(px + 0.5 - tx) <= halves.get(py, -1), paint)
    for py in range(base - trunk, base + 1):
        c.pixel(tx, py, BROWN)
