#!/usr/bin/env python3
"""Every CTest test carries exactly one tier label, so that `ctest -L unit`
(what a contributor runs before a commit), the sanitizer pass (`unit` and
`integration`) and the other tiers each get every test they should:

    unit         no display, no network, no browser: the GoogleTest suites,
                 content, layering, format, command line, docs that run in a
                 second
    integration  the window under Xvfb, install, export, record, the docs
                 that run the program
    browser      chromium and Firefox
    bench        the benchmarks (in their short form)
    fuzz         the fuzz target's runs

usage: check_test_labels.py CTEST BUILD_DIR     (asks ctest for the tests)
       check_test_labels.py --json FILE         (reads ctest's answer saved)
Exits non-zero naming every test without a tier label or with more than one.
"""
import json
import subprocess
import sys

TIERS = ("unit", "integration", "browser", "bench", "fuzz")


def problems(listing):
    """What is wrong with the tests of `ctest --show-only=json-v1`'s answer."""
    found = []
    for test in listing.get("tests", []):
        # A GoogleTest program not built yet stands in for its tests: CTest
        # fails it as it is.
        if test.get("name", "").endswith("_NOT_BUILT"):
            continue
        labels = []
        for prop in test.get("properties", []):
            if prop.get("name") == "LABELS":
                labels = list(prop.get("value", []))
        tiers = [label for label in labels if label in TIERS]
        others = [label for label in labels if label not in TIERS]
        name = test.get("name", "?")
        if others:
            found.append(f"{name}: labels that are no tier: {', '.join(others)} "
                         f"(a test's one label is one of {', '.join(TIERS)})")
        elif not tiers:
            found.append(f"{name}: no tier label (give it one of {', '.join(TIERS)})")
        elif len(tiers) > 1:
            found.append(f"{name}: {len(tiers)} tier labels ({', '.join(tiers)}): give it one")
    return found


def main(argv):
    if len(argv) == 3 and argv[1] == "--json":
        with open(argv[2], encoding="utf-8") as file:
            listing = json.load(file)
    elif len(argv) == 3:
        result = subprocess.run([argv[1], "--show-only=json-v1"], cwd=argv[2],
                                capture_output=True, text=True)
        if result.returncode != 0:
            sys.stderr.write(result.stderr)
            return 1
        listing = json.loads(result.stdout)
    else:
        sys.stderr.write(__doc__)
        return 2
    found = problems(listing)
    for line in found:
        print(line)
    tests = len(listing.get("tests", []))
    if found:
        print(f"check_test_labels: {len(found)} problems in {tests} tests "
              "(tests/CMakeLists.txt says where the labels are set)")
        return 1
    print(f"check_test_labels: {tests} tests, one tier label each")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
