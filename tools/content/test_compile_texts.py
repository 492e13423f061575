#!/usr/bin/env python3
"""The text compiler refuses pages that would not show as written."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")


class CompileTexts(unittest.TestCase):
    def compile_with(self, file, text):
        with tempfile.TemporaryDirectory() as work:
            content = os.path.join(work, "content")
            shutil.copytree(CONTENT, content)
            if file:
                with open(os.path.join(content, "articles", file), "w", encoding="utf-8") as f:
                    f.write(text)
            return subprocess.run([sys.executable, "-m", "tools.content.compile_texts", content,
                                   os.path.join(work, "out.cpp")], cwd=ROOT, capture_output=True,
                                  text=True)

    def test_the_issue_compiles(self):
        self.assertEqual(self.compile_with(None, "").returncode, 0)

    def test_faults_are_refused_with_a_message(self):
        cases = [
            ("text past column 40", "== page 1\n{25}" + "x" * 41 + "\n", "beyond column 40"),
            ("no code page 437 form", "== page 1\n{25}caf\u00e9 \u20ac\n", "code page 437"),
            ("a line on row 25", "== page 1\n" + "{25}x\n" * 25, "lines"),
            ("a cursor on row 25", "== page 1\n{at 1,25}{25}x\n", "scroll"),
            ("too many pages", "".join(f"== page {n}\n{{25}}x\n" for n in range(1, 7)), "pages"),
        ]
        for what, text, message in cases:
            result = self.compile_with("greetings.txt", text)
            self.assertNotEqual(result.returncode, 0, what)
            self.assertIn(message, result.stderr, what)

    def test_blanks_past_column_40_are_fine(self):
        result = self.compile_with("greetings.txt", "== page 1\n{25}" + "x" * 39 + "  {end}\n")
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
