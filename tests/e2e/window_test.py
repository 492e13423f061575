#!/usr/bin/env python3
"""The issue in its real window, under Xvfb, driven by xdotool.

usage: window_test.py TESSARON SOURCE_DIR [TestClass ...]

WindowTest needs Xvfb and xdotool (and ImageMagick's import or xwd for
screenshots); without Xvfb or xdotool the run exits 77, which CTest reports
as skipped. NoDisplayTest needs nothing. The window is closed with SIGTERM,
which SDL delivers exactly as it delivers the closing of the last window.
"""
import ctypes
import ctypes.util
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest

TESSARON = ""
SOURCE_DIR = ""
WINDOW_NAME = "^Tessaron - Issue 7$"


# --- pictures -------------------------------------------------------------

def picture_tools():
    """The readers of the palette and the pictures that the build's content compiler uses."""
    # The tools package, from the top of the source tree.
    sys.path.insert(0, SOURCE_DIR)
    from tools.pictures import palette, pngio
    return palette, pngio


class Shot:
    """A screenshot of a window: width, height and 8-bit RGB rows."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def mean(self, x0, y0, x1, y1):
        total, count = [0, 0, 0], 0
        for y in range(y0, y1):
            for x in range(x0, x1):
                for k, c in enumerate(self.at(x, y)):
                    total[k] += c
                count += 1
        return tuple(t / count for t in total)


def parse_ppm(data):
    parts, at = [], 0
    while len(parts) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        parts.append(data[at:end])
        at = end
    assert parts[0] == b"P6" and parts[3] == b"255", "expected a binary 8-bit PPM"
    width, height = int(parts[1]), int(parts[2])
    return Shot(width, height, data[at + 1:at + 1 + width * height * 3])


def parse_xwd(data):
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    bits_per_pixel, bytes_per_line, ncolors = header[11], header[12], header[19]
    little = header[7] == 0  # byte_order LSBFirst
    assert bits_per_pixel == 32, "expected a 32-bit xwd dump"
    at = header_size + ncolors * 12
    pixels = bytearray()
    for y in range(height):
        row = data[at + y * bytes_per_line:at + y * bytes_per_line + width * 4]
        for x in range(width):
            value = int.from_bytes(row[x * 4:x * 4 + 4], "little" if little else "big")
            pixels += bytes(((value >> 16) & 255, (value >> 8) & 255, value & 255))
    return Shot(width, height, bytes(pixels))


def screenshot(env, window):
    if shutil.which("import"):
        data = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"], env=env,
                              capture_output=True, check=True).stdout
        return parse_ppm(data)
    if shutil.which("xwd"):
        data = subprocess.run(["xwd", "-silent", "-id", window], env=env,
                              capture_output=True, check=True).stdout
        return parse_xwd(data)
    raise unittest.SkipTest("neither ImageMagick's import nor xwd is installed")


# --- the display ----------------------------------------------------------

class Display:
    """An Xvfb server on a free display number."""

    def __init__(self):
        for number in range(80, 200):
            if not os.path.exists(f"/tmp/.X11-unix/X{number}") and \
               not os.path.exists(f"/tmp/.X{number}-lock"):
                break
        self.name = f":{number}"
        self.process = subprocess.Popen(
            ["Xvfb", self.name, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        while not os.path.exists(f"/tmp/.X11-unix/X{number}"):
            if time.time() > deadline or self.process.poll() is not None:
                raise RuntimeError("Xvfb did not start")
            time.sleep(0.05)

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def destroy_window(display, window):
    """Destroys `window` as another client of the display would."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    assert connection, "cannot reach the display"
    x11.XDestroyWindow(connection, int(window))
    x11.XSync(connection, 0)
    x11.XCloseDisplay(connection)


