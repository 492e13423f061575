#!/usr/bin/env python3
"""The film of a headless run (--record), decoded with Debian's ffmpeg and
ffprobe: its length, its pictures against the run's screenshots, its sound
against the run's WAV file, the same bytes from the same script, and the
outputs it refuses or cannot write.

usage: record_test.py TESSARON
"""
import os
import re
import resource
import signal
import struct
import subprocess
import sys
import tempfile
import unittest

TESSARON = ""
TICK = 1 / 70  # one refresh of the VGA: the film's frame

# The menu, the first page of the welcome, the gallery's first screen, with
# the Sound Blaster's music. Screenshots on refresh ticks (every 100 ms is
# one) are pictures of the film.
SHORT_SCRIPT = """\
at 3000 shot menu.png
at 3100 key Enter
at 6000 shot page.png
at 6100 key Esc
at 9000 key Down
at 9010 key Down
at 9020 key Down
at 9030 key Down
at 9040 key Down
at 9050 key Down
at 9300 key Enter
at 12000 shot gallery.png
at 12100 key Space
"""
SHOTS = [(3.0, "menu.png", 18), (6.0, "page.png", 18), (12.0, "gallery.png", 9)]


def run(arguments, cwd):
    return subprocess.run([TESSARON, *arguments], cwd=cwd, capture_output=True, text=True,
                          timeout=600)


def probe(path, *arguments):
    return subprocess.run(["ffprobe", "-v", "error", *arguments, path], capture_output=True,
                          text=True, check=True).stdout


def frame_times(path):
    text = probe(path, "-select_streams", "v", "-show_entries", "frame=pts_time", "-of", "csv=p=0")
    return [float(line) for line in text.split()]


def wav_seconds(path):
    with open(path, "rb") as wav:
        header = wav.read(44)
    rate, = struct.unpack_from("<I", header, 24)
    data_bytes, = struct.unpack_from("<I", header, 40)
    return data_bytes / 2 / rate


def decoded_sound(path, arguments):
    """Mono 16-bit samples at 22050 Hz from a file ffmpeg can read."""
    raw = subprocess.run(["ffmpeg", "-v", "error", *arguments, "-i", path, "-f", "s16le", "-ac",
                          "1", "-ar", "22050", "-"], capture_output=True, check=True).stdout
    return struct.unpack(f"<{len(raw) // 2}h", raw)


def first_loud(samples, threshold=1000):
    return next(i for i, value in enumerate(samples) if abs(value) > threshold)


def psnr(film, index, shot, scale):
    """Y, U and V PSNR of the film's frame `index` against the screenshot
    scaled as the film scales (whole pixels, then an area fit) in the film's
    own colours (BT.709, 4:2:0)."""
    graph = (f"[0]select=eq(n\\,{index})[film];"
             f"[1]scale=iw*{scale}:ih*{scale}:flags=neighbor,"
             "scale=960:720:flags=area:out_color_matrix=bt709:out_range=tv,format=yuv420p[shot];"
             "[film][shot]psnr")
    text = subprocess.run(["ffmpeg", "-v", "info", "-i", film, "-i", shot, "-lavfi", graph,
                           "-frames:v", "1", "-f", "null", "-"], capture_output=True, text=True,
                          check=True).stderr
    match = re.search(r"PSNR y:([\d.inf]+) u:([\d.inf]+) v:([\d.inf]+)", text)
    return [float(value) for value in match.groups()]


