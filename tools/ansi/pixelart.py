"""Small pictures drawn pixel by pixel (half a cell each) in sprites.txt:
': name' starts a sprite, then its rows, one letter per pixel in the colour
codes of canvas.COLOUR_CODES (k black, r red ... W white); '.' is clear."""

import os

from tools.ansi.canvas import COLOUR_CODES

HERE = os.path.dirname(os.path.abspath(__file__))
_SPRITES = None


def sprites():
    global _SPRITES
    if _SPRITES is None:
        _SPRITES, cur = {}, None
        with open(os.path.join(HERE, "sprites.txt"), encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                if line.startswith(";") or not line:
                    continue
                if line.startswith(": "):
                    cur = _SPRITES.setdefault(line[2:], [])
                else:
                    cur.append(line)
    return _SPRITES


def draw_sprite(canvas, name, px, py):
    for j, row in enumerate(sprites()[name]):
        for i, ch in enumerate(row):
            if ch != ".":
                canvas.pixel(px + i, py + j, COLOUR_CODES.index(ch))
