#!/usr/bin/env python3
"""Words of the issue as a 1995 reader meets them, in every text it carries:
the articles, the credits, the intro's notice, the ANSI screens and the text
blocks they are drawn from.

    python3 -m unittest discover -s tools/articles -t .

The issue gives its contacts as a diskmag of its day did, as boards with
their numbers and FidoNet nodes: an internet address reads as a placeholder
(the documentation domains) or could name someone real.
"""

import glob
import os
import re
import unittest

from tools.common import REPOSITORY

CONTENT = os.path.join(REPOSITORY, "content")
SOURCES = [
    (os.path.join(CONTENT, "articles", "*.txt"), "utf-8"),
    (os.path.join(CONTENT, "credits.txt"), "utf-8"),
    (os.path.join(CONTENT, "intro_notice.txt"), "utf-8"),
    (os.path.join(REPOSITORY, "tools", "ansi", "text", "*.txt"), "utf-8"),
    (os.path.join(CONTENT, "ansi", "*.ans"), "cp437"),
]

# (what it is, pattern); matched without regard to case.
ADDRESSES = [
    ("a documentation domain", r"\bexample\.(com|net|org)\b|\.(test|example|invalid)\b"),
    ("an e-mail address", r"[\w.+-]+@[\w-]+(\.[\w-]+)+"),
    ("a web or FTP host", r"\b(www|ftp)\.[\w-]+\.|\b(https?|ftp)://"),
]


def issue_texts():
    """(file name relative to the repository, text) of every text the issue carries."""
    for pattern, encoding in SOURCES:
        paths = sorted(glob.glob(pattern))
        if not paths:
            raise AssertionError("no issue text matches " + pattern)
        for path in paths:
            with open(path, encoding=encoding) as source:
                yield os.path.relpath(path, REPOSITORY), source.read()


class Addresses(unittest.TestCase):
    def test_the_issue_names_no_internet_address(self):
        for name, text in issue_texts():
            for what, pattern in ADDRESSES:
                with self.subTest(file=name, kind=what):
                    found = re.search(pattern, text, re.IGNORECASE)
                    self.assertIsNone(found, "%s: %s, %r" % (name, what, found and found.group(0)))

    def test_the_patterns_catch_the_addresses_they_name(self):
        caught = ["datamink@example.net", "Get it on ftp.example.org in /pub/pgs",
                  "see http://pgs.org/", "www.pale-lantern.com", "mail me at rook@lantern.co.uk"]
        passed = ["2:999/123", "BBS 555-0123", "SWLFLASH.ZIP", "V1.42", "v.34", "Vellum@HQ"]
        for text in caught:
            with self.subTest(text=text):
                self.assertTrue(any(re.search(p, text, re.IGNORECASE) for _, p in ADDRESSES))
        for text in passed:
            with self.subTest(text=text):
                self.assertFalse(any(re.search(p, text, re.IGNORECASE) for _, p in ADDRESSES))


if __name__ == "__main__":
    unittest.main()
