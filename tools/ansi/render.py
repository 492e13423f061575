#!/usr/bin/env python3
"""Plays ANSI screens through the console model and draws what the display
shows after each one, as a PNG of 80 x 25 cells in the 8 x 16 VGA font.

    python3 -m tools.ansi.render [--out DIR] [--tall] [--nine] [FILE ...]

Without files it plays content/ansi/screen1.ans, screen2.ans, screen3.ans in
order, as the gallery does, on one console. DIR defaults to /tmp/ansi-render.
--tall also writes, per screen, every row that scrolled off or was cleared
while that screen was written, above its final display: the whole picture.
--nine draws 9-dot cells as VGA text mode does (line-drawing codes C0h..DFh
repeat their eighth column). --frames N also writes the display every N rows
of scrolling, as a watcher sees the screen go by (screenN-frameK.png).
"""

import gzip
import os
import sys

from tools.ansi.console import Console, split_lines
from tools.pictures import pngio

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "content", "ansi"))
FONT = "/usr/share/consolefonts/default8x16.psf.gz"

# VGA text colours in ANSI order (black, red, green, brown, blue, magenta,
# cyan, grey), then their bright forms.
RGB = [
    (0, 0, 0), (170, 0, 0), (0, 170, 0), (170, 85, 0),
    (0, 0, 170), (170, 0, 170), (0, 170, 170), (170, 170, 170),
    (85, 85, 85), (255, 85, 85), (85, 255, 85), (255, 255, 85),
    (85, 85, 255), (255, 85, 255), (85, 255, 255), (255, 255, 255),
]


def load_font(path=FONT):
    data = gzip.open(path).read()
    if data[:2] != b"\x36\x04":
        raise SystemExit("%s is not a PSF1 font" % path)
    height = data[3]
    return [data[4 + i * height:4 + (i + 1) * height] for i in range(256)], height


def write_png(path, width, height, rows):
    """rows: list of bytes objects, RGB triples, one per pixel row."""
    with open(path, "wb") as f:
        f.write(pngio.encode_rgb_png(width, height, rows))


def draw(cell_rows, font, nine=False):
    glyphs, height = font
    cw = 9 if nine else 8
    out = []
    for row in cell_rows:
        for y in range(height):
            line = bytearray()
            for ch, (fg, bg) in row:
                bits = glyphs[ch][y]
                f, b = RGB[fg], RGB[bg]
                for x in range(8):
                    line += bytes(f if bits & (0x80 >> x) else b)
                if nine:
                    ninth = bits & 1 and 0xC0 <= ch <= 0xDF
                    line += bytes(f if ninth else b)
            out.append(bytes(line))
    return cw * 80, height * len(cell_rows), out


def main(argv):
    args = argv[1:]
    out_dir, tall, nine, every = "/tmp/ansi-render", False, False, 0
    files = []
    while args:
        a = args.pop(0)
        if a == "--out":
            out_dir = args.pop(0)
        elif a == "--tall":
            tall = True
        elif a == "--nine":
            nine = True
        elif a == "--frames":
            every = int(args.pop(0))
        else:
            files.append(a)
    if not files:
        files = [os.path.join(CONTENT, "screen%d.ans" % n) for n in (1, 2, 3)]
    os.makedirs(out_dir, exist_ok=True)
    font = load_font()
    con = Console()
    for path in files:
        with open(path, "rb") as f:
            lines = split_lines(f.read())
        start = len(con.history)
        base = os.path.splitext(os.path.basename(path))[0]
        shown = con.scrolls
        for line in lines:
            con.feed_line(line)
            if every and con.scrolls - shown >= every:
                shown = con.scrolls
                target = os.path.join(out_dir, "%s-frame%d.png" % (base, len(con.history) - start))
                write_png(target, *draw(con.cells, font, nine))
                print(target)
        target = os.path.join(out_dir, base + ".png")
        write_png(target, *draw(con.cells, font, nine))
        print(target)
        if tall:
            rows = con.history[start:] + con.cells
            target = os.path.join(out_dir, base + "-tall.png")
            write_png(target, *draw(rows, font, nine))
            print(target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
