#!/usr/bin/env python3
"""Runs the examples of Markdown documents as a reader would: a doc that stops
working fails the build.

usage: run_doc_examples.py --source DIR --build DIR [--list] DOC.md ...

What a document's code blocks are (indented four spaces, or fenced):

- A block is a shell command block unless said otherwise: its lines run in
  bash, in order, and every one of them must succeed. Fenced blocks with the
  info string sh, bash, shell or none count as command blocks too.
- A fenced block with any other info string (```text, ```ini, ...) is not
  run: a drawing, a synopsis with placeholders, or a program's output.
- An HTML comment just before a block says more (it does not show when the
  document is rendered):
    <!-- file NAME -->          the block is a file the reader writes: it is
                                saved as NAME before the commands after it run
    <!-- not run: REASON -->    a command that cannot run in a test (it opens
                                a window, needs root, ...); the reason is
                                required, and the list of them kept short
- Inline code in the prose is not run.

The commands run in a fresh directory that looks like the clone: every entry
of the source tree is linked there, and build/release is the build under
test, so `bash tools/...` and `build/release/bin/tessaron` work as written;
build/fuzz is the clone's own (the fuzzer's clang build, kept from run to
run and shared with fuzz.player).
The build's bin directory comes first on the PATH (as after an install),
HOME is a fresh directory (an install to ~/.local lands there), and there is
no display: a command that needs one runs headless or is marked not run.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

COMMAND_INFO = {"", "sh", "bash", "shell"}
MARKER = re.compile(r"^<!--\s*(.*?)\s*-->$")
FENCE = re.compile(r"^(\s{0,3})(```+|~~~+)\s*([^`\s]*)")
TIMEOUT_S = 600


class Block:
    def __init__(self, doc, line, text, kind, name=None, reason=None):
        self.doc, self.line, self.text = doc, line, text
        self.kind, self.name, self.reason = kind, name, reason

    def where(self):
        return f"{self.doc}:{self.line}"


def parse_marker(doc, number, text):
    """(kind, value) of a marker comment, or None for other comments."""
    if text.startswith("file "):
        name = text[5:].strip()
        if not name or "/" in name or name.startswith("."):
            raise ValueError(f"{doc}:{number}: a file marker takes a plain file name")
        return ("file", name)
    if text.startswith("not run"):
        reason = text[len("not run"):].lstrip(" :").strip()
        if not reason:
            raise ValueError(f"{doc}:{number}: 'not run' needs a reason: <!-- not run: WHY -->")
        return ("not run", reason)
    return None


def blocks_of(doc, text):
    """The code blocks of a Markdown text, with what each is."""
    lines = text.split("\n")
    blocks = []
    marker = None  # (kind, value, line) waiting for its block
    previous_blank = True
    i = 0

    def take(start, body, info):
        nonlocal marker
        kind, name, reason = "command", None, None
        if info not in COMMAND_INFO:
            kind = "other"
        if marker:
            if marker[0] == "file":
                kind, name = "file", marker[1]
            elif kind == "command":
                kind, reason = "not run", marker[1]
            else:
                raise ValueError(f"{doc}:{marker[2]}: 'not run' marks a command block, "
                                 f"and this one is ```{info}")
            marker = None
        blocks.append(Block(doc, start, "\n".join(body) + "\n", kind, name, reason))

    while i < len(lines):
        line = lines[i]
        fence = FENCE.match(line)
        found = MARKER.match(line.strip())
        if fence:
            indent, ticks, info = fence.groups()
            body, i = [], i + 1
            while i < len(lines) and not lines[i].strip().startswith(ticks):
                body.append(lines[i][len(indent):] if lines[i].startswith(indent) else lines[i])
                i += 1
            take(i - len(body), body, info)
            i += 1
            previous_blank = False
            continue
        if line.startswith("    ") and previous_blank and line.strip():
            start, body = i + 1, []
            while i < len(lines) and (lines[i].startswith("    ") or not lines[i].strip()):
                body.append(lines[i][4:])
                i += 1
            while body and not body[-1].strip():
                body.pop()
            take(start, body, "")
            previous_blank = True
            continue
        if found:
            parsed = parse_marker(doc, i + 1, found.group(1))
            if parsed:
                if marker:
                    raise ValueError(f"{doc}:{marker[2]}: a marker with no block after it")
                marker = (*parsed, i + 1)
        elif line.strip() and marker:
            raise ValueError(f"{doc}:{marker[2]}: a marker must come just before its block")
        # A comment ends an HTML block: an indented block may follow at once.
        previous_blank = not line.strip() or bool(found)
        i += 1
    if marker:
        raise ValueError(f"{doc}:{marker[2]}: a marker with no block after it")
    return blocks


def clone_like_directory(source, build):
    """A fresh directory with the source tree's entries linked in and
    build/release pointing at the build under test."""
    work = tempfile.mkdtemp(prefix="tessaron-docs-")
    for entry in os.listdir(source):
        if entry in ("build", ".git"):
            continue
        os.symlink(os.path.join(source, entry), os.path.join(work, entry))
    os.makedirs(os.path.join(work, "build"))
    os.symlink(build, os.path.join(work, "build", "release"))
    fuzz = os.path.join(source, "build", "fuzz")
    os.makedirs(fuzz, exist_ok=True)
    os.symlink(fuzz, os.path.join(work, "build", "fuzz"))
    os.makedirs(os.path.join(work, "home"))
    return work


def run_doc(path, source, build):
    doc = os.path.relpath(path, source)
    with open(path, encoding="utf-8") as file:
        blocks = blocks_of(doc, file.read())
    work = clone_like_directory(source, build)
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR")}
    env.update(PATH=os.path.join(build, "bin") + os.pathsep + env.get("PATH", "/usr/bin:/bin"),
               HOME=os.path.join(work, "home"), SDL_AUDIODRIVER="dummy")
    failures = 0
    try:
        for block in blocks:
            if block.kind == "file":
                with open(os.path.join(work, block.name), "w", encoding="utf-8") as out:
                    out.write(block.text)
                print(f"{block.where()}: wrote {block.name}")
            elif block.kind == "not run":
                print(f"{block.where()}: not run ({block.reason})")
            elif block.kind == "command":
                script = "set -eo pipefail\n" + block.text
                try:
                    run = subprocess.run(["bash", "-c", script], cwd=work, env=env,
                                         stdin=subprocess.DEVNULL, capture_output=True,
                                         text=True, errors="replace", timeout=TIMEOUT_S)
                    status = run.returncode
                    output = run.stdout + run.stderr
                except subprocess.TimeoutExpired:
                    status, output = "timeout", f"still running after {TIMEOUT_S} s\n"
                shown = block.text.strip().replace("\n", "\n    ")
                if status == 0:
                    print(f"{block.where()}: ok: {shown.splitlines()[0]}")
                else:
                    failures += 1
                    print(f"{block.where()}: FAILED (exit {status}):\n    {shown}\n"
                          + "".join("  | " + l + "\n" for l in output.splitlines()[-40:]))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--list", action="store_true", help="show the blocks, run nothing")
    parser.add_argument("docs", nargs="+")
    args = parser.parse_args()
    source, build = os.path.abspath(args.source), os.path.abspath(args.build)
    failures = 0
    for path in args.docs:
        try:
            if args.list:
                with open(path, encoding="utf-8") as file:
                    for block in blocks_of(os.path.relpath(path, source), file.read()):
                        first = block.text.strip().splitlines()[0] if block.text.strip() else ""
                        label = block.kind + (f" {block.name}" if block.name else "")
                        print(f"{block.where()}: {label}: {first}")
            else:
                failures += run_doc(os.path.abspath(path), source, build)
        except ValueError as error:
            print(f"run_doc_examples: {error}")
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
