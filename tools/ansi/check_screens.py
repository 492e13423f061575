#!/usr/bin/env python3
"""Checks the structure of the issue's three ANSI screens.

    python3 -m tools.ansi.check_screens [DIR]

DIR holds screen1.ans, screen2.ans and screen3.ans (default: content/ansi
beside this tool). The screens are played in order through the console model
of console.py, starting as the gallery does (text mode just set: blank
screen, cursor home, light grey on black), and every rule the gallery relies
on is tested: line counts, empty lines, line lengths, allowed bytes, the
sequence kinds and colour parameters of each screen, the joining forms, the
absolute positions, the do-nothing lines, how far each part scrolls, and
where the cursor and the rendition are left, and the exact bytes of line
text and number of sequences of each kind.
Exit status 0 when all is well, 1 with one message per fault otherwise.
"""

import os
import sys

from tools.ansi.console import AnsiError, Console, int_params, split_lines, tokenize

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "content", "ansi"))

GLYPHS = {176, 177, 178, 219, 220, 223, 221, 222, 179, 196, 180, 195,
          191, 192, 217, 218, 249, 250, 254}
DO_NOTHING = b"\x1b[u" + b"\x1b[s" * 24

SCREENS = {
    1: dict(lines=285, empty=4, empty_at=None, longest=78,
            sgr={0, 1, 30, 31, 32, 33, 34, 35, 37, 40, 41, 42, 44, 45, 47},
            kinds={"C", "A", "s", "u", "H", "J", "m"}, home="r;1", home_rows=range(2, 23),
            bytes=17844, counts={"C": 312, "A": 135, "s": 59, "u": 59, "H": 21, "J": 1, "m": 1636},
            scroll=86, end_fg=7),
    2: dict(lines=403, empty=1, empty_at=[1], longest=78,
            sgr={0, 1, 30, 31, 32, 34, 35, 36, 37, 39, 40, 42, 45, 47},
            kinds={"C", "A", "s", "u", "H", "J", "m"}, home="r", home_rows=range(2, 24),
            bytes=27731, counts={"C": 233, "A": 82, "s": 4880, "u": 247, "H": 22, "J": 1, "m": 1107},
            scroll=72, end_fg=15),
    3: dict(lines=196, empty=2, empty_at=[193, 196], longest=65,
            sgr={0, 1, 30, 31, 32, 35, 37, 40, 41, 42, 47},
            kinds={"C", "A", "m"}, home=None, home_rows=range(0),
            bytes=9659, counts={"C": 297, "A": 111, "m": 840},
            scroll=85, end_fg=15),
}


class Report:
    def __init__(self):
        self.faults = []

    def fault(self, where, msg):
        self.faults.append("%s: %s" % (where, msg))


def safe_tokens(line):
    """Tokens of a line, or none when it does not parse (that fault is
    reported where the line is played)."""
    try:
        return tokenize(line)
    except AnsiError:
        return []


def check_tokens(name, n, line, tokens, expected, rep, seen):
    where = "%s line %d" % (name, n)
    for t in tokens:
        if t[0] == "glyph":
            if not (32 <= t[1] <= 126 or t[1] in GLYPHS):
                rep.fault(where, "byte %d is not an allowed glyph" % t[1])
            continue
        _, final, params = t
        if final not in expected["kinds"]:
            rep.fault(where, "sequence ESC[%s%s is not used on this screen" % (params, final))
            continue
        seen[final] = seen.get(final, 0) + 1
        ps = params.split(";") if params else []
        if final == "C":
            if len(ps) != 1 or not ps[0].isdigit() or not 1 <= int(ps[0]) <= 78:
                rep.fault(where, "ESC[%sC: the count must be given, 1..78" % params)
        elif final in "Asu":
            if params:
                rep.fault(where, "ESC[%s%s takes no parameter" % (params, final))
        elif final == "J":
            if params != "2":
                rep.fault(where, "only ESC[2J clears")
        elif final == "H":
            ok = (len(ps) == 2 and ps[1] == "1") if expected["home"] == "r;1" else len(ps) == 1
            if not ok or not ps[0].isdigit() or int(ps[0]) not in expected["home_rows"]:
                rep.fault(where, "ESC[%sH: expected the form ESC[%sH with r in %d..%d"
                          % (params, expected["home"], expected["home_rows"][0], expected["home_rows"][-1]))
            else:
                seen.setdefault("rows", []).append(int(ps[0]))
            if tokens[0] is not t:
                rep.fault(where, "an absolute position must open its line")
        elif final == "m":
            if not 1 <= len(ps) <= 4 or not all(p.isdigit() for p in ps):
                rep.fault(where, "ESC[%sm: one to four parameters" % params)
                continue
            for p in ps:
                if int(p) not in expected["sgr"]:
                    rep.fault(where, "rendition parameter %s is not used on this screen" % p)
                seen.setdefault("sgr", set()).add(int(p))


