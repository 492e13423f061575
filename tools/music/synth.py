"""Synthesises the module's samples from the settings of one [instrument N] section.

Every sample is made at the rate a C-2 note plays it (3546894.6 / 428 Hz), so a C-2
in the score sounds the sample as made. Four kinds:

  tone   additive: harmonic partials of one or more voices (a chord sample is a tone
         with several voices in just ratios), an attack/decay/sustain envelope, an
         onset spectrum that settles into the steady one, an optional inharmonic
         "tine" at the onset, and a slow chorus. Each steady partial runs a whole
         number of cycles in the loop, so the loop has no seam.
  kick   a sine falling in pitch, with a short click, softly saturated.
  snare  a short tone body plus band-limited noise.
  hat    high-passed noise with a quick decay.

The drums are one-shot samples; tones loop their steady part for as long as a note
is held.
"""

import math
import random
from dataclasses import dataclass

RATE = 3546894.6 / 428
NOTE_OFFSETS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
MAX_BYTES = 2 * 65535


class SynthError(Exception):
    pass


@dataclass
class Sample:
    name: str
    data: bytes          # signed 8-bit
    volume: int          # 0..64
    loop_start: int = 0  # bytes, even
    loop_length: int = 0  # bytes, even; 0 = one-shot


def pitch_hz(text):
    """'A4' -> 440.0, 'C#3' -> 138.59; a plain number is taken as Hz."""
    try:
        return float(text)
    except ValueError:
        pass
    letter, rest = text[:1].upper(), text[1:]
    if letter not in NOTE_OFFSETS:
        raise SynthError(f"'{text}' is not a pitch such as C4 or 261.6")
    semitone = NOTE_OFFSETS[letter]
    if rest[:1] == "#":
        semitone, rest = semitone + 1, rest[1:]
    elif rest[:1] == "b":
        semitone, rest = semitone - 1, rest[1:]
    if not rest.lstrip("-").isdigit():
        raise SynthError(f"'{text}' needs an octave number")
    midi = 12 * (int(rest) + 1) + semitone
    return 440.0 * 2 ** ((midi - 69) / 12)


class Settings:
    """The key = value lines of one instrument; reports keys nobody asked for."""

    def __init__(self, number, raw):
        self.number = number
        self.raw = raw           # key -> (line, text)
        self.used = set()

    def fail(self, key, message):
        line = self.raw[key][0] if key in self.raw else "?"
        raise SynthError(f"instrument {self.number} (score line {line}), '{key}': {message}")

    def text(self, key, default=None):
        self.used.add(key)
        if key not in self.raw:
            if default is None:
                self.fail(key, "missing")
            return default
        return self.raw[key][1]

    def number_(self, key, default=None, low=None, high=None):
        text = self.text(key, None if default is None else str(default))
        try:
            value = float(text)
        except ValueError:
            self.fail(key, f"'{text}' is not a number")
        if (low is not None and value < low) or (high is not None and value > high):
            self.fail(key, f"{value:g} is outside {low:g}..{high:g}")
        return value

    def numbers(self, key, default=None):
        text = self.text(key, default)
        try:
            return [float(word) for word in text.split()]
        except ValueError:
            self.fail(key, f"'{text}' must be numbers separated by spaces")

    def check_all_used(self):
        unknown = sorted(set(self.raw) - self.used)
        if unknown:
            self.fail(unknown[0], "unknown setting for this kind of instrument")


def settle(n, tau, end):
    """1 at n = 0 falling like exp(-n / tau), reaching exactly 0 at n = end."""
    if n >= end or tau <= 0:
        return 0.0
    floor = math.exp(-end / tau)
    return (math.exp(-n / tau) - floor) / (1.0 - floor)


def ms(value):
    return value * RATE / 1000.0


def even(value):
    return 2 * int(math.ceil(value / 2))


