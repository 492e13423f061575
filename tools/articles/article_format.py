"""Reader for the issue's text sources: article pages, credit lines, the intro notice.

Article source (UTF-8, one file per reader):

    # a comment line: '#' in column 1, anywhere in the file
    == page 1
    {14}          A title in colour 14
                                 <- a blank source line is an empty line
    {1}Ze{9}ph{11}y{14}x         <- {N} starts a piece in colour N
    {at 12,20}{14}9/10           <- a cursor position (column,row) before the pieces
    {25}two trailing blanks  {end}

Trailing blanks of a source line are dropped unless the line ends in {end};
'{{' is a literal '{'. Every non-comment line after a page marker is one line
of that page, blank ones included; blank lines at the very end of the file are
dropped, so a page that ends in an empty line ends with a line '{end}'.

The build turns the text into code page 437, so every character must have a
code page 437 form; control characters are refused as well.
"""

import re
from dataclasses import dataclass, field

END = "{end}"
PAGE_MARKER = re.compile(r"== page (\d+)$")
COLOUR = re.compile(r"\{(\d+)\}")
CURSOR = re.compile(r"\{at (\d+),(\d+)\}")


class FormatError(Exception):
    """A source line that the build could not turn into issue text."""

    def __init__(self, path, line_no, message):
        super().__init__(f"{path}:{line_no}: {message}")


@dataclass
class Piece:
    colour: int
    text: str


@dataclass
class Line:
    source_line: int
    cursor: tuple = None          # (column, row) or None
    pieces: list = field(default_factory=list)

    @property
    def text(self):
        return "".join(p.text for p in self.pieces)

    @property
    def is_empty(self):
        return self.cursor is None and self.text == ""


def check_characters(text, where):
    """Raise ValueError naming the first character the build cannot use."""
    for ch in text:
        if ord(ch) < 32 or ord(ch) == 127:
            raise ValueError(f"{where}: control character {ord(ch):#04x}")
        try:
            ch.encode("cp437")
        except UnicodeEncodeError:
            raise ValueError(f"{where}: {ch!r} (U+{ord(ch):04X}) has no code page 437 form")


def strip_end(raw):
    """Drop trailing blanks, or keep them and drop the {end} marker."""
    if raw.endswith(END):
        return raw[: -len(END)]
    return raw.rstrip(" ")


def parse_line(body, path, line_no):
    """One non-comment source line (trailing blanks already handled) -> Line."""
    line = Line(line_no)
    pos = 0
    m = CURSOR.match(body)
    if m:
        line.cursor = (int(m.group(1)), int(m.group(2)))
        pos = m.end()
    text = []

    def flush():
        if line.pieces:
            line.pieces[-1].text += "".join(text)
        elif text and "".join(text).strip(" "):
            raise FormatError(path, line_no, "text before the first {N} colour")
        elif text:
            raise FormatError(path, line_no, "blanks before the first {N} colour")
        text.clear()

    while pos < len(body):
        if body.startswith("{{", pos):
            text.append("{")
            pos += 2
            continue
        if body[pos] == "{":
            m = COLOUR.match(body, pos)
            if not m:
                raise FormatError(path, line_no, f"unknown markup at column {pos + 1}: {body[pos:pos + 12]!r}")
            flush()
            colour = int(m.group(1))
            if colour > 255:
                raise FormatError(path, line_no, f"colour {colour} is not 0..255")
            line.pieces.append(Piece(colour, ""))
            pos = m.end()
            continue
        text.append(body[pos])
        pos += 1
    flush()
    if line.cursor and not line.pieces:
        raise FormatError(path, line_no, "a cursor position with nothing to write")
    for piece in line.pieces:
        try:
            check_characters(piece.text, f"{path}:{line_no}")
        except ValueError as e:
            raise FormatError(path, line_no, str(e).split(": ", 1)[1])
    return line


def parse_article(source, path="<article>"):
    """Source text -> list of pages, each a list of Line."""
    rows = source.split("\n")
    if rows and rows[-1] == "":
        rows.pop()
    pages = []
    pending_blank = []      # blank lines held back until something follows them
    for line_no, raw in enumerate(rows, start=1):
        raw = raw.rstrip("\r")
        if raw.startswith("#"):
            continue
        m = PAGE_MARKER.match(raw)
        if m:
            number = int(m.group(1))
            if number != len(pages) + 1:
                raise FormatError(path, line_no, f"page {number} follows page {len(pages)}")
            if pages:
                pages[-1].extend(pending_blank)
            pending_blank = []
            pages.append([])
            continue
        body = strip_end(raw)
        if not pages:
            if body:
                raise FormatError(path, line_no, "text before the first '== page 1'")
            continue
        if "\t" in raw:
            raise FormatError(path, line_no, "tab character")
        if raw.strip(" ") == "":
            pending_blank.append(Line(line_no))
            continue
        pages[-1].extend(pending_blank)
        pending_blank = []
        pages[-1].append(parse_line(body, path, line_no))
    # blank lines at the very end of the file are dropped
    if not pages:
        raise FormatError(path, len(rows), "no '== page 1' marker")
    return pages


def parse_plain_lines(source, path="<lines>"):
    """Credit and notice files: one text line per non-comment source line.

    Leading blanks are kept; trailing blanks only before {end}; '{{' is a
    literal '{'. Blank lines at the very end of the file are dropped.
    """
    lines = []
    for line_no, raw in enumerate(source.split("\n"), start=1):
        raw = raw.rstrip("\r")
        if raw.startswith("#"):
            continue
        body = strip_end(raw)
        if "{" in body.replace("{{", ""):
            raise FormatError(path, line_no, "markup other than {end} and {{")
        body = body.replace("{{", "{")
        try:
            check_characters(body, path)
        except ValueError as e:
            raise FormatError(path, line_no, str(e).split(": ", 1)[1])
        lines.append((line_no, body, raw.strip(" ") == ""))
    while lines and lines[-1][2]:          # blank lines at the end of the file
        lines.pop()
    return [(line_no, body) for line_no, body, _ in lines]
