"""Ways of colouring a text mask: chrome, gold, engraved and row-shaded lettering."""

from tools.pictures.canvas import outline_of, pick, shifted

# Chrome: a sky reflected in the upper half, a brown earth with a bright
# horizon line in the lower half.
CHROME_SKY = [255, 136, 128, 129, 130, 131, 132, 133, 134]
CHROME_EARTH = [221, 219, 216, 214, 212, 209, 206, 202, 198, 66, 65]
GOLD = list(range(64, 80))


def bounds(mask):
    xs = [x for x, _ in mask]
    ys = [y for _, y in mask]
    return min(xs), min(ys), max(xs), max(ys)


def edge_of(mask, x, y):
    """'light' on upper-left edges, 'dark' on lower-right ones, else None."""
    if (x - 1, y) not in mask or (x, y - 1) not in mask:
        return "light"
    if (x + 1, y) not in mask or (x, y + 1) not in mask:
        return "dark"
    return None


def draw_outlined(canvas, mask, fill, outline=0, shadow=None, shadow_offset=(2, 2)):
    """Shadow first, then a one-pixel outline, then the letters coloured by fill(x, y, t, edge),

    t being the row's place 0..1 from the top of the text to its bottom.
    """
    _, top, _, bottom = bounds(mask)
    ring = outline_of(mask) if outline is not None else set()
    if shadow is not None:
        canvas.paste_mask(shifted(mask | ring, *shadow_offset), shadow)
    if outline is not None:
        canvas.paste_mask(ring, outline)
    span = max(1, bottom - top)
    canvas.paste_mask(mask, lambda x, y: fill(x, y, (y - top) / span, edge_of(mask, x, y)))


def chrome_fill(x, y, t, edge):
    if edge == "light" and t < 0.5:
        return 255
    if t < 0.5:
        return pick(CHROME_SKY, t * 2 + (0.15 if edge == "dark" else 0), x, y)
    u = (t - 0.5) * 2
    if edge == "dark":
        u = max(0.0, u - 0.25)
    return pick(CHROME_EARTH, u, x, y)


def gold_fill(x, y, t, edge):
    if edge == "light":
        return pick(GOLD, max(0.0, t * 0.6 - 0.1), x, y)
    if edge == "dark":
        return pick(GOLD, min(1.0, t * 0.5 + 0.5), x, y)
    return pick(GOLD, 0.15 + t * 0.7, x, y)


def chain_fill(chain, light_step=-1, dark_step=1):
    """Row-shaded lettering along chain, a step lighter on upper-left edges, darker on lower-right."""
    def fill(x, y, t, edge):
        position = t + (light_step if edge == "light" else dark_step if edge == "dark" else 0) / len(chain)
        return pick(chain, max(0.0, min(1.0, position)), x, y)
    return fill


def draw_engraved(canvas, mask, letter, highlight):
    """Letters cut into a raised face: the cut edge catches light below and right."""
    canvas.paste_mask(shifted(mask, 1, 1) - mask, highlight)
    canvas.paste_mask(mask, letter)


def draw_row_shaded(canvas, mask, top, row_colours):
    """Each pixel row of the mask in its own colour: row_colours[y - top]."""
    canvas.paste_mask(mask, lambda x, y: row_colours[y - top])
