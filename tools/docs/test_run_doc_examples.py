#!/usr/bin/env python3
"""How run_doc_examples.py reads a document's blocks and markers."""
import unittest

from run_doc_examples import blocks_of

DOC = """# Title

Some prose with `inline code`.

    tessaron --help

<!-- file demo.txt -->
    at 100 key Esc   # a comment

Then:

```
tessaron --headless --script demo.txt
```

```text
a drawing
```

<!-- not run: it opens a window -->
```sh
tessaron
```

- a list item
  with a continuation
"""


class Blocks(unittest.TestCase):
    def test_kinds_in_document_order(self):
        found = [(b.kind, b.name or b.reason, b.text) for b in blocks_of("doc.md", DOC)]
        self.assertEqual(found, [
            ("command", None, "tessaron --help\n"),
            ("file", "demo.txt", "at 100 key Esc   # a comment\n"),
            ("command", None, "tessaron --headless --script demo.txt\n"),
            ("other", None, "a drawing\n"),
            ("not run", "it opens a window", "tessaron\n"),
        ])

    def test_blank_lines_inside_an_indented_block_keep_it_one_block(self):
        blocks = blocks_of("doc.md", "Text:\n\n    one\n\n    two\n\nMore.\n")
        self.assertEqual([b.text for b in blocks], ["one\n\ntwo\n"])

    def test_markers_that_say_too_little_or_stand_alone_are_errors(self):
        cases = {
            "<!-- not run -->\n    tessaron\n": "needs a reason",
            "<!-- file ../x -->\n    text\n": "plain file name",
            "<!-- file x -->\n\nProse.\n\n    text\n": "just before its block",
            "Prose.\n\n<!-- file x -->\n": "no block after it",
            "<!-- not run: why -->\n```text\nx\n```\n": "marks a command block",
        }
        for text, message in cases.items():
            with self.assertRaisesRegex(ValueError, message, msg=text):
                blocks_of("doc.md", text)

    def test_other_comments_are_prose(self):
        self.assertEqual([b.kind for b in blocks_of("doc.md", "<!-- a note -->\n\n    ls\n")],
                         ["command"])


if __name__ == "__main__":
    unittest.main()
