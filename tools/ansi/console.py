"""A small model of the DOS console the screens are written to: 80 x 25 cells,
one saved cursor position, one rendition, and the escape sequences the
screens use. The checker and the renderer both play the screens through it,
so what they judge and what they draw is the same console.

Colours are numbered in ANSI order (0 black, 1 red, 2 green, 3 brown,
4 blue, 5 magenta, 6 cyan, 7 light grey), plus 8 for the bright form.

Two ways in: `feed_line` takes one line of a screen as the screens are
written (strict: a line holds only glyphs and complete sequences, which the
checker wants), and `write` takes any bytes and interprets them by the
console's full rules (docs/console.md), as the program's interpreter does.
Blink and reverse video are left out: no screen uses them.
"""

COLS = 80
ROWS = 25
ESC = 0x1B


class AnsiError(ValueError):
    pass


def tokenize(line):
    """Split one line (bytes, no line end) into ('glyph', byte) and
    ('seq', final, params) tokens; params is the raw parameter text."""
    tokens = []
    i = 0
    while i < len(line):
        b = line[i]
        if b != ESC:
            if b < 32 or b == 127:
                raise AnsiError("control byte %d at offset %d" % (b, i))
            tokens.append(("glyph", b))
            i += 1
            continue
        if i + 1 >= len(line) or line[i + 1] != ord("["):
            raise AnsiError("ESC not followed by '[' at offset %d" % i)
        j = i + 2
        while j < len(line) and (chr(line[j]).isdigit() or line[j] == ord(";")):
            j += 1
        if j >= len(line) or not (65 <= line[j] <= 90 or 97 <= line[j] <= 122):
            raise AnsiError("unterminated escape sequence at offset %d" % i)
        tokens.append(("seq", chr(line[j]), line[i + 2:j].decode("ascii")))
        i = j + 1
    return tokens


def int_params(params):
    """'2;1' -> [2, 1]; empty fields come back as None."""
    if params == "":
        return []
    return [int(p) if p else None for p in params.split(";")]


def number(text):
    """A sequence's numeric parameter as the DOS console driver keeps it: in
    one byte, so 300 is 44. Empty is 0."""
    value = 0
    for digit in text:
        value = (value * 10 + int(digit)) % 256
    return value


PRIVATE_MARKERS = b"?=<>"


class Console:
    def __init__(self):
        self.fg = 7            # 0..7, bright kept apart as on the real adapter
        self.bright = False
        self.bg = 0
        self.row = 1
        self.col = 1
        self.saved = None
        self.scrolls = 0
        # Rows that left the screen, oldest first, for the tall renders.
        self.history = []
        self.cells = [self._blank_row() for _ in range(ROWS)]
        # Where `write` stands in a sequence that a write left unfinished.
        self._state, self._params, self._private = "text", "", False

    def attr(self):
        return (self.fg + (8 if self.bright else 0), self.bg)

    def _blank_row(self):
        return [(32, self.attr())] * COLS

    def _scroll(self):
        self.history.append(self.cells.pop(0))
        self.cells.append(self._blank_row())
        self.scrolls += 1

    def line_feed(self):
        if self.row == ROWS:
            self._scroll()
        else:
            self.row += 1

    def glyph(self, b):
        self.cells[self.row - 1][self.col - 1] = (b, self.attr())
        self.col += 1
        if self.col > COLS:     # the DOS console wraps at once
            self.col = 1
            self.line_feed()

    def sgr(self, params):
        for p in [number(p) for p in params.split(";")]:
            if p == 0:
                self.fg, self.bg, self.bright = 7, 0, False
            elif p == 1:
                self.bright = True
            elif 30 <= p <= 37:
                self.fg = p - 30
            elif 40 <= p <= 47:
                self.bg = p - 40
            # anything else (39 among them) is skipped, as DOS does

    def sequence(self, final, params):
        ps = [number(p) for p in params.split(";")] if params else []
        first = ps[0] if ps else 0
        n = first or 1
        if final == "A":
            self.row = max(1, self.row - n)
        elif final == "B":
            self.row = min(ROWS, self.row + n)
        elif final == "C":
            self.col = min(COLS, self.col + n)
        elif final == "D":
            self.col = max(1, self.col - n)
        elif final == "H" or final == "f":
            r = first or 1
            c = (ps[1] if len(ps) > 1 else 0) or 1
            if r <= ROWS:           # a row below the screen: ignored
                self.row, self.col = r, min(c, COLS)
        elif final == "J":          # whatever the parameter
            self.history.extend(self.cells)
            self.cells = [self._blank_row() for _ in range(ROWS)]
            self.row, self.col = 1, 1
        elif final == "K":          # whatever the parameter
            row = self.cells[self.row - 1]
            for c in range(self.col - 1, COLS):
                row[c] = (32, self.attr())
        elif final == "s":
            self.saved = (self.row, self.col)
        elif final == "u":
            if self.saved is not None:
                self.row, self.col = self.saved
            else:
                self.row, self.col = 1, 1
        elif final == "m":
            self.sgr(params)

    def apply(self, token):
        if token[0] == "glyph":
            self.glyph(token[1])
        else:
            self.sequence(token[1], token[2])

    def line_end(self):
        self.col = 1
        self.line_feed()

    def feed_line(self, line):
        for t in tokenize(line):
            self.apply(t)
        self.line_end()

    def write(self, data):
        """Interprets any bytes; returns how many bells rang. ESC before a
        byte other than '[' is dropped alone; a sequence with a private
        marker (? = < >) is read to its final byte and dropped; a broken
        sequence is dropped where it breaks."""
        bells = 0
        state, params, private = self._state, self._params, self._private
        for b in data:
            if state == "escape":
                if b == ord("["):
                    state, params, private = "sequence", "", False
                    continue
                if b == ESC:
                    continue
                state = "text"
            if state == "sequence":
                if 48 <= b <= 57 or b == ord(";"):
                    params += chr(b)
                elif b in PRIVATE_MARKERS:
                    private = True
                else:
                    state = "text"
                    if 0x40 <= b <= 0x7E and not private:
                        self.sequence(chr(b), params)
                continue
            if b == ESC:
                state = "escape"
            elif b == 7:
                bells += 1
            elif b == 8:
                self.col = max(1, self.col - 1)
            elif b == 13:
                self.col = 1
            elif b == 10:
                self.line_feed()
            else:
                self.glyph(b)
        self._state, self._params, self._private = state, params, private
        return bells


def split_lines(data):
    """A screen file's bytes -> its lines; every line must end in CR LF."""
    if data and not data.endswith(b"\r\n"):
        raise AnsiError("the file does not end with CR LF")
    lines = data.split(b"\r\n")[:-1]
    return lines
