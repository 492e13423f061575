#!/usr/bin/env python3
"""Keeps the issue program honest: it reaches the machine only through
pc/platform.h, and pc/ stays free of the operating system.

usage: check_layering.py SOURCE_DIR
Exits non-zero naming every offending line.
"""
import os
import re
import sys

PROGRAM_DIRS = ["shell", "screen", "articles", "gallery", "launcher", "sound"]
FORBIDDEN_INCLUDE = re.compile(r'#\s*include\s*[<"](SDL|xmp|png|unistd|windows|sys/|emscripten|'
                               r'fstream|cstdio|stdio|iostream|filesystem|thread|chrono|ctime|cstdlib|stdlib)')
FORBIDDEN_CALL = re.compile(r"\b(fopen|getenv|exit|_exit|abort|system|popen|time|clock|rand)\s*\(")
ALLOWED_PC_INCLUDES = {"pc/platform.h"}
PC_FORBIDDEN_INCLUDE = re.compile(r'#\s*include\s*[<"](SDL|unistd|windows|sys/|emscripten|fstream|'
                                  r'iostream|filesystem|thread|chrono|ctime)')


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    problems = []
    for folder in PROGRAM_DIRS:
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                for number, line in enumerate(open(path, encoding="utf-8"), 1):
                    code = line.split("//", 1)[0]
                    if FORBIDDEN_INCLUDE.search(code) or FORBIDDEN_CALL.search(code):
                        problems.append(f"{path}:{number}: {line.strip()}")
                    m = re.search(r'#\s*include\s*"(pc/[^"]+)"', code)
                    if m and m.group(1) not in ALLOWED_PC_INCLUDES:
                        problems.append(f"{path}:{number}: the program includes {m.group(1)}; "
                                        "use pc/platform.h")
    for dirpath, _, files in os.walk(os.path.join(root, "pc")):
        for name in files:
            path = os.path.join(dirpath, name)
            for number, line in enumerate(open(path, encoding="utf-8"), 1):
                if PC_FORBIDDEN_INCLUDE.search(line.split("//", 1)[0]):
                    problems.append(f"{path}:{number}: the emulated PC makes no OS calls: {line.strip()}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
