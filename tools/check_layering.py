#!/usr/bin/env python3
"""Keeps the layers apart: every include points down.

    hosts (host/)  ->  shell/  ->  articles/ gallery/ launcher/ sound/  ->  screen/  ->  pc/
    inside host/: main.cpp  ->  export/, sdl/  ->  headless/  ->  record/  ->  the shared files
                  main.cpp  ->  web/  ->  the shared files
    the window (host/sdl/), the film (host/record/), the hosts' shared files,
      the intro's window (intro/window/)  ->  the window kit (window_kit/)
    the intro's window, the page (host/web/)  ->  the intro's effects (intro/src/)

- The issue program (shell, screen and the entries) reaches the machine only
  through pc/platform.h and makes no OS calls of its own.
- pc/ includes only pc/ and makes no OS calls either.
- An entry folder includes only itself, screen/ and pc/platform.h: the menu
  in shell/ calls the entries, never the other way round.
- screen/ includes only itself and pc/platform.h.
- shell/ includes everything of the program but never a host.
- A host reaches the issue program only through shell/issue.h.
- The intro's effects (intro/src/) include only themselves and the DAC's
  colour rule (pc/dac_colour.h): no window, no SDL. Hosts may include them;
  nothing of the issue program or the PC does.
- Inside host/ each folder includes only the folders below it in the
  drawing (docs/DESIGN.md) and the shared files beside them (host/*.h);
  the shared files include no host folder; main.cpp includes them all.
- The intro's window (intro/window/) includes only the effects and the
  window kit; the window kit (window_kit/) only itself, so that the intro,
  built on its own, takes it as it is. No host includes the intro's window.
- Every include of the project's own files names its path from the top of
  the tree ("host/monitor.h", never a bare "monitor.h").

usage: check_layering.py SOURCE_DIR
Exits non-zero naming every offending line as FILE:LINE: why.
"""
import os
import re
import sys

ENTRY_DIRS = ["articles", "gallery", "launcher", "sound"]
PROGRAM_DIRS = ["shell", "screen"] + ENTRY_DIRS
HOST_DIRS = ["host", "window_kit"]
INTRO_DIRS = ["intro/src", "intro/window"]
# The folders inside host/, each with the host folders it may include
# besides its own files and the shared files beside them (host/*.h), top
# down as docs/DESIGN.md draws them. main.cpp picks a host: all of them.
HOST_FOLDERS = {
    "host/export": {"host/headless", "host/record"},
    "host/sdl": {"host/headless", "host/record"},
    "host/web": set(),
    "host/headless": {"host/record"},
    "host/record": set(),
}
HOST_MAIN = "host/main.cpp"
# Folders inside a layer that are layers of their own, by their path.
SUB_LAYERS = ["intro/src", "intro/window"] + list(HOST_FOLDERS)

# What each folder's files may include of the project's own folders.
ALLOWED_FOLDERS = {
    "shell": {"shell", "screen", "pc"} | set(ENTRY_DIRS),
    "screen": {"screen", "pc"},
    "pc": {"pc"},
    **{entry: {entry, "screen", "pc"} for entry in ENTRY_DIRS},
}
ALLOWED_FOLDERS.update({
    "intro/src": {"intro/src"},
    "intro/window": {"intro/window", "intro/src", "window_kit"},
    "window_kit": {"window_kit"},
})
PROJECT_FOLDERS = set(PROGRAM_DIRS) | {"pc", "host", "intro", "window_kit"}
PROGRAM_INTERFACE = {"shell/issue.h"}
PROGRAM_PC_INTERFACE = {"pc/platform.h"}
# The one file of the PC the intro's effects share: how the DAC's 6-bit
# colours become 8-bit ones.
INTRO_PC_INTERFACE = {"pc/dac_colour.h"}

FORBIDDEN_INCLUDE = re.compile(r'#\s*include\s*[<"](SDL|xmp|png|unistd|windows|sys/|emscripten|'
                               r'fstream|cstdio|stdio|iostream|filesystem|thread|chrono|ctime|cstdlib|stdlib)')
FORBIDDEN_CALL = re.compile(r"\b(fopen|getenv|exit|_exit|abort|system|popen|time|clock|rand)\s*\(")
PC_FORBIDDEN_INCLUDE = re.compile(r'#\s*include\s*[<"](SDL|unistd|windows|sys/|emscripten|fstream|'
                                  r'iostream|filesystem|thread|chrono|ctime)')
INTRO_FORBIDDEN_INCLUDE = re.compile(r'#\s*include\s*[<"](SDL|emscripten|X11)')
PROJECT_INCLUDE = re.compile(r'#\s*include\s*"(([a-z_]+)/[^"]+)"')
BARE_INCLUDE = re.compile(r'#\s*include\s*"([^"/]+)"')


def layer_of(path):
    """The layer a file or an include belongs to: a sub-layer's path, or the
    first folder."""
    for layer in SUB_LAYERS:
        if path.startswith(layer + "/"):
            return layer
    return path.split("/", 1)[0]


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
        relative = os.path.relpath(path, root).replace(os.sep, "/")
        own = layer_of(relative)
        for number, code, text in code_lines(path):
            where = f"{relative}:{number}"
            if folder in PROGRAM_DIRS and (FORBIDDEN_INCLUDE.search(code) or
                                           FORBIDDEN_CALL.search(code)):
                problems.append(f"{where}: the issue program makes no OS calls: {text}")
            if folder == "pc" and PC_FORBIDDEN_INCLUDE.search(code):
                problems.append(f"{where}: the emulated PC makes no OS calls: {text}")
            if own == "intro/src" and INTRO_FORBIDDEN_INCLUDE.search(code):
                problems.append(f"{where}: the intro's effects know no window: {text}")
            bare = BARE_INCLUDE.search(code)
            if bare:
                problems.append(f"{where}: include {bare.group(1)} by its path from the top of "
                                f"the tree")
            match = PROJECT_INCLUDE.search(code)
            if not match or match.group(2) not in PROJECT_FOLDERS:
                continue
            included = match.group(1)
            target = layer_of(included)
            if own == "host" or own in HOST_FOLDERS:
                if target in PROGRAM_DIRS and included not in PROGRAM_INTERFACE:
                    problems.append(f"{where}: a host reaches the issue program only through "
                                    f"shell/issue.h, not {included}")
                elif target in ("intro/window", "intro"):
                    problems.append(f"{where}: a host includes of the intro only its effects "
                                    f"(intro/src/), not {included}")
                elif target in HOST_FOLDERS and target != own and relative != HOST_MAIN and (
                        own == "host" or target not in HOST_FOLDERS[own]):
                    problems.append(f"{where}: {own}/ may not include {included} (inside "
                                    f"host/ the include points up or sideways)")
                continue
            if own == "intro/src" and included in INTRO_PC_INTERFACE:
                continue
            if target not in ALLOWED_FOLDERS[own]:
                problems.append(f"{where}: {own}/ may not include {included} "
                                f"(the include points up or sideways)")
            elif own in PROGRAM_DIRS and target == "pc" and included not in PROGRAM_PC_INTERFACE:
                problems.append(f"{where}: the program includes {included}; use pc/platform.h")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    problems = []
    for folder in PROGRAM_DIRS + ["pc"] + HOST_DIRS + INTRO_DIRS:
        check_folder(root, folder, problems)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