def starts_with(tokens, *finals):
    return len(tokens) >= len(finals) and all(
        t[0] == "seq" and t[1] == f for t, f in zip(tokens, finals))


def ends_with(tokens, final):
    return bool(tokens) and tokens[-1][0] == "seq" and tokens[-1][1] == final


def check_screen(num, data, con, rep):
    expected = SCREENS[num]
    name = "screen%d.ans" % num
    try:
        lines = split_lines(data)
    except AnsiError as e:
        rep.fault(name, str(e))
        return
    if len(lines) != expected["lines"]:
        rep.fault(name, "%d lines, expected %d" % (len(lines), expected["lines"]))
    empties = [i + 1 for i, l in enumerate(lines) if not l]
    if len(empties) != expected["empty"]:
        rep.fault(name, "%d empty lines (at %s), expected %d" % (len(empties), empties, expected["empty"]))
    if expected["empty_at"] is not None and empties != expected["empty_at"]:
        rep.fault(name, "empty lines at %s, expected at %s" % (empties, expected["empty_at"]))
    longest = max((len(l) for l in lines), default=0)
    if longest != expected["longest"]:
        rep.fault(name, "longest line %d bytes, expected %d" % (longest, expected["longest"]))

    seen = {}
    scroll0 = con.scrolls
    reset_seen = False
    fg_unknown = False       # after a 39 and before a reset or a colour
    after39 = False
    save_scrolls = None      # scroll count when the position was saved
    prev_tokens, prev_stop = None, None
    a_lines, su_lines, h_lines = [], [], []
    part_scrolls = {}
    for n, line in enumerate(lines, 1):
        where = "%s line %d" % (name, n)
        try:
            tokens = tokenize(line)
        except AnsiError as e:
            rep.fault(where, str(e))
            prev_tokens = None
            continue
        check_tokens(name, n, line, tokens, expected, rep, seen)
        if len(line) > expected["longest"]:
            rep.fault(where, "%d bytes, more than %d" % (len(line), expected["longest"]))
        finals = {t[1] for t in tokens if t[0] == "seq"}
        if "A" in finals:
            a_lines.append(n)
        if finals & {"s", "u"} and line != DO_NOTHING:
            su_lines.append(n)
        if "H" in finals:
            h_lines.append(n)

        # Joining forms: a line that continues the row of the one before.
        if prev_tokens is not None:
            if starts_with(tokens, "u") and not ends_with(prev_tokens, "s"):
                rep.fault(where, "restores a position the line before did not save")
            if starts_with(tokens, "A"):
                if not starts_with(tokens, "A", "C"):
                    rep.fault(where, "ESC[A at the start of a line must be followed by ESC[nC")
                elif not tokens[1][2].isdigit() or int(tokens[1][2]) + 1 != prev_stop[1]:
                    rep.fault(where, "ESC[A ESC[%sC does not come back to column %d where the "
                              "line before stopped" % (tokens[1][2], prev_stop[1]))
            if ends_with(prev_tokens, "A"):
                if not starts_with(tokens, "C"):
                    rep.fault(where, "the line before ends with ESC[A but this one does not "
                              "begin with ESC[nC")
                elif not tokens[0][2].isdigit() or int(tokens[0][2]) + 1 != prev_stop[1]:
                    rep.fault(where, "ESC[%sC does not come back to column %d where the line "
                              "before stopped" % (tokens[0][2], prev_stop[1]))

        for t in tokens:
            if t[0] == "glyph":
                if not reset_seen:
                    rep.fault(where, "a glyph before the screen's first reset (SGR 0)")
                    reset_seen = True
                if fg_unknown and t[1] != 32:
                    rep.fault(where, "a glyph drawn while the foreground is only 'default' (39)")
                if con.col == 80:
                    rep.fault(where, "a glyph in column 80")
                after39 = False
            else:
                final, params = t[1], t[2]
                if final == "C" and params.isdigit() and con.col + int(params) > 80:
                    rep.fault(where, "ESC[%sC from column %d passes column 80" % (params, con.col))
                if final == "A" and con.row == 1:
                    rep.fault(where, "ESC[A on row 1")
                if final == "J" and con.bg != 0:
                    rep.fault(where, "the screen is cleared with a background that is not black")
                if final == "s":
                    save_scrolls = con.scrolls
                if final == "u":
                    if save_scrolls is None:
                        rep.fault(where, "a restore with no save before it")
                    elif save_scrolls != con.scrolls:
                        rep.fault(where, "the screen scrolled between a save and its restore")
                if final == "m":
                    for p in int_params(params):
                        if after39 and p not in (0, 40):
                            rep.fault(where, "39 must be followed by 40 or a reset")
                        after39 = False
                        if p == 0:
                            reset_seen = True
                            fg_unknown = False
                        elif p is not None and 30 <= p <= 37:
                            fg_unknown = False
                        elif p == 39:
                            fg_unknown = True
                            after39 = True
            con.apply(t)
        prev_stop = (con.row, con.col)
        if con.bg != 0:
            rep.fault(where, "the line ends on a background that is not black")
        con.line_end()
        part_scrolls[n] = con.scrolls - scroll0
        prev_tokens = tokens

    # The counts and sets that must be exact.
    if expected["home"]:
        rows = sorted(seen.get("rows", []))
        if rows != list(expected["home_rows"]):
            rep.fault(name, "absolute positions reach rows %s, expected each of %d..%d once"
                      % (rows, expected["home_rows"][0], expected["home_rows"][-1]))
    used = seen.get("sgr", set())
    if used != expected["sgr"]:
        missing, extra = sorted(expected["sgr"] - used), sorted(used - expected["sgr"])
        rep.fault(name, "rendition parameters differ from the screen's set: missing %s, extra %s"
                  % (missing, extra))
    if con.row != 25 or con.col != 1:
        rep.fault(name, "ends with the cursor on row %d, column %d, not 25, 1" % (con.row, con.col))
    if con.attr() != (expected["end_fg"], 0):
        rep.fault(name, "ends with rendition fg %d bg %d, expected fg %d on black"
                  % (con.attr() + (expected["end_fg"],)))
    total = con.scrolls - scroll0
    if total != expected["scroll"]:
        rep.fault(name, "scrolls %d rows, expected %d" % (total, expected["scroll"]))

    if num == 1:
        check_screen1(name, lines, a_lines, su_lines, h_lines, rep)
    elif num == 2 and len(lines) == 403:
        check_screen2(name, lines, a_lines, su_lines, h_lines, part_scrolls, rep)

    # The byte and sequence counts, each exact.
    text_bytes = sum(len(l) for l in lines)
    exact = [("bytes of line text", text_bytes, expected["bytes"])]
    exact += [("ESC[%s" % k, seen.get(k, 0), v) for k, v in expected["counts"].items()]
    total_seq = sum(seen.get(k, 0) for k in expected["counts"])
    exact.append(("control sequences", total_seq, sum(expected["counts"].values())))
    print("%s: %d lines, %d bytes sent" % (name, len(lines), text_bytes + 2 * len(lines)))
    for label, got, want in exact:
        print("    %-20s %6d  (expected %6d)" % (label, got, want))
        if got != want:
            rep.fault(name, "%s: %d, expected %d" % (label, got, want))


