#!/usr/bin/env python3
"""Builds the issue's music module from its score.

    python3 tools/music/compose.py            rewrites content/music/MUSIC.mod
    python3 tools/music/compose.py --wav DIR  also writes each sample as a WAV file

Run it on purpose only: its output is the committed module. The same score always
gives the same bytes.
"""

import argparse
import os
import sys
import wave

from modfile import module_bytes
from score import ScoreError, read_score
from synth import RATE, SynthError, synthesize

HERE = os.path.dirname(os.path.abspath(__file__))

ROOT = os.path.dirname(os.path.dirname(HERE))
SCORE = os.path.join(ROOT, "content", "music", "score.txt")
MODULE = os.path.join(ROOT, "content", "music", "MUSIC.mod")


def playing_time(score, patterns_in_order):
    """Seconds from the first position to the end of the last, following speed,
    tempo, pattern breaks and position jumps the way a player does (one pass)."""
    speed, bpm, seconds = 6, 125, 0.0
    position, row = 0, 0
    while position < len(patterns_in_order):
        cells = patterns_in_order[position]
        next_position, next_row = None, 0
        while row < len(cells):
            for cell in cells[row]:
                if cell.effect == 0xF and cell.param:
                    if cell.param < 0x20:
                        speed = cell.param
                    else:
                        bpm = cell.param
            seconds += speed * 2.5 / bpm
            for cell in cells[row]:
                if cell.effect == 0xB:
                    next_position = cell.param
                elif cell.effect == 0xD:
                    next_position = position + 1 if next_position is None else next_position
                    next_row = (cell.param >> 4) * 10 + (cell.param & 0xF)
            if next_position is not None:
                break
            row += 1
        if next_position is not None and next_position <= position:
            break                      # jumps back: the song has come round
        position = position + 1 if next_position is None else next_position
        row = next_row
    return seconds


def build(score_text):
    score = read_score(score_text)
    samples = {n: synthesize(n, raw) for n, (line, raw) in sorted(score.instruments.items())}
    numbers = {}
    for name in score.order:                  # patterns numbered as first played
        numbers.setdefault(name, len(numbers))
    patterns = [score.patterns[name].cells for name in numbers]
    data = module_bytes(score.title, samples, [numbers[name] for name in score.order], patterns)
    seconds = playing_time(score, [score.patterns[name].cells for name in score.order])
    return data, samples, len(patterns), seconds


def write_wav(path, sample):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(1)
        out.setframerate(round(RATE))
        out.writeframes(bytes((b + 128) & 0xFF for b in sample.data))  # WAV 8-bit is unsigned


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--score", default=SCORE)
    parser.add_argument("--out", default=MODULE)
    parser.add_argument("--wav", metavar="DIR", help="also write every sample as DIR/NN.wav")
    args = parser.parse_args(argv)
    with open(args.score, encoding="utf-8") as f:
        text = f.read()
    try:
        data, samples, pattern_count, seconds = build(text)
    except (ScoreError, SynthError) as error:
        print(f"{args.score}: {error}", file=sys.stderr)
        return 1
    with open(args.out, "wb") as f:
        f.write(data)
    if args.wav:
        os.makedirs(args.wav, exist_ok=True)
        for number, sample in samples.items():
            write_wav(os.path.join(args.wav, f"{number:02d}.wav"), sample)
    sample_bytes = sum(len(s.data) for s in samples.values())
    print(f"{args.out}: {len(data)} bytes, {len(samples)} samples ({sample_bytes} bytes), "
          f"{pattern_count} patterns, {int(seconds // 60)}:{seconds % 60:04.1f} per pass")
    return 0


if __name__ == "__main__":
    sys.exit(main())
