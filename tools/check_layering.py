#!/usr/bin/env python3
"""Keeps the layers apart: every include points down.

    hosts (host/)  ->  shell/  ->  articles/ gallery/ launcher/ sound/  ->  screen/  ->  pc/

- The issue program (shell, screen and the entries) reaches the machine only
  through pc/platform.h and makes no OS calls of its own.
- pc/ includes only pc/ and makes no OS calls either.
- An entry folder includes only itself, screen/ and pc/platform.h: the menu
  in shell/ calls the entries, never the other way round.
- screen/ includes only itself and pc/platform.h.
- shell/ includes everything of the program but never a host.
- A host reaches the issue program only through shell/issue.h.

usage: check_layering.py SOURCE_DIR
Exits non-zero naming every offending line as FILE:LINE: why.
"""
import os
import re
import sys

ENTRY_DIRS = ["articles", "gallery", "launcher", "sound"]
PROGRAM_DIRS = ["shell", "screen"] + ENTRY_DIRS
HOST_DIRS = ["host"]

# What each folder's files may include of the project's own folders.
ALLOWED_FOLDERS = {
    "shell": {"shell", "screen", "pc"} | set(ENTRY_DIRS),
    "screen": {"screen", "pc"},
    "pc": {"pc"},
    **{entry: {entry, "screen", "pc"} for entry in ENTRY_DIRS},
}
PROJECT_FOLDERS = set(PROGRAM_DIRS) | {"pc", "host"}
PROGRAM_INTERFACE = {"shell/issue.h"}
PROGRAM_PC_INTERFACE = {"pc/platform.h"}

FORBIDDEN_INCLUDE = re.compile(r'#\s*include\s*[<"](SDL|xmp|png|unistd|windows|sys/|emscripten|'
                               r'fstream|cstdio|stdio|iostream|filesystem|thread|chrono|ctime|cstdlib|stdlib)')
FORBIDDEN_CALL = re.compile(r"\b(fopen|getenv|exit|_exit|abort|system|popen|time|clock|rand)\s*\(")
PC_FORBIDDEN_INCLUDE = re.compile(r'#\s*include\s*[<"](SDL|unistd|windows|sys/|emscripten|fstream|'
                                  r'iostream|filesystem|thread|chrono|ctime)')
PROJECT_INCLUDE = re.compile(r'#\s*include\s*"(([a-z_]+)/[^"]+)"')


def source_files(root, folder):
    for dirpath, _, files in os.walk(os.path.join(root, folder)):
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                yield os.path.join(dirpath, name)


def code_lines(path):
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            yield number, line.split("//", 1)[0], line.strip()


def check_folder(root, folder, problems):
    for path in source_files(root, folder):
        relative = os.path.relpath(path, root)
        for number, code, text in code_lines(path):
            where = f"{relative}:{number}"
            if folder in PROGRAM_DIRS and (FORBIDDEN_INCLUDE.search(code) or
                                           FORBIDDEN_CALL.search(code)):
                problems.append(f"{where}: the issue program makes no OS calls: {text}")
            if folder == "pc" and PC_FORBIDDEN_INCLUDE.search(code):
                problems.append(f"{where}: the emulated PC makes no OS calls: {text}")
            match = PROJECT_INCLUDE.search(code)
            if not match or match.group(2) not in PROJECT_FOLDERS:
                continue
            included, target = match.group(1), match.group(2)
            if folder == "host":
                if target in PROGRAM_DIRS and included not in PROGRAM_INTERFACE:
                    problems.append(f"{where}: a host reaches the issue program only through "
                                    f"shell/issue.h, not {included}")
                continue
            if target not in ALLOWED_FOLDERS[folder]:
                problems.append(f"{where}: {folder}/ may not include {included} "
                                f"(the include points up or sideways)")
            elif folder in PROGRAM_DIRS and target == "pc" and included not in PROGRAM_PC_INTERFACE:
                problems.append(f"{where}: the program includes {included}; use pc/platform.h")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    problems = []
    for folder in PROGRAM_DIRS + ["pc"] + HOST_DIRS:
        check_folder(root, folder, problems)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