def make_tone(s):
    base = pitch_hz(s.text("base", "C4"))
    voices = s.numbers("voices", "1")
    voice_levels = s.numbers("voice_levels", " ".join("1" for _ in voices))
    partials = s.numbers("partials", "1")
    onset = s.numbers("onset_partials", " ".join(str(p) for p in partials))
    max_hz = s.number_("max_hz", 3600, 50, RATE / 2)
    attack = ms(s.number_("attack_ms", 5, 0, 2000))
    decay = ms(s.number_("decay_ms", 0, 0, 5000))
    sustain = s.number_("sustain", 1, 0, 1)
    bright = ms(s.number_("onset_ms", 40, 0, 5000))
    tine = s.numbers("tine", "0 0 0")              # ratio, level, decay ms
    chorus = s.number_("chorus", 0, 0, 1)
    chorus_from = s.number_("chorus_from", 1, 1, 64)
    loop_ms = s.number_("loop_ms", 400, 5, 8000)
    rng = random.Random(int(s.number_("seed", s.number, 0, 1 << 30)))
    if len(voice_levels) != len(voices) or any(v <= 0 for v in voices):
        s.fail("voices", "voices must be positive ratios, one level for each")
    if len(onset) != len(partials):
        s.fail("onset_partials", "needs as many values as 'partials'")
    if len(tine) != 3:
        s.fail("tine", "needs ratio, level and decay in ms")

    # The loop holds m cycles of the voices' common unit frequency; every steady
    # partial is a whole multiple of it, so every partial closes on itself.
    unit = base / voices[0]
    cycles = max(1, round(ms(loop_ms) * unit / RATE))
    length = even(cycles * RATE / unit)
    unit = cycles * RATE / length
    tine_decay = ms(tine[2])
    settle_len = max(5 * decay, 5 * bright, 5 * tine_decay if tine[1] else 0)
    loop_start = even(attack + settle_len) if settle_len or attack else 0
    loop_start = max(loop_start, 2)
    total = loop_start + length
    if total > MAX_BYTES:
        s.fail("loop_ms", f"sample would be {total} bytes, too long")

    table = [math.sin(2 * math.pi * i / length) for i in range(length)]
    lines = []   # (cycles per loop, steady level, onset level, phase)
    for ratio, level in zip(voices, voice_levels):
        for h, (steady, first) in enumerate(zip(partials, onset), start=1):
            per_loop = round(h * ratio * cycles)
            if per_loop * RATE / length > max_hz or (steady == 0 and first == 0):
                continue
            phase = rng.randrange(length)
            lines.append((per_loop, steady * level, first * level, phase))
            if chorus and h >= chorus_from:
                side = 1 if len(lines) % 2 else -1
                lines.append((per_loop + side, steady * level * chorus, first * level * chorus,
                              rng.randrange(length)))

    out = [0.0] * total
    for per_loop, steady, first, phase in lines:
        step = per_loop % length
        index = phase
        for n in range(total):
            if n < loop_start:
                level = steady + (first - steady) * settle(n, bright, loop_start)
            else:
                level = steady
            out[n] += level * table[index]
            index += step
            if index >= length:
                index -= length
    if tine[1]:
        hz = base * tine[0]
        for n in range(loop_start):
            out[n] += tine[1] * settle(n, tine_decay, loop_start) * math.sin(2 * math.pi * hz * n / RATE)
    for n in range(total):
        if n < attack:
            env = 0.5 - 0.5 * math.cos(math.pi * n / attack)
        else:
            env = sustain + (1 - sustain) * settle(n - attack, decay, loop_start - attack)
        out[n] *= env
    return out, loop_start, length


def one_pole(signal, cutoff, high=False):
    a = math.exp(-2 * math.pi * cutoff / RATE)
    state, result = 0.0, []
    for x in signal:
        state = (1 - a) * x + a * state
        result.append(x - state if high else state)
    return result


def noise(count, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(count)]


