"""Text blocks: plain text files under text/, one screen row per line, with
colour codes in braces ({W} bright white, {k} black ... {W/b} with a
background; see canvas.COLOUR_CODES). Lines starting with '#' are comments."""

import os

from tools.ansi.canvas import markup_width

HERE = os.path.dirname(os.path.abspath(__file__))


def read_block(name):
    with open(os.path.join(HERE, "text", name), encoding="utf-8") as f:
        return [l.rstrip("\n") for l in f if not l.startswith("#")]


def draw_block(canvas, name, x, y, centre_width=None):
    """Draw the block with its top left at (x, y); with centre_width, each
    line is centred in that many columns from x."""
    for i, line in enumerate(read_block(name)):
        dx = (centre_width - markup_width(line)) // 2 if centre_width else 0
        canvas.markup(x + dx, y + i, line)
