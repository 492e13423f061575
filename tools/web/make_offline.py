#!/usr/bin/env python3
"""What makes the web edition installable and readable offline, built from
the site's own files (the build runs it once the page and the program are in
place):

- icon-192.png and icon-512.png: the cover's tesseract cut from the menu
  picture (content/pictures/menu.png), each picture pixel a square block of
  icon pixels so that the pixel art stays sharp;
- manifest.webmanifest: the name, the icons, full screen, landscape;
- sw.js: the service worker from sw.js.in with the lists of the site's files
  (those the page loads to start, which the worker keeps as it installs, and
  the rest, which it keeps when the browser first asks for them) and a
  version made of their contents, so that any change of a file makes a new
  worker, which replaces the cached files as a whole.

usage: python3 -m tools.web.make_offline SITE_DIR MENU.png SW_TEMPLATE
"""
import hashlib
import json
import os
import sys

from tools.pictures import pngio

# (size, left, top, zoom): squares of the menu picture around the cover's
# tesseract, between its title plate and its issue plate.
ICONS = [(192, 22, 60, 2), (512, 6, 44, 4)]

# Files of the site the worker does not keep: itself.
NOT_CACHED = {"sw.js"}

# Files the page does not load to start: the icons and the manifest (the
# browser's, when it installs the page), the licence notes (links). The
# worker keeps them when they are first asked for, so that a first visit
# downloads nothing the page does not use. index.html is the page's address
# ("./"), kept under both names.
KEPT_ON_USE = {"icon-192.png", "icon-512.png", "manifest.webmanifest", "libxmp-COPYING.LIB.txt",
               "libxmp-SOURCE.txt", "index.html"}


def cut_icon(picture, size, left, top, zoom):
    crop = size // zoom
    rows = []
    for y in range(crop):
        row = bytearray()
        for x in range(crop):
            index = picture.pixels[(top + y) * picture.width + left + x]
            row += picture.plte[index * 3:index * 3 + 3] * zoom
        rows.extend([row] * zoom)
    return pngio.encode_rgb_png(size, size, rows)


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def site_files(site):
    for directory, _, names in os.walk(site):
        for name in names:
            relative = os.path.relpath(os.path.join(directory, name), site).replace(os.sep, "/")
            if relative not in NOT_CACHED:
                yield relative


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    site, menu_path, template_path = argv[1:]
    with open(menu_path, "rb") as f:
        picture = pngio.read_indexed_png(f.read())
    icons = []
    for size, left, top, zoom in ICONS:
        name = "icon-%d.png" % size
        write_if_changed(os.path.join(site, name), cut_icon(picture, size, left, top, zoom))
        icons.append({"src": name, "sizes": "%dx%d" % (size, size), "type": "image/png"})
    manifest = {
        "name": "Tessaron - Issue 7",
        "short_name": "Tessaron 7",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "landscape",
        "background_color": "#000000",
        "theme_color": "#140028",
        "icons": icons,
    }
    write_if_changed(os.path.join(site, "manifest.webmanifest"),
                     (json.dumps(manifest, indent=2) + "\n").encode())

    files = sorted(site_files(site))
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(site, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read() + b"\0")
    with open(template_path, encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(["./"] + [name for name in files
                                                            if name not in KEPT_ON_USE]))
    worker = worker.replace("@ON_USE@", json.dumps([name for name in files if name in KEPT_ON_USE]))
    write_if_changed(os.path.join(site, "sw.js"), worker.encode())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
