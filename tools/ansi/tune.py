"""Brings a screen's lines to exact counts: bytes of line text, and how many
ESC[nC, ESC[s, ESC[u and ESC[...m sequences it holds. The picture does not
change; only its spelling does:

  - ESC[nC    a skip over empty cells becomes spaces on black, or spaces on
              black a skip (the ESC[nC that bring a joined line back to its
              column are left alone);
  - ESC[...m  a rendition of several parameters is split in two, or two
              renditions side by side are merged; a line opens by restating
              its foreground;
  - ESC[s/u   a cell is drawn, and drawn again after going back to it
              (ESC[s X ESC[u X, the retouch an artist's editor leaves); a
              save is given twice (ESC[s ESC[s);
  - bytes     a rendition repeats the colour it ends on (ESC[1;33m becomes
              ESC[1;33;1m or ESC[1;33;40m on black); when no rendition can
              grow so, one that sets all the reset would opens with it
              (ESC[0;37;40m), or a skip over empty cells on black ends a
              cell early and draws that cell as a space.

Every change keeps its line within the screen's line limit, and changes are
spread over the lines with the most room. `frozen` lines are never touched;
save/restore changes stay on `su_lines`.
"""

from tools.ansi.console import ESC, number, tokenize

SEQ = b"\x1b["


def spell(tokens):
    out = bytearray()
    for t in tokens:
        if t[0] == "glyph":
            out.append(t[1])
        else:
            out += SEQ + t[2].encode() + t[1].encode()
    return bytes(out)


class Rendition:
    """Foreground (with bright) and background as SGR leaves them."""

    def __init__(self, fg=7, bright=False, bg=0):
        self.fg, self.bright, self.bg = fg, bright, bg

    def apply(self, params):
        for p in [number(p) for p in params.split(";")]:
            if p == 0:
                self.fg, self.bright, self.bg = 7, False, 0
            elif p == 1:
                self.bright = True
            elif 30 <= p <= 37:
                self.fg = p - 30
            elif 40 <= p <= 47:
                self.bg = p - 40

    def copy(self):
        return Rendition(self.fg, self.bright, self.bg)


