#!/usr/bin/env python3
"""Tests of the ANSI screens and their tools.

    python3 -m tools.ansi.test_screens

- the committed screens pass the structure checker;
- played through the console model, they show exactly the pictures the art
  modules draw (so the writer's cuts, joins and skips lose nothing);
- the checker finds the faults it is there to find.
"""

import contextlib
import io
import os
import re
import unittest

from tools.ansi import check_screens
from tools.ansi import screen1
from tools.ansi import screen2
from tools.ansi import screen3
from tools.ansi.console import Console, split_lines

CONTENT = check_screens.DEFAULT_DIR


def read(n):
    with open(os.path.join(CONTENT, "screen%d.ans" % n), "rb") as f:
        return f.read()


def looks(ch, fg, bg):
    """What a cell looks like, so equivalent spellings compare equal: a
    space on colour c is a full block in c, an upper half block is a lower
    one with the colours swapped."""
    if ch == 32:
        return ("solid", bg)
    if ch == 219:
        return ("solid", fg)
    if ch in (220, 223) and fg == bg:
        return ("solid", fg)
    if ch == 223:
        return ("halves", fg, bg)
    if ch == 220:
        return ("halves", bg, fg)
    return (ch, fg, bg)


def shown(row):
    return [looks(ch, fg, bg) for ch, (fg, bg) in row]


def drawn(row):
    return [looks(*cell) for cell in row]


class Player:
    """Plays the three screens in order, as the gallery does."""

    def __init__(self):
        self.con = Console()
        self.lines = {n: split_lines(read(n)) for n in (1, 2, 3)}

    def play(self, n, first, last):
        for line in self.lines[n][first - 1:last]:
            self.con.feed_line(line)


class ScreensTest(unittest.TestCase):
    def test_committed_screens_pass_the_checker(self):
        with contextlib.redirect_stdout(io.StringIO()) as out:
            status = check_screens.main(["check", CONTENT])
        self.assertEqual(status, 0, out.getvalue())

    def test_screens_show_the_drawn_pictures(self):
        p = Player()
        con = p.con
        # Screen 1: the 110-row picture, of which all but the last 24 rows
        # scrolled off; the clear pushed the 25 rows before it.
        pic = screen1.draw().rows()
        p.play(1, 1, 285)
        rows = (con.history + con.cells)[25:25 + 110]
        for i, (got, want) in enumerate(zip(rows, pic)):
            self.assertEqual(shown(got), drawn(want), "screen 1, picture row %d" % (i + 1))

        # Screen 2: the serpent's last 24 rows stand on the display before
        # the clear; then the logo; at the end the credit block has pushed
        # the logo up six rows.
        serpent = screen2.draw_serpent().rows()
        p.play(2, 1, 281)
        for r in range(24):
            self.assertEqual(shown(con.cells[r]), drawn(serpent[len(serpent) - 24 + r]),
                             "screen 2, serpent row %d" % (len(serpent) - 24 + r + 1))
        logo = screen2.draw_logo().rows()
        p.play(2, 282, 383)
        for r in range(23):
            self.assertEqual(shown(con.cells[r]), drawn(logo[r]), "screen 2, logo row %d" % (r + 1))
        block = screen2.draw_block().rows()
        p.play(2, 384, 403)
        for r in range(24):
            want = logo[r + 6] if r < 17 else block[r - 17]
            self.assertEqual(shown(con.cells[r]), drawn(want), "screen 2, final row %d" % (r + 1))

        # Screen 3: 82 picture rows, an empty row, the signature, an empty row.
        pic = screen3.draw().rows()
        start = len(con.history)
        p.play(3, 1, 196)
        rows = (con.history + con.cells)[start + 24:]
        for i in range(82):
            self.assertEqual(shown(rows[i]), drawn(pic[i]), "screen 3, picture row %d" % (i + 1))
        self.assertEqual(shown(rows[83]), drawn(pic[82]), "screen 3, signature row")
        self.assertEqual(shown(rows[82]), [("solid", 0)] * 80)


