"""A hypercube turned in four dimensions and projected twice, drawn as glowing edges.

Its sixteen corners are the points (+-1, +-1, +-1, +-1); two corners are joined
when they differ in one coordinate. The cube at w = -1 lies further from the
eye in the fourth dimension and comes out smaller and dimmer, so the figure
reads as a cube inside a cube.
"""

import itertools
import math

# Edge colours from the core outwards: the near cube, the struts between the
# cubes, and the far cube.
NEAR_EDGE = [255, 112, 115, 119, 123]
STRUT_EDGE = [112, 114, 117, 121, 125]
FAR_EDGE = [115, 117, 120, 123, 126]


def rotate(point, plane, angle):
    a, b = plane
    p = list(point)
    c, s = math.cos(angle), math.sin(angle)
    p[a], p[b] = p[a] * c - p[b] * s, p[a] * s + p[b] * c
    return p


def projected_corners(centre_x, centre_y, size, turns):
    """Screen points of the sixteen corners and each corner's w before projection."""
    corners = []
    for point in itertools.product((-1, 1), repeat=4):
        p = list(point)
        for plane, angle in turns:
            p = rotate(p, plane, angle)
        x, y, z, w = p
        to_3d = 2.6 / (3.4 - w)
        x, y, z = x * to_3d, y * to_3d, z * to_3d
        to_2d = 4.2 / (5.8 - z)
        corners.append(((centre_x + x * to_2d * size, centre_y + y * to_2d * size), w))
    return corners


def draw_tesseract(canvas, centre_x, centre_y, size, turns=None, width=1.6):
    if turns is None:
        turns = [((0, 3), 0.3), ((0, 2), 0.6), ((1, 2), -0.45)]
    corners = projected_corners(centre_x, centre_y, size, turns)
    points = list(itertools.product((-1, 1), repeat=4))
    edges = [(i, j) for i in range(16) for j in range(i + 1, 16)
             if sum(a != b for a, b in zip(points[i], points[j])) == 1]
    # Far edges first, so near ones cross over them.
    edges.sort(key=lambda e: corners[e[0]][1] + corners[e[1]][1])
    for i, j in edges:
        (ax, ay), aw = corners[i]
        (bx, by), bw = corners[j]
        chain = NEAR_EDGE if aw + bw > 0.5 else FAR_EDGE if aw + bw < -0.5 else STRUT_EDGE
        canvas.glow_line(ax, ay, bx, by, chain, width)
    for (x, y), w in corners:
        x, y = int(round(x)), int(round(y))
        if w > 0:
            for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                canvas.set(x + dx, y + dy, 112)
        canvas.set(x, y, 255)
