"""MarkerSprite: the menu's arrow, 21 rows of 32 palette indices, drawn opaque.

The arrow points right with its tip at row 7, column 30: grey 19 lines its
upper edges, 22 fills the body and 25 lines its lower edges. The nine black
columns on its left and the black rows 16..20 are part of the sprite: as it
swings, those margins paint over the trail it leaves behind.
"""

from tools.pictures.number_rows import number_rows

WIDTH = 32
HEIGHT = 21

# row: [(first column, last column, palette index), ...]; everything else is 0. The layout
# checker and (through tools/content/write_test_tables.py) the C++ picture tests hold the
# compiled sprite to these rows.
ARROW_RUNS = {
    0: [(22, 23, 19)],
    1: [(22, 24, 19)],
    2: [(22, 22, 19), (23, 23, 22), (24, 25, 19)],
    3: [(22, 22, 19), (23, 24, 22), (25, 26, 19)],
    4: [(9, 22, 19), (23, 25, 22), (26, 27, 19)],
    5: [(9, 9, 25), (10, 26, 22), (27, 28, 19)],
    6: [(9, 9, 25), (10, 27, 22), (28, 29, 19)],
    7: [(9, 9, 25), (10, 28, 22), (29, 30, 19)],
    8: [(9, 9, 25), (10, 27, 22), (28, 29, 25)],
    9: [(9, 9, 25), (10, 26, 22), (27, 28, 25)],
    10: [(9, 22, 25), (23, 25, 22), (26, 27, 25)],
    11: [(22, 22, 25), (23, 24, 22), (25, 26, 25)],
    12: [(22, 22, 25), (23, 23, 22), (24, 25, 25)],
    13: [(22, 24, 25)],
    14: [(22, 23, 25)],
    15: [(22, 22, 25)],
}


def marker_sprite():
    rows = []
    for row in range(HEIGHT):
        values = [0] * WIDTH
        for first, last, index in ARROW_RUNS.get(row, []):
            for column in range(first, last + 1):
                values[column] = index
        rows.append(values)
    return rows


def sprite_text(rows, banner):
    lines = [
        "# " + banner,
        "# MarkerSprite: 21 rows of 32 palette indices, top row first; every byte is drawn,",
        "# 0 included. A right-pointing arrow in greys 19, 22 and 25.",
    ]
    lines += [" ".join("%2d" % v for v in values) for values in rows]
    return "\n".join(lines) + "\n"


def read_sprite_text(path):
    """The rows of a file sprite_text wrote: HEIGHT lines of WIDTH palette indices, "#"
    comments; raises ValueError naming the file and line."""
    rows = []
    for number, values in number_rows(path):
        if len(values) != WIDTH:
            raise ValueError("%s:%d: %d values, expected %d" % (path, number, len(values), WIDTH))
        if max(values) > 255:
            raise ValueError("%s:%d: a value above 255" % (path, number))
        rows.append(values)
    if len(rows) != HEIGHT:
        raise ValueError("%s: %d rows, expected %d" % (path, len(rows), HEIGHT))
    return rows
