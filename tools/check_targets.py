#!/usr/bin/env python3
"""Keeps every source file in one target: a file compiled into two libraries
or programs (the intro's window compiling the window host's files, say) is a
second copy of its code, and the layers no longer say who owns it.

usage: check_targets.py COMPILE_COMMANDS_JSON

Reads the build's compile_commands.json (CMAKE_EXPORT_COMPILE_COMMANDS) and
exits 1 naming every source file compiled more than once.
"""
import collections
import json
import os
import sys


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check_targets.py COMPILE_COMMANDS_JSON")
    with open(sys.argv[1], encoding="utf-8") as f:
        commands = json.load(f)
    counts = collections.Counter(
        os.path.normpath(os.path.join(entry["directory"], entry["file"])) for entry in commands)
    twice = sorted(name for name, count in counts.items() if count > 1)
    for name in twice:
        print(f"{name}: compiled into {counts[name]} targets; make it one library they link")
    return 1 if twice else 0


if __name__ == "__main__":
    sys.exit(main())
