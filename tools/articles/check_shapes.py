#!/usr/bin/env python3
"""Check the issue's texts against the shapes the readers are built for.

    python3 -m tools.articles.check_shapes            # check everything
    python3 -m tools.articles.check_shapes --show rumour_column.txt
                                                      # list a file's lines with
                                                      # their lengths and targets

Checks every page of content/articles/*.txt (page count, line count, colour and
length of every line and piece, empty lines, titles, prompt, signatures,
boxes, indents, review headers and ratings), the closing credits in
content/credits.txt and the intro notice in content/intro_notice.txt. Prints
one message per fault and exits 1 if there is any.
"""

import os
import re
import sys


from tools.articles.article_format import FormatError, parse_article, parse_plain_lines
from tools.articles import shapes
from tools.common import read_names

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
RULE = "\u2500" * 40          # 40 x C4h
TRIPLE = "\u2261"             # F0h


def handles(value):
    """The quoted handles of a names.txt value: 'A "B" C and D "E" F' -> [B, E]."""
    return re.findall(r'"([^"]+)"', value)


def leading_blanks(text):
    return len(text) - len(text.lstrip(" "))


def parse_shape(colours, lengths):
    """One table row -> list of ('e', None) or (colour list, length list)."""
    rows = []
    for c, n in zip(colours.split(), lengths.split()):
        if c == "e":
            rows.append(("e", None))
        else:
            rows.append(([int(x) for x in c.split("+")], [int(x) for x in n.split("+")]))
    assert len(colours.split()) == len(lengths.split())
    return rows


class Report:
    def __init__(self):
        self.faults = []

    def add(self, where, message, text=None):
        if text is not None:
            message += f": {text!r}"
        self.faults.append(f"{where}: {message}")


class Page:
    """Access to one page's lines by their 1-based number, for the special rules."""

    def __init__(self, report, name, number, lines):
        self.report, self.name, self.number, self.lines = report, name, number, lines

    def where(self, n):
        line = self.lines[n - 1]
        return f"{self.name} page {self.number} line {n} (source line {line.source_line})"

    def text(self, n):
        return self.lines[n - 1].text if n <= len(self.lines) else None

    def fault(self, n, message):
        if n <= len(self.lines):
            self.report.add(self.where(n), message, self.text(n))

    def expect(self, n, ok, message):
        if n <= len(self.lines) and not ok(self.text(n)):
            self.fault(n, message)

    def indent(self, n, blanks, what):
        self.expect(n, lambda t: leading_blanks(t) == blanks,
                    f"{what} needs exactly {blanks} leading blank(s)")


def check_lines(report, name, number, lines, shape):
    """Check each line against its row of the table; False if the count is off."""
    if len(lines) != len(shape):
        report.add(f"{name} page {number}", f"{len(lines)} lines, want {len(shape)}")
    for n, (line, (colours, lengths)) in enumerate(zip(lines, shape), start=1):
        where = f"{name} page {number} line {n} (source line {line.source_line})"
        if line.cursor is not None:
            report.add(where, "a cursor position outside the ratings block")
        if colours == "e":
            if not line.is_empty:
                report.add(where, "must be an empty line", line.text)
            continue
        got_colours = [p.colour for p in line.pieces]
        got_lengths = [len(p.text) for p in line.pieces]
        if len(colours) == 1:
            # one colour: one piece; say the length the way a writer needs it
            if got_colours != colours:
                report.add(where, f"colour {'+'.join(map(str, got_colours)) or 'none'}, want {colours[0]}",
                           line.text)
            if len(line.text) != lengths[0]:
                report.add(where, f"length {len(line.text)}, want {lengths[0]} "
                                  f"({lengths[0] - len(line.text):+d})", line.text)
        elif got_colours != colours or got_lengths != lengths:
            report.add(where, f"pieces {got_colours} of lengths {got_lengths}, "
                              f"want {colours} of lengths {lengths}", line.text)
    return len(lines) == len(shape)


def check_ratings(report, name, number, lines, ratings, colour):
    for n, (line, pos, rating) in enumerate(zip(lines, shapes.RATINGS_POSITIONS, ratings), start=1):
        where = f"{name} page {number} rating {n} (source line {line.source_line})"
        pieces = [(p.colour, p.text) for p in line.pieces]
        if line.cursor != pos or pieces != [(colour, rating)]:
            report.add(where, f"want {{at {pos[0]},{pos[1]}}}{{{colour}}}{rating}, got cursor "
                              f"{line.cursor} and pieces {pieces}")
    if len(lines) < 5:
        report.add(f"{name} page {number}", "the five ratings lines are missing at its end")


# --- rules for particular lines, file by file --------------------------------