class Film(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.directory = tempfile.TemporaryDirectory()
        cls.cwd = cls.directory.name
        with open(os.path.join(cls.cwd, "short.txt"), "w") as script:
            script.write(SHORT_SCRIPT)
        cls.runs = []
        for name in ("film.webm", "again.webm"):
            cls.runs.append(run(["--headless", "--soundblaster", "--script", "short.txt",
                                 "--record", name, "--wav", name + ".wav"], cls.cwd))
        cls.film = os.path.join(cls.cwd, "film.webm")

    @classmethod
    def tearDownClass(cls):
        cls.directory.cleanup()

    def test_runs_end_as_the_script_does(self):
        for result in self.runs:
            self.assertEqual(result.returncode, 3, result.stderr)
            self.assertEqual(result.stderr, "tessaron: the script ended while the program "
                                            "waits for input\n")
        self.assertEqual(os.listdir(self.cwd).count("film.webm"), 1)
        self.assertFalse([name for name in os.listdir(self.cwd) if name.startswith(".")])

    def test_same_script_same_bytes(self):
        with open(self.film, "rb") as first, open(os.path.join(self.cwd, "again.webm"), "rb") as second:
            self.assertEqual(first.read(), second.read())
        # No date and no library version in the container.
        tags = probe(self.film, "-show_entries", "format_tags")
        self.assertNotIn("creation_time", tags)
        self.assertNotRegex(tags, r"Lavf\d")

    def test_streams_and_length(self):
        info = probe(self.film, "-show_entries",
                     "stream=codec_name,width,height,start_time:format=duration,format_name",
                     "-of", "default=nw=1")
        self.assertIn("format_name=matroska,webm", info)
        self.assertIn("codec_name=vp9", info)
        self.assertIn("codec_name=opus", info)
        self.assertIn("width=960\nheight=720", info)
        run_seconds = wav_seconds(self.film + ".wav")  # the run's virtual time
        duration = float(re.search(r"^duration=([\d.]+)", info, re.M).group(1))
        self.assertGreater(run_seconds, 12.0)
        self.assertLessEqual(abs(duration - run_seconds), TICK)
        starts = [float(value) for value in re.findall(r"start_time=(-?[\d.]+)", info)]
        self.assertEqual(starts[0], 0.0)  # the first picture at the film's start

    def test_pictures_only_where_the_screen_changes(self):
        times = frame_times(self.film)
        run_seconds = wav_seconds(self.film + ".wav")
        self.assertEqual(times[0], 0.0)
        # Far fewer pictures than refreshes: a page standing still costs none.
        self.assertLess(len(times), run_seconds / TICK * 0.9)
        # Each picture on a tick of the refresh.
        for time in times:
            self.assertAlmostEqual(time * 70, round(time * 70), delta=0.1)
        # No two pictures in a row alike, but the last, which holds the
        # screen until the end.
        hashes = subprocess.run(["ffmpeg", "-v", "error", "-i", self.film, "-map", "0:v",
                                 "-f", "framemd5", "-"], capture_output=True, text=True,
                                check=True).stdout
        sums = [line.split(",")[-1].strip() for line in hashes.splitlines()
                if not line.startswith("#")]
        self.assertEqual(len(sums), len(times))
        for previous, current in zip(sums[:-2], sums[1:-1]):
            self.assertNotEqual(previous, current)
        # The welcome page stands still once drawn, until Esc at 6.1 s.
        still = [time for time in times if 5.0 < time < 6.1]
        self.assertEqual(still, [])

    def test_pictures_match_the_screenshots(self):
        times = frame_times(self.film)
        for moment, shot, scale in SHOTS:
            index = max(i for i, time in enumerate(times) if time <= moment + 1e-6)
            for value in psnr(self.film, index, os.path.join(self.cwd, shot), scale):
                self.assertGreater(value, 40, f"{shot} at {moment} s")

    def test_sound_is_the_runs_music_in_step(self):
        run_seconds = wav_seconds(self.film + ".wav")
        first = probe(self.film, "-select_streams", "a", "-show_entries", "packet=pts_time",
                      "-of", "csv=p=0").split()[0]
        self.assertLessEqual(abs(float(first) + 0.0065), TICK)
        played = decoded_sound(self.film, [])
        wav = decoded_sound(self.film + ".wav", [])
        self.assertLessEqual(abs(len(played) / 22050 - run_seconds), TICK)
        # The music begins at the same moment in both.
        self.assertLessEqual(abs(first_loud(played) - first_loud(wav)) / 22050, TICK)


def ignore_file_size_signal():
    # A write past the limit fails with EFBIG, as on a full disk, instead of
    # killing the program.
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (64 * 1024, 64 * 1024))


