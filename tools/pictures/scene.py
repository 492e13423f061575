"""The issue's backdrop scene: a starry violet sky, a striped setting sun and a
glowing grid floor running to the horizon. The menu's title column and the
article banner are both cut from it."""

import math
import random

from tools.pictures.canvas import pick

SKY = [0, 175, 174, 173, 172, 171, 170, 169, 168, 187, 186, 185, 184, 183, 182, 181, 55]
SUN = [66, 67, 69, 71, 72, 73, 58, 59, 60, 61, 62, 63, 53]
FLOOR = [188, 189, 190, 191, 175, 0]
GRID_NEAR = [178, 179, 180, 181, 182, 183, 184, 185, 186, 187]


def draw_sky(canvas, box, horizon, seed, star_rows=None):
    x0, y0, x1, _ = box
    span = max(1, horizon - y0)
    # The sky is dark for most of its height and warms up only near the horizon.
    canvas.shade_rect(x0, y0, x1, horizon, SKY, lambda x, y: ((y - y0) / span) ** 1.8)
    stars = random.Random(seed)
    last_star_row = star_rows if star_rows is not None else y0 + int(span * 0.6)
    area = (x1 - x0 + 1) * (last_star_row - y0 + 1)
    for _ in range(area // 90):
        x, y = stars.randint(x0, x1), stars.randint(y0 + 2, last_star_row)
        brightness = stars.random()
        if brightness > 0.93:
            # a sparkle: a white centre with a grey cross
            for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                canvas.set(x + dx, y + dy, 20)
            canvas.set(x, y, 255)
        else:
            canvas.set(x, y, 255 if brightness > 0.75 else 17 if brightness > 0.45 else 21)


def draw_sun(canvas, centre_x, horizon, radius):
    """A disc sinking into the horizon, cut by bands that widen towards the bottom."""
    top = horizon - radius
    for y in range(top, horizon + 1):
        t = (y - top) / radius
        if t > 0.5:
            # the bands: a gap every 5 rows, 1 row thick at first, 2 near the horizon
            phase = (horizon - y) % 5
            gap = 1 + int((t - 0.5) * 3)
            if phase < gap:
                continue
        half = math.sqrt(max(0.0, radius * radius - (horizon - y) ** 2))
        if half < 1.5:
            continue
        for x in range(int(round(centre_x - half)), int(round(centre_x + half)) + 1):
            canvas.set(x, y, pick(SUN, t, x, y))


def draw_floor(canvas, box, horizon, vanish_x, columns=9, spacing=26, lift=0):
    """The floor below the horizon with a perspective grid converging on vanish_x.

    lift raises the point the columns converge on above the horizon, as if
    the camera looked down on the floor: a shallow floor, only a few rows
    deep but wide, then keeps columns steep enough to read as lines out to
    its sides, instead of runs of flat dashes; the haze over the first rows
    hides where they would meet.
    """
    x0, _, x1, y1 = box
    depth = max(1, y1 - horizon)
    canvas.shade_rect(x0, horizon + 1, x1, y1, FLOOR, lambda x, y: (y - horizon) / depth)
    # Rows of the grid: equal steps in distance give rows bunching up at the
    # horizon; they stop where they would run together into the haze.
    distance = 1.0
    previous = None
    while True:
        y = horizon + int(round(depth * 0.9 / distance))
        if previous is not None and previous - y < 3:
            break
        if y <= y1:
            canvas.hline(x0, x1, y, grid_colour(y, horizon, depth))
        previous = y
        distance += 0.7
    # Columns of the grid: lines from the vanishing point spread out evenly at the bottom.
    # Each is drawn as runs of whole rows, so even the flat lines of a wide, shallow floor stay unbroken.
    vanish_y = horizon - lift
    for k in range(-columns, columns + 1):
        bottom_x = vanish_x + k * spacing
        previous_x = None
        for y in range(horizon + 4, y1 + 1):
            t = (y - vanish_y) / (y1 - vanish_y)
            x = int(round(vanish_x + (bottom_x - vanish_x) * t))
            if previous_x is None or x == previous_x:
                run = [x]
            else:
                step = 1 if x > previous_x else -1
                run = range(previous_x + step, x + step, step)
            for rx in run:
                canvas.set(rx, y, grid_colour(y, horizon, depth))
            previous_x = x


def grid_colour(y, horizon, depth):
    t = (y - horizon) / depth
    return GRID_NEAR[min(len(GRID_NEAR) - 1, int((1 - t) * len(GRID_NEAR)))]