def welcome(pages, names):
    p1, p2 = pages
    p1.indent(1, 10, "the title")
    p1.expect(24, lambda t: t == shapes.PAGE_PROMPT, f"must be the prompt {shapes.PAGE_PROMPT!r}")
    p2.expect(7, lambda t: t == names["editor_signature"],
              f"must be the signature {names['editor_signature']!r}")


def modem_column(pages, names):
    p2, p4 = pages[1], pages[3]
    p2.expect(9, lambda t: t.endswith("  ") and not t.endswith("   "),
              "must end in exactly two blanks")
    p4.expect(16, lambda t: names["modem_columnist"] in t,
              f"the signature must name {names['modem_columnist']!r}")


def art_news(pages, names):
    p1, p4 = pages[0], pages[3]
    p1.indent(1, 11, "the title")
    p1.expect(2, lambda t: t == " " * 8, "must be 8 blanks")
    box = range(5, 10)
    for n in box:
        p4.expect(n, lambda t: t.endswith("  ") and not t.endswith("   "),
                  "a box line must end in exactly two blanks")
    p4.expect(5, lambda t: t.startswith("\u250c\u2219\u00b7") and t.endswith("\u00b7\u2219\u2510  "),
              "the box top must run from '┌∙·' to '·∙┐'")
    p4.expect(9, lambda t: t.startswith("\u2514\u2219\u00b7") and t.endswith("\u00b7\u2219\u2518  "),
              "the box bottom must run from '└∙·' to '·∙┘'")
    for n in (6, 7, 8):
        p4.expect(n, lambda t: t.startswith(":") and t.endswith(":  "),
                  "a box middle line must begin and end its frame with ':'")
    with_tee = [n for n in (6, 7, 8) if "\u2524" in (p4.text(n) or "")[1:-3]]
    if len(p4.lines) >= 8 and len(with_tee) != 1:
        p4.fault(6, f"exactly one middle line of the box must use '┤', found {len(with_tee)}")


def rumour_column(pages, names):
    p1, p4, p5 = pages[0], pages[3], pages[4]
    p1.indent(1, 8, "the title")
    p1.expect(1, lambda t: t.endswith(" ") and not t.endswith("  "),
              "the title must end in exactly one blank")
    word = names["rumour_signature"]
    p4.indent(8, 8, "the signature")
    p4.expect(8, lambda t: t.strip(" ").startswith(TRIPLE) and t.endswith(TRIPLE)
              and word in t and t.count(TRIPLE) == 2,
              f"the signature must be {word!r} between two '≡'")
    p4.indent(11, 0, "the disclaimer's first line")
    for n in range(12, 18):
        p4.indent(n, 3, "a disclaimer line")
    p5.indent(1, 0, "the opening line")
    p5.expect(2, lambda t: t == "  ", "must be two blanks")
    for n in range(3, 14):
        p5.indent(n, 2, "a line of the call")


def greetings(pages, names):
    (p1,) = pages
    p1.indent(1, 15, "the title")
    p1.expect(13, lambda t: names["editor_signature"] in t,
              f"the signature must name {names['editor_signature']!r}")
    author = names["intro_by"].split()[0]
    p1.expect(14, lambda t: author in t, f"the intro's credit must name {author!r}")


def first_review(pages, names):
    p1 = pages[0]
    for n in (1, 3):
        p1.expect(n, lambda t: t == RULE, "must be a rule of 40 '─'")
    p1.indent(2, 7, "the title")
    game = names["first_game"]
    p1.expect(2, lambda t: t.replace(" ", "") == game.replace(" ", "")
              and not re.search(r"\S\S", t),
              f"must be {game!r} with its letters spaced out")
    for page in pages:
        first = 5 if page is p1 else 1
        for n in range(first, len(page.lines) - 4):
            if page.text(n):
                page.indent(n, 1, "review text")


def second_review(pages, names):
    p1 = pages[0]
    header = ["    Game: " + names["second_game"],
              "    Released By: " + names["second_game_by"],
              "    Disks: 2"]
    for n, want in enumerate(header, start=1):
        p1.expect(n, lambda t, want=want: t == want, f"must be {want!r}")
    for page in pages:
        first = 5 if page is p1 else 1
        for n in range(first, len(page.lines) - 4):
            if page.text(n):
                page.indent(n, 0, "review text")


SPECIAL = {
    "welcome.txt": welcome,
    "modem_column.txt": modem_column,
    "art_news.txt": art_news,
    "rumour_column.txt": rumour_column,
    "greetings.txt": greetings,
    "first_review.txt": first_review,
    "second_review.txt": second_review,
}


