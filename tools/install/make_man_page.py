#!/usr/bin/env python3
"""The manual page tessaron.1, written from `tessaron --help`, so that the two
never disagree.

usage: make_man_page.py TESSARON VERSION OUT.1
"""
import re
import subprocess
import sys

# An option with its value, or one of the window's keys ("Ctrl+F8 / Ctrl+F9").
OPTION = re.compile(r"^  ((?:-\S+(?: [A-Z][A-Za-z.]*)?)|(?:(?:Ctrl|Alt)\+\S+(?: / \S+)?))\s{2,}(.*)$")
CONTINUATION = re.compile(r"^\s{20,}(.*)$")


def escape(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text.startswith((".", "'")) else text


def man_page(help_text, version):
    lines = help_text.rstrip("\n").split("\n")
    usage = lines[0].removeprefix("usage: ")
    out = [f'.TH TESSARON 1 "" "tessaron {version}" "User Commands"',
           ".SH NAME", "tessaron \\- issue 7 of the Tessaron diskmag",
           ".SH SYNOPSIS", escape(usage), ".SH DESCRIPTION"]
    i = 1
    while i < len(lines) and lines[i].strip():
        out.append(escape(lines[i]))
        i += 1
    out.append(".SH OPTIONS")
    for line in lines[i:]:
        option, continuation = OPTION.match(line), CONTINUATION.match(line)
        if option:
            out += [".TP", f"\\fB{escape(option.group(1))}\\fR", escape(option.group(2))]
        elif continuation:
            out.append(escape(continuation.group(1)))
        elif line.endswith(":") and not line.startswith(" "):
            out += [".SS " + escape(line[:-1])]
        elif line.startswith("Exit status:"):
            out += [".SH EXIT STATUS", escape(line.removeprefix("Exit status: "))]
        elif line.strip():
            out.append(escape(line))
    out += [".SH FILES",
            "The issue's directory holds MUSIC.mod and intro.exe: beside the program, "
            "or \\fI../share/tessaron\\fR beside it when installed.", ""]
    return "\n".join(out)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().split("\n")[-1])
    help_text = subprocess.run([sys.argv[1], "--help"], capture_output=True, text=True,
                               check=True).stdout
    with open(sys.argv[3], "w", encoding="utf-8") as out:
        out.write(man_page(help_text, sys.argv[2]))


if __name__ == "__main__":
    main()