class Tuner:
    def __init__(self, lines, limit, frozen=(), su_lines=(), start=None):
        self.lines = [tokenize(l) for l in lines]
        self.limit = limit
        self.frozen = set(frozen)
        self.su_lines = set(su_lines)
        self.start = start or Rendition()

    # -- what there is --------------------------------------------------

    def count(self, final):
        return sum(1 for l in self.lines for t in l if t[0] == "seq" and t[1] == final)

    def text_bytes(self):
        return sum(len(spell(l)) for l in self.lines)

    def states(self):
        """Per line, the rendition before each token."""
        state = self.start.copy()
        out = []
        for toks in self.lines:
            before = []
            for t in toks:
                before.append(state.copy())
                if t[0] == "seq" and t[1] == "m":
                    state.apply(t[2])
            out.append(before)
        return out

    def joins(self, n):
        """Indexes of the ESC[nC in line n that bring a joined line back."""
        toks = self.lines[n]
        out = set()
        if toks and toks[0][0] == "seq" and toks[0][1] == "C":
            out.add(0)
        if len(toks) > 1 and toks[0][1:2] == ("A",) and toks[1][1:2] == ("C",):
            out.add(1)
        return out

    def room(self, n):
        return self.limit - len(spell(self.lines[n]))

    def by_room(self, allowed=None):
        lines = [n for n in range(len(self.lines)) if n not in self.frozen
                 and (allowed is None or n in allowed)]
        return sorted(lines, key=lambda n: -self.room(n))

    # -- the changes ------------------------------------------------------

    def _each_line(self, want, step, allowed=None):
        """Calls step(n) on the roomiest lines in turn until want() is met or
        no line takes a change."""
        while want():
            changed = False
            for n in self.by_room(allowed):
                if not want():
                    return
                if step(n):
                    changed = True
            if not changed:
                raise ValueError("no line can take the change any more")

    def add_pairs(self, count):
        """ESC[s X ESC[u X on `count` glyphs of the save/restore lines."""
        left = [count]

        def step(n):
            toks = self.lines[n]
            if self.room(n) < 7:
                return False
            for i in range(len(toks) - 1, 0, -1):
                t = toks[i]
                if t[0] == "glyph" and t[1] != 32 and not self._retouched(toks, i):
                    toks[i:i + 1] = [("seq", "s", ""), t, ("seq", "u", ""), t]
                    left[0] -= 1
                    return True
            return False

        self._each_line(lambda: left[0] > 0, step, self.su_lines)

    @staticmethod
    def _retouched(toks, i):
        return (i + 1 < len(toks) and toks[i + 1][1:2] == ("u",)) or toks[i - 1][1:2] in (("s",), ("u",))

    def double_saves(self, count):
        left = [count]

        def step(n):
            toks = self.lines[n]
            if self.room(n) < 3:
                return False
            for i, t in enumerate(toks):
                lone = all(not (0 <= j < len(toks) and toks[j][1:2] == ("s",)) for j in (i - 1, i + 1))
                if t[0] == "seq" and t[1] == "s" and lone:
                    toks.insert(i, ("seq", "s", ""))
                    left[0] -= 1
                    return True
            return False

        self._each_line(lambda: left[0] > 0, step, self.su_lines)

    def renditions(self, target):
        def split(n):
            toks = self.lines[n]
            if self.room(n) < 2:
                return False
            for i, t in enumerate(toks):
                if t[0] == "seq" and t[1] == "m" and ";" in t[2]:
                    a, b = t[2].split(";", 1)
                    toks[i:i + 1] = [("seq", "m", a), ("seq", "m", b)]
                    return True
            return False

        def merge(n):
            toks = self.lines[n]
            for i in range(len(toks) - 1):
                a, b = toks[i], toks[i + 1]
                if a[0] == b[0] == "seq" and a[1] == b[1] == "m" and a[2] and b[2] \
                        and a[2].count(";") + b[2].count(";") + 2 <= 4:
                    toks[i:i + 2] = [("seq", "m", a[2] + ";" + b[2])]
                    return True
            return False

        def restate(n):
            # As the editors of the time did, a line may open by restating
            # the colour it draws in.
            toks, states = self.lines[n], self.states()[n]
            if self.room(n) < 5:
                return False
            for i, t in enumerate(toks):
                if t[0] == "glyph":
                    if i and toks[i - 1][1:2] == ("m",):
                        return False
                    toks.insert(i, ("seq", "m", str(30 + states[i].fg)))
                    return True
                if t[1] == "m":
                    return False
            return False

        if self.count("m") < target:
            try:
                self._each_line(lambda: self.count("m") < target, split)
            except ValueError:
                self._each_line(lambda: self.count("m") < target, restate)
        else:
            self._each_line(lambda: self.count("m") > target, merge)

    def skips(self, target):
        def to_spaces(n):
            toks, states, joins = self.lines[n], self.states()[n], self.joins(n)
            best = None
            for i, t in enumerate(toks):
                if t[0] == "seq" and t[1] == "C" and i not in joins and states[i].bg == 0:
                    extra = int(t[2]) - len(spell([t]))
                    if extra <= self.room(n) and (best is None or extra < best[1]):
                        best = (i, extra)
            if best is None:
                return False
            i = best[0]
            toks[i:i + 1] = [("glyph", 32)] * int(toks[i][2])
            return True

        def to_skip(n):
            toks, states = self.lines[n], self.states()[n]
            i = 0
            while i < len(toks):
                if toks[i] == ("glyph", 32) and states[i].bg == 0:
                    j = i
                    while j < len(toks) and toks[j] == ("glyph", 32):
                        j += 1
                    skip = ("seq", "C", str(j - i))
                    if len(spell([skip])) - (j - i) <= self.room(n):
                        toks[i:j] = [skip]
                        return True
                    i = j
                else:
                    i += 1
            return False

        if self.count("C") > target:
            self._each_line(lambda: self.count("C") > target, to_spaces)
        else:
            self._each_line(lambda: self.count("C") < target, to_skip)

    def pad(self, target, allowed_sgr):
        """Adds bytes by repeating a rendition's last colour in it."""
        if self.text_bytes() > target:
            raise ValueError("%d bytes already, more than %d" % (self.text_bytes(), target))

        def step(n):
            need = target - self.text_bytes()
            toks, states = self.lines[n], self.states()[n]
            for i, t in enumerate(toks):
                if t[0] != "seq" or t[1] != "m" or not t[2] or t[2].count(";") >= 3:
                    continue
                after = states[i].copy()
                after.apply(t[2])
                options = []
                if after.bright and 1 in allowed_sgr:
                    options.append("1")
                if 40 + after.bg in allowed_sgr:
                    options.append(str(40 + after.bg))
                if 30 + after.fg in allowed_sgr:
                    options.append(str(30 + after.fg))
                for p in options:
                    grow = len(p) + 1
                    last = t[2].split(";")[-1]
                    if p == last or grow > self.room(n):
                        continue
                    if need - grow == 1:
                        continue        # would leave a byte no change can give
                    if grow <= need:
                        toks[i] = ("seq", "m", t[2] + ";" + p)
                        return True
            return reset_first(n) or give_back_cell(n)

        def reset_first(n):
            # A rendition that sets everything the reset would may open with
            # the reset (ESC[37;40m as ESC[0;37;40m): two bytes more.
            if need_now() < 2 or self.room(n) < 2 or 0 not in allowed_sgr:
                return False
            toks, states = self.lines[n], self.states()[n]
            for i, t in enumerate(toks):
                if t[0] != "seq" or t[1] != "m" or not t[2] or t[2].count(";") >= 3:
                    continue
                if t[2].split(";")[0] == "0" or need_now() - 2 == 1:
                    continue
                here, fresh = states[i].copy(), Rendition()
                here.apply(t[2])
                fresh.apply(t[2])
                if (here.fg, here.bright, here.bg) == (fresh.fg, fresh.bright, fresh.bg):
                    toks[i] = ("seq", "m", "0;" + t[2])
                    return True
            return False

        def need_now():
            return target - self.text_bytes()

        def give_back_cell(n):
            # A skip over empty cells on black ends one cell early and draws
            # that cell as a space on black: the same screen, a byte more,
            # and still one ESC[nC.
            toks, states, joins = self.lines[n], self.states()[n], self.joins(n)
            for i, t in enumerate(toks):
                if t[0] != "seq" or t[1] != "C" or i in joins or states[i].bg != 0:
                    continue
                cells = int(t[2])
                if cells < 2:
                    continue
                shorter = [("seq", "C", str(cells - 1)), ("glyph", 32)]
                grow = len(spell(shorter)) - len(spell([t]))
                if 0 <= grow <= min(self.room(n), target - self.text_bytes()):
                    toks[i:i + 1] = shorter
                    return True
            return False

        self._each_line(lambda: self.text_bytes() < target, step)

    def result(self):
        return [spell(l) for l in self.lines]


def tune(lines, limit, counts, text_bytes, allowed_sgr, frozen=(), su_lines=(), start=None):
    """The lines, respelt to hold exactly `counts` (per final: C, s, u, m)
    and `text_bytes` bytes."""
    t = Tuner(lines, limit, frozen, su_lines, start)
    pairs = counts.get("u", 0) - t.count("u")
    if pairs < 0:
        raise ValueError("%d restores already, more than %d" % (t.count("u"), counts["u"]))
    t.add_pairs(pairs)
    extra_saves = counts.get("s", 0) - t.count("s")
    if extra_saves < 0:
        raise ValueError("%d saves already, more than %d" % (t.count("s"), counts["s"]))
    t.double_saves(extra_saves)
    t.renditions(counts["m"])
    t.skips(counts["C"])
    t.pad(text_bytes, allowed_sgr)
    return t.result()