def check_placed(name, lines, first, last, rep):
    """Lines first..last lay rows out absolutely: each line after the first
    begins with a position (a new row) or a restore (the same row)."""
    for n in range(first + 1, last + 1):
        toks = safe_tokens(lines[n - 1])
        if not (starts_with(toks, "H") or starts_with(toks, "u")):
            rep.fault("%s line %d" % (name, n), "in the absolutely placed rows a line must begin "
                      "with a position or a restore")


def check_screen1(name, lines, a_lines, su_lines, h_lines, rep):
    if h_lines:
        last = max(h_lines)
        while last < len(lines) and lines[last].startswith(b"\x1b[u"):
            last += 1
        check_placed(name, lines, 1, last, rep)
    first = safe_tokens(lines[0]) if lines else []
    clears = [i for i, t in enumerate(first) if t[0] == "seq" and t[1] == "J"]
    if not clears:
        rep.fault(name, "line 1 does not clear the screen")
    elif not any(t[0] == "seq" and t[1] == "m" and "40" in t[2].split(";")
                 for t in first[:clears[0]]):
        rep.fault(name, "line 1 does not set a black background before the clear")
    if h_lines and a_lines and min(a_lines) < max(h_lines):
        rep.fault(name, "line %d moves up relatively among the absolutely placed rows" % min(a_lines))
    if su_lines and a_lines and max(su_lines) > min(a_lines):
        rep.fault(name, "line %d saves or restores in the relative part" % max(su_lines))


