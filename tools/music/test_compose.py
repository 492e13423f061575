"""Tests of the music builder: score reading, sample loops, the module layout, and
that the committed module is what the score builds.

    python3 -m unittest discover -s tools/music
"""

import unittest

import compose
from modfile import HEADER_BYTES, PATTERN_BYTES, read_header
from score import ScoreError, read_score
from synth import SynthError, synthesize

SMALL = """
[song]
title = test tune
order = one two one

[instrument 1]
name = beep
synth = tone
base = C4
partials = 1 0.3
decay_ms = 20
sustain = 0.5
loop_ms = 50

[instrument 19]
name = tick
synth = hat
length_ms = 30

[aliases]
x = C-2@19/C20
~ = /400

[track mel]                  # a comment
inst = 1
C-2 . D#2 . x . /443 ~       # D#2 is a note, not a comment

[pattern one]
rows = 16
ch1 = mel
ch4 = mel mel
fx = 1 1 F03

[pattern two]
rows = 8
ch2 = mel
fx = 7 3 B00
"""


def cell_bytes(data, pattern, row, channel):
    at = HEADER_BYTES + pattern * PATTERN_BYTES + (row * 4 + channel) * 4
    return data[at:at + 4]


class ModuleLayout(unittest.TestCase):
    def setUp(self):
        self.data, self.samples, self.pattern_count, self.seconds = compose.build(SMALL)

    def test_header(self):
        header = read_header(self.data)
        self.assertEqual(header["magic"], "M.K.")
        self.assertEqual(header["title"], "test tune")
        self.assertEqual((header["length"], header["restart"], header["order"]), (3, 127, [0, 1, 0]))
        beep, tick = header["samples"][0], header["samples"][18]
        self.assertEqual(beep["bytes"], len(self.samples[1].data))
        self.assertEqual((beep["loop_start"], beep["loop_length"]),
                         (self.samples[1].loop_start, self.samples[1].loop_length))
        self.assertEqual((tick["loop_start"], tick["loop_length"], tick["volume"]), (0, 2, 64))
        self.assertTrue(all(s["bytes"] == 0 for i, s in enumerate(header["samples"]) if i not in (0, 18)))
        samples_at = HEADER_BYTES + 2 * PATTERN_BYTES
        self.assertEqual(len(self.data), samples_at + len(self.samples[1].data) + len(self.samples[19].data))
        self.assertEqual(self.data[samples_at:samples_at + 2], b"\0\0")

    def test_cells(self):
        cases = [   # pattern, row, channel, bytes
            (0, 0, 0, bytes([0x01, 0xAC, 0x10, 0x00])),     # C-2, period 428, instrument 1
            (0, 1, 0, bytes([0x00, 0x00, 0x0F, 0x03])),     # fx on an empty cell
            (0, 2, 0, bytes([0x01, 0x68, 0x10, 0x00])),     # D#2, period 360
            (0, 4, 0, bytes([0x11, 0xAC, 0x3C, 0x20])),     # alias: instrument 19 (0x13), C20
            (0, 6, 0, bytes([0x00, 0x00, 0x04, 0x43])),
            (0, 8, 0, bytes([0x01, 0xAC, 0x10, 0x00])),     # the 8-row track repeats
            (0, 12, 3, bytes([0x11, 0xAC, 0x3C, 0x20])),    # two tracks laid end to end
            (0, 0, 1, bytes(4)),                            # a channel left empty
            (1, 7, 2, bytes([0x00, 0x00, 0x0B, 0x00])),
            (1, 8, 1, bytes(4)),                            # rows past the pattern's end
        ]
        for pattern, row, channel, expected in cases:
            with self.subTest(pattern=pattern, row=row, channel=channel):
                self.assertEqual(cell_bytes(self.data, pattern, row, channel), expected)

    def test_playing_time_follows_speed_and_jump(self):
        # speed 6 for row 0, then 3: 16 rows of pattern one, then 8 of two, whose B00
        # leads back to the start: 0.12 + 23 * 0.06 s.
        self.assertAlmostEqual(self.seconds, 0.12 + 23 * 0.06)

    def test_same_score_same_bytes(self):
        self.assertEqual(compose.build(SMALL)[0], self.data)


