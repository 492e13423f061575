"""Reads the issue's shared names (content/names.txt): "key = value", "#" comments."""

import os

REPOSITORY = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NAMES_FILE = os.path.join(REPOSITORY, "content", "names.txt")


def read_names(path=NAMES_FILE):
    names = {}
    with open(path, encoding="utf-8") as source:
        for line in source:
            line = line.split("#", 1)[0].strip()
            if "=" in line:
                key, value = line.split("=", 1)
                names[key.strip()] = value.strip()
    return names


def menu_labels(names):
    return [names["label_%d" % k] for k in range(1, 11)]