def make_kick(s):
    count = even(ms(s.number_("length_ms", 300, 20, 2000)))
    start = s.number_("start_hz", 150, 20, 2000)
    end = s.number_("end_hz", 50, 20, 2000)
    sweep = ms(s.number_("sweep_ms", 30, 1, 1000))
    decay = ms(s.number_("decay_ms", 120, 1, 2000))
    click = s.number_("click", 0.3, 0, 2)
    drive = s.number_("drive", 1.5, 0.1, 10)
    rng = random.Random(int(s.number_("seed", s.number, 0, 1 << 30)))
    burst = one_pole(noise(count, rng), 1800)
    out, phase = [], 0.0
    for n in range(count):
        hz = end + (start - end) * math.exp(-n / sweep)
        phase += 2 * math.pi * hz / RATE
        body = math.sin(phase) * math.exp(-n / decay)
        out.append(math.tanh(drive * (body + click * burst[n] * math.exp(-n / ms(3)))))
    return out


def make_snare(s):
    count = even(ms(s.number_("length_ms", 250, 20, 2000)))
    tone_hz = s.number_("tone_hz", 190, 40, 2000)
    tone_decay = ms(s.number_("tone_decay_ms", 50, 1, 2000))
    tone = s.number_("tone", 0.6, 0, 2)
    noise_level = s.number_("noise", 0.8, 0, 2)
    noise_decay = ms(s.number_("noise_decay_ms", 90, 1, 2000))
    lowpass = s.number_("lowpass_hz", 3200, 50, RATE / 2)
    highpass = s.number_("highpass_hz", 500, 10, RATE / 2)
    drive = s.number_("drive", 1.2, 0.1, 10)
    rng = random.Random(int(s.number_("seed", s.number, 0, 1 << 30)))
    hiss = one_pole(one_pole(noise(count, rng), lowpass), highpass, high=True)
    out, phase = [], 0.0
    for n in range(count):
        phase += 2 * math.pi * tone_hz * (1 + 0.3 * math.exp(-n / ms(8))) / RATE
        body = tone * math.sin(phase) * math.exp(-n / tone_decay)
        out.append(math.tanh(drive * (body + noise_level * hiss[n] * math.exp(-n / noise_decay))))
    return out


def make_hat(s):
    count = even(ms(s.number_("length_ms", 120, 10, 2000)))
    decay = ms(s.number_("decay_ms", 30, 1, 2000))
    highpass = s.number_("highpass_hz", 2500, 10, RATE / 2)
    lowpass = s.number_("lowpass_hz", RATE / 2, 50, RATE / 2)
    rng = random.Random(int(s.number_("seed", s.number, 0, 1 << 30)))
    hiss = one_pole(one_pole(one_pole(noise(count, rng), highpass, True), highpass, True), lowpass)
    return [hiss[n] * math.exp(-n / decay) for n in range(count)]


KINDS = {"kick": make_kick, "snare": make_snare, "hat": make_hat}


def synthesize(number, raw):
    """raw: key -> (line, text). Returns a Sample."""
    s = Settings(number, raw)
    name = s.text("name")
    if len(name.encode("ascii", "replace")) > 22:
        s.fail("name", "at most 22 characters")
    volume = int(s.number_("volume", 64, 0, 64))
    peak = s.number_("level", 0.95, 0.05, 1)
    kind = s.text("synth")
    if kind == "tone":
        out, loop_start, loop_length = make_tone(s)
    elif kind in KINDS:
        out = KINDS[kind](s)
        fade = min(len(out), int(ms(s.number_("fade_ms", 10, 0, 1000))))
        for i in range(fade):          # no click where a one-shot sample ends
            out[len(out) - 1 - i] *= i / fade
        loop_start, loop_length = 0, 0
    else:
        s.fail("synth", f"'{kind}' is not one of tone, {', '.join(KINDS)}")
    s.check_all_used()
    top = max(abs(x) for x in out) or 1.0
    scale = 127 * peak / top
    data = bytearray(max(-128, min(127, round(x * scale))) & 0xFF for x in out)
    data[0:2] = b"\0\0"               # a one-shot ends by repeating its first word
    return Sample(name, bytes(data), volume, loop_start, loop_length)
