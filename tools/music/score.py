"""Reads the score: a small INI-like text that describes the whole module.

Sections (a line `[kind name]`, then `key = value` lines and, in tracks, lines of
cells):

  [song]            title, order (pattern names, in playing order)
  [instrument N]    N = 1..31, the synthesis settings of one sample (see synth.py)
  [aliases]         short names for cells, e.g.  k = C-2@1   or   ~ = /400
  [track NAME]      inst = default instrument; then cells, usually 16 a line
  [pattern NAME]    rows, ch1..ch4 (track names laid end to end, repeated to fill
                    the pattern; "-" is an empty bar), fx = ROW CHANNEL EFFECT

A cell is `.` (nothing), or a note such as `C-2`, `A#1` with an optional `@inst`
and an optional `/EPP` effect (effect nibble and parameter byte, in hex), or only
the effect, or an alias, which may carry its own `/EPP`. A comment starts with "#"
at the start of a line or after a space.
"""

from dataclasses import dataclass, field

# ProTracker periods for finetune 0, C-1 .. B-3.
PERIODS = [
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,
]
NOTE_NAMES = ["C-", "C#", "D-", "D#", "E-", "F-", "F#", "G-", "G#", "A-", "A#", "B-"]
CHANNELS = 4
MAX_ROWS = 64


class ScoreError(Exception):
    def __init__(self, line, message):
        super().__init__(f"score line {line}: {message}")
        self.line = line


@dataclass
class Cell:
    note: int = -1          # index into PERIODS, -1 for none
    inst: int = 0           # 0: none
    effect: int = 0
    param: int = 0

    @property
    def empty(self):
        return self.note < 0 and self.inst == 0 and self.effect == 0 and self.param == 0

    @property
    def has_effect(self):
        return self.effect != 0 or self.param != 0


@dataclass
class Track:
    name: str
    line: int
    inst: int = 0
    tokens: list = field(default_factory=list)   # (line, text)


@dataclass
class Pattern:
    name: str
    line: int
    rows: int = MAX_ROWS
    channels: list = field(default_factory=lambda: [None] * CHANNELS)  # list of track-name lists
    fx: list = field(default_factory=list)       # (line, row, channel, effect, param)
    cells: list = None                           # rows x CHANNELS Cells, once built


@dataclass
class Score:
    title: str = ""
    order: list = field(default_factory=list)    # pattern names
    order_line: int = 0
    instruments: dict = field(default_factory=dict)  # number -> (line, {key: value})
    aliases: dict = field(default_factory=dict)
    tracks: dict = field(default_factory=dict)
    patterns: dict = field(default_factory=dict)  # in definition order = file order


def note_index(text):
    """`C-2` -> 12; None when the text is not a note."""
    if len(text) != 3 or text[:2] not in NOTE_NAMES or text[2] not in "123":
        return None
    return (int(text[2]) - 1) * 12 + NOTE_NAMES.index(text[:2])


