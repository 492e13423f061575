"""Frames: the bronze bevel round the title panels and the grey plates."""

# Three bevel rings from the outside in; each ring is (upper-left colour, lower-right colour).
# The outer two rings stand up from the picture, the inner one steps down into the panel.
BRONZE_RINGS = [(206, 221), (212, 215), (221, 208)]


def bevel(canvas, x0, y0, x1, y1, rings, outline=0):
    """Concentric one-pixel rings inside the box, lit from the upper left."""
    if outline is not None:
        canvas.hline(x0, x1, y0, outline)
        canvas.hline(x0, x1, y1, outline)
        canvas.vline(x0, y0, y1, outline)
        canvas.vline(x1, y0, y1, outline)
        x0, y0, x1, y1 = x0 + 1, y0 + 1, x1 - 1, y1 - 1
    for light, dark in rings:
        canvas.hline(x0, x1, y0, light)
        canvas.vline(x0, y0, y1, light)
        canvas.hline(x0 + 1, x1, y1, dark)
        canvas.vline(x1, y0 + 1, y1, dark)
        x0, y0, x1, y1 = x0 + 1, y0 + 1, x1 - 1, y1 - 1
    return x0, y0, x1, y1


def rivet(canvas, x, y):
    """A round bronze rivet head, 3 x 3, lit from the upper left."""
    for dx, dy, colour in ((0, -1, 204), (-1, 0, 204), (0, 0, 200), (1, 0, 214),
                           (0, 1, 218), (1, 1, 221), (-1, -1, 208), (1, -1, 210), (-1, 1, 212)):
        canvas.set(x + dx, y + dy, colour)


def bronze_panel(canvas, x0, y0, x1, y1, inside_chain):
    """A bronze-framed panel with a dithered vertical gradient inside; returns the inner box."""
    ix0, iy0, ix1, iy1 = bevel(canvas, x0, y0, x1, y1, BRONZE_RINGS)
    span = max(1, iy1 - iy0)
    canvas.shade_rect(ix0, iy0, ix1, iy1, inside_chain, lambda x, y: (y - iy0) / span)
    for x, y in ((ix0 + 2, iy0 + 2), (ix1 - 2, iy0 + 2), (ix0 + 2, iy1 - 2), (ix1 - 2, iy1 - 2)):
        rivet(canvas, x, y)
    return ix0, iy0, ix1, iy1


def sunken_plate(canvas, x0, y0, x1, y1, inside_chain, rim=(27, 18)):
    """A plate set into the picture: dark upper-left rim, light lower-right rim."""
    dark, light = rim
    canvas.hline(x0, x1, y0, dark)
    canvas.vline(x0, y0, y1, dark)
    canvas.hline(x0 + 1, x1, y1, light)
    canvas.vline(x1, y0 + 1, y1, light)
    span = max(1, y1 - y0 - 2)
    canvas.shade_rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, inside_chain, lambda x, y: (y - y0 - 1) / span)
    return x0 + 1, y0 + 1, x1 - 1, y1 - 1