def check_screen2(name, lines, a_lines, su_lines, h_lines, part_scrolls, rep):
    for n in range(2, 5):
        toks = safe_tokens(lines[n - 1])
        if not toks or not all(t[0] == "seq" and t[1] == "m" for t in toks):
            rep.fault("%s line %d" % (name, n), "should only set the rendition")
    n39 = [n for n in range(1, 404) if any(
        t[0] == "seq" and t[1] == "m" and "39" in t[2].split(";") for t in safe_tokens(lines[n - 1]))]
    count39 = sum(t[2].split(";").count("39") for l in lines for t in safe_tokens(l)
                  if t[0] == "seq" and t[1] == "m")
    if count39 != 4 or any(not 2 <= n <= 5 for n in n39):
        rep.fault(name, "39 must occur four times, in lines 2..5 (found %d, in %s)" % (count39, n39))
    for rng in (range(135, 282), range(331, 384)):
        for n in rng:
            if lines[n - 1] != DO_NOTHING:
                rep.fault("%s line %d" % (name, n), "is not a do-nothing line (ESC[u, 24 x ESC[s)")
    if not lines[281].startswith(b"\x1b[2J"):
        rep.fault("%s line 282" % name, "does not begin with the clear")
    check_placed(name, lines, 282, 330, rep)
    if any(not 282 <= n <= 330 for n in h_lines):
        rep.fault(name, "absolute positions outside lines 282..330: %s" % h_lines)
    if any(not (5 <= n <= 134 or 384 <= n <= 403) for n in a_lines):
        rep.fault(name, "ESC[A outside the relative parts (lines 5..134, 384..403)")
    if any(not (n == 134 or 282 <= n <= 330) for n in su_lines):
        rep.fault(name, "save/restore joins outside lines 282..330: %s"
                  % [n for n in su_lines if not (n == 134 or 282 <= n <= 330)])
    if part_scrolls.get(134) != 66:
        rep.fault(name, "lines 1..134 scroll %s rows, expected 66" % part_scrolls.get(134))
    if part_scrolls.get(383) != 66:
        rep.fault(name, "lines 135..383 scroll the screen")
    if part_scrolls.get(403, 0) - part_scrolls.get(383, 0) != 6:
        rep.fault(name, "lines 384..403 scroll %d rows, expected 6"
                  % (part_scrolls.get(403, 0) - part_scrolls.get(383, 0)))


def main(argv):
    folder = argv[1] if len(argv) > 1 else DEFAULT_DIR
    rep = Report()
    con = Console()
    for num in (1, 2, 3):
        path = os.path.join(folder, "screen%d.ans" % num)
        try:
            with open(path, "rb") as f:
                data = f.read()
        except OSError as e:
            rep.fault(path, "cannot read: %s" % e.strerror)
            continue
        check_screen(num, data, con, rep)
    if rep.faults:
        for f in rep.faults[:60]:
            print("FAULT " + f)
        if len(rep.faults) > 60:
            print("... and %d more" % (len(rep.faults) - 60))
        return 1
    print("all three screens are in shape")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
