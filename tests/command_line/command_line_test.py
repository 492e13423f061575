#!/usr/bin/env python3
"""The program as a process: started with standard descriptors closed, its
standard output on a full disk or a pipe nobody reads.

usage: command_line_test.py TESSARON
"""
import os
import subprocess
import sys
import tempfile
import unittest

TESSARON = ""


def run_with_closed(closed, arguments, cwd, **kwargs):
    """Runs the program with the descriptors in `closed` (0, 1, 2) closed."""
    redirections = " ".join(f"{descriptor}>&-" for descriptor in closed)
    return subprocess.run(["sh", "-c", f'exec "$0" "$@" {redirections}', TESSARON, *arguments],
                          cwd=cwd, timeout=60, **kwargs)


class StandardDescriptors(unittest.TestCase):
    def test_closed_descriptors_are_never_the_outputs(self):
        with tempfile.TemporaryDirectory() as directory:
            with open(os.path.join(directory, "script.txt"), "w") as script:
                script.write("at 100 key 2\n")
            for closed in ([1, 2], [2], [0, 1, 2]):
                # Ends with a message (the script runs out) that would have
                # gone into the first file opened.
                run = run_with_closed(closed, ["--headless", "--script", "script.txt",
                                               "--wav", "music.wav", "--trace", "trace.txt"],
                                      directory, stdin=subprocess.DEVNULL)
                self.assertEqual(run.returncode, 3, closed)
                with open(os.path.join(directory, "music.wav"), "rb") as wav:
                    data = wav.read()
                self.assertFalse(b"tessaron" in data, f"a message in the WAV ({closed})")
                self.assertEqual(int.from_bytes(data[40:44], "little"), len(data) - 44, closed)
                with open(os.path.join(directory, "trace.txt"), "rb") as trace:
                    text = trace.read()
                self.assertFalse(b"tessaron" in text, f"a message in the trace ({closed})")
                self.assertTrue(text.endswith(b" stop 3\n"), closed)


class StandardOutput(unittest.TestCase):
    def test_help_and_version_that_cannot_be_printed_fail(self):
        for option in ("--help", "--version"):
            with open("/dev/full", "w") as full:
                run = subprocess.run([TESSARON, option], stdout=full, stderr=subprocess.PIPE,
                                     text=True, timeout=30)
            self.assertEqual((run.returncode, run.stderr),
                             (2, "tessaron: cannot write to standard output: "
                                 "No space left on device\n"), option)

    def test_a_pipe_nobody_reads_is_an_error_not_a_signal(self):
        reading, writing = os.pipe()
        os.close(reading)
        try:
            run = subprocess.run([TESSARON, "--help"], stdout=writing, stderr=subprocess.PIPE,
                                 text=True, timeout=30)
        finally:
            os.close(writing)
        self.assertEqual((run.returncode, run.stderr),
                         (2, "tessaron: cannot write to standard output: Broken pipe\n"))


if __name__ == "__main__":
    TESSARON = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0]], verbosity=2)
