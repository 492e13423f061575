"""A 320 x 200 sheet of palette indices and the drawing tools the artwork uses.

Colour blends are done the VGA way: a ramp is a list of palette indices
("chain"), and a position between two of its entries is shown by ordered
(Bayer) dithering between them, so every gradient stays inside the palette.
"""

import math

WIDTH = 320
HEIGHT = 200

BAYER_4 = [
    [0, 8, 2, 10],
    [12, 4, 14, 6],
    [3, 11, 1, 9],
    [15, 7, 13, 5],
]


def dither_threshold(x, y):
    return (BAYER_4[y & 3][x & 3] + 0.5) / 16


def pick(chain, t, x, y):
    """The chain entry for position t (0 = first entry, 1 = last), dithered at pixel (x, y)."""
    t = min(max(t, 0.0), 1.0) * (len(chain) - 1)
    base = int(t)
    if base >= len(chain) - 1:
        return chain[-1]
    return chain[base + 1] if t - base > dither_threshold(x, y) else chain[base]


class Canvas:
    def __init__(self, width=WIDTH, height=HEIGHT, fill=0):
        self.width = width
        self.height = height
        self.pixels = bytearray([fill]) * (width * height)
        # Drawing outside the clip box is dropped; pieces of artwork use it to stay in their frames.
        self.clip = (0, 0, width - 1, height - 1)

    def set_clip(self, x0, y0, x1, y1):
        self.clip = (max(0, x0), max(0, y0), min(self.width - 1, x1), min(self.height - 1, y1))

    def reset_clip(self):
        self.clip = (0, 0, self.width - 1, self.height - 1)

    def inside(self, x, y):
        x0, y0, x1, y1 = self.clip
        return x0 <= x <= x1 and y0 <= y <= y1

    def set(self, x, y, index):
        if self.inside(x, y):
            self.pixels[y * self.width + x] = index

    def get(self, x, y):
        return self.pixels[y * self.width + x]

    def fill_rect(self, x0, y0, x1, y1, index):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, index)

    def hline(self, x0, x1, y, index):
        self.fill_rect(x0, y, x1, y, index)

    def vline(self, x, y0, y1, index):
        self.fill_rect(x, y0, x, y1, index)

    def shade_rect(self, x0, y0, x1, y1, chain, position):
        """Fills a box; position(x, y) gives each pixel's place 0..1 along chain."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, pick(chain, position(x, y), x, y))

    def glow_line(self, x0, y0, x1, y1, chain, width=2.2):
        """A line with a soft halo: chain runs from the core colour outwards.

        Each pixel near the segment takes the colour for its distance, unless
        a brighter (earlier) chain entry is already there from another line.
        """
        rank = {index: n for n, index in enumerate(chain)}
        lo_x, hi_x = int(math.floor(min(x0, x1) - width)), int(math.ceil(max(x0, x1) + width))
        lo_y, hi_y = int(math.floor(min(y0, y1) - width)), int(math.ceil(max(y0, y1) + width))
        length_sq = (x1 - x0) ** 2 + (y1 - y0) ** 2
        for y in range(lo_y, hi_y + 1):
            for x in range(lo_x, hi_x + 1):
                if not self.inside(x, y):
                    continue
                if length_sq == 0:
                    along = 0.0
                else:
                    along = min(1.0, max(0.0, ((x - x0) * (x1 - x0) + (y - y0) * (y1 - y0)) / length_sq))
                distance = math.hypot(x - (x0 + along * (x1 - x0)), y - (y0 + along * (y1 - y0)))
                if distance > width:
                    continue
                colour = pick(chain, distance / width, x, y)
                current = rank.get(self.get(x, y))
                if current is None or rank[colour] < current:
                    self.set(x, y, colour)

    def fill_ellipse(self, cx, cy, rx, ry, colour):
        """colour: an index, or a function (x, y, u, v) with u, v the offset scaled to -1..1."""
        for y in range(int(math.floor(cy - ry)), int(math.ceil(cy + ry)) + 1):
            for x in range(int(math.floor(cx - rx)), int(math.ceil(cx + rx)) + 1):
                u, v = (x - cx) / rx, (y - cy) / ry
                if u * u + v * v <= 1.0:
                    self.set(x, y, colour(x, y, u, v) if callable(colour) else colour)

    def paste_mask(self, mask, colour):
        """mask: set of (x, y); colour: an index or a function (x, y) -> index."""
        for x, y in mask:
            self.set(x, y, colour(x, y) if callable(colour) else colour)



def outline_of(mask, diagonal=True):
    """The pixels that touch mask but are not in it."""
    steps = [(-1, 0), (1, 0), (0, -1), (0, 1)]
    if diagonal:
        steps += [(-1, -1), (1, -1), (-1, 1), (1, 1)]
    ring = set()
    for x, y in mask:
        for sx, sy in steps:
            point = (x + sx, y + sy)
            if point not in mask:
                ring.add(point)
    return ring


def shifted(mask, dx, dy):
    return {(x + dx, y + dy) for x, y in mask}
