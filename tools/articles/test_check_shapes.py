#!/usr/bin/env python3
"""Tests of the text source reader and of the shape checker.

    python3 -m unittest discover -s tools/articles -t .

The checker tests start from the issue's real texts and break one thing at a
time, so each case shows that a fault of that kind is caught.
"""

import os
import unittest

from tools.articles.article_format import FormatError, parse_article, parse_plain_lines
from tools.articles import check_shapes

ARTICLES = os.path.join(check_shapes.CONTENT, "articles")
NAMES = check_shapes.read_names(os.path.join(check_shapes.CONTENT, "names.txt"))


def shape(pages):
    """Pages as plain data: [[(cursor, [(colour, text), ...]), ...], ...]."""
    return [[(l.cursor, [(p.colour, p.text) for p in l.pieces]) for l in page] for page in pages]


class ReaderRules(unittest.TestCase):
    def test_lines_pieces_and_markup(self):
        source = (
            "# head comment\n"
            "== page 1\n"
            "{14}  Title   \n"             # trailing blanks dropped, leading kept
            "\n"                           # a blank line is an empty line
            "# a comment inside a page is no line\n"
            "{1}Ze{9}ph{11}y{14}x\n"
            "{25}a {{brace} and }\n"
            "{25}two blanks  {end}\n"
            "== page 2\n"
            "{at 12,20}{14}9/10\n"
            "{end}\n"                      # an empty last line survives
            "\n\n"                         # blank lines at the end of the file go
        )
        self.assertEqual(shape(parse_article(source)), [
            [(None, [(14, "  Title")]),
             (None, []),
             (None, [(1, "Ze"), (9, "ph"), (11, "y"), (14, "x")]),
             (None, [(25, "a {brace} and }")]),
             (None, [(25, "two blanks  ")])],
            [((12, 20), [(14, "9/10")]),
             (None, [])],
        ])

    def test_blank_line_before_a_marker_belongs_to_the_page(self):
        pages = parse_article("== page 1\n{25}a\n\n== page 2\n{25}b\n")
        self.assertEqual([len(p) for p in pages], [2, 1])

    def test_refused_sources(self):
        cases = [
            ("== page 1\nplain text\n", "text before the first"),
            ("== page 1\n   {25}x\n", "blanks before the first"),
            ("== page 1\n{25}a {b} c\n", "unknown markup"),
            ("== page 1\n{25}€ sign\n", "no code page 437 form"),
            ("== page 1\n{25}bell\x07\n", "control character"),
            ("== page 2\n{25}x\n", "page 2 follows page 0"),
            ("== page 1\n{25}x\n== page 3\n", "page 3 follows page 1"),
            ("{25}x\n== page 1\n", "before the first '== page 1'"),
            ("# only a comment\n", "no '== page 1'"),
        ]
        for source, message in cases:
            with self.subTest(source=source):
                with self.assertRaises(FormatError) as caught:
                    parse_article(source, "t.txt")
                self.assertIn(message, str(caught.exception))

    def test_plain_lines(self):
        source = "# c\n   lead kept\nends  {end}\ntrail   \n{{x}\n\n"
        self.assertEqual([t for _, t in parse_plain_lines(source)],
                         ["   lead kept", "ends  ", "trail", "{x}"])
        with self.assertRaises(FormatError):
            parse_plain_lines("{25}coloured\n")


