#!/usr/bin/env python3
"""The PNG reader gives back what the writer wrote, undoes every row filter and
refuses damaged files with a message.

    python3 -m unittest discover -s tools/pictures -t .
"""

import struct
import unittest
import zlib

from tools.pictures import pngio

WIDTH, HEIGHT = 7, 5
PALETTE = [(i % 64, (i * 3) % 64, 63 - i % 64) for i in range(256)]
PIXELS = bytes((x * 37 + y * 91 + x * y * 5) % 256 for y in range(HEIGHT) for x in range(WIDTH))


def filtered(row_filters):
    """The test picture with row y stored under filter row_filters[y], as other programs save it."""
    raw, previous = bytearray(), bytes(WIDTH)
    for y, kind in enumerate(row_filters):
        line = PIXELS[y * WIDTH:(y + 1) * WIDTH]
        raw.append(kind)
        for x in range(WIDTH):
            a = line[x - 1] if x else 0
            b = previous[x]
            c = previous[x - 1] if x else 0
            p = a + b - c
            paeth = a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c) else c
            raw.append((line[x] - (0, a, b, (a + b) // 2, paeth, 0)[min(kind, 5)]) & 255)
        previous = line
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 3, 0, 0, 0)
    return pngio.encode_chunks([(b"IHDR", header), (b"PLTE", pngio.plte_of(PALETTE)),
                                (b"IDAT", zlib.compress(bytes(raw))), (b"IEND", b"")])


class PngTest(unittest.TestCase):
    def test_reads_what_the_writer_wrote(self):
        picture = pngio.read_indexed_png(pngio.encode_indexed_png(WIDTH, HEIGHT, PIXELS, PALETTE), WIDTH, HEIGHT)
        self.assertEqual(bytes(picture.pixels), PIXELS)
        self.assertEqual(picture.filters, [0] * HEIGHT)
        self.assertIsNone(pngio.first_palette_difference(picture.plte, PALETTE))
        other = list(PALETTE)
        other[200] = (1, 2, 3)
        self.assertEqual(pngio.first_palette_difference(picture.plte, other), 200)

    def test_undoes_every_filter(self):
        picture = pngio.read_indexed_png(filtered([0, 1, 2, 3, 4]), WIDTH, HEIGHT)
        self.assertEqual(bytes(picture.pixels), PIXELS)
        self.assertEqual(picture.filters, [0, 1, 2, 3, 4])

    def test_damaged_files_are_refused(self):
        good = pngio.encode_indexed_png(WIDTH, HEIGHT, PIXELS, PALETTE)
        # Bytes 16..28 are the IHDR chunk's body.
        width_changed = good[:19] + bytes([good[19] ^ 1]) + good[20:]
        cases = [
            ("truncated", good[:60], "truncated"),
            ("bad CRC", width_changed, "bad CRC in IHDR"),
            ("not a PNG", b"GIF89a" + good[6:], "not a PNG"),
            ("unknown filter", filtered([0, 0, 5, 0, 0]), "unknown filter type 5"),
            ("other size", pngio.encode_indexed_png(HEIGHT, WIDTH, PIXELS, PALETTE), "is 5 x 7, must be 7 x 5"),
            ("no image data", pngio.encode_chunks(pngio.read_chunks(good)[:2] + [(b"IEND", b"")]), "PLTE"),
            ("broken image data", pngio.encode_chunks(
                [(k, b"\x78\x9c\x00" if k == b"IDAT" else b) for k, b in pngio.read_chunks(good)]),
             "does not decompress"),
        ]
        for description, data, expected in cases:
            with self.subTest(description):
                with self.assertRaises(ValueError) as raised:
                    pngio.read_indexed_png(data, WIDTH, HEIGHT)
                self.assertIn(expected, str(raised.exception))


if __name__ == "__main__":
    unittest.main()
