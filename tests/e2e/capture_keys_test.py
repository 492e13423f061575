#!/usr/bin/env python3
"""The window's own keys under Xvfb: the screenshot, the film, the WAV,
pause, volume and look, and a capture folder that cannot be written.

usage: capture_keys_test.py TESSARON SOURCE_DIR

Built on window_test.py's display and helpers; exits 77 (skipped) without
Xvfb or xdotool.
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import time
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_test  # noqa: E402
from window_test import WindowTest, wait_until  # noqa: E402


def read_rgb_png(path):
    """(width, height, [(r, g, b), ...]) of an 8-bit RGB PNG."""
    with open(path, "rb") as png:
        data = png.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
    at, chunks = 8, []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunks.append((kind, data[at + 8:at + 8 + length]))
        at += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks[0][1][:10])
    assert (depth, colour) == (8, 2), "expected 8-bit RGB"
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    stride, pixels, previous = width * 3, [], bytearray(width * 3)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - 3] if x >= 3 else 0
            b = previous[x]
            c = previous[x - 3] if x >= 3 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        pixels += [tuple(line[x:x + 3]) for x in range(0, stride, 3)]
        previous = line
    return width, height, pixels


def wav_seconds(path):
    with open(path, "rb") as wav:
        header = wav.read(44)
    rate, = struct.unpack_from("<I", header, 24)
    data_bytes, = struct.unpack_from("<I", header, 40)
    return data_bytes / 2 / rate


class CaptureKeysTest(WindowTest):
    """WindowTest's display and helpers, with tests of its own only."""

    def setUp(self):
        super().setUp()
        self.captures = os.path.join(self.directory, "captures")
        self.config = self.env["XDG_CONFIG_HOME"]

    def title(self):
        return subprocess.run(["xdotool", "getwindowname", self.window], env=self.env,
                              capture_output=True, text=True).stdout.strip()

    def capture(self, name):
        path = os.path.join(self.captures, name)
        return wait_until(lambda: os.path.exists(path) and path, 20, name)

    def at_the_menu(self, *options, music=False):
        if music:
            shutil.copy(os.path.join(os.path.dirname(window_test.TESSARON), "MUSIC.mod"),
                        self.directory)
            self.start("--soundblaster", "--scale", "2", "--capture-dir", self.captures, *options)
            wait_until(lambda: "player-start" in self.trace_text(), 15, "the music")
        else:
            self.start("--no-soundblaster", "--scale", "2", "--capture-dir", self.captures,
                       *options)
            self.answer_device_question()
        wait_until(lambda: self.menu_shown((0, 0, 640, 480)), 15, "the menu")

    def leave(self):
        self.keys("Escape")
        status, error = self.finish(timeout=20)
        self.assertEqual(status, 0, error)
        return error

    def test_screenshot_is_the_pcs_picture_at_its_size_named_in_the_title(self):
        self.at_the_menu()
        self.keys("ctrl+F5")
        path = self.capture("tessaron-0001.png")
        wait_until(lambda: self.title() == "Tessaron - Issue 7 - tessaron-0001.png", 5,
                   "the name in the title")
        width, height, pixels = read_rgb_png(path)
        self.assertEqual((width, height), (320, 200))
        # The menu's picture, but for the bouncing arrow and the pointer.
        same = sum(pixels[y * 320 + x] == self.palette[self.menu[y][x]]
                   for y in range(200) for x in range(320))
        self.assertGreater(same / 64000, 0.97)
        self.keys("ctrl+F5")
        self.capture("tessaron-0002.png")
        # The title goes back after two seconds.
        wait_until(lambda: self.title() == "Tessaron - Issue 7", 5, "the title back")
        error = self.leave()
        self.assertRegex(error, r"tessaron: screenshot .*/captures/tessaron-0001\.png \(320 x 200\)\n")
        self.assertIn("tessaron-0002.png", error)
        self.assertEqual(sorted(os.listdir(self.captures)),
                         ["tessaron-0001.png", "tessaron-0002.png"])
        # None of the window's keys reached the PC: the menu read no key.
        self.assertNotRegex(self.trace_text(), r"key (0|63|64)\n")

    def test_pause_stands_the_machine_still_and_the_wav_holds_what_played(self):
        self.env["TESSARON_STATS"] = "1"
        self.at_the_menu(music=True)
        self.keys("ctrl+F6")
        time.sleep(1.0)
        self.keys("alt+Pause")
        wait_until(lambda: self.title() == "Tessaron - Issue 7 (paused)", 5, "the paused title")
        time.sleep(0.3)
        lines = self.trace_text().count("\n")
        time.sleep(2.0)
        self.assertEqual(self.trace_text().count("\n"), lines, "the machine ran while paused")
        self.keys("alt+Pause")
        wait_until(lambda: self.title() == "Tessaron - Issue 7", 5, "the title after the pause")
        # The menu goes on at its pace, and the clock skipped the pause.
        wait_until(lambda: self.trace_text().count("\n") > lines + 10, 5, "the menu going on")
        text = self.trace_text()
        times = [int(line.split(" ", 1)[0]) for line in text.splitlines()[lines - 1:lines + 1]]
        self.assertLess(times[1] - times[0], 1000, "the host clock stood still")
        time.sleep(1.0)
        self.keys("ctrl+F6")
        wav = self.capture("tessaron-0001.wav")
        # Paused, the window still answers: resized, it draws the picture
        # as it stood at its new size.
        self.keys("alt+Pause")
        wait_until(lambda: self.title() == "Tessaron - Issue 7 (paused)", 5, "the paused title")
        self.xdotool("windowsize", "--sync", self.window, "700", "480")
        wait_until(lambda: self.menu_shown((30, 0, 640, 480)), 10, "the menu at 700 x 480")
        self.keys("alt+Pause")
        error = self.leave()
        pauses = re.findall(r"paused for \d+ ms: (\d+) frames presented and (\d+) sound frames "
                            r"rendered meanwhile\n", error)
        self.assertEqual(pauses[0], ("0", "0"), error)
        self.assertEqual(pauses[1][1], "0", error)
        # About two seconds played of the four and a half recorded.
        self.assertGreater(wav_seconds(wav), 1.3)
        self.assertLess(wav_seconds(wav), 3.3)
        self.assertRegex(error, r"sound .*tessaron-0001\.wav \(\d\.\d s\)")

    def test_a_film_of_three_seconds_lasts_three_seconds(self):
        if not shutil.which("ffprobe"):
            self.skipTest("ffprobe is missing")
        if not os.path.exists(os.path.join(os.path.dirname(window_test.TESSARON),
                                           "libtessaron_webm.so")):
            self.skipTest("this build cannot film")
        self.at_the_menu(music=True)
        # X servers keep Ctrl+Alt+F5 to switch consoles (Xvfb swallows it
        # too): Ctrl+Shift+F5 is the same key for the window.
        self.keys("ctrl+shift+F5")
        wait_until(lambda: self.title() == "Tessaron - Issue 7 - filming", 5, "filming")
        time.sleep(3.0)
        self.keys("ctrl+shift+F5")
        film = self.capture("tessaron-0001.webm")
        error = self.leave()
        self.assertRegex(error, r"film .*tessaron-0001\.webm \(\d\.\d s, \d+ pictures, \d+ dropped\)")
        probe = subprocess.run(["ffprobe", "-v", "error", "-show_entries",
                                "format=duration:stream=codec_name", "-of", "default=nw=1", film],
                               capture_output=True, text=True, check=True).stdout
        self.assertIn("codec_name=vp9", probe)
        self.assertIn("codec_name=opus", probe)
        duration = float(re.search(r"duration=([\d.]+)", probe).group(1))
        self.assertGreater(duration, 2.6)
        self.assertLess(duration, 4.0)

    def test_without_the_film_module_one_notice_and_the_run_goes_on(self):
        lonely = os.path.join(self.directory, "alone")
        os.mkdir(lonely)
        shutil.copy(window_test.TESSARON, lonely)
        program = window_test.TESSARON
        window_test.TESSARON = os.path.join(lonely, "tessaron")
        try:
            self.at_the_menu()
        finally:
            window_test.TESSARON = program
        self.keys("ctrl+shift+F5")
        wait_until(lambda: self.title() == "Tessaron - Issue 7 - cannot film", 5, "the notice")
        error = self.leave()
        self.assertEqual(error.count("\n"), 1, error)
        self.assertIn("tessaron: cannot load the film's encoder libtessaron_webm.so", error)

    def test_a_folder_that_cannot_be_written_is_said_and_the_run_goes_on(self):
        with open(os.path.join(self.directory, "plain"), "w"):
            pass
        self.captures = os.path.join(self.directory, "plain", "Tessaron")
        self.at_the_menu()
        self.keys("ctrl+F5")
        wait_until(lambda: self.title() == "Tessaron - Issue 7 - cannot save the screenshot", 5,
                   "the notice")
        self.keys("ctrl+F6")  # the same folder: one message a key
        self.keys("Down")
        wait_until(lambda: re.search(r"key 80\n", self.trace_text()), 10, "the menu taking Down")
        error = self.leave()
        lines = error.splitlines()
        self.assertEqual(len(lines), 2, error)
        for line in lines:
            self.assertRegex(line, r"^tessaron: cannot make the capture folder .*/plain/Tessaron: ")

    def test_volume_and_look_are_kept_between_runs(self):
        self.at_the_menu()
        self.keys("ctrl+F8", "ctrl+F8", "ctrl+F7", "ctrl+F11")
        wait_until(lambda: self.title() == "Tessaron - Issue 7 - look crt", 5, "the look")
        # Scanlines: down a plain grey button, rows differ in brightness.
        shot = window_test.screenshot(self.env, self.window)
        column = [shot.at(400, y)[0] for y in range(100, 130)]
        self.assertGreater(max(column) - min(column), 30, column)
        self.leave()
        with open(os.path.join(self.config, "tessaron", "window.conf")) as kept:
            text = kept.read()
        self.assertIn("volume = 80\n", text)
        self.assertIn("muted = yes\n", text)
        self.assertIn("look = crt\n", text)
        # The next run starts with them; --look is for one run only.
        self.tearDown()
        self.setUp()
        os.makedirs(os.path.join(self.config, "tessaron"))
        with open(os.path.join(self.config, "tessaron", "window.conf"), "w") as kept:
            kept.write(text)
        self.at_the_menu("--look", "sharp")
        self.keys("ctrl+F9")
        wait_until(lambda: self.title() == "Tessaron - Issue 7 - volume 90%", 5, "the volume")
        self.leave()
        with open(os.path.join(self.config, "tessaron", "window.conf")) as kept:
            text = kept.read()
        self.assertIn("volume = 90\nmuted = no\nlook = crt\n", text)


# Only this class's own tests run here; WindowTest's run in window.end_to_end.
for _name in dir(WindowTest):
    if _name.startswith("test_"):
        setattr(CaptureKeysTest, _name, None)


if __name__ == "__main__":
    window_test.TESSARON, window_test.SOURCE_DIR = os.path.abspath(sys.argv[1]), sys.argv[2]
    missing = [tool for tool in ("Xvfb", "xdotool") if not shutil.which(tool)]
    if missing:
        print("skipped: " + " and ".join(missing) + " missing")
        sys.exit(77)
    unittest.main(argv=[sys.argv[0], "CaptureKeysTest"], verbosity=2)
