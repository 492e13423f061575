#!/usr/bin/env python3
"""The exported edition, checked as a reader and an archive would use it.

usage: check_export.py TESSARON SOURCE_DIR

Runs `tessaron --export` from another directory than the program's (the
issue's directory, where MUSIC.mod lies, is found beside the program as on
every run) into a fresh directory and checks: every HTML page is well-formed and every
local link and picture resolves to a file of the edition; issue.json names
files that exist; every name is ASCII; each page's text equals the text the
reader draws for that page in a headless run's trace, less the screen's own
parts (the key prompt; a review's scores, given once, labelled, at the end);
each ANSI screen's tall picture ends in the screen the gallery left; the
refusals.
"""
import hashlib
import html.parser
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_rows import read_png  # noqa: E402

TESSARON = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ""
SOURCE = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else ""
BIN = os.path.dirname(TESSARON)
# The runs start in an empty directory of their own, as an installed program's do.
ELSEWHERE = tempfile.mkdtemp(prefix="tessaron-elsewhere-")
VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}


def run(*arguments, cwd=ELSEWHERE):
    return subprocess.run([TESSARON, *arguments], cwd=cwd, capture_output=True, text=True,
                          timeout=120)


def luminance(rgb):
    def linear(channel):
        value = channel / 255
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4
    red, green, blue = (int(rgb[i:i + 2], 16) for i in (1, 3, 5))
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue)


def contrast(first, second):
    a, b = sorted((luminance(first) + 0.05, luminance(second) + 0.05))
    return b / a


def full_hex(colour):
    """#abc as #aabbcc."""
    return "#" + "".join(c * 2 for c in colour[1:]) if len(colour) == 4 else colour


class PageWalk(html.parser.HTMLParser):
    """Nesting, links, ids, pictures, the chain's next link and the text
    colours of one page; raises on a tag closed out of order."""

    def __init__(self, name):
        super().__init__(convert_charrefs=True)
        self.name, self.open, self.links, self.ids = name, [], [], set()
        self.images, self.next_links, self.colours = [], [], []
        self.art_depth = 0

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        if tag == "img":
            self.images.append(attributes)
        if tag == "a" and attributes.get("rel") == "next":
            self.next_links.append(attributes["href"])
        style = dict(part.split(":", 1) for part in (attributes.get("style") or "").split(";")
                     if ":" in part)
        # Art (the gallery's text copies, role="img") keeps the screens'
        # own colours; only the text that is read is lifted.
        if attributes.get("role") == "img":
            self.art_depth = 1
        elif self.art_depth and tag not in VOID:
            self.art_depth += 1
        if "color" in style and not self.art_depth:
            self.colours.append((style["color"], style.get("background", "#000000")))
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
        if self.art_depth:
            self.art_depth -= 1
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


SCORE = re.compile(r"^ *\d+/10$")
PROMPT = re.compile(r"^ *Press Down For Page \d+$")
RATING_LABELS = ["Graphics", "Sound", "Playability", "Design", "Overall"]