class Refusals(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.cwd = self.directory.name
        with open(os.path.join(self.cwd, "tiny.txt"), "w") as script:
            script.write("at 1500 type 2\nat 3000 key Enter\nat 5000 key Esc\n")

    def tearDown(self):
        self.directory.cleanup()

    def assertRefused(self, result, message_part, leftovers=()):
        self.assertEqual(result.returncode, 2, result.stderr)
        lines = result.stderr.splitlines()
        self.assertEqual(len(lines), 1, result.stderr)
        self.assertIn(message_part, lines[0])
        self.assertEqual(sorted(os.listdir(self.cwd)), sorted(["tiny.txt", *leftovers]))

    def test_outputs_that_cannot_be_written(self):
        os.mkdir(os.path.join(self.cwd, "taken.webm"))
        cases = [
            (["--record", "missing/film.webm"], "missing/film.webm", ["taken.webm"]),
            (["--record", "taken.webm"], "taken.webm: it is a directory", ["taken.webm"]),
            (["--record", "film.webm", "--wav", "film.webm"], "film.webm", ["taken.webm"]),
            (["--record", "tiny.txt"], "tiny.txt", ["taken.webm"]),
        ]
        for arguments, message, leftovers in cases:
            with self.subTest(arguments=arguments):
                result = run(["--headless", "--script", "tiny.txt", *arguments], self.cwd)
                self.assertRefused(result, message, leftovers)

    def test_a_full_disk_leaves_no_film(self):
        result = subprocess.run([TESSARON, "--headless", "--soundblaster", "--script", "tiny.txt",
                                 "--record", "film.webm"], cwd=self.cwd, capture_output=True,
                                text=True, timeout=600, preexec_fn=ignore_file_size_signal)
        self.assertRefused(result, "cannot write the film film.webm")

    def test_wrong_options(self):
        cases = [
            (["--record", "film.webm"], "--headless"),  # the window runs in real time
            (["--headless", "--record-size", "960x720"], "--record-size belongs to --record"),
            (["--headless", "--record", "f.webm", "--record-size", "961x720"], "even"),
            (["--headless", "--record", "f.webm", "--record-size", "100x100"], "320x240"),
            (["--headless", "--record", "f.webm", "--record-size", "960"], "WIDTHxHEIGHT"),
            (["--headless", "--record", "f.webm", "--record-size", "-960x720"], "WIDTHxHEIGHT"),
            (["--with-video"], "--export"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                self.assertRefused(run(arguments, self.cwd), message)

    def test_other_sizes_keep_four_by_three(self):
        # A wide film: the picture 4:3 in the middle, black bars beside it
        # (looked at clear of the edge, where the encoding blurs a little).
        result = run(["--headless", "--script", "tiny.txt", "--record", "wide.webm",
                      "--record-size", "1280x720"], self.cwd)
        self.assertEqual(result.returncode, 3, result.stderr)
        film = os.path.join(self.cwd, "wide.webm")
        self.assertIn("width=1280\nheight=720",
                      probe(film, "-show_entries", "stream=width,height", "-of", "default=nw=1"))
        last = len(frame_times(film)) - 1
        for crop, black in (("144:720:0:0", True), ("144:720:1136:0", True),
                            ("960:720:160:0", False)):
            stats = subprocess.run(
                ["ffmpeg", "-v", "error", "-i", film, "-vf",
                 f"select=eq(n\\,{last}),crop={crop},signalstats,"
                 "metadata=print:key=lavfi.signalstats.YMAX:file=-", "-f", "null", "-"],
                capture_output=True, text=True, check=True).stdout
            brightest = int(re.search(r"YMAX=(\d+)", stats).group(1))
            self.assertEqual(brightest <= 20, black, crop)

class Edition(unittest.TestCase):
    def test_export_with_video(self):
        with tempfile.TemporaryDirectory() as directory:
            edition = os.path.join(directory, "edition")
            # The directory (MUSIC.mod) is the current one.
            result = subprocess.run([TESSARON, "--export", edition, "--with-video"],
                                    cwd=os.path.dirname(TESSARON), capture_output=True, text=True,
                                    timeout=900)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stderr, "")
            with open(os.path.join(edition, "index.html")) as index:
                self.assertIn('<video class="film" src="walkthrough.webm" controls', index.read())
            film = os.path.join(edition, "walkthrough.webm")
            length = float(probe(film, "-show_entries", "format=duration", "-of", "csv=p=0"))
            self.assertGreater(length, 110)
            self.assertLess(length, 125)
            self.assertFalse([name for name in os.listdir(edition) if name.startswith(".")])


if __name__ == "__main__":
    TESSARON = os.path.abspath(sys.argv.pop(1))
    unittest.main()
