#!/usr/bin/env python3
"""`cmake --install` into a temporary prefix, and the installed program run
from another directory.

usage: install_test.py BUILD_DIR
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

BUILD = ""

# The menu's ninth entry is the intro; Esc on the menu ends through the credits.
SCRIPT = """# the card plays MUSIC.mod, so no device question
at 3000 key Down
at 3050 key Down
at 3100 key Down
at 3150 key Down
at 3200 key Down
at 3250 key Down
at 3300 key Down
at 3350 key Down
at 3500 key Enter         # the intro, a child run of 500 ms
at 12000 key Esc          # back on the menu: the credits
"""


class Installed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="tessaron-install-")
        cls.prefix = os.path.join(cls.root, "prefix")
        subprocess.run(["cmake", "--install", BUILD, "--prefix", cls.prefix],
                       check=True, capture_output=True)
        cls.has_intro = os.path.exists(os.path.join(BUILD, "bin", "intro.exe"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    def path(self, *parts):
        return os.path.join(self.prefix, *parts)

    def test_the_files_are_in_their_places(self):
        self.assertTrue(os.access(self.path("bin", "tessaron"), os.X_OK))
        self.assertTrue(os.path.isfile(self.path("share", "tessaron", "MUSIC.mod")))
        if self.has_intro:
            intro = self.path("share", "tessaron", "intro.exe")
            self.assertFalse(os.path.islink(intro))  # links out of the directory are refused
            self.assertTrue(os.access(intro, os.X_OK))
        with open(self.path("share", "icons", "hicolor", "256x256", "apps", "tessaron.png"),
                  "rb") as icon:
            header = icon.read(24)
        self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual((int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")),
                         (256, 256))

    def test_the_manual_page_has_every_option(self):
        with open(self.path("share", "man", "man1", "tessaron.1"), encoding="utf-8") as page:
            text = page.read()
        usage = subprocess.run([self.path("bin", "tessaron"), "--help"], capture_output=True,
                               text=True, check=True).stdout
        for option in sorted(set(re.findall(r"^  (--[a-z-]+)", usage, re.M))):
            self.assertIn("\\fB" + option.replace("-", "\\-"), text)

    def test_the_desktop_entry_validates(self):
        if not shutil.which("desktop-file-validate"):
            self.fail("desktop-file-validate is missing: bash tools/setup-tests.sh installs it")
        run = subprocess.run(["desktop-file-validate",
                              self.path("share", "applications", "tessaron.desktop")],
                             capture_output=True, text=True)
        self.assertEqual((run.returncode, run.stdout + run.stderr), (0, ""))

    def test_it_runs_from_another_directory_with_its_music_and_intro(self):
        elsewhere = os.path.join(self.root, "elsewhere")
        os.makedirs(elsewhere, exist_ok=True)
        with open(os.path.join(elsewhere, "script.txt"), "w") as script:
            script.write(SCRIPT)
        run = subprocess.run([self.path("bin", "tessaron"), "--headless", "--soundblaster",
                              "--script", "script.txt", "--trace", "trace.txt", "--child-ms", "500"],
                             cwd=elsewhere, capture_output=True, text=True, timeout=120)
        self.assertEqual((run.returncode, run.stderr), (0, ""))
        with open(os.path.join(elsewhere, "trace.txt"), encoding="latin-1") as trace:
            text = trace.read()
        self.assertRegex(text, r'player-start .* "MUSIC.mod" -> 0\n')
        if self.has_intro:
            self.assertIn('child "intro.exe" " " -> exit 0', text)
        self.assertTrue(text.endswith("exit 0\n"))

    def test_it_films_with_the_installed_encoder_and_says_so_without_it(self):
        has_record = os.path.exists(os.path.join(BUILD, "bin", "libtessaron_webm.so"))
        if not has_record:
            self.skipTest("built without --record (no FFmpeg libraries)")
        elsewhere = os.path.join(self.root, "film")
        os.makedirs(elsewhere, exist_ok=True)
        with open(os.path.join(elsewhere, "script.txt"), "w") as script:
            script.write("at 3000 key Esc\n")
        film = [self.path("bin", "tessaron"), "--headless", "--soundblaster", "--script",
                "script.txt", "--record", "walk.webm", "--record-size", "320x240"]
        run = subprocess.run(film, cwd=elsewhere, capture_output=True, text=True, timeout=300)
        self.assertEqual((run.returncode, run.stderr), (0, ""))
        with open(os.path.join(elsewhere, "walk.webm"), "rb") as webm:
            self.assertEqual(webm.read(4), b"\x1a\x45\xdf\xa3")  # EBML, as WebM begins
        # A copy of the program without its library folder films nothing, says
        # why, and leaves no file.
        alone = os.path.join(self.root, "alone", "bin")
        os.makedirs(alone, exist_ok=True)
        shutil.copy(self.path("bin", "tessaron"), alone)
        film[0] = os.path.join(alone, "tessaron")
        film[film.index("walk.webm")] = "none.webm"
        run = subprocess.run(film + ["--issue-dir", self.path("share", "tessaron")], cwd=elsewhere,
                             capture_output=True, text=True, timeout=300)
        self.assertEqual(run.returncode, 2)
        self.assertIn("cannot load the film's encoder libtessaron_webm.so", run.stderr)
        self.assertEqual(len(run.stderr.splitlines()), 1)
        self.assertFalse(os.path.exists(os.path.join(elsewhere, "none.webm")))

    def test_the_edition_exports_from_another_directory_with_its_music(self):
        elsewhere = os.path.join(self.root, "home")
        os.makedirs(elsewhere, exist_ok=True)
        run = subprocess.run([self.path("bin", "tessaron"), "--export", "edition"], cwd=elsewhere,
                             capture_output=True, text=True, timeout=300)
        self.assertEqual((run.returncode, run.stderr), (0, ""))
        with open(self.path("share", "tessaron", "MUSIC.mod"), "rb") as shipped, \
                open(os.path.join(elsewhere, "edition", "music", "MUSIC.mod"), "rb") as exported:
            self.assertEqual(shipped.read(), exported.read())

    def test_the_picture_export_says_what_it_wrote_and_refuses_a_file(self):
        target = os.path.join(self.root, "pictures", "new")
        run = subprocess.run([self.path("bin", "tessaron"), "--export-pictures", target],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        lines = run.stdout.splitlines()
        self.assertEqual(lines[0], "created " + target)
        self.assertEqual(lines[1], f"wrote {target}/menu.png (320 x 200)")
        self.assertEqual(len(lines), 5)
        for line in lines[1:]:
            self.assertTrue(os.path.isfile(line.split()[1]))
        menu = os.path.join(target, "menu.png")
        run = subprocess.run([self.path("bin", "tessaron"), "--export-pictures", menu],
                             capture_output=True, text=True)
        self.assertEqual((run.returncode, run.stdout, run.stderr),
                         (2, "", f"tessaron: --export-pictures {menu}: exists and is not a directory\n"))

    def test_a_wrong_issue_directory_is_refused(self):
        run = subprocess.run([self.path("bin", "tessaron"), "--headless", "--issue-dir",
                              os.path.join(self.root, "missing")], capture_output=True, text=True)
        self.assertEqual(run.returncode, 2)
        self.assertIn("not a directory", run.stderr)


if __name__ == "__main__":
    BUILD = os.path.abspath(sys.argv[1])
    unittest.main(argv=sys.argv[:1], verbosity=2)