def text_copy(pages, review):
    """The text file of pages the reader drew: without the screen's own
    parts, the key prompt and a review's scores on every page; a review's
    scores come once, labelled, after its last page."""
    copies, scores = [], []
    for page in pages:
        rows = page.splitlines()
        if review:
            scores = scores or [row.strip() for row in rows if SCORE.match(row)]
        rows = ["" if PROMPT.match(row) or (review and SCORE.match(row)) else row for row in rows]
        while rows and not rows[-1]:
            rows.pop()
        copies.append("".join(row + "\n" for row in rows))
    if review:
        copies[-1] += "\nRatings\n" + "".join(f"{label:<13}{score}\n"
                                              for label, score in zip(RATING_LABELS, scores))
    return copies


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

    def walk(self, name):
        with open(os.path.join(self.edition, name), encoding="utf-8") as source:
            walk = PageWalk(name)
            walk.feed(source.read())
            walk.close()
        return walk

    def test_every_file_is_listed_with_its_checksum_and_the_bytes_repeat(self):
        listed = {entry["name"]: entry for entry in self.issue["files"]}
        self.assertEqual(set(listed), set(self.files()) - {"issue.json"})
        for name, entry in listed.items():
            with open(os.path.join(self.edition, name), "rb") as source:
                data = source.read()
            self.assertEqual((entry["size"], entry["sha256"]),
                             (len(data), hashlib.sha256(data).hexdigest()), name)
            self.assertNotEqual(entry["role"], "other", name)
            if name.endswith(".png"):
                self.assertEqual((entry["width"], entry["height"]), read_png(
                    os.path.join(self.edition, name))[:2], name)
        self.assertEqual((self.issue["date"], self.issue["format_version"]), ("1995-12", "1.0"))
        self.assertTrue(self.issue["credits"]["people"])
        # The compressed music is at most a tenth of the WAV.
        self.assertLessEqual(listed["music/music.opus"]["size"] * 10,
                             listed["music/music.wav"]["size"])
        # No clock in any file: a second export is the same, byte for byte.
        again = os.path.join(self.work.name, "same")
        result = run("--export", again)
        self.assertEqual(result.returncode, 0, result.stderr)
        for name in self.files():
            with open(os.path.join(self.edition, name), "rb") as first, \
                    open(os.path.join(again, name), "rb") as second:
                self.assertEqual(first.read(), second.read(), name)

    def test_no_text_colour_reads_below_4_5_to_1(self):
        with open(os.path.join(self.edition, "style.css"), encoding="utf-8") as source:
            sheet = source.read()
        # The sheet's text colours are all on black.
        colours = [(colour, "#000")
                   for colour in re.findall(r"(?<![-\w])color: (#[0-9a-f]{3,6})\b", sheet)]
        for name in (name for name in self.files() if name.endswith(".html")):
            colours += self.walk(name).colours
        self.assertGreater(len(colours), 100)
        for foreground, background in colours:
            self.assertGreaterEqual(contrast(full_hex(foreground), full_hex(background)), 4.5,
                                    f"{foreground} on {background}")

    def test_the_reading_chain_runs_through_every_entry_and_the_credits(self):
        chain, page = [], self.issue["entries"][0]["files"][0]
        while page != "index.html" and len(chain) < 20:
            chain.append(page)
            nexts = set(self.walk(page).next_links)
            self.assertEqual(len(nexts), 1, page)
            page = nexts.pop()
        self.assertEqual(chain, [entry["files"][0] for entry in self.issue["entries"]] +
                         [self.issue["credits"]["page"]])

    def test_reviews_give_each_score_with_its_label_once(self):
        for entry in self.issue["entries"]:
            if entry["kind"] != "review":
                continue
            with open(os.path.join(self.edition, entry["files"][0]), encoding="utf-8") as source:
                page = source.read()
            labels = re.findall(r"<dt>(\w+)</dt><dd>(\d+)/10</dd>", page)
            self.assertEqual([label for label, _ in labels],
                             ["Graphics", "Sound", "Playability", "Design", "Overall"])
            # Outside the list no score stands alone.
            self.assertEqual(len(re.findall(r"\d+/10", page)), 5, entry["title"])

    def test_the_gallery_shows_each_screen_whole_first(self):
        gallery = [entry for entry in self.issue["entries"] if entry["kind"] == "ansi-gallery"][0]
        images = [image["src"] for image in self.walk(gallery["files"][0]).images]
        self.assertEqual(images[0], "ansi/screen1-tall.png")
        for screen in (1, 2, 3):
            tall, final = f"ansi/screen{screen}-tall.png", f"ansi/screen{screen}.png"
            self.assertEqual(images.index(final), images.index(tall) + 1)

    def test_sauce_copies_render_as_the_shipped_screens(self):
        for ansi in self.issue["ansi"]:
            with self.subTest(ansi["file"]):
                with open(os.path.join(self.edition, ansi["file"]), "rb") as source:
                    shipped = source.read()
                with open(os.path.join(self.edition, ansi["with_sauce"]), "rb") as source:
                    copy = source.read()
                record = copy[-128:]
                self.assertEqual(copy[:-129], shipped)
                self.assertEqual(copy[-129:-128], b"\x1a")
                self.assertEqual(record[:7], b"SAUCE00")
                self.assertEqual(int.from_bytes(record[90:94], "little"), len(shipped))
                self.assertEqual((record[94], record[95]), (1, 1))  # character, ANSI
                self.assertEqual(int.from_bytes(record[96:98], "little"), 80)
                self.assertEqual(record[106:].rstrip(b"\0"), b"IBM VGA")
                self.assertEqual(record[82:88], b"199512")
                for tall in ([], ["--tall"]):
                    pictures = []
                    for name in (ansi["file"], ansi["with_sauce"]):
                        out = os.path.join(self.work.name, "sauce.png")
                        result = run("--render-ansi", os.path.join(self.edition, name),
                                     "--output", out, *tall)
                        self.assertEqual(result.returncode, 0, result.stderr)
                        pictures.append(read_png(out))
                    self.assertEqual(pictures[0], pictures[1])

    def test_pages_are_well_formed_and_their_links_resolve(self):
        pages = [name for name in self.files() if name.endswith(".html")]
        self.assertEqual(len(pages), 13)  # ten entries, index, credits, colophon
        for name in pages:
            walk = self.walk(name)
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
        named = [self.issue["index"], self.issue["credits"]["text"], self.issue["credits"]["page"],
                 *self.issue["pictures"], self.issue["music"]["module"],
                 self.issue["music"]["one_pass"], self.issue["music"]["compressed"]]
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
                self.assertEqual(exported, text_copy(drawn, entry["kind"] == "review"))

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
            (["--export", os.path.join(self.work.name, "x"), "--issue-dir",
              os.path.join(self.work.name, "no-such-issue")], "not a directory"),
            (["--render-ansi", os.path.join(self.work.name, "missing.ans"), "--output",
              os.path.join(self.work.name, "m.png")], "cannot read"),
            (["--render-ansi", os.path.join(SOURCE, "content", "ansi", "screen1.ans"),
              "--output", os.path.join(self.work.name, "no", "such", "m.png")], "cannot write"),
            # A place that cannot be written: below a file.
            (["--export", os.path.join(self.edition, "index.html", "x"), "--export-audio",
              "none"], "cannot create"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                result = run(*arguments)
                # A wrong option, file or place: 2, as --help says.
                self.assertEqual(result.returncode, 2, result.stderr)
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
    try:
        unittest.main(argv=sys.argv[:1])
    finally:
        shutil.rmtree(ELSEWHERE, ignore_errors=True)
