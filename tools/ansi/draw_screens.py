#!/usr/bin/env python3
"""Draws the issue's three ANSI screens and writes content/ansi/screen1.ans,
screen2.ans and screen3.ans.

    python3 -m tools.ansi.draw_screens [--out DIR]

The pictures come from screen1.py, screen2.py and screen3.py (cells drawn with
canvas.py, text from text/); this file lays them out into lines the way the
gallery plays them, each screen in its own fixed shape (how many lines each
part takes, where the cursor starts and ends). Run it on purpose: its output
is committed as the issue's content. Then run check_screens.py.
"""

import os
import sys

from tools.ansi import screen1
from tools.ansi import screen2
from tools.ansi import screen3
from tools.ansi.ansiwriter import SectionWriter
from tools.ansi.check_screens import SCREENS
from tools.ansi.tune import Rendition, tune

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "content", "ansi"))

GREY_ON_BLACK = (7, 0)
WHITE_ON_BLACK = (15, 0)

# A line that restores the saved position and saves it again 24 times: it
# leaves the screen as it is. A slow console spends a moment on each, which
# holds the picture before it on the display for a while.
DO_NOTHING = b"\x1b[u" + b"\x1b[s" * 24


def screen_1():
    """Rows 1..22 placed absolutely under a clear, then the rest of the
    110-row picture written downwards, scrolling."""
    rows = screen1.draw().rows()
    top = SectionWriter(rows[:22], screen1.RULES, 78, layout="abs1", join="save",
                        prefix=b"\x1b[40m\x1b[2J")
    rest = SectionWriter(rows[22:], screen1.RULES, 78, layout="rel", join="up",
                         end=GREY_ON_BLACK, split=True)
    # 285 lines: the 22 placed rows and their 40 save/restore joins, then the
    # 88 rows below and their 135 joins by ESC[A. (The screen's 59 saves and
    # restores are these 40 joins and 19 retouched cells, see tune.py.)
    enc = top.fit(None, 22 + 40)
    enc2 = rest.fit(enc.state, 88 + 135)
    lines = enc.lines + enc2.lines
    placed = range(len(enc.lines))
    return exact(1, lines, 78, su_lines=placed, start=Rendition())


def screen_2():
    """From the bottom row screen 1 left: a picture that scrolls past, a long
    pause of do-nothing lines, a full-screen picture under a clear, another
    pause, and a text block that pushes the picture up six rows."""
    pic = screen2.draw_serpent().rows()
    full = screen2.draw_logo().rows()
    block = screen2.draw_block().rows()
    lines = [b"", b"\x1b[39;40m", b"\x1b[1;39;40m", b"\x1b[0;39;40m"]
    # The picture's last line moves up a row before it saves the position,
    # so the do-nothing lines restore to a row that never scrolls.
    enc = SectionWriter(pic, screen2.RULES, 78, prefix=b"\x1b[39;40m",
                        tail=b"\x1b[A\x1b[s").fit(None, 130)
    lines += enc.lines
    lines += [DO_NOTHING] * (281 - 134)
    enc = SectionWriter(full, screen2.RULES, 78, layout="abs", join="save",
                        prefix=b"\x1b[2J", tail=b"\x1b[s").fit(enc.state, 49)
    lines += enc.lines
    lines += [DO_NOTHING] * (383 - 330)
    enc = SectionWriter(block, screen2.RULES, 78, end=WHITE_ON_BLACK).fit(enc.state, 20)
    lines += enc.lines
    # The first lines and the do-nothing lines keep their exact spelling.
    frozen = set(range(0, 5)) | set(range(134, 281)) | set(range(330, 383))
    return exact(2, lines, 78, frozen=frozen, su_lines=range(281, 330), start=Rendition())


def screen_3():
    """From the bottom row screen 2 left, no clear: a picture with its text,
    an empty line, the signature row, an empty line."""
    pic = screen3.draw().rows()
    enc = SectionWriter(pic[:-1], screen3.RULES, 65).fit(None, 192)
    sig = SectionWriter(pic[-1:], screen3.RULES, 65, end=WHITE_ON_BLACK).fit(enc.state, 2)
    lines = enc.lines + [b""] + sig.lines + [b""]
    return exact(3, lines, 65, start=Rendition(7, True, 0))


def exact(number, lines, limit, frozen=(), su_lines=(), start=None):
    """The screen's lines respelt to the exact byte and sequence counts of
    its shape (see tune.py)."""
    shape = SCREENS[number]
    return tune(lines, limit, shape["counts"], shape["bytes"], shape["sgr"],
                frozen=frozen, su_lines=su_lines, start=start)


def main(argv):
    out = OUT
    if len(argv) > 2 and argv[1] == "--out":
        out = argv[2]
    os.makedirs(out, exist_ok=True)
    for n, build in ((1, screen_1), (2, screen_2), (3, screen_3)):
        lines = build()
        path = os.path.join(out, "screen%d.ans" % n)
        with open(path, "wb") as f:
            f.write(b"".join(l + b"\r\n" for l in lines))
        print("%s: %d lines" % (path, len(lines)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
