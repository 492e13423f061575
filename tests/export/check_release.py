#!/usr/bin/env python3
"""The edition as a scene archive takes it: licensed, credited where the art
signs itself, in the scene's own files, as a BagIt bag.

usage: check_release.py TESSARON SOURCE_DIR

Exports the issue twice as a bag (`--export DIR --bag`) with one
SOURCE_DATE_EPOCH and checks: the bag against RFC 8493's rules with a
verifier of its own (declaration, every payload file in the manifest once
with its checksum, Payload-Oxum, the tag manifest, the date) and the two bags
byte for byte; the licences; each SAUCE record's fields; the credits in
issue.json against the art's own signature lines and the entries' texts;
FILE_ID.DIZ and the NFO within their sizes and on the index; the text
chunks of every PNG; the indexed pictures pixel for pixel against the
pictures as the monitor shows them; the music's tags; the gallery's colours;
the index's links over the menu's visible buttons.
"""
import hashlib
import html
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_rows import read_png  # noqa: E402

TESSARON = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ""
SOURCE = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else ""
EPOCH = "1700000000"  # 2023-11-14 in UTC
# The sixteen colours of the VGA's text mode, as the DAC shows them.
TEXT_COLOURS = {"#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500",
                "#aaaaaa", "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff",
                "#ffff55", "#ffffff"}


def run(*arguments, epoch=EPOCH):
    environment = dict(os.environ)
    environment.pop("SOURCE_DATE_EPOCH", None)
    if epoch is not None:
        environment["SOURCE_DATE_EPOCH"] = epoch
    return subprocess.run([TESSARON, *arguments], capture_output=True, text=True, timeout=300,
                          env=environment)


def walk_files(root):
    for directory, _, names in os.walk(root):
        for name in names:
            yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")


def sha256(path):
    with open(path, "rb") as source:
        return hashlib.sha256(source.read()).hexdigest()


def verify_bag(bag):
    """RFC 8493's rules as this bag uses them: a list of what is wrong."""
    problems = []
    with open(os.path.join(bag, "bagit.txt"), "rb") as source:
        if source.read() != b"BagIt-Version: 1.0\nTag-File-Character-Encoding: UTF-8\n":
            problems.append("bagit.txt is not the 1.0 declaration")
    manifest = {}
    with open(os.path.join(bag, "manifest-sha256.txt"), encoding="utf-8") as source:
        for line in source.read().splitlines():
            checksum, path = line.split(None, 1)
            if path in manifest:
                problems.append(f"{path} listed twice")
            manifest[path] = checksum
    payload = {name for name in walk_files(bag) if name.startswith("data/")}
    if set(manifest) != payload:
        problems.append(f"manifest and payload differ: {sorted(set(manifest) ^ payload)}")
    octets = 0
    for path in payload & set(manifest):
        octets += os.path.getsize(os.path.join(bag, path))
        if sha256(os.path.join(bag, path)) != manifest[path]:
            problems.append(f"{path}: checksum")
    info = {}
    with open(os.path.join(bag, "bag-info.txt"), encoding="utf-8") as source:
        for line in source.read().splitlines():
            label, value = line.split(":", 1)
            info[label] = value.strip()
    if info.get("Payload-Oxum") != f"{octets}.{len(payload)}":
        problems.append(f"Payload-Oxum {info.get('Payload-Oxum')}, not {octets}.{len(payload)}")
    tags = {}
    with open(os.path.join(bag, "tagmanifest-sha256.txt"), encoding="utf-8") as source:
        for line in source.read().splitlines():
            checksum, path = line.split(None, 1)
            tags[path] = checksum
    if set(tags) != {"bagit.txt", "bag-info.txt", "manifest-sha256.txt"}:
        problems.append(f"the tag manifest lists {sorted(tags)}")
    for path, checksum in tags.items():
        if sha256(os.path.join(bag, path)) != checksum:
            problems.append(f"{path}: checksum in the tag manifest")
    outside = set(walk_files(bag)) - payload - set(tags) - {"tagmanifest-sha256.txt"}
    if outside:
        problems.append(f"files outside the payload: {sorted(outside)}")
    return problems, info


