"""Turns rows of character cells into the lines of an ANSI screen.

A cell is (byte, fg, bg): a code page 437 byte, a foreground 0..15 (ANSI
colour order, +8 for bright) and a background 0..7. A space on black is an
empty cell: runs of them are skipped with ESC[nC or written as spaces,
whichever is shorter (the skip when both cost the same), and a row ends at
its last non-empty cell.

A row longer than the line limit is cut into pieces. Every line end puts the
cursor on column 1 of the next row, so the piece after a cut first brings the
cursor back to where the cut was:
  - "save":  the cut line ends with ESC[s, the next begins with ESC[u;
  - "up":    either the next line begins with ESC[A ESC[nC, or the cut line
             ends with ESC[A and the next begins with ESC[nC (rows alternate).
Save/restore only works while nothing scrolls, so it is for rows reached by
an absolute position; rows written below the bottom of the screen use "up".
Every line ends with a black background, so the row a line end scrolls in
is black whatever the console fills it with.
"""

SPACE = 32
FULL, LOWER_HALF, LEFT_HALF, RIGHT_HALF, UPPER_HALF = 219, 220, 221, 222, 223
EMPTY = (SPACE, 7, 0)

ESC = b"\x1b["
SAVE, RESTORE, UP = ESC + b"s", ESC + b"u", ESC + b"A"
BLACK_BG = ESC + b"40m"


class Rules:
    """The colours one screen may use: foreground bases (0..7, each in normal
    and bright form) and backgrounds (0..7)."""

    def __init__(self, fg_bases, bgs):
        self.fg_bases = frozenset(fg_bases)
        self.bgs = frozenset(bgs)

    def fg_ok(self, c):
        return (c & 7) in self.fg_bases

    def bg_ok(self, c):
        return c < 8 and c in self.bgs

    def check(self, cell):
        ch, fg, bg = cell
        if ch != SPACE and not self.fg_ok(fg):
            raise ValueError("foreground %d not allowed on this screen" % fg)
        if ch != FULL and not self.bg_ok(bg):
            raise ValueError("background %d not allowed on this screen" % bg)


def is_empty(cell):
    return cell[0] == SPACE and cell[2] == 0


def cell_options(cell, rules):
    """Equivalent ways to show a cell: (byte, fg or None, bg or None), None
    where the field does not show. The writer takes whichever the current
    rendition already satisfies."""
    ch, fg, bg = cell
    if ch == SPACE:
        opts = [(SPACE, None, bg)]
        if rules.fg_ok(bg):
            opts.append((FULL, bg, None))
        return opts
    if ch == FULL or (ch in (UPPER_HALF, LOWER_HALF, LEFT_HALF, RIGHT_HALF) and fg == bg):
        opts = [(FULL, fg, None)]
        if fg < 8 and rules.bg_ok(fg):
            opts.append((SPACE, None, fg))
        return opts
    opts = [(ch, fg, bg)]
    swap = {UPPER_HALF: LOWER_HALF, LOWER_HALF: UPPER_HALF, LEFT_HALF: RIGHT_HALF, RIGHT_HALF: LEFT_HALF}
    if ch in swap and fg < 8 and rules.bg_ok(fg) and rules.fg_ok(bg):
        opts.append((swap[ch], bg, fg))
    return opts


def sgr_params(state, fg, bg):
    """The shortest parameter list taking the rendition from state (fg, bg)
    or None (unknown) to (fg, bg); [] when nothing changes. Bright can only
    be switched off by a reset."""
    reset = ["0"] + (["1"] if fg >= 8 else []) + \
        ([str(30 + (fg & 7))] if fg & 7 != 7 else []) + ([str(40 + bg)] if bg else [])
    if state is None:
        return reset
    sfg, sbg = state
    if sfg >= 8 and fg < 8:
        return reset
    inc = (["1"] if fg >= 8 and sfg < 8 else []) + \
        ([str(30 + (fg & 7))] if fg & 7 != sfg & 7 else []) + ([str(40 + bg)] if bg != sbg else [])
    return inc if len(";".join(inc)) <= len(";".join(reset)) else reset