def alive(pid):
    """The process exists and has not ended (a zombie has)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] not in ("Z", "X")
    except (FileNotFoundError, IndexError):
        return False


def wait_until(condition, timeout, what):
    deadline = time.time() + timeout
    while time.time() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError(f"timed out waiting for {what}")


class WindowTest(unittest.TestCase):
    """The program in its window: what it shows, where, and how it ends."""

    @classmethod
    def setUpClass(cls):
        cls.display = Display()
        palette, pngio = picture_tools()
        dac = palette.read_palette_text(os.path.join(SOURCE_DIR, "content", "palette.txt"))
        # The palette as 8-bit (r, g, b), as the DAC's 6-bit values show.
        cls.palette = {i: tuple(pngio.vga_to_8bit(c) for c in entry) for i, entry in enumerate(dac)}
        with open(os.path.join(SOURCE_DIR, "content", "pictures", "menu.png"), "rb") as source:
            pixels = pngio.read_indexed_png(source.read()).pixels
        cls.menu = [pixels[y * 320:(y + 1) * 320] for y in range(200)]

    @classmethod
    def tearDownClass(cls):
        cls.display.close()

    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix="tessaron-window-")
        # The window's kept settings (its look, its volume) are the test's own.
        self.env = dict(os.environ, DISPLAY=self.display.name, SDL_AUDIODRIVER="dummy",
                        XDG_CONFIG_HOME=os.path.join(self.directory, "config"))
        self.env.pop("WAYLAND_DISPLAY", None)
        self.process = None

    def tearDown(self):
        if self.process:
            if self.process.poll() is None:
                self.process.kill()
            self.process.communicate()
            self.stdout.close()
        shutil.rmtree(self.directory, ignore_errors=True)

    # helpers

    def start(self, *options, env=None, stdout=None, closed=""):
        """Starts the program with the test's directory as the issue's
        directory (MUSIC.mod and intro.exe are what the test puts there);
        `stdout` a file object to use as its standard output, `closed`
        redirections such as "1>&-" that close descriptors."""
        self.trace = os.path.join(self.directory, "trace.txt")
        self.stdout = stdout or open(os.path.join(self.directory, "stdout.txt"), "wb")
        command = [TESSARON, "--trace", self.trace, "--issue-dir", self.directory, *options]
        if closed:
            command = ["sh", "-c", f'exec "$0" "$@" {closed}', *command]
        self.process = subprocess.Popen(
            command, cwd=self.directory,
            env=env or self.env, stdout=self.stdout, stderr=subprocess.PIPE)
        self.window = wait_until(self.find_window, 10, "the window")

    def find_window(self):
        if self.process.poll() is not None:
            raise AssertionError("the program ended: " + self.process.stderr.read().decode())
        found = subprocess.run(["xdotool", "search", "--name", WINDOW_NAME], env=self.env,
                               capture_output=True, text=True).stdout.split()
        return found[0] if found else None

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.env, check=True)

    def keys(self, *names):
        self.xdotool("windowfocus", "--sync", self.window)
        self.xdotool("key", "--delay", "60", *names)

    def finish(self, timeout=10):
        _, error = self.process.communicate(timeout=timeout)
        self.stdout.close()
        return self.process.returncode, error.decode()

    def trace_text(self):
        # The window may show a moment before the run has its trace.
        try:
            with open(self.trace, encoding="latin-1") as trace:
                return trace.read()
        except FileNotFoundError:
            return ""

    def expected_mean(self, x0, y0, x1, y1):
        total, count = [0, 0, 0], 0
        for y in range(y0, y1):
            for x in range(x0, x1):
                for k, c in enumerate(self.palette[self.menu[y][x]]):
                    total[k] += c
                count += 1
        return tuple(t / count for t in total)

    # Regions of the menu picture (x0, y0, x1, y1 in its pixels): the black
    # band the arrow moves in (clear of the arrow on the first and the ninth
    # row, and of the mouse pointer in the middle of the screen), two grey
    # buttons with their labels, and the cover on the left. Rows are
    # multiples of 5: their edges fall on whole window rows.
    REGIONS = [(135, 30, 155, 140), (180, 45, 315, 55), (180, 165, 315, 175), (10, 60, 110, 140)]

    def menu_shown(self, area):
        """True when the window shows the menu picture in `area`
        (x, y, width, height in window pixels), the bars around it black."""
        shot = screenshot(self.env, self.window)
        ax, ay, aw, ah = area
        for x0, y0, x1, y1 in self.REGIONS:
            seen = shot.mean(ax + x0 * aw // 320, ay + y0 * ah // 200,
                             ax + x1 * aw // 320, ay + y1 * ah // 200)
            wanted = self.expected_mean(x0, y0, x1, y1)
            if any(abs(s - w) > 3 for s, w in zip(seen, wanted)):
                return False
        if ax > 0 and (shot.mean(0, 0, ax, shot.height) != (0, 0, 0) or
                       shot.mean(ax + aw, 0, shot.width, shot.height) != (0, 0, 0)):
            return False
        return True

    def answer_device_question(self):
        wait_until(lambda: "clear 0f" in self.trace_text() or None, 10, "the device question")
        time.sleep(0.5)  # the question fades in
        self.keys("2", "Return")

    # tests

    def test_menu_fills_the_window_at_4_to_3_and_esc_ends_with_the_credits(self):
        self.start("--no-soundblaster", "--scale", "2")
        self.answer_device_question()
        wait_until(lambda: self.menu_shown((0, 0, 640, 480)), 15, "the menu at 640 x 480")

        # A wider window: the picture keeps its shape between black bars.
        self.xdotool("windowsize", "--sync", self.window, "900", "480")
        wait_until(lambda: self.menu_shown((130, 0, 640, 480)), 10, "the menu at 900 x 480")

        # The pointer through the bars: the middle of the window is the
        # middle of the driver's range, a point on a bar its nearest edge.
        self.xdotool("mousemove", "--window", self.window, "450", "240")
        wait_until(lambda: "-> 3 0 320 100" in self.trace_text(), 5, "the pointer at 320,100")
        self.xdotool("mousemove", "--window", self.window, "895", "479")
        wait_until(lambda: "-> 3 0 639 199" in self.trace_text(), 5, "the pointer at 639,199")

        self.keys("Escape")
        status, error = self.finish()
        self.assertEqual((status, error), (0, ""))
        # The credits are left on the terminal, without colours on a file.
        with open(self.stdout.name, encoding="utf-8") as stdout:
            printed = stdout.read()
        self.assertIn("Tessaron #7", printed)
        self.assertNotIn("\x1b", printed)
        self.assertFalse(printed.endswith("\n\n"), "trailing blank rows are left out")
        self.assertIn("exit 0", self.trace_text())

    def test_intro_runs_as_a_child_with_its_command_line(self):
        intro = os.path.join(self.directory, "INTRO.EXE")
        with open(intro, "w") as script:
            script.write('#!/bin/sh\nprintf "%s:[%s]:%s" "$#" "$1" "$TESSARON_E2E" > ran.txt\n'
                         'printf "%s" "$TESSARON_WINDOW" > place.txt\n'
                         "exit 3\n")
        os.chmod(intro, 0o755)
        self.start("--no-soundblaster", "--scale", "1",
                   env=dict(self.env, TESSARON_E2E="inherited"))
        self.answer_device_question()
        wait_until(lambda: self.menu_shown((0, 0, 320, 240)), 15, "the menu")
        self.keys(*["Down"] * 8, "Return")  # the ninth entry: the intro
        ran = os.path.join(self.directory, "ran.txt")
        wait_until(lambda: os.path.exists(ran), 15, "the intro")
        with open(ran) as record:
            self.assertEqual(record.read(), "1:[ ]:inherited")
        # The intro is told where the magazine's window stands, to open there.
        with open(os.path.join(self.directory, "place.txt")) as record:
            x, y, width, height, mode = record.read().split(",")
        self.assertEqual(mode, "windowed")
        self.assertEqual((int(width), int(height)), (320, 240))
        wait_until(lambda: 'child "intro.exe" " " -> exit 3' in self.trace_text(), 10,
                   "the end of the child")
        wait_until(lambda: self.menu_shown((0, 0, 320, 240)), 15, "the menu again")
        self.keys("Escape")
        self.assertEqual(self.finish()[0], 0)

    def test_an_instant_click_opens_the_welcome(self):
        # xdotool's click presses and releases at once, between two of the
        # program's polls; the mouse driver keeps the press until the menu
        # has read the buttons.
        self.start("--no-soundblaster", "--scale", "1")
        self.answer_device_question()
        wait_until(lambda: self.menu_shown((0, 0, 320, 240)), 15, "the menu")
        # The Welcome button: picture column 200, row 8 (window row 9.6).
        self.xdotool("mousemove", "--window", self.window, "200", "10")
        wait_until(lambda: re.search(r"-> 3 0 40[0-3] 8\n", self.trace_text()), 5,
                   "the pointer on Welcome")
        self.xdotool("click", "1")
        wait_until(lambda: "Welcome to Tessaron #7" in self.trace_text() or None, 10,
                   "the welcome after one instant click")
        self.keys("Escape")  # back to the menu
        wait_until(lambda: self.menu_shown((0, 0, 320, 240)), 15, "the menu again")
        self.keys("Escape")
        self.assertEqual(self.finish()[0], 0)

    def test_open_walks_to_the_page_and_an_address_of_no_page_says_why(self):
        self.start("--no-soundblaster", "--scale", "1", "--open", "rumours/2")
        self.answer_device_question()
        wait_until(lambda: 'text 1,1 89 "Brickfall was a rush."' in self.trace_text() or None,
                   15, "the Rumours' second page")
        self.keys("Escape")  # back to the menu
        wait_until(lambda: self.menu_shown((0, 0, 320, 240)), 15, "the menu")
        self.keys("Escape")
        self.assertEqual(self.finish(), (0, ""))

        self.start("--no-soundblaster", "--scale", "1", "--open", "rumours/9")
        self.answer_device_question()
        wait_until(lambda: self.menu_shown((0, 0, 320, 240)), 15, "the menu")
        self.keys("Escape")
        status, error = self.finish()
        self.assertEqual(status, 0)
        self.assertEqual(error, "tessaron: --open: rumours has pages 1 to 5, not 9; "
                                "the issue starts at its title screen\n")
        self.assertNotIn("Loose Lips", self.trace_text())

    def test_closing_the_window_ends_the_program_with_the_music_stopped(self):
        shutil.copy(os.path.join(os.path.dirname(TESSARON), "MUSIC.mod"), self.directory)
        self.start("--soundblaster", "--scale", "1")
        wait_until(lambda: "player-start" in self.trace_text(), 15, "the music")
        self.assertRegex(self.trace_text(), r"player-start .* -> 0\n")
        wait_until(lambda: self.menu_shown((0, 0, 320, 240)), 15, "the menu")
        self.process.send_signal(signal.SIGTERM)
        status, error = self.finish()
        self.assertEqual((status, error), (0, ""))
        self.assertTrue(self.trace_text().endswith("stop 0\n"))
        self.assertEqual(os.path.getsize(self.stdout.name), 0, "the menu leaves nothing to print")


    def leave_at_the_menu(self, **start):
        self.start("--no-soundblaster", "--scale", "1", **start)
        self.answer_device_question()
        wait_until(lambda: self.menu_shown((0, 0, 320, 240)), 15, "the menu")
        self.keys("Escape")
        return self.finish(timeout=20)

    def test_with_standard_output_closed_the_run_still_ends(self):
        # The display connection must not become standard output.
        self.assertEqual(self.leave_at_the_menu(closed="1>&-"), (0, ""))

    def test_a_final_screen_that_cannot_be_written_is_said_and_the_status_kept(self):
        with open("/dev/full", "wb") as full:
            status, error = self.leave_at_the_menu(stdout=full)
        self.assertEqual((status, error),
                         (0, "tessaron: the final screen could not be written to standard output\n"))
        self.tearDown()
        self.setUp()
        reading, writing = os.pipe()
        os.close(reading)
        with os.fdopen(writing, "wb") as pipe:
            status, error = self.leave_at_the_menu(stdout=pipe)
        self.assertEqual((status, error),
                         (0, "tessaron: the final screen could not be written to standard output\n"))

    def start_a_hanging_intro(self):
        """The intro starts a child of its own, ignores SIGTERM and hangs;
        returns the two process ids."""
        intro = os.path.join(self.directory, "intro.exe")
        with open(intro, "w") as script:
            script.write("#!/bin/sh\ntrap '' TERM\nsleep 60 &\necho \"$$ $!\" > pids.new\n"
                         "mv pids.new pids\nwhile :; do sleep 1; done\n")
        os.chmod(intro, 0o755)
        self.start("--no-soundblaster", "--scale", "1")
        self.answer_device_question()
        wait_until(lambda: self.menu_shown((0, 0, 320, 240)), 15, "the menu")
        self.keys(*["Down"] * 8, "Return")
        pids = os.path.join(self.directory, "pids")
        wait_until(lambda: os.path.exists(pids), 15, "the intro")
        with open(pids) as record:
            return [int(pid) for pid in record.read().split()]

    def test_a_hang_up_ends_the_run_and_the_intro_with_its_children(self):
        family = self.start_a_hanging_intro()
        self.process.send_signal(signal.SIGHUP)
        status, _ = self.finish(timeout=15)
        self.assertEqual(status, 0)
        wait_until(lambda: not any(alive(pid) for pid in family), 5, "the intro's end")

    def test_the_connection_killed_ends_the_intro_with_the_run(self):
        family = self.start_a_hanging_intro()
        self.xdotool("windowkill", self.window)
        # Xlib ends the program on a lost connection; the intro goes first.
        self.finish(timeout=15)
        wait_until(lambda: not any(alive(pid) for pid in family), 5, "the intro's end")

    def test_the_window_destroyed_from_outside_ends_the_run_and_the_intro(self):
        family = self.start_a_hanging_intro()
        destroy_window(self.display.name, self.window)
        status, error = self.finish(timeout=15)
        self.assertEqual((status, error), (0, ""))
        wait_until(lambda: not any(alive(pid) for pid in family), 5, "the intro's end")


class NoDisplayTest(unittest.TestCase):
    def test_without_a_display_it_says_so_and_exits_2(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        run = subprocess.run([TESSARON], env=env, capture_output=True, text=True, timeout=30)
        self.assertEqual((run.returncode, run.stderr),
                         (2, "tessaron: no display available; try --headless\n"))


if __name__ == "__main__":
    TESSARON, SOURCE_DIR = os.path.abspath(sys.argv[1]), sys.argv[2]
    classes = sys.argv[3:] or ["NoDisplayTest", "WindowTest"]
    if "WindowTest" in classes:
        missing = [tool for tool in ("Xvfb", "xdotool") if not shutil.which(tool)]
        if missing:
            print("skipped: " + " and ".join(missing) + " missing")
            sys.exit(77)
    unittest.main(argv=[sys.argv[0], *classes], verbosity=2)