class ConsoleModelTest(unittest.TestCase):
    """The model's rules, case for case as the interpreter's table test
    (tests/ansi_console_tests.cpp) states them."""

    def test_rules(self):
        # (what, start (column, row), bytes, end (column, row), (fg, bg) after)
        cases = [
            ("glyph in column 80 wraps at once", (80, 5), b"A", (1, 6), (7, 0)),
            ("LF on row 25 stays", (7, 25), b"\n", (7, 25), (7, 0)),
            ("forward stops at 80", (70, 3), b"\x1b[78C", (80, 3), (7, 0)),
            ("down stops at 25", (70, 20), b"\x1b[9B", (70, 25), (7, 0)),
            ("back stops at 1", (5, 3), b"\x1b[9D", (1, 3), (7, 0)),
            ("BS stops at 1", (1, 3), b"\x08", (1, 3), (7, 0)),
            ("column beyond the screen is 80", (1, 1), b"\x1b[25;200H", (80, 25), (7, 0)),
            ("row beyond the screen ignores the position", (30, 9), b"\x1b[26;5H", (30, 9), (7, 0)),
            ("numbers wrap at 256: 281 is row 25", (1, 1), b"\x1b[281;3H", (3, 25), (7, 0)),
            ("numbers wrap at 256: 258 is 2", (10, 3), b"\x1b[258C", (12, 3), (7, 0)),
            ("numbers wrap at 256: 256 is 0, so 1", (10, 3), b"\x1b[256C", (11, 3), (7, 0)),
            ("numbers wrap at 256: 286 is 30", (1, 1), b"\x1b[286m", (1, 1), (0, 0)),
            ("numbers wrap at 256: 257 is bright", (1, 1), b"\x1b[257;31m", (1, 1), (9, 0)),
            ("restore without a save goes home", (4, 4), b"\x1b[u", (1, 1), (7, 0)),
            ("clear with 0, 1 or none homes", (30, 9), b"\x1b[0J\x1b[5;5H\x1b[1J\x1b[5;5H\x1b[J",
             (1, 1), (7, 0)),
            ("line clear with 1 or 2 keeps the cursor", (30, 9), b"\x1b[1K\x1b[2K", (30, 9), (7, 0)),
            ("unknown sequence draws nothing", (5, 5), b"\x1b[5z", (5, 5), (7, 0)),
            ("ESC before a glyph drops only the ESC", (5, 5), b"\x1bx", (6, 5), (7, 0)),
            ("ESC before CR drops only the ESC", (5, 5), b"\x1b\r", (1, 5), (7, 0)),
            ("ESC ESC [: the second ESC starts the sequence", (5, 5), b"\x1b\x1b[3C", (8, 5), (7, 0)),
            ("? marker: the clear is dropped", (30, 9), b"\x1b[?2J", (30, 9), (7, 0)),
            ("= marker: the position is dropped", (30, 9), b"\x1b[=6H", (30, 9), (7, 0)),
            ("< marker: the rendition is dropped", (1, 1), b"\x1b[<1;31m", (1, 1), (7, 0)),
            ("> marker between digits: nothing moves", (5, 5), b"\x1b[1>2C", (5, 5), (7, 0)),
            ("after a dropped sequence the next acts", (5, 5), b"\x1b[?7h\x1b[2C", (7, 5), (7, 0)),
            ("left to right", (1, 1), b"\x1b[31;0;1;37;40m", (1, 1), (15, 0)),
            ("39 is ignored", (1, 1), b"\x1b[1;35m\x1b[39m", (1, 1), (13, 0)),
        ]
        for what, start, data, end, attr in cases:
            with self.subTest(what):
                con = Console()
                con.col, con.row = start
                con.write(data)
                self.assertEqual((con.col, con.row), end)
                self.assertEqual(con.attr(), attr)

    def test_what_is_drawn_and_cleared(self):
        con = Console()
        con.write(b"\x1bx\x1b\x1b[Cy\x1b[?25h\x1b[=7lz")
        self.assertEqual(bytes(ch for ch, _ in con.cells[0][:5]), b"x yz ")
        for erase in (b"\x1b[K", b"\x1b[1K", b"\x1b[2K"):
            con = Console()
            con.write(b"abcdef\x1b[1;3H" + erase)
            self.assertEqual(bytes(ch for ch, _ in con.cells[0][:4]), b"ab  ")

    def test_bytes_and_lines_play_alike(self):
        """The golden dumps play whole files through `write`; the checker
        plays lines through `feed_line`: both must leave the same screen."""
        by_bytes, by_lines = Console(), Console()
        for n in (1, 2, 3):
            by_bytes.write(read(n))
            for line in split_lines(read(n)):
                by_lines.feed_line(line)
            self.assertEqual(by_bytes.cells, by_lines.cells, "screen %d" % n)
            self.assertEqual((by_bytes.row, by_bytes.col), (by_lines.row, by_lines.col))