def check_article(report, name, source, names):
    try:
        pages = parse_article(source, name)
    except FormatError as e:
        report.faults.append(str(e))
        return
    want = shapes.ARTICLES[name]
    if len(pages) != len(want):
        report.add(name, f"{len(pages)} pages, want {len(want)}")
        return
    ratings = shapes.RATINGS.get(name)
    views = []
    counts_match = True
    for number, (lines, (colours, lengths)) in enumerate(zip(pages, want), start=1):
        shape = parse_shape(colours, lengths)
        if ratings:
            values, page_colours = ratings
            text_lines, block = lines[:-5], lines[-5:]
            check_ratings(report, name, number, block, values, page_colours[number - 1])
            lines = text_lines
        counts_match &= check_lines(report, name, number, lines, shape)
        views.append(Page(report, name, number, lines + (block if ratings else [])))
    # the rules for particular lines go by line number, so they only make
    # sense once every page has the right number of lines
    if counts_match and name in SPECIAL:
        SPECIAL[name](views, names)


def check_credits(report, source, names):
    name = "credits.txt"
    try:
        lines = parse_plain_lines(source, name)
    except FormatError as e:
        report.faults.append(str(e))
        return
    if len(lines) != len(shapes.CREDIT_LENGTHS):
        report.add(name, f"{len(lines)} lines, want {len(shapes.CREDIT_LENGTHS)}")
        return
    for n, ((line_no, text), want) in enumerate(zip(lines, shapes.CREDIT_LENGTHS), start=1):
        where = f"{name} line {n} (source line {line_no})"
        if len(text) != want:
            report.add(where, f"length {len(text)}, want {want} ({want - len(text):+d})", text)
        if n == 3 and leading_blanks(text) != shapes.CREDIT_LINE3_INDENT:
            report.add(where, f"needs exactly {shapes.CREDIT_LINE3_INDENT} leading blanks", text)
    texts = [t for _, t in lines]
    must_name = [
        (1, names["magazine"]), (1, names["issue_number"]),
        (4, handles(names["programmer"])[0]), (5, names["intro_by"].split()[0]),
    ]
    for n, word in must_name:
        if word not in texts[n - 1]:
            report.add(f"{name} line {n}", f"must name {word!r}", texts[n - 1])
    for handle in handles(names["concept_and_art_by"]):
        if handle not in texts[1] + texts[2]:
            report.add(f"{name} lines 2-3", f"must name {handle!r}")


def check_notice(report, source, names):
    name = "intro_notice.txt"
    try:
        lines = parse_plain_lines(source, name)
    except FormatError as e:
        report.faults.append(str(e))
        return
    if len(lines) != 1:
        report.add(name, f"{len(lines)} lines, want 1")
        return
    line_no, text = lines[0]
    if len(text) != shapes.NOTICE_LENGTH:
        report.add(f"{name} line 1", f"length {len(text)}, want {shapes.NOTICE_LENGTH}", text)
    author = names["intro_by"].split()[0]
    if author not in text:
        report.add(f"{name} line 1", f"must name the intro's author {author!r}", text)


def show(name):
    """Print a file's lines beside their targets, for writing to length."""
    with open(os.path.join(CONTENT, "articles", name), encoding="utf-8") as f:
        pages = parse_article(f.read(), name)
    for number, lines in enumerate(pages, start=1):
        want = shapes.ARTICLES[name][number - 1] if number <= len(shapes.ARTICLES[name]) else ("", "")
        shape = parse_shape(*want)
        for n, line in enumerate(lines, start=1):
            colours, lengths = shape[n - 1] if n <= len(shape) else ("?", None)
            target = "e" if colours == "e" else ("?" if lengths is None else "+".join(map(str, lengths)))
            got = "+".join(str(len(p.text)) for p in line.pieces) or "0"
            mark = "  " if got == target or (target == "e" and got == "0") else "<>"
            print(f"{mark} p{number} l{n:2} {got:>7}/{target:<7} |{line.text}|")


def read_source(report, path):
    """The file's text, or None after reporting why it cannot be used."""
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except FileNotFoundError:
        report.add(os.path.basename(path), "missing")
    except UnicodeDecodeError as e:
        report.add(os.path.basename(path), f"not UTF-8 ({e.reason} at byte {e.start})")
    return None


def main(argv):
    if len(argv) == 3 and argv[1] == "--show":
        show(argv[2])
        return 0
    names = read_names(os.path.join(CONTENT, "names.txt"))
    report = Report()
    for name in shapes.ARTICLES:
        source = read_source(report, os.path.join(CONTENT, "articles", name))
        if source is not None:
            check_article(report, name, source, names)
    for path, check in ((os.path.join(CONTENT, "credits.txt"), check_credits),
                        (os.path.join(CONTENT, "intro_notice.txt"), check_notice)):
        source = read_source(report, path)
        if source is not None:
            check(report, source, names)
    for fault in report.faults:
        print(fault)
    if report.faults:
        print(f"{len(report.faults)} fault(s)")
        return 1
    print("all texts have their shapes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
