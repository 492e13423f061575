#!/usr/bin/env python3
"""The exported edition, checked as a reader and an archive would use it.

usage: check_export.py TESSARON SOURCE_DIR

Runs `tessaron --export` from the program's directory (where MUSIC.mod lies)
into a fresh directory and checks: every HTML page is well-formed and every
local link and picture resolves to a file of the edition; issue.json names
files that exist; every name is ASCII; each page's text equals the text the
reader draws for that page in a headless run's trace; each ANSI screen's tall
picture ends in the screen the gallery left; the refusals.
"""
import html.parser
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_rows import read_png  # noqa: E402

TESSARON = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ""
SOURCE = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else ""
BIN = os.path.dirname(TESSARON)
VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}


def run(*arguments, cwd=BIN):
    return subprocess.run([TESSARON, *arguments], cwd=cwd, capture_output=True, text=True,
                          timeout=120)


class PageWalk(html.parser.HTMLParser):
    """Nesting, links and ids of one page; raises on a tag closed out of order."""

    def __init__(self, name):
        super().__init__(convert_charrefs=True)
        self.name, self.open, self.links, self.ids = name, [], [], set()

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        if "id" in attributes:
            self.ids.add(attributes["id"])
        for key in ("href", "src"):
            if attributes.get(key) is not None:
                self.links.append(attributes[key])
        if tag not in VOID:
            self.open.append((tag, self.getpos()))

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if not self.open or self.open[-1][0] != tag:
            raise AssertionError(f"{self.name}:{self.getpos()[0]}: </{tag}> closes "
                                 f"{self.open[-1] if self.open else 'nothing'}")
        self.open.pop()


def trace_pages(trace):
    """The text the reader drew, page by page: each page starts at a clear."""
    pages, grid = [], None
    for line in trace.splitlines():
        event = line.split(" ", 1)[1]
        if event.startswith("clear"):
            grid = [[" "] * 40 for _ in range(25)]
            pages.append(grid)
            continue
        match = re.match(r'text (\d+),(\d+) [0-9a-f]+ "(.*)"$', event)
        if match and grid is not None:
            column, row = int(match.group(1)) - 1, int(match.group(2)) - 1
            raw = re.sub(rb"\\x([0-9a-f]{2})", lambda m: bytes([int(m.group(1), 16)]),
                         re.sub(rb'\\(["\\])', rb"\1", match.group(3).encode("latin-1")))
            # The writer's own line ends come in its text: CR to column 1,
            # LF a row down.
            for character in raw.decode("cp437"):
                if character == "\r":
                    column = 0
                elif character == "\n":
                    row += 1
                else:
                    if column < 40 and row < 25:
                        grid[row][column] = character
                    column += 1
    texts = []
    for grid in pages:
        rows = ["".join(row).rstrip(" ") for row in grid]
        while rows and not rows[-1]:
            rows.pop()
        texts.append("".join(row + "\n" for row in rows))
    return texts


class ExportTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        cls.edition = os.path.join(cls.work.name, "edition")
        result = run("--export", cls.edition)
        if result.returncode != 0:
            raise AssertionError("the export failed: " + result.stderr)
        with open(os.path.join(cls.edition, "issue.json"), encoding="utf-8") as source:
            cls.issue = json.load(source)

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def files(self):
        for directory, _, names in os.walk(self.edition):
            for name in names:
                yield os.path.relpath(os.path.join(directory, name), self.edition)

    def test_pages_are_well_formed_and_their_links_resolve(self):
        pages = [name for name in self.files() if name.endswith(".html")]
        self.assertEqual(len(pages), 11)
        for name in pages:
            with open(os.path.join(self.edition, name), encoding="utf-8") as source:
                walk = PageWalk(name)
                walk.feed(source.read())
                walk.close()
            self.assertEqual(walk.open, [], f"{name}: left open")
            for link in walk.links:
                path, _, fragment = link.partition("#")
                if not path:
                    self.assertIn(fragment, walk.ids, f"{name}: {link}")
                    continue
                self.assertNotRegex(path, r"^[a-z]+:|^/", f"{name}: {link} leaves the edition")
                target = os.path.realpath(os.path.join(self.edition, os.path.dirname(name), path))
                self.assertTrue(target.startswith(os.path.realpath(self.edition) + os.sep))
                self.assertTrue(os.path.isfile(target), f"{name}: {link} is missing")

    def test_json_names_the_files_and_every_name_is_ascii(self):
        self.assertEqual((self.issue["title"], self.issue["issue"]), ("Tessaron", 7))
        self.assertEqual(len(self.issue["entries"]), 10)
        named = [self.issue["index"], self.issue["credits"], *self.issue["pictures"],
                 self.issue["music"]["module"], self.issue["music"]["one_pass"]]
        for entry in self.issue["entries"]:
            named += entry["files"]
        for name in named:
            self.assertTrue(os.path.isfile(os.path.join(self.edition, name)), name)
        for name in self.files():
            self.assertTrue(name.isascii(), name)

    def test_each_page_is_the_text_the_reader_draws(self):
        for number, entry in enumerate(self.issue["entries"]):
            if entry["kind"] not in ("article", "review"):
                continue
            with self.subTest(entry["title"]):
                script, time = [], 6000
                for _ in range(number):
                    script.append(f"at {time} key Down")
                    time += 200
                script.append(f"at {time} key Enter")
                for _ in range(entry["page_count"] - 1):
                    time += 3000
                    script.append(f"at {time} key Down")
                script.append(f"at {time + 3000} key Esc")
                script_path = os.path.join(self.work.name, "pages.script")
                trace_path = os.path.join(self.work.name, "pages.trace")
                with open(script_path, "w") as out:
                    out.write("\n".join(script) + "\n")
                run("--headless", "--soundblaster", "--script", script_path, "--trace", trace_path)
                with open(trace_path, encoding="latin-1") as source:
                    trace = source.read()
                # The pages drawn after the menu read Enter.
                opened = re.search(r"^\d+ key 13$", trace, re.MULTILINE).start()
                drawn = trace_pages(trace[opened:])
                text_file = [name for name in entry["files"] if name.endswith(".txt")][0]
                with open(os.path.join(self.edition, text_file), encoding="utf-8") as source:
                    exported = source.read().split("\f")
                self.assertEqual(exported, drawn)

    def test_tall_pictures_end_in_the_screen_the_gallery_left(self):
        for screen in (1, 2, 3):
            with self.subTest(screen=screen):
                tall = os.path.join(self.work.name, f"tall{screen}.png")
                result = run("--render-ansi",
                             os.path.join(SOURCE, "content", "ansi", f"screen{screen}.ans"),
                             "--output", tall, "--tall")
                self.assertEqual(result.returncode, 0, result.stderr)
                width, height, rows = read_png(tall)
                _, shown_height, shown = read_png(
                    os.path.join(self.edition, "ansi", f"screen{screen}.png"))
                self.assertEqual((width, shown_height), (720, 400))
                self.assertGreater(height, 400)
                self.assertEqual(rows[-400:], shown)
                # The exported tall picture is the same rendering.
                self.assertEqual(read_png(os.path.join(self.edition, "ansi",
                                                       f"screen{screen}-tall.png"))[2], rows)

    def test_refusals(self):
        cases = [
            (["--export", "-"], "needs a directory"),
            (["--export", self.edition], "not empty"),
            (["--export", os.path.join(self.edition, "index.html")], "not a directory"),
            (["--export", os.path.join(self.work.name, "x"), "--export-audio", "mp3"],
             "wav or none"),
            (["--render-ansi", os.path.join(self.work.name, "missing.ans"), "--output",
              os.path.join(self.work.name, "m.png")], "cannot read"),
            (["--render-ansi", os.path.join(SOURCE, "content", "ansi", "screen1.ans"),
              "--output", os.path.join(self.work.name, "no", "such", "m.png")], "cannot write"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                result = run(*arguments)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.work.name, "x")))

    def test_force_and_no_audio(self):
        again = os.path.join(self.work.name, "again")
        os.mkdir(again)
        keep = os.path.join(again, "notes.txt")
        with open(keep, "w") as out:
            out.write("mine")
        result = run("--export", again, "--force", "--export-audio", "none")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(os.path.isfile(keep))
        self.assertFalse(os.path.exists(os.path.join(again, "music")))
        with open(os.path.join(again, "issue.json"), encoding="utf-8") as source:
            self.assertIsNone(json.load(source)["music"])
        # Without music the issue runs silent, and the credits lack the
        # line that shows only while music plays.
        with open(os.path.join(again, "credits.txt"), encoding="utf-8") as source:
            self.assertEqual(len(source.read().splitlines()), 4)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