def sgr(params):
    return ESC + ";".join(params).encode() + b"m" if params else b""


def row_units(cells, rules):
    """A row as units: ('run', n) for n empty cells between others, and
    ('cell', options) for the rest; trailing empty cells are dropped."""
    last = max((i for i, c in enumerate(cells) if not is_empty(c)), default=-1)
    if last >= 79:
        raise ValueError("a glyph in column 80")
    units = []
    i = 0
    while i <= last:
        if is_empty(cells[i]):
            j = i
            while is_empty(cells[j]):
                j += 1
            units.append(("run", j - i))
            i = j
        else:
            units.append(("cell", cell_options(cells[i], rules)))
            i += 1
    return units


def _needs(state, opt):
    _, fg, bg = opt
    return state is not None and (fg is None or fg == state[0]) and (bg is None or bg == state[1])


class Encoding:
    """The lines of one section and the rendition it leaves."""

    def __init__(self, lines, state, row_lines):
        self.lines = lines
        self.state = state
        self.row_lines = row_lines     # per row: how many lines it took


class SectionWriter:
    """Writes a run of rows in one layout.

    layout: "rel"  rows follow each other by line ends;
            "abs1" row r > 1 starts with ESC[r;1H;
            "abs"  row r > 1 starts with ESC[rH.
    join:   "save" or "up" (see the module text).
    first_row: the screen row of the first row (absolute layouts).
    prefix: bytes that open the first line (a clear, say).
    tail:   bytes that close the last line (ESC[s before do-nothing lines).
    end:    the rendition (fg, bg) to leave at the end, or None.
    split:  each rendition parameter in a sequence of its own.
    """

    def __init__(self, rows, rules, limit, layout="rel", join="up", first_row=1,
                 prefix=b"", tail=b"", end=None, split=False):
        self.units = [row_units(r, rules) for r in rows]
        self.rules = rules
        self.limit = limit
        self.layout = layout
        self.join = join
        self.first_row = first_row
        self.prefix = prefix
        self.tail = tail
        self.end = end
        self.split = split

    def _sgr(self, params):
        """One rendition, or with `split` one sequence per parameter (the
        spelling of editors that set bright and colour apart)."""
        if self.split:
            return b"".join(sgr([p]) for p in params)
        return sgr(params)

    # -- one cell ---------------------------------------------------------

    def _cell(self, state, units, i):
        opts = units[i][1]
        for opt in opts:
            if _needs(state, opt):
                return bytes([opt[0]]), state
        ch, fg, bg = opts[0]
        # Fields the cell does not show take the value a later cell wants,
        # so one change serves both.
        if fg is None:
            fg = self._ahead(units, i, 1, state[0] if state else 7)
        if bg is None:
            bg = self._ahead(units, i, 2, state[1] if state else 0)
        new = (fg, bg)
        return self._sgr(sgr_params(state, fg, bg)) + bytes([ch]), new

    def _ahead(self, units, i, field, fallback):
        for u in units[i + 1:i + 6]:
            if u[0] == "cell":
                v = u[1][0][field]
                if v is not None:
                    ok = self.rules.fg_ok(v) if field == 1 else self.rules.bg_ok(v)
                    return v if ok else fallback
        return fallback

    def _run(self, state, n):
        spaces = b" " * n
        fix = b""
        new = state
        if state is None or state[1] != 0:
            fg = 7 if state is None else state[0]
            fix = self._sgr(sgr_params(state, fg, 0))
            new = (fg, 0)
        skip = ESC + str(n).encode() + b"C"
        if len(skip) <= len(fix) + len(spaces):
            return skip, state
        return fix + spaces, new

    # -- line ends ----------------------------------------------------------

    def _black(self, state):
        if state is not None and state[1] != 0:
            return BLACK_BG, (state[0], 0)
        return b"", state

    def _finish(self, state):
        data, state = self._black(state)
        if self.end is not None and state != self.end:
            data += self._sgr(sgr_params(state, *self.end))
            state = self.end
        return data, state

    def _join_out(self, row, piece):
        if self.join == "save":
            return SAVE
        return UP if (row + piece) % 2 else b""

    def _join_in(self, row, piece, col):
        if self.join == "save":
            return RESTORE
        move = ESC + str(col - 1).encode() + b"C"
        return move if (row + piece) % 2 else UP + move

    # -- rows ------------------------------------------------------------

    def _row_start(self, r):
        screen_row = self.first_row + r
        head = self.prefix if r == 0 else b""
        if self.layout != "rel" and screen_row > 1:
            head += ESC + str(screen_row).encode() + (b";1H" if self.layout == "abs1" else b"H")
        return head

    def encode(self, state, widths):
        lines, row_lines = [], []
        nrows = len(self.units)
        for r, units in enumerate(self.units):
            last_row = r == nrows - 1
            width = widths[r]
            cur = bytearray(self._row_start(r))
            col, piece, used = 1, 0, 0
            count = 0
            i = 0
            while i < len(units):
                kind, val = units[i]
                if kind == "run":
                    data, new = self._run(state, val)
                    adv = val
                else:
                    data, new = self._cell(state, units, i)
                    adv = 1
                more = i + 1 < len(units)
                if more:
                    close = len(self._black(new)[0]) + len(self._join_out(r, piece))
                elif last_row:
                    close = len(self._finish(new)[0]) + len(self.tail)
                else:
                    close = len(self._black(new)[0])
                if len(cur) + len(data) + close <= width or used == 0:
                    if len(cur) + len(data) + close > self.limit:
                        raise ValueError("row %d: a unit does not fit in a line" % r)
                    cur += data
                    state, col, used, i = new, col + adv, used + 1, i + 1
                    continue
                fix, state = self._black(state)
                cur += fix + self._join_out(r, piece)
                lines.append(bytes(cur))
                count += 1
                piece += 1
                cur = bytearray(self._join_in(r, piece - 1, col))
                used = 0
            if last_row or units:
                fix, state = self._finish(state) if last_row else self._black(state)
                cur += fix
            if last_row:
                cur += self.tail
            lines.append(bytes(cur))
            row_lines.append(count + 1)
        for line in lines:
            if len(line) > self.limit:
                raise ValueError("line longer than %d bytes" % self.limit)
        return Encoding(lines, state, row_lines)

    def fit(self, state, target, keep_full=2):
        """Encode so the section takes exactly `target` lines: start from
        the fullest lines the limit allows and cut the densest rows once more
        until the count is reached. A few lines of exactly the limit are
        kept as they are."""
        nrows = len(self.units)
        widths = [self.limit] * nrows
        enc = self.encode(state, widths)
        if len(enc.lines) > target:
            raise ValueError("section needs %d lines, more than %d" % (len(enc.lines), target))
        blocked = set()
        while len(enc.lines) < target:
            starts = [0]
            for n in enc.row_lines:
                starts.append(starts[-1] + n)
            full = sum(1 for l in enc.lines if len(l) == self.limit)

            def density(r):
                rl = enc.lines[starts[r]:starts[r + 1]]
                return sum(len(l) for l in rl) / len(rl)

            def longest(r):
                return max(len(l) for l in enc.lines[starts[r]:starts[r + 1]])

            cands = [r for r in range(nrows) if r not in blocked and self.units[r]
                     and not (longest(r) == self.limit and full <= keep_full)]
            if not cands:
                raise ValueError("cannot reach %d lines" % target)
            r = max(cands, key=lambda r: (density(r), -r))
            old, before = widths[r], len(enc.lines)
            trial = enc
            for w in range(longest(r) - 1, 16, -1):
                widths[r] = w
                trial = self.encode(state, widths)
                if len(trial.lines) > before:
                    break
            if len(trial.lines) == before + 1:
                enc = trial
            else:
                widths[r] = old
                blocked.add(r)
                enc = self.encode(state, widths)
        return enc
