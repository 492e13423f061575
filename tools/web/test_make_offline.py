#!/usr/bin/env python3
"""make_offline.py: the worker's version follows the site's files, the worker
keeps every file but itself (what the page loads at once, the rest when it is
asked for), and the icons and the manifest agree."""
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
MENU = os.path.join(ROOT, "content", "pictures", "menu.png")
TEMPLATE = os.path.join(ROOT, "host", "web", "page", "sw.js.in")


class MakeOfflineTest(unittest.TestCase):
    def setUp(self):
        self.site = tempfile.mkdtemp(prefix="tessaron-site-")
        os.mkdir(os.path.join(self.site, "modules"))
        for name, text in [("index.html", "<!doctype html>"), ("modules/main.js", "// main"),
                           ("tessaron.wasm", "\0asm")]:
            with open(os.path.join(self.site, name), "w") as f:
                f.write(text)

    def tearDown(self):
        shutil.rmtree(self.site)

    def make(self):
        subprocess.run([sys.executable, "-m", "tools.web.make_offline", self.site, MENU, TEMPLATE],
                       check=True, cwd=ROOT)
        with open(os.path.join(self.site, "sw.js")) as f:
            worker = f.read()
        version = re.search(r"const kCache = 'tessaron-([0-9a-f]+)';", worker).group(1)
        files = json.loads(re.search(r"const kFiles = (\[.*\]);", worker).group(1))
        on_use = json.loads(re.search(r"const kOnUse = (\[.*\]);", worker).group(1))
        return version, files, on_use

    def test_version_follows_the_files(self):
        first, files, on_use = self.make()
        self.assertEqual(self.make()[0], first, "the same files, the same version")
        with open(os.path.join(self.site, "modules", "main.js"), "a") as f:
            f.write("\n// changed")
        self.assertNotEqual(self.make()[0], first, "a changed module makes a new version")
        self.assertIn("modules/main.js", files)
        self.assertIn("./", files)
        self.assertIn("tessaron.wasm", files)
        # What a first visit does not load waits until it is asked for.
        self.assertEqual(sorted(on_use), ["icon-192.png", "icon-512.png", "index.html",
                                          "manifest.webmanifest"])
        self.assertNotIn("sw.js", files + on_use)

    def test_icons_are_the_manifests(self):
        self.make()
        with open(os.path.join(self.site, "manifest.webmanifest")) as f:
            manifest = json.load(f)
        self.assertEqual(manifest["display"], "fullscreen")
        self.assertEqual(manifest["orientation"], "landscape")
        for icon in manifest["icons"]:
            with open(os.path.join(self.site, icon["src"]), "rb") as f:
                data = f.read()
            width, height = struct.unpack(">II", data[16:24])
            self.assertEqual("%dx%d" % (width, height), icon["sizes"])
        self.assertEqual(sorted(icon["sizes"] for icon in manifest["icons"]),
                         ["192x192", "512x512"])


if __name__ == "__main__":
    unittest.main()
