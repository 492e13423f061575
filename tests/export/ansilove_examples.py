#!/usr/bin/env python3
"""Real-world ANSI files through `tessaron --render-ansi`: the example files
of Debian's ansilove package must render, both as the last screen and tall.

usage: ansilove_examples.py TESSARON [--compare]

With --compare it also runs ansilove itself on each file and compares the
two pictures cell by cell (8 x 16 pixels of each cell; ansilove draws 8
pixels a column, the VGA 9), printing every cell that differs: the
differences are explained in docs/console.md.  Exits 77 (skipped) when the
package is not installed.
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_rows import read_png  # noqa: E402

EXAMPLES = "/usr/share/doc/ansilove/examples"


def cell(rows, row, column, width):
    return tuple(rows[row * 16 + y][(column * width + x) * 3:(column * width + x) * 3 + 3]
                 for y in range(16) for x in range(8))


def compare(tessaron_png, ansilove_png, name):
    _, ours_height, ours = read_png(tessaron_png)
    _, theirs_height, theirs = read_png(ansilove_png)
    rows = min(ours_height, theirs_height) // 16
    differing = [(row + 1, column + 1) for row in range(rows) for column in range(80)
                 if cell(ours, row, column, 9) != cell(theirs, row, column, 8)]
    print(f"{name}: {ours_height // 16} rows here, {theirs_height // 16} from ansilove; "
          f"{len(differing)} of {rows * 80} cells differ" +
          (": " + " ".join(f"{r},{c}" for r, c in differing[:40]) if differing else ""))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    tessaron = os.path.abspath(sys.argv[1])
    files = sorted(glob.glob(os.path.join(EXAMPLES, "*", "*.ans")))
    if not files:
        print("ansilove's examples are not installed (apt-get install ansilove): skipped")
        return 77
    comparing = "--compare" in sys.argv[2:]
    if comparing and not shutil.which("ansilove"):
        sys.exit("--compare needs the ansilove program")
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        for index, path in enumerate(files):
            name = os.path.basename(path)
            for tall in (False, True):
                output = os.path.join(work, f"{index}{'-tall' if tall else ''}.png")
                result = subprocess.run([tessaron, "--render-ansi", path, "--output", output] +
                                        (["--tall"] if tall else []),
                                        capture_output=True, text=True, timeout=60)
                problem = result.stderr.strip() or (f"exit status {result.returncode}"
                                                    if result.returncode else "")
                if not problem:
                    width, height, _ = read_png(output)
                    if width != 720 or height % 16 or height < 400 or (not tall and height != 400):
                        problem = f"a {width} x {height} picture"
                if problem:
                    print(f"{name}{' --tall' if tall else ''}: {problem}")
                    failures += 1
            if comparing:
                theirs = os.path.join(work, f"{index}-ansilove.png")
                subprocess.run(["ansilove", "-o", theirs, path], capture_output=True, check=True)
                compare(os.path.join(work, f"{index}-tall.png"), theirs, name)
    print(f"{len(files)} files rendered, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