class CheckerTest(unittest.TestCase):
    """Each case spoils one screen in one way; the checker must say so."""

    def faults(self, n, spoil):
        lines = split_lines(read(n))
        spoil(lines)
        rep = check_screens.Report()
        con = Console()
        with contextlib.redirect_stdout(io.StringIO()):
            for m in (1, 2, 3):
                data = b"".join(l + b"\r\n" for l in lines) if m == n else read(m)
                check_screens.check_screen(m, data, con, rep)
        return "\n".join(rep.faults)

    def test_spoiled_screens_are_caught(self):
        def first_line_with(lines, needle):
            return next(i for i, l in enumerate(lines) if needle in l)

        def drop_restore(lines):
            i = first_line_with(lines, b"\x1b[u")
            lines[i] = lines[i].replace(b"\x1b[u", b"", 1)

        def glyph_in_column_80(lines):
            lines[-2] = b"\x1b[79C*"

        def yellow_on_screen_2(lines):
            lines[4] = lines[4].replace(b"m", b";33m", 1)

        def cyan_background(lines):
            lines[20] = b"\x1b[46m" + lines[20]

        def one_line_less(lines):
            del lines[150]

        def busy_do_nothing(lines):
            lines[200] = b"\x1b[u" + b"\x1b[s" * 23 + b"x"

        def red_line_end(lines):
            lines[10] += b"\x1b[41m"

        def wrong_return_column(lines):
            i = first_line_with(lines, b"\x1b[A\x1b[")
            lines[i] = lines[i].replace(b"\x1b[A\x1b[", b"\x1b[A\x1b[1", 1)

        def up_on_row_1(lines):
            lines[1] = b"\x1b[2;1H\x1b[A\x1b[A" + lines[1][6:]

        def control_byte(lines):
            lines[5] += b"\t"

        def one_byte_more(lines):
            lines[30] = lines[30].replace(b"\x1b[", b"\x1b[0", 1)

        def one_rendition_more(lines):
            lines[100] = b"\x1b[37m" + lines[100] if lines[100] else lines[100]

        cases = [
            (1, drop_restore, "must begin with a position or a restore"),
            (3, glyph_in_column_80, "column 80"),
            (2, yellow_on_screen_2, "parameter 33 is not used"),
            (1, cyan_background, "parameter 46 is not used"),
            (2, one_line_less, "402 lines, expected 403"),
            (2, busy_do_nothing, "not a do-nothing line"),
            (3, red_line_end, "background that is not black"),
            (3, wrong_return_column, "does not come back to column"),
            (1, up_on_row_1, "ESC\\[A on row 1"),
            (1, control_byte, "control byte 9"),
            (3, one_byte_more, "bytes of line text: 9660, expected 9659"),
            (2, one_rendition_more, "ESC\\[m: 1108, expected 1107"),
        ]
        for n, spoil, expect in cases:
            with self.subTest(spoil.__name__):
                self.assertRegex(self.faults(n, spoil), re.compile(expect))

    def test_unspoiled_screens_have_no_faults(self):
        self.assertEqual(self.faults(1, lambda lines: None), "")


if __name__ == "__main__":
    unittest.main()
