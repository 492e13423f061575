#!/usr/bin/env python3
"""--open as a reader uses it: the page reached equals the one a reader's
scripted walk reaches, and an address that names no page says why in one
line and starts at the title screen, as a run without --open.

usage: open_test.py TESSARON
"""
import os
import subprocess
import sys
import tempfile
import unittest

TESSARON = ""

# The entries' page counts (the gallery's screens), top to bottom; 0: the intro.
PAGES = {"welcome": 2, "chrome-serpent": 2, "brickfall": 3, "modem-talk": 4, "art-news": 4,
         "coding-corner": 1, "ansi-gallery": 3, "rumours": 5, "intro": 0, "greetings": 1}
NAMES = list(PAGES)
# Late enough for the gallery's third screen at the console's period speed.
SHOT_MS = 9000


def reader_keys(name, page):
    """The keys a reader types on the title screen to reach NAME/PAGE."""
    entry = NAMES.index(name)
    keys = ["Down"] * entry if entry <= 5 else ["Up"] * (len(NAMES) - entry)
    keys.append("Enter")
    keys += ["Space" if name == "ansi-gallery" else "Down"] * (page - 1)
    return keys


class Open(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)

    def path(self, name):
        return os.path.join(self.directory.name, name)

    def run_issue(self, script, *arguments):
        with open(self.path("script.txt"), "w") as file:
            file.write(script)
        return subprocess.run([TESSARON, "--headless", "--soundblaster", "--script", "script.txt",
                               "--child-ms", "2000", *arguments],
                              cwd=self.directory.name, capture_output=True, text=True, timeout=60)

    def read(self, name):
        with open(self.path(name), "rb") as file:
            return file.read()

    def test_each_address_lands_where_a_readers_walk_lands(self):
        addresses = []
        for name, pages in PAGES.items():
            addresses.append((name, None))
            addresses += [(name, page) for page in sorted({1, pages}) if pages]
        addresses.append(("ansi-gallery", 2))
        for name, page in addresses:
            address = name if page is None else f"{name}/{page}"
            with self.subTest(address):
                shot = f"at {SHOT_MS} shot shot.png\n"
                opened = self.run_issue(shot, "--open", address)
                self.assertEqual(opened.returncode, 3, opened.stderr)
                self.assertNotIn("--open", opened.stderr)
                opened_shot = self.read("shot.png")
                # The same keys typed ahead on the title screen, later.
                walk = "".join(f"at 2500 key {key}\n"
                               for key in reader_keys(name, page or 1))
                walked = self.run_issue(walk + shot)
                self.assertEqual(walked.returncode, 3, walked.stderr)
                self.assertEqual(opened_shot, self.read("shot.png"))

    def test_an_address_of_no_page_starts_at_the_title_screen(self):
        plain = self.run_issue("at 3000 shot shot.png\n", "--trace", "trace.txt")
        plain_trace = self.read("trace.txt")
        cases = {
            "rumour": 'no entry of the issue is called "rumour"',
            "rumours/0": "rumours has pages 1 to 5, not 0",
            "rumours/6": "rumours has pages 1 to 5, not 6",
            "greetings/2": "greetings has one page, not 2",
            "intro/1": "intro only runs",
            "rumours/two": '"rumours/two" is not an address of a page',
            "": '"" is not an address of a page',
            "#rumours/2": '"#rumours/2" is not an address of a page',
            "rumours/2\x1b[2J": '"rumours/2?[2J" is not an address of a page',
        }
        for address, why in cases.items():
            with self.subTest(address):
                run = self.run_issue("at 3000 shot shot.png\n", "--open", address,
                                     "--trace", "trace.txt")
                self.assertEqual(run.returncode, plain.returncode)
                lines = [line for line in run.stderr.splitlines() if "--open" in line]
                self.assertEqual(len(lines), 1, run.stderr)
                self.assertIn(why, lines[0])
                self.assertTrue(lines[0].endswith("; the issue starts at its title screen"))
                self.assertEqual(self.read("trace.txt"), plain_trace)

    def test_open_belongs_to_a_run(self):
        run = subprocess.run([TESSARON, "--export", self.path("edition"), "--open", "rumours"],
                             capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 2)
        self.assertIn("--open belongs to a run of the issue", run.stderr)


if __name__ == "__main__":
    TESSARON = sys.argv.pop(1)
    unittest.main()