class ScoreErrors(unittest.TestCase):
    def test_mistakes_are_reported_with_their_line(self):
        cases = [   # replace, with, expected words, line
            ("C-2 . D#2", "C-4 . D#2", "neither a note", 26),
            ("C-2 . D#2", "C-2@14 . D#2", "instrument 14", 26),
            ("inst = 1\n", "", "has no instrument", 25),
            ("ch4 = mel mel", "ch4 = mel mel mel", "more than", 31),
            ("ch4 = mel mel", "ch4 = mel nothing", "unknown track", 31),
            ("rows = 8\n", "rows = 12\n", "do not fill", 36),
            ("fx = 1 1 F03", "fx = 6 1 F03", "already has an effect", 32),
            ("fx = 7 3 B00", "fx = 7 3 B0", "three hex digits", 37),
            ("order = one two one", "order = one three", "unknown pattern 'three'", 4),
            ("[track mel]", "[tune mel]", "unknown section", 24),
        ]
        for old, new, words, line in cases:
            with self.subTest(new=new):
                self.assertIn(old, SMALL)
                with self.assertRaises(ScoreError) as caught:
                    read_score(SMALL.replace(old, new, 1))
                self.assertIn(words, str(caught.exception))
                self.assertEqual(caught.exception.line, line)

    def test_instrument_mistakes(self):
        cases = [
            ({"synth": "organ"}, "not one of"),
            ({"synth": "tone", "partials": "1 x"}, "must be numbers"),
            ({"synth": "tone", "sustain": "2"}, "outside"),
            ({"synth": "tone", "wobble": "3"}, "unknown setting"),
            ({"synth": "tone", "base": "H2"}, "not a pitch"),
            ({"synth": "tone", "loop_ms": "8000", "decay_ms": "4000"}, "too long"),
        ]
        for settings, words in cases:
            raw = {key: (1, value) for key, value in {"name": "x", **settings}.items()}
            with self.subTest(settings=settings):
                with self.assertRaisesRegex(SynthError, words):
                    synthesize(1, raw)


class SampleLoops(unittest.TestCase):
    def test_tone_loops_close_on_themselves(self):
        # A chord sample, a chorused one and a single tone: the sample before the loop
        # start must be the one at the loop's end, so the wrap is seamless.
        cases = [
            {"voices": "10 12 15 18", "partials": "1 0.3 0.1", "loop_ms": "700"},
            {"partials": "1 0.5 0.2", "chorus": "0.4", "loop_ms": "300", "base": "A#3"},
            {"partials": "1", "onset_partials": "3", "decay_ms": "30", "sustain": "0.4"},
        ]
        for settings in cases:
            raw = {key: (1, value) for key, value in {"name": "x", "synth": "tone", **settings}.items()}
            sample = synthesize(1, raw)
            start, length = sample.loop_start, sample.loop_length
            with self.subTest(settings=settings):
                self.assertGreater(length, 0)
                self.assertEqual(len(sample.data), start + length)
                self.assertEqual(sample.data[start - 1], sample.data[start + length - 1])


class CommittedModule(unittest.TestCase):
    def test_module_is_built_from_the_score(self):
        with open(compose.SCORE, encoding="utf-8") as f:
            data, samples, patterns, seconds = compose.build(f.read())
        with open(compose.MODULE, "rb") as f:
            self.assertEqual(f.read(), data, "score.txt changed: run tools/music/compose.py")
        self.assertTrue(60 <= seconds <= 180, seconds)
        self.assertLessEqual(patterns, 64)
        self.assertTrue(all(0 < s.volume <= 64 for s in samples.values()))


if __name__ == "__main__":
    unittest.main()
