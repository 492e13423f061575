"""Indexed PNG writing for the issue's pictures.

The build's content compiler takes the palette indices straight out of the
IDAT stream, so every picture is written in one fixed form: 320 x 200, colour
type 3, bit depth 8, no interlace, a full 256-entry PLTE, no tRNS, and every
scanline stored with filter type 0 (none).
"""

import struct
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def vga_to_8bit(value):
    """Scales a 6-bit colour register value (0..63) to 8 bits, 63 -> 255."""
    return (value * 255 + 31) // 63


def encode_indexed_png(width, height, pixels, palette):
    """pixels: bytes-like of width*height palette indices; palette: 256 (r, g, b) in 0..63."""
    if len(pixels) != width * height:
        raise ValueError("picture has %d pixels, expected %d" % (len(pixels), width * height))
    if len(palette) != 256:
        raise ValueError("palette has %d entries, expected 256" % len(palette))
    header = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
    plte = bytes(vga_to_8bit(c) for entry in palette for c in entry)
    raw = bytearray()
    for row in range(height):
        raw.append(0)
        raw += pixels[row * width:(row + 1) * width]
    return (PNG_SIGNATURE
            + _chunk(b"IHDR", header)
            + _chunk(b"PLTE", plte)
            + _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + _chunk(b"IEND", b""))


def write_indexed_png(path, width, height, pixels, palette):
    with open(path, "wb") as out:
        out.write(encode_indexed_png(width, height, pixels, palette))


def write_rgb_preview(path, width, height, pixels, palette, scale=2):
    """A plain truecolour PNG, enlarged, for looking at the artwork; not issue content."""
    colours = [bytes(vga_to_8bit(c) for c in entry) for entry in palette]
    raw = bytearray()
    for row in range(height):
        line = bytearray()
        for column in range(width):
            line += colours[pixels[row * width + column]] * scale
        for _ in range(scale):
            raw.append(0)
            raw += line
    header = struct.pack(">IIBBBBB", width * scale, height * scale, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(PNG_SIGNATURE + _chunk(b"IHDR", header)
                  + _chunk(b"IDAT", zlib.compress(bytes(raw), 6)) + _chunk(b"IEND", b""))