class CheckerCatches(unittest.TestCase):
    def faults(self, name, old, new):
        """Faults the checker reports after one replacement in a real file."""
        folder = ARTICLES if name in check_shapes.shapes.ARTICLES else check_shapes.CONTENT
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8") as f:
            source = f.read()
        self.assertIn(old, source, "fixture text not found")
        report = check_shapes.Report()
        broken = source.replace(old, new, 1)
        if name == "credits.txt":
            check_shapes.check_credits(report, broken, NAMES)
        elif name == "intro_notice.txt":
            check_shapes.check_notice(report, broken, NAMES)
        else:
            check_shapes.check_article(report, name, broken, NAMES)
        return "\n".join(report.faults)

    def test_the_real_texts_pass(self):
        for name in check_shapes.shapes.ARTICLES:
            with self.subTest(name=name):
                self.assertEqual(self.faults(name, "== page 1", "== page 1"), "")
        self.assertEqual(self.faults("credits.txt", "Nib", "Nib"), "")
        self.assertEqual(self.faults("intro_notice.txt", "Nib", "Nib"), "")

    def test_faults(self):
        cases = [
            # name, old, new, part of the expected message
            ("welcome.txt", "{25}Hi there", "{25}Hi  there", "length 36, want 35"),
            ("welcome.txt", "{26}of Tessaron", "{27}of Tessaron", "colour 27, want 26"),
            ("welcome.txt", "Press Down For Page 2", "Press Down for Page 2", "must be the prompt"),
            ("welcome.txt", "{1}Ze{9}ph", "{1}Z{9}eph", "pieces"),
            ("welcome.txt", "{14}          Welcome", "{14}         Welcome ", "exactly 10 leading"),
            ("welcome.txt", "\n== page 2", "\n\n== page 2", "25 lines, want 24"),
            ("welcome.txt", "\n\n{14}       Press", "\n{25}x\n{14}       Press", "must be an empty line"),
            ("modem_column.txt", "on a  {end}", "on a  ", "length 39, want 41"),
            ("modem_column.txt", "-- DataMink, Modem Talk --", "-- DataMonk, Modem Talk --",
             "must name 'DataMink'"),
            ("art_news.txt", "{26}        {end}", "{26}       .{end}", "must be 8 blanks"),
            ("art_news.txt", "──┤ PGS ├──", "──┴ PGS ├──", "exactly one middle line"),
            ("art_news.txt", ":   Pigment Syndicate   :  {end}", ";   Pigment Syndicate   :  {end}",
             "begin and end its frame"),
            ("art_news.txt", "·∙┐  {end}", "·∙┐ .{end}", "exactly two blanks"),
            ("rumour_column.txt", "Loose Lips {end}", "Loose Lips.", "exactly one blank"),
            ("rumour_column.txt", "≡  Whisper!  ≡", "≡  Rumour!!  ≡", "between two"),
            ("rumour_column.txt", "{25}   well, mostly. Maybe. Hmm.\n{end}",
             "{25}   well, mostly. Maybe. Hmm.", "17 lines, want 18"),
            ("rumour_column.txt", "{27}  A private", "{27} .A private", "exactly 2 leading"),
            ("greetings.txt", "Signed, Zephyx/HD", "Signed, Zeph/HD!!", "must name 'Zephyx'"),
            ("first_review.txt", "{at 13,22}{14}9/10", "{at 13,22}{14}8/10", "rating 3"),
            ("first_review.txt", "{at 12,21}{14}8/10", "{at 13,21}{14}8/10", "rating 2"),
            ("first_review.txt", "{29} Review", "{29}.Review", "exactly 1 leading"),
            ("first_review.txt", "C h r o m e S e r p e n t", "C h r o m e S e r p e nt ",
             "letters spaced out"),
            ("first_review.txt", "{27}────", "{27}═───", "rule of 40"),
            ("second_review.txt", "Released By: Vortex Ink [VI]", "Released by: Vortex Ink [VI]",
             "must be '    Released By"),
            ("second_review.txt", "{at 13,24}{29}6/10", "{at 13,24}{30}6/10", "rating 5"),
            ("programming_notice.txt", "{25}Sorry", "{at 1,1}{25}Sorry", "cursor position outside"),
            ("credits.txt", "              and Oskar", "             and Oskar ", "exactly 14 leading"),
            ("credits.txt", "Intro coded by Nib/HD.", "Intro coded by Nib/HD", "length 21, want 22"),
            ("credits.txt", "Segfault", "Segfatal", "must name 'Segfault'"),
            ("intro_notice.txt", "Nib of Halcyon Dusk", "Nib of Halcyon Dusk!", "length 20"),
        ]
        for name, old, new, message in cases:
            with self.subTest(name=name, new=new):
                self.assertIn(message, self.faults(name, old, new))


if __name__ == "__main__":
    unittest.main()
