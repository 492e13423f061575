"""The issue's one palette, MenuPalette: 256 entries of 6-bit red, green, blue.

Entries 0..47, 128..159, 224..231, 255 and the ends of 192..223 and 232..254
are the magazine's fixed colours; the other groups are designed here for the
artwork. Each group is listed with the range it fills so that the text file
written from it reads as a table of named groups.
"""

import colorsys

from tools.pictures.number_rows import number_rows

STANDARD_TEXT = [
    (0, 0, 0), (0, 0, 42), (0, 42, 0), (0, 42, 42), (42, 0, 0), (42, 0, 42), (42, 21, 0), (42, 42, 42),
    (21, 21, 21), (21, 21, 63), (21, 63, 21), (21, 63, 63), (63, 21, 21), (63, 21, 63), (63, 63, 21),
    (63, 63, 63),
]
GREY_LEVELS = [59, 55, 52, 48, 45, 42, 38, 35, 31, 28, 25, 21, 18, 14, 11, 8]
RAMP_LEVELS = [63, 59, 56, 53, 50, 47, 44, 41, 38, 34, 31, 28, 25, 22, 19, 16]


def blend(keys, count):
    """count colours along straight segments between keys [(position, (r, g, b)), ...].

    Positions run from 0 to count - 1; the first and last key land exactly.
    """
    colours = []
    for i in range(count):
        for (p0, c0), (p1, c1) in zip(keys, keys[1:]):
            if p0 <= i <= p1:
                t = 0 if p1 == p0 else (i - p0) / (p1 - p0)
                colours.append(tuple(int(round(a + (b - a) * t)) for a, b in zip(c0, c1)))
                break
    return colours


def hue_circle(count, value=49, low=10):
    """count hues round the colour circle at one brightness; first and last are the same red."""
    colours = []
    saturation = (value - low) / value
    for i in range(count):
        r, g, b = colorsys.hsv_to_rgb((i / (count - 1)) % 1.0, saturation, value / 63)
        colours.append((int(round(r * 63)), int(round(g * 63)), int(round(b * 63))))
    return colours


# (first index, name, colours): written to palette.txt in this order.
GROUPS = [
    (0, "standard text colours", STANDARD_TEXT),
    (16, "grey ramp, light to dark", [(v, v, v) for v in GREY_LEVELS]),
    (32, "red ramp", [(v, 0, 0) for v in RAMP_LEVELS]),
    (48, "light reds", blend([(0, (63, 50, 48)), (7, (62, 24, 20))], 8)),
    (56, "oranges", blend([(0, (63, 50, 28)), (4, (63, 38, 10)), (7, (54, 24, 0))], 8)),
    (64, "yellows, pale to dark gold",
     blend([(0, (63, 63, 52)), (4, (63, 63, 26)), (8, (63, 56, 10)), (12, (56, 42, 4)), (15, (40, 28, 0))], 16)),
    (80, "yellow-greens", blend([(0, (54, 63, 30)), (7, (22, 42, 4))], 8)),
    (88, "light greens", blend([(0, (50, 63, 50)), (7, (18, 50, 22))], 8)),
    (96, "green ramp", [(0, v, 0) for v in RAMP_LEVELS]),
    (112, "cyans", blend([(0, (52, 63, 63)), (6, (8, 58, 60)), (15, (0, 16, 22))], 16)),
    (128, "sky blues", blend([(0, (23, 47, 63)), (7, (0, 23, 39))], 8)),
    (136, "reading blues, pale to full", [(54, 54, 63)] + blend([(0, (46, 47, 63)), (6, (0, 1, 63))], 7)),
    (144, "blue ramp", [(0, 0, v) for v in RAMP_LEVELS]),
    (160, "violets", blend([(0, (56, 48, 63)), (7, (36, 18, 56)), (15, (10, 0, 22))], 16)),
    (176, "magentas", blend([(0, (63, 46, 63)), (7, (58, 10, 50)), (15, (18, 0, 18))], 16)),
    (192, "flesh to dark brown",
     blend([(0, (63, 58, 55)), (6, (60, 47, 38)), (13, (50, 33, 22)), (21, (36, 22, 12)), (31, (10, 8, 3))], 32)),
    (224, "black", [(0, 0, 0)] * 8),
    (232, "hues round the colour circle", hue_circle(23)),
    (255, "white", [(63, 63, 63)]),
]


def menu_palette():
    palette = []
    for first, _name, colours in GROUPS:
        if first != len(palette):
            raise AssertionError("palette group at %d does not follow on from %d" % (first, len(palette)))
        palette.extend(colours)
    if len(palette) != 256:
        raise AssertionError("palette has %d entries" % len(palette))
    for entry in palette:
        if any(not 0 <= c <= 63 for c in entry):
            raise AssertionError("palette value out of 0..63: %r" % (entry,))
    return palette


def palette_text(palette, banner):
    names = {first: name for first, name, _ in GROUPS}
    lines = [
        "# " + banner,
        "# MenuPalette: the issue's only palette, loaded whole for the menu and every entry.",
        "# One entry a line: index red green blue, each a 6-bit colour register value 0..63.",
    ]
    for index, (r, g, b) in enumerate(palette):
        line = "%3d %2d %2d %2d" % (index, r, g, b)
        if index in names:
            line += "   # %d.. %s" % (index, names[index])
        lines.append(line)
    return "\n".join(lines) + "\n"


def read_palette_text(path):
    """The 256 (r, g, b) of a file palette_text wrote: lines "index red green blue", 6-bit
    values, "#" comments; raises ValueError naming the file and line."""
    entries = []
    for number, values in number_rows(path):
        if len(values) != 4:
            raise ValueError("%s:%d: expected 'index red green blue'" % (path, number))
        index, red, green, blue = values
        if index != len(entries):
            raise ValueError("%s:%d: index %d out of order, expected %d" % (path, number, index, len(entries)))
        if max(red, green, blue) > 63:
            raise ValueError("%s:%d: entry %d has a component above 63" % (path, number, index))
        entries.append((red, green, blue))
    if len(entries) != 256:
        raise ValueError("%s: %d entries, expected 256" % (path, len(entries)))
    return entries
