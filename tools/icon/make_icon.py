#!/usr/bin/env python3
"""The desktop icon, cut from the menu picture as the program shows it.

usage: make_icon.py MENU.png ICON.png

MENU.png is the menu as `tessaron --export-pictures` writes it (320 x 200,
8-bit RGB). The icon is the cover's tesseract over its sunset: a square of
the picture, each pixel made a 2 x 2 block so that the pixel art stays sharp,
in a clear margin, as desktop icons are drawn.
"""
import struct
import sys
import zlib

from tools.pictures import pngio

# The square of the menu picture (in its pixels) that the icon shows: the
# cover between its title plate and its issue plate. Each picture pixel is
# ZOOM x ZOOM icon pixels, in a clear MARGIN: 16 + 112 x 2 + 16 = 256, a size
# of the desktops' icon theme.
CROP_X, CROP_Y, CROP_SIZE = 6, 44, 112
ZOOM = 2
MARGIN = 16
ICON_SIZE = MARGIN * 2 + CROP_SIZE * ZOOM


def read_rgb_png(data):
    """(width, height, rows) of an 8-bit RGB PNG without interlace; raises ValueError."""
    chunks = pngio.read_chunks(data)
    header = dict(chunks).get(b"IHDR", b"")
    if len(header) != 13:
        raise ValueError("no IHDR chunk")
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if (depth, colour, interlace) != (8, 2, 0):
        raise ValueError("expected 8-bit RGB without interlace")
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    stride = width * 3
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - 3] if x >= 3 else 0
            b = previous[x]
            c = previous[x - 3] if x >= 3 else 0
            if kind == 0:
                break
            predictor = (a, b, (a + b) // 2, pngio._paeth(a, b, c))[kind - 1]
            line[x] = (line[x] + predictor) & 255
        rows.append(line)
        previous = line
    return width, height, rows


def icon_rows(rows):
    """The icon's rows of 8-bit RGBA pixels."""
    clear = bytes(4 * MARGIN)
    out = [bytes(4 * ICON_SIZE)] * MARGIN
    for y in range(CROP_Y, CROP_Y + CROP_SIZE):
        line = bytearray(clear)
        for x in range(CROP_X, CROP_X + CROP_SIZE):
            line += (bytes(rows[y][x * 3:x * 3 + 3]) + b"\xff") * ZOOM
        line += clear
        out.extend([bytes(line)] * ZOOM)
    out.extend([bytes(4 * ICON_SIZE)] * MARGIN)
    return out


def encode_rgba_png(size, rows):
    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return pngio.encode_chunks([(b"IHDR", header), (b"IDAT", zlib.compress(raw, 9)),
                                (b"IEND", b"")])


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().split("\n")[2])
    with open(sys.argv[1], "rb") as source:
        width, height, rows = read_rgb_png(source.read())
    if (width, height) != (320, 200):
        sys.exit(f"make_icon: {sys.argv[1]} is {width} x {height}, expected the 320 x 200 menu")
    with open(sys.argv[2], "wb") as out:
        out.write(encode_rgba_png(ICON_SIZE, icon_rows(rows)))


if __name__ == "__main__":
    main()
