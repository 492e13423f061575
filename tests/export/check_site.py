#!/usr/bin/env python3
"""The edition in a browser, and the site that reads and plays.

usage: check_site.py TESSARON SOURCE_DIR ARTIFACTS_DIR [--edition-only]

With --edition-only: exports the issue and opens every page in chromium at a
phone's width (tests/export/edition_browser.js). Without it: builds the
combined site with tools/build-site.sh (the web edition must be built:
tools/build-web.sh), checks that every link and script of every page in it,
play/ included, is relative and resolves to a file of the site, that the
index and the intro's page link play/, that each reader's page and gallery
screen links its own address in play/ (play/index.html#rumours/2), and that
play/ starts in chromium. Without play/, no page links an address in it.
"""
import html.parser
import json
import os
import subprocess
import sys
import tempfile

TESSARON, SOURCE, ARTIFACTS = (os.path.abspath(argument) for argument in sys.argv[1:4])
EDITION_ONLY = sys.argv[4:] == ["--edition-only"]
BROWSER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "edition_browser.js")


class Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.links = []

    def handle_starttag(self, tag, attributes):
        for key, value in attributes:
            if key in ("href", "src") and value is not None:
                self.links.append(value)


def links_of(path):
    parser = Links()
    with open(path, encoding="utf-8") as source:
        parser.feed(source.read())
    return parser.links


def check_links(site):
    problems, pages = [], 0
    for directory, _, names in os.walk(site):
        for name in names:
            if not name.endswith(".html"):
                continue
            pages += 1
            page = os.path.join(directory, name)
            for link in links_of(page):
                path = link.split("#", 1)[0].split("?", 1)[0]
                if not path:
                    continue
                where = os.path.relpath(page, site) + ": " + link
                if ":" in path or path.startswith("/"):
                    problems.append(where + " is not relative")
                    continue
                target = os.path.realpath(os.path.join(directory, path))
                if not target.startswith(os.path.realpath(site) + os.sep):
                    problems.append(where + " leaves the site")
                elif not os.path.isfile(target):
                    problems.append(where + " is missing")
    return pages, problems


def check_play_links(site, with_play):
    """Each page of a reader and each screen of the gallery links its own
    address in play/ when play/ is there, and nothing in play/ when not."""
    with open(os.path.join(site, "issue.json"), encoding="utf-8") as source:
        entries = json.load(source)["entries"]
    problems = []
    for entry in entries:
        page_file = entry["files"][0]
        name = page_file.split("-", 1)[1].removesuffix(".html")
        links = [link for link in links_of(os.path.join(site, page_file))
                 if link.startswith("play/") and "#" in link]
        wanted = ([f"play/index.html#{name}/{page}" for page in range(1, entry["page_count"] + 1)]
                  if with_play and entry["kind"] != "intro" else [])
        if links != wanted:
            problems.append(f"{page_file} links {links} into play/, not {wanted}")
    return problems


def main():
    with tempfile.TemporaryDirectory() as work:
        site = os.path.join(work, "site")
        if EDITION_ONLY:
            command = [TESSARON, "--export", site]
        else:
            command = ["bash", os.path.join(SOURCE, "tools", "build-site.sh"), site]
        run = subprocess.run(command, cwd=work, capture_output=True, text=True,
                             env={**os.environ, "TESSARON": TESSARON}, timeout=1500)
        if run.returncode != 0:
            sys.exit(f"{' '.join(command)} failed:\n{run.stdout}{run.stderr}")
        problems = check_play_links(site, not EDITION_ONLY)
        if not EDITION_ONLY:
            pages, link_problems = check_links(site)
            problems += link_problems
            intro = [name for name in os.listdir(site) if name.endswith("-intro.html")]
            for page in ["index.html", *intro]:
                if "play/index.html" not in links_of(os.path.join(site, page)):
                    problems.append(page + " does not link play/index.html")
            print(f"{pages} pages, their links resolve" if not problems else "")
        browser = subprocess.run(["node", BROWSER, site, ARTIFACTS] +
                                 ([] if EDITION_ONLY else ["--play"]),
                                 capture_output=True, text=True, timeout=600)
        print(browser.stdout, end="")
        if browser.returncode != 0:
            problems.append(browser.stderr.strip())
        if problems:
            sys.exit("\n".join(problems))


if __name__ == "__main__":
    main()
