#!/usr/bin/env python3
"""The layout checker passes the committed content and catches each kind of fault.

    python3 -m tools.pictures.test_check_layout

Each case copies content/ to a scratch folder, breaks one thing and expects
the checker's report to name it.
"""

import os
import shutil
import tempfile
import unittest
import zlib

from tools.pictures import check_layout
from tools.pictures import palette as issue_palette
from tools.pictures import pngio

CONTENT = os.path.join(check_layout.REPOSITORY, "content")


def set_pixels(name, changes):
    """Rewrites pictures/name with the given ((x, y), index) changes."""
    def mutate(folder):
        path = os.path.join(folder, "pictures", name)
        with open(path, "rb") as source:
            _, pixels = check_layout.read_png(source.read())
        for (x, y), index in changes:
            pixels[y * 320 + x] = index
        palette = issue_palette.read_palette_text(os.path.join(folder, "palette.txt"))
        pngio.write_indexed_png(path, 320, 200, pixels, palette)
    return mutate


def edit_text(name, old, new):
    def mutate(folder):
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8") as source:
            text = source.read()
        assert old in text, (name, old)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text.replace(old, new, 1))
    return mutate


def rewrite_png(name, transform):
    """transform(list of (kind, body)) -> new list; the file is re-chunked with good CRCs."""
    def mutate(folder):
        path = os.path.join(folder, "pictures", name)
        with open(path, "rb") as source:
            chunks = pngio.read_chunks(source.read())
        with open(path, "wb") as sink:
            sink.write(pngio.encode_chunks(transform(chunks)))
    return mutate


def second_row_filtered(chunks):
    raw = bytearray(zlib.decompress(b"".join(b for k, b in chunks if k == b"IDAT")))
    raw[321] = 1
    return [(k, b) for k, b in chunks if k != b"IDAT"][:-1] + [(b"IDAT", zlib.compress(bytes(raw))), (b"IEND", b"")]


def with_transparency(chunks):
    return chunks[:2] + [(b"tRNS", b"\x00")] + chunks[2:]


def same_portraits(folder):
    pictures = os.path.join(folder, "pictures")
    with open(os.path.join(pictures, "review_backdrop.png"), "rb") as source:
        _, first = check_layout.read_png(source.read())
    changes = [((x - 1, y), first[y * 320 + x]) for y in range(150, 198) for x in range(260, 308)]
    set_pixels("second_review_backdrop.png", changes)(folder)


FAULTS = [
    ("pixel in the marker band", set_pixels("menu.png", [((150, 100), 5)]), "columns 127..174 must be black"),
    ("art under the marker's first position", set_pixels("menu.png", [((126, 10), 3)]), "columns 125..126"),
    ("button in a non-button grey", set_pixels("menu.png", [((200, 25), 30)]), "button 1 (rows 20..38"),
    ("gap row under a button", set_pixels("menu.png", [((250, 39), 20)]), "row 39 below button 1"),
    ("right margin of the buttons", set_pixels("menu.png", [((318, 5), 18)]), "columns 317..319"),
    ("blank button", set_pixels("menu.png", [((x, y), 21) for y in range(63, 76) for x in range(190, 301)]),
     "button 3 shows no label"),
    ("text in the page area", set_pixels("article_backdrop.png", [((10, 148), 1)]), "rows 0..148 must be black"),
    ("last row", set_pixels("review_backdrop.png", [((5, 199), 151)]), "row 199 must be black"),
    ("frame in a lighter blue", set_pixels("review_backdrop.png", [((259, 170), 150)]), "column 259"),
    ("second frame not shifted", set_pixels("second_review_backdrop.png", [((0, 170), 0)]), "column 0"),
    ("label in a foreign grey", set_pixels("review_backdrop.png", [((4, 152), 23)]), "greys 19, 22, 24, 26"),
    ("label running into the ratings", set_pixels("review_backdrop.png", [((100, 153), 19)]), "text cells"),
    ("label outside its rows", set_pixels("second_review_backdrop.png", [((20, 186), 22)]), "not row 186"),
    ("label moved right", set_pixels("review_backdrop.png",
                                     [((3, y), 0) for y in range(151, 158)]), "must start at column 3"),
    ("arrow in orange", set_pixels("article_backdrop.png", [((314, 160), 60)]), "up arrow"),
    ("arrow turned over", set_pixels("review_backdrop.png",
                                     [((x, 152 + n), 0) for n in range(14) for x in range(309, 320)]
                                     + [((314, 165), 74)] + [((x, 152), 76) for x in range(309, 320)]),
     "does not point up"),
    ("same portrait twice", same_portraits, "different portraits"),
    ("plates apart", set_pixels("second_review_backdrop.png", [((180, 185), 120)]),
     "differ only in the portrait"),
    ("changed fixed colour", edit_text("palette.txt", " 16 59 59 59", " 16 59 59 58"), "palette entry 16"),
    ("palette and PLTE apart", edit_text("palette.txt", "\n 50 ", "\n 50  1  1  1 #"), "PLTE entry 50"),
    ("sprite byte", edit_text("marker_sprite.txt", "19 19  0  0  0  0  0  0  0  0\n", "19 19  0  0  0  0  0  0  0  1\n"),
     "marker sprite row 0 column 31"),
    ("filtered row", rewrite_png("menu.png", second_row_filtered), "row 1 uses PNG filter 1"),
    ("transparency chunk", rewrite_png("menu.png", with_transparency), "tRNS"),
]


class CheckLayoutTest(unittest.TestCase):
    def setUp(self):
        if not os.path.exists(os.path.join(CONTENT, "pictures", "menu.png")):
            self.skipTest("no pictures yet: run draw_pictures.py")
        self.scratch = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.scratch)

    def fresh_copy(self):
        folder = os.path.join(self.scratch, "content%d" % len(os.listdir(self.scratch)))
        os.makedirs(os.path.join(folder, "pictures"))
        for name in ("palette.txt", "marker_sprite.txt"):
            shutil.copy(os.path.join(CONTENT, name), folder)
        for name, _ in check_layout.PICTURES:
            shutil.copy(os.path.join(CONTENT, "pictures", name), os.path.join(folder, "pictures"))
        return folder

    def test_committed_content_passes(self):
        self.assertEqual(check_layout.check_content(CONTENT), [])

    def test_each_fault_is_reported(self):
        for description, mutate, expected in FAULTS:
            with self.subTest(description):
                folder = self.fresh_copy()
                mutate(folder)
                problems = check_layout.check_content(folder)
                self.assertTrue(any(expected in p for p in problems),
                                "expected %r in %s" % (expected, problems))

    def test_exit_status(self):
        self.assertEqual(check_layout.main([CONTENT]), 0)
        folder = self.fresh_copy()
        os.remove(os.path.join(folder, "pictures", "menu.png"))
        self.assertEqual(check_layout.main([folder]), 1)


if __name__ == "__main__":
    unittest.main()
