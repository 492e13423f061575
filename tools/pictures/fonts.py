"""Bitmap fonts kept as editable text files beside this module, and text layout.

A font maps each character to a glyph: a list of rows of booleans. Text is
laid out into a mask, a set of (x, y) pixels, which the artwork then colours
(see lettering.py).
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))


class Font:
    def __init__(self, glyphs, height, spacing):
        self.glyphs = glyphs
        self.height = height
        self.spacing = spacing

    def glyph(self, character):
        try:
            return self.glyphs[character]
        except KeyError:
            raise KeyError("font has no glyph for %r" % character) from None

    def bold_glyph(self, character):
        """(rows, smear): the glyph's own bold form if it has one, else its rows to be smeared."""
        if character + " bold" in self.glyphs:
            return self.glyphs[character + " bold"], False
        return self.glyph(character), True

    def advance(self, character, bold):
        if not bold:
            return len(self.glyph(character)[0])
        rows, smear = self.bold_glyph(character)
        return len(rows[0]) + (1 if smear else 0)

    def text_width(self, text, bold=False):
        return sum(self.advance(c, bold) for c in text) + self.spacing * max(0, len(text) - 1)

    def require_fit(self, text, width, where, bold=False):
        """Stops the generator when text from names.txt is too long for its place in the artwork."""
        if self.text_width(text, bold) > width:
            raise ValueError("%r is %d pixels wide, more than the %d that fit %s"
                             % (text, self.text_width(text, bold), width, where))

    def text_mask(self, text, x, y, bold=False):
        """The pixels of text with its glyphs' top row at y and its left edge at x.

        bold repeats every pixel one column to the right, the usual way to
        thicken a small font for buttons.
        """
        mask = set()
        for character in text:
            rows, smear = self.bold_glyph(character) if bold else (self.glyph(character), False)
            for row, bits in enumerate(rows):
                for column, bit in enumerate(bits):
                    if bit:
                        mask.add((x + column, y + row))
                        if smear:
                            mask.add((x + column + 1, y + row))
            x += self.advance(character, bold) + self.spacing
        return mask


def load_font(file_name, height, spacing=1):
    glyphs = {}
    current = None
    with open(os.path.join(HERE, file_name), encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\n")
            if line.startswith(": "):
                name = line[2:]
                current = " " if name == "space" else name
                if len(current.replace(" bold", "")) != 1:
                    raise ValueError("%s:%d: glyph name %r is not one character" % (file_name, number, name))
                glyphs[current] = []
            elif not line or line.startswith("# "):
                continue
            elif current is None:
                raise ValueError("%s:%d: glyph row before any glyph name" % (file_name, number))
            else:
                rows = glyphs[current]
                if rows and len(line) != len(rows[0]):
                    raise ValueError("%s:%d: row width differs in glyph %r" % (file_name, number, current))
                rows.append([c == "#" for c in line])
    for character, rows in glyphs.items():
        if len(rows) > height:
            raise ValueError("%s: glyph %r has %d rows, more than %d" % (file_name, character, len(rows), height))
        rows.extend([[False] * len(rows[0])] * (height - len(rows)))
    return Font(glyphs, height, spacing)


def small_font():
    return load_font("small_font.txt", 9)


def big_font():
    return load_font("big_font.txt", 15, spacing=2)