def note_name(index):
    return NOTE_NAMES[index % 12] + str(index // 12 + 1)


def parse_effect(text, line):
    if len(text) != 3:
        raise ScoreError(line, f"effect '/{text}' must be three hex digits")
    try:
        value = int(text, 16)
    except ValueError:
        raise ScoreError(line, f"effect '/{text}' is not hex") from None
    return value >> 8, value & 0xFF


def parse_cell(token, line, default_inst, aliases):
    if token in aliases:
        return parse_cell(aliases[token], line, default_inst, {})
    head, slash, effect = token.partition("/")
    if head in aliases:
        cell = parse_cell(aliases[head], line, default_inst, {})
        if slash:
            cell.effect, cell.param = parse_effect(effect, line)
        return cell
    cell = Cell()
    if slash:
        cell.effect, cell.param = parse_effect(effect, line)
    if head in ("", "."):
        if not slash and head == "":
            raise ScoreError(line, "empty cell")
        return cell
    name, at, inst = head.partition("@")
    index = note_index(name)
    if index is None:
        raise ScoreError(line, f"'{token}' is neither a note (C-1..B-3), '.', an effect nor an alias")
    cell.note = index
    if at:
        if not inst.isdigit() or not 1 <= int(inst) <= 31:
            raise ScoreError(line, f"instrument in '{token}' must be 1..31")
        cell.inst = int(inst)
    else:
        cell.inst = default_inst
    if cell.inst == 0:
        raise ScoreError(line, f"note '{token}' has no instrument (give the track 'inst =' or use @N)")
    return cell


def _strip_comment(raw):
    """A comment starts with '#' at the start of a line or after a space; the '#'
    of a sharp note such as A#1 follows a letter and stays."""
    for i, char in enumerate(raw):
        if char == "#" and (i == 0 or raw[i - 1] in " \t"):
            return raw[:i]
    return raw


def _split_setting(text, line):
    key, eq, value = text.partition("=")
    if not eq or not key.strip():
        raise ScoreError(line, f"expected 'key = value', found '{text}'")
    return key.strip(), value.strip()


def read_score(text):
    score = Score()
    section = None          # (kind, object)
    alias_lines = {}
    for number, raw in enumerate(text.splitlines(), start=1):
        content = _strip_comment(raw).strip()
        if not content:
            continue
        if content.startswith("["):
            if not content.endswith("]"):
                raise ScoreError(number, "section header must end with ']'")
            words = content[1:-1].split()
            section = _open_section(score, words, number)
            continue
        if section is None:
            raise ScoreError(number, "text before the first [section]")
        kind, obj = section
        if kind == "track" and "=" not in content:
            obj.tokens.extend((number, token) for token in content.split())
            continue
        key, value = _split_setting(content, number)
        if kind == "song":
            if key == "title":
                score.title = value
            elif key == "order":
                score.order = value.split()
                score.order_line = number
            else:
                raise ScoreError(number, f"unknown song setting '{key}'")
        elif kind == "instrument":
            settings = obj[1]
            if key in settings:
                raise ScoreError(number, f"'{key}' given twice")
            settings[key] = (number, value)
        elif kind == "aliases":
            if key in score.aliases:
                raise ScoreError(number, f"alias '{key}' defined twice")
            score.aliases[key] = value
            alias_lines[key] = number
        elif kind == "track":
            if key != "inst":
                raise ScoreError(number, f"unknown track setting '{key}'")
            obj.inst = _int(value, number, 1, 31, "inst")
        elif kind == "pattern":
            _pattern_setting(obj, key, value, number)
    for key, value in score.aliases.items():   # aliases must be plain cells
        parse_cell(value, alias_lines[key], 1, {})
    _check(score)
    return score


def _open_section(score, words, line):
    if words == ["song"]:
        return ("song", score)
    if words == ["aliases"]:
        return ("aliases", score)
    if len(words) == 2 and words[0] == "instrument":
        number = _int(words[1], line, 1, 31, "instrument number")
        if number in score.instruments:
            raise ScoreError(line, f"instrument {number} defined twice")
        score.instruments[number] = (line, {})
        return ("instrument", score.instruments[number])
    if len(words) == 2 and words[0] in ("track", "pattern"):
        table = score.tracks if words[0] == "track" else score.patterns
        if words[1] in table:
            raise ScoreError(line, f"{words[0]} '{words[1]}' defined twice")
        table[words[1]] = (Track if words[0] == "track" else Pattern)(words[1], line)
        return (words[0], table[words[1]])
    raise ScoreError(line, f"unknown section '[{' '.join(words)}]'")


def _int(text, line, low, high, what):
    try:
        value = int(text, 0)
    except ValueError:
        raise ScoreError(line, f"{what} '{text}' is not a number") from None
    if not low <= value <= high:
        raise ScoreError(line, f"{what} {value} is outside {low}..{high}")
    return value


def _pattern_setting(pattern, key, value, line):
    if key == "rows":
        pattern.rows = _int(value, line, 1, MAX_ROWS, "rows")
    elif key in ("ch1", "ch2", "ch3", "ch4"):
        pattern.channels[int(key[2]) - 1] = (line, value.split())
    elif key == "fx":
        parts = value.split()
        if len(parts) != 3:
            raise ScoreError(line, "fx needs ROW CHANNEL EFFECT, e.g. 'fx = 0 1 F06'")
        row = _int(parts[0], line, 0, MAX_ROWS - 1, "row")
        channel = _int(parts[1], line, 1, CHANNELS, "channel")
        effect, param = parse_effect(parts[2], line)
        pattern.fx.append((line, row, channel - 1, effect, param))
    else:
        raise ScoreError(line, f"unknown pattern setting '{key}'")


def _track_cells(score, track):
    cells = []
    for line, token in track.tokens:
        cell = parse_cell(token, line, track.inst, score.aliases)
        if cell.inst and cell.inst not in score.instruments:
            raise ScoreError(line, f"'{token}' uses instrument {cell.inst}, which has no [instrument] section")
        cells.append(cell)
    return cells


def build_pattern(score, pattern):
    """Lays the channel tracks end to end, repeats them to fill the rows, adds fx."""
    cells = [[Cell() for _ in range(CHANNELS)] for _ in range(pattern.rows)]
    for channel, entry in enumerate(pattern.channels):
        if entry is None:
            continue
        line, names = entry
        column = []
        for name in names:
            if name == "-":
                column.extend(Cell() for _ in range(16))
            elif name in score.tracks:
                column.extend(_track_cells(score, score.tracks[name]))
            else:
                raise ScoreError(line, f"unknown track '{name}'")
        if not column:
            continue
        if pattern.rows % len(column) and len(column) < pattern.rows:
            raise ScoreError(line, f"tracks give {len(column)} rows, which do not fill {pattern.rows} rows evenly")
        if len(column) > pattern.rows:
            raise ScoreError(line, f"tracks give {len(column)} rows, more than the pattern's {pattern.rows}")
        for row in range(pattern.rows):
            cells[row][channel] = _copy(column[row % len(column)])
    for line, row, channel, effect, param in pattern.fx:
        if row >= pattern.rows:
            raise ScoreError(line, f"fx row {row} is past the pattern's {pattern.rows} rows")
        cell = cells[row][channel]
        if cell.has_effect:
            raise ScoreError(line, f"row {row} channel {channel + 1} already has an effect")
        cell.effect, cell.param = effect, param
    pattern.cells = cells
    return cells


def _copy(cell):
    return Cell(cell.note, cell.inst, cell.effect, cell.param)


def _check(score):
    if not score.order:
        raise ScoreError(0, "[song] needs an order")
    if len(score.order) > 128:
        raise ScoreError(score.order_line, "the order list holds at most 128 positions")
    for name in score.order:
        if name not in score.patterns:
            raise ScoreError(score.order_line, f"order names unknown pattern '{name}'")
    for pattern in score.patterns.values():
        build_pattern(score, pattern)
