"""What the tools share: the issue's names (content/names.txt) and C++ string
literals of the bytes the build compiles in.

Run the tools from the top of the tree as modules of the `tools` package
(`python3 -m tools.pictures.draw_pictures`); they import each other so.
"""

import os
import re

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NAMES_FILE = os.path.join(REPOSITORY, "content", "names.txt")


def read_names(path=NAMES_FILE):
    """content/names.txt's "key = value" lines. A line whose first word starts
    with "#" is a comment, and so is the rest of a line from a "#" that
    follows a blank, as in the headless host's scripts."""
    names = {}
    with open(path, encoding="utf-8") as source:
        for line in source:
            line = re.sub(r"\s+#.*$", "", line.rstrip("\n")).strip()
            if line.startswith("#") or "=" not in line:
                continue
            key, value = line.split("=", 1)
            names[key.strip()] = value.strip()
    return names


def menu_labels(names):
    return [names["label_%d" % k] for k in range(1, 11)]


def literal(data):
    """A C++ string literal of `data` (bytes): printable ASCII as it is, every
    other byte (and the quote, the backslash and "?", which could start a
    trigraph) as an octal escape."""
    out = '"'
    for byte in data:
        if 32 <= byte < 127 and chr(byte) not in '"\\?':
            out += chr(byte)
        else:
            out += "\\%03o" % byte
    return out + '"'