def png_chunks(path):
    with open(path, "rb") as source:
        data = source.read()
    position, chunks = 8, []
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        chunks.append((kind, data[position + 8:position + 8 + length]))
        position += 12 + length
    return chunks


def png_texts(path):
    texts = {}
    for kind, body in png_chunks(path):
        if kind == b"tEXt":
            key, text = body.split(b"\0", 1)
            texts[key.decode("latin-1")] = text.decode("latin-1")
        elif kind == b"iTXt":
            key, rest = body.split(b"\0", 1)
            texts[key.decode("latin-1")] = rest[2:].split(b"\0", 2)[2].decode("utf-8")
    return texts


def opus_tags(path):
    with open(path, "rb") as source:
        data = source.read()
    position = data.index(b"OpusTags") + 8
    vendor_length, = struct.unpack("<I", data[position:position + 4])
    position += 4 + vendor_length
    count, = struct.unpack("<I", data[position:position + 4])
    position += 4
    tags = {}
    for _ in range(count):
        length, = struct.unpack("<I", data[position:position + 4])
        key, value = data[position + 4:position + 4 + length].decode("utf-8").split("=", 1)
        tags[key.upper()] = value
        position += 4 + length
    return tags


def wav_info(path):
    with open(path, "rb") as source:
        data = source.read()
    if data[:4] != b"RIFF" or struct.unpack("<I", data[4:8])[0] != len(data) - 8:
        raise AssertionError(f"{path}: the RIFF size is not the file's")
    position, info = 12, {}
    while position < len(data):
        kind, length = struct.unpack("<4sI", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"LIST" and body[:4] == b"INFO":
            inner = 4
            while inner < len(body):
                key, size = struct.unpack("<4sI", body[inner:inner + 8])
                info[key.decode("ascii")] = body[inner + 8:inner + 8 + size].rstrip(b"\0").decode()
                inner += 8 + size + size % 2
        position += 8 + length + length % 2
    return info


def sauce(path):
    with open(path, "rb") as source:
        record = source.read()[-128:]
    field = lambda start, width: record[start:start + width].decode("cp437").rstrip(" ")  # noqa
    return {"id": record[:7], "title": field(7, 35), "author": field(42, 20),
            "group": field(62, 20), "date": field(82, 8)}


class ReleaseTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        cls.bag = os.path.join(cls.work.name, "bag")
        result = run("--export", cls.bag, "--bag")
        if result.returncode != 0:
            raise AssertionError("the export failed: " + result.stderr)
        cls.edition = os.path.join(cls.bag, "data")
        with open(os.path.join(cls.edition, "issue.json"), encoding="utf-8") as source:
            cls.issue = json.load(source)

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def read(self, name, mode="r"):
        encoding = "utf-8" if mode == "r" else None
        with open(os.path.join(self.edition, name), mode, encoding=encoding) as source:
            return source.read()

    def test_the_bag_verifies_and_repeats_byte_for_byte(self):
        problems, info = verify_bag(self.bag)
        self.assertEqual(problems, [])
        self.assertEqual(info["Bagging-Date"], "2023-11-14")
        self.assertEqual(info["Source-Organization"], "Halcyon Dusk")
        self.assertIn("External-Description", info)
        again = os.path.join(self.work.name, "again")
        result = run("--export", again, "--bag")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(walk_files(again)), sorted(walk_files(self.bag)))
        for name in walk_files(self.bag):
            self.assertEqual(sha256(os.path.join(again, name)),
                             sha256(os.path.join(self.bag, name)), name)
        # The verifier finds a changed file and a stray one.
        with open(os.path.join(again, "data", "credits.txt"), "a") as out:
            out.write("x")
        with open(os.path.join(again, "data", "stray.txt"), "w") as out:
            out.write("x")
        problems, _ = verify_bag(again)
        self.assertEqual(len(problems), 3, problems)  # the list, the checksum, the Oxum

    def test_a_bag_is_refused_where_it_cannot_be_made(self):
        cases = [
            (["--export", os.path.join(self.work.name, "x"), "--bag", "--force"], None),
            (["--bag"], None),
            (["--export", os.path.join(self.work.name, "y"), "--bag", "--export-audio", "none"],
             "not-a-number"),
        ]
        for arguments, epoch in cases:
            with self.subTest(arguments=arguments):
                result = run(*arguments, epoch=epoch)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertTrue(result.stderr.startswith("tessaron: "), result.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.work.name, "y", "data")))

    def test_the_licences_are_named_shipped_and_linked(self):
        licence = self.issue["licence"]
        self.assertEqual((licence["code"], licence["content"]), ("MIT", "CC-BY-4.0"))
        for identifier, name in licence["texts"].items():
            with open(os.path.join(SOURCE, "LICENSES", identifier + ".txt"), "rb") as source:
                self.assertEqual(self.read(name, "rb"), source.read(), name)
            self.assertIn(f'href="{name}"', self.read("colophon.html"))
        version = run("--version").stdout.splitlines()
        self.assertEqual(len(version), 2, version)
        self.assertIn("MIT", version[1])
        self.assertIn("CC-BY-4.0", version[1])

    def test_sauce_records_and_credits_follow_the_art(self):
        people = {(person["role"], person["name"]) for person in self.issue["credits"]["people"]}
        for number, screen in enumerate(self.issue["ansi"], 1):
            with self.subTest(screen=number):
                record = sauce(os.path.join(self.edition, screen["with_sauce"]))
                self.assertEqual(record["id"], b"SAUCE00")
                self.assertEqual((record["title"], record["author"], record["group"],
                                  record["date"]),
                                 (screen["title"], " & ".join(screen["artists"]),
                                  screen["group"], "19951201"))
                text = self.read(screen["file"].replace(".ans", ".txt")).lower()
                # The art's title and every artist as the art signs them.
                self.assertIn(screen["title"].lower(), re.sub(r"\s+", " ", text))
                for artist in screen["artists"]:
                    self.assertRegex(text, rf"\bby {artist}\b|\b{artist}/pgs\b")
                    self.assertIn((f"ANSI art, screen {number}", artist), people)
                # And every signature of the art is credited ("drawn by hand",
                # in screen 2's tagline, is a manner, not a name).
                for signed in re.findall(r"(?:drawn|tribute|logo) by (?!hand\b)([a-z]+)", text):
                    self.assertIn(signed, screen["artists"])
        self.assertNotIn(("ANSI art", "Pigment Syndicate"), people)

    def test_every_entry_names_its_writer_as_it_signs(self):
        for entry in self.issue["entries"]:
            with self.subTest(entry=entry["title"]):
                if entry["kind"] == "ansi-gallery":
                    self.assertNotIn("writer", entry)
                    continue
                text = "".join(self.read(name) for name in entry["files"]
                               if name.endswith((".txt", ".html")))
                self.assertIn(entry["writer"], text)

    def test_file_id_diz_and_nfo_in_their_sizes_and_on_the_index(self):
        index = self.read("index.html")
        for name, most_lines, most_columns in (("FILE_ID.DIZ", 10, 45),
                                               ("TESSARON.NFO", None, 80)):
            with self.subTest(name=name):
                data = self.read(name, "rb")
                self.assertTrue(data.endswith(b"\r\n"))
                lines = data.decode("cp437").split("\r\n")[:-1]
                self.assertNotIn("\n", "".join(lines))
                if most_lines:
                    self.assertLessEqual(len(lines), most_lines)
                self.assertLessEqual(max(len(line) for line in lines), most_columns)
                self.assertIn(f'href="{name}"', index)
                self.assertIn(max(lines, key=len).strip(), html.unescape(index))
        self.assertTrue(self.read("README.txt", "rb").isascii())

    def test_every_png_says_what_it_is(self):
        for name in walk_files(self.edition):
            if name.endswith(".png"):
                texts = png_texts(os.path.join(self.edition, name))
                self.assertEqual(set(texts) >= {"Title", "Author", "Copyright", "Source"}, True,
                                 f"{name}: {sorted(texts)}")
                self.assertIn("CC-BY-4.0", texts["Copyright"], name)
                self.assertTrue(texts["Author"], name)

    def test_indexed_pictures_are_the_screens_pixel_for_pixel(self):
        pictures = [entry["name"] for entry in self.issue["files"]
                    if entry["role"] == "picture-indexed"]
        self.assertEqual(len(pictures), 4)
        for name in pictures:
            with self.subTest(picture=name):
                chunks = dict(png_chunks(os.path.join(self.edition, name)))
                width, height, _, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
                self.assertEqual((width, height, colour), (320, 200, 3))
                self.assertEqual(len(chunks[b"PLTE"]), 256 * 3)
                # Every palette colour is a DAC colour: six bits spread to eight.
                dac_levels = {(level * 255 + 31) // 63 for level in range(64)}
                self.assertTrue(set(chunks[b"PLTE"]) <= dac_levels)
                shown = name.replace("pictures/indexed/", "pictures/")
                self.assertEqual(read_png(os.path.join(self.edition, name)),
                                 read_png(os.path.join(self.edition, shown)))

    def test_the_music_says_what_it_is(self):
        tags = opus_tags(os.path.join(self.edition, "music", "music.opus"))
        self.assertEqual(set(tags), {"TITLE", "ARTIST", "ALBUM", "DATE", "LICENSE"})
        self.assertEqual((tags["ARTIST"], tags["ALBUM"], tags["DATE"]),
                         ("Quaver", "Tessaron #7", "1995-12"))
        self.assertEqual(tags["TITLE"], self.issue["music"]["title"])
        info = wav_info(os.path.join(self.edition, "music", "music.wav"))
        self.assertEqual((info["INAM"], info["IART"], info["IPRD"], info["ICRD"]),
                         (tags["TITLE"], "Quaver", "Tessaron #7", "1995-12"))
        self.assertIn("CC-BY-4.0", info["ICOP"])

    def test_the_gallery_keeps_the_art_colours(self):
        gallery = self.read("07-ansi-gallery.html")
        art = re.findall(r'<svg class="art" role="img" aria-label="[^"]+".*?</svg>', gallery, re.S)
        self.assertEqual(len(art), 3)
        colours = set()
        for svg in art:
            colours |= set(re.findall(r'fill="(#[0-9a-f]{6})"', svg))
        self.assertTrue(colours <= TEXT_COLOURS, sorted(colours - TEXT_COLOURS))
        # The art's own dim colours are there, unlifted.
        self.assertIn("#555555", colours)
        # What the art's lettering says stands beside it as text.
        self.assertEqual(gallery.count('<p class="art-credit">'), 3)

    def test_index_links_cover_the_visible_buttons(self):
        _, _, rows = read_png(os.path.join(self.edition, "pictures", "menu.png"))
        index = self.read("index.html")
        menu = index[index.index('<div class="menu">'):]
        menu = menu[:menu.index("</div>")]
        links = re.findall(r'style="left:([\d.]+)%;width:([\d.]+)%;top:([\d.]+)%;'
                           r'height:([\d.]+)%"', menu)
        self.assertEqual(len(links), 10)
        for button, (left, width, top, height) in enumerate(links):
            # The button as drawn: what is not black right of the picture's
            # left panel, in its band of rows.
            lit = [(x, y) for y in range(20 * button, 20 * button + 20)
                   for x in range(172, 320) if rows[y][3 * x:3 * x + 3] != b"\0\0\0"]
            x0, x1 = min(x for x, _ in lit), max(x for x, _ in lit) + 1
            y0, y1 = min(y for _, y in lit), max(y for _, y in lit) + 1
            left, width, top, height = (float(v) for v in (left, width, top, height))
            self.assertLessEqual(left * 3.2, x0 + 0.05, button)
            self.assertGreaterEqual((left + width) * 3.2, x1 - 0.05, button)
            self.assertLessEqual(top * 2, y0 + 0.05, button)
            self.assertGreaterEqual((top + height) * 2, y1 - 0.05, button)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
