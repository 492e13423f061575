"""The small 48 x 48 portraits of the backdrops' middle compartments.

Each is built from lit ellipsoids: a pixel's place on a ramp comes from how
squarely its point of the ellipsoid faces a light up and to the left, so heads,
shoulders and hair shade like the airbrushed faces of the time.
"""

import math

from tools.pictures.canvas import pick

SIZE = 48
LIGHT = (-0.45, -0.55, 0.70)
SKIN = [192, 193, 195, 197, 199, 201, 203, 205, 207, 209, 211, 213]


def lit(u, v, light=LIGHT):
    """Brightness 0..1 of the ellipsoid point above (u, v) in the unit disc."""
    z = math.sqrt(max(0.0, 1.0 - u * u - v * v))
    length = math.sqrt(sum(c * c for c in light))
    return max(0.0, (u * light[0] + v * light[1] + z * light[2]) / length)


def shaded(chain, gamma=1.0):
    """A fill for Canvas.fill_ellipse: dark end of chain in shadow, first entry in full light."""
    return lambda x, y, u, v: pick(chain, 1.0 - lit(u, v) ** gamma, x, y)


class Portrait:
    """Drawing helpers in the portrait's own coordinates: (0, 0) is its top left."""

    def __init__(self, picture, left, top):
        self.picture = picture
        self.left = left
        self.top = top
        picture.set_clip(left, top, left + SIZE - 1, top + SIZE - 1)

    def close(self):
        self.picture.reset_clip()

    def set(self, x, y, index):
        self.picture.set(self.left + x, self.top + y, index)

    def ellipse(self, cx, cy, rx, ry, colour):
        self.picture.fill_ellipse(self.left + cx, self.top + cy, rx, ry, colour)

    def rect(self, x0, y0, x1, y1, index):
        self.picture.fill_rect(self.left + x0, self.top + y0, self.left + x1, self.top + y1, index)

    def background(self, chain, position=None):
        if position is None:
            position = lambda x, y: y / (SIZE - 1)
        self.picture.shade_rect(self.left, self.top, self.left + SIZE - 1, self.top + SIZE - 1, chain,
                                lambda x, y: position(x - self.left, y - self.top))

    def pixels(self, points, index):
        for x, y in points:
            self.set(x, y, index)

    def row(self, x0, x1, y, index):
        for x in range(x0, x1 + 1):
            self.set(x, y, index)


def draw_eye(p, x, y, iris, white=255):
    """An eye 4 pixels wide with its iris on the inner side, upper lid dark."""
    p.row(x, x + 3, y - 1, 214)
    p.row(x, x + 3, y, white)
    p.set(x + 1, y, iris)
    p.set(x + 2, y, 0)
    p.set(x, y, 17)


def face_features(p, cx, eye_y, iris, mouth_colours, brow_colour):
    """Brows, eyes, nose and mouth of a face centred on column cx."""
    p.row(cx - 7, cx - 3, eye_y - 3, brow_colour)
    p.row(cx + 2, cx + 6, eye_y - 3, brow_colour)
    p.set(cx - 7, eye_y - 2, brow_colour)
    draw_eye(p, cx - 7, eye_y, iris)
    draw_eye(p, cx + 2, eye_y, iris)
    # nose: a shadow down its right side and under its tip
    for y in range(eye_y + 1, eye_y + 6):
        p.set(cx + 1, y, 206)
    p.row(cx - 1, cx + 1, eye_y + 6, 209)
    p.set(cx - 2, eye_y + 5, 204)
    upper, lower = mouth_colours
    p.row(cx - 2, cx + 2, eye_y + 9, upper)
    p.row(cx - 1, cx + 1, eye_y + 10, lower)


def draw_shades_reviewer(picture, left, top):
    """A reviewer with spiked hair, mirror shades and a grey jacket, against an evening sky."""
    p = Portrait(picture, left, top)
    cx = 24
    # the sky stops one step short of its darkest blue, whose dither would
    # show as loose specks in the corners beside the shoulders
    p.background([128, 129, 130, 131, 132, 133, 134, 135, 159], lambda x, y: 0.86 * y / (SIZE - 1))
    for y in range(3, SIZE, 4):
        p.row(0, SIZE - 1, y, 134 if y > 30 else 131)
    # jacket and shirt
    p.ellipse(cx, 52, 24, 16, shaded([25, 26, 27, 28, 29, 30]))
    p.ellipse(cx, 49, 7, 12, shaded([35, 37, 39, 41, 43]))
    for y in range(38, SIZE):
        spread = (y - 38) // 2
        p.set(cx - 8 - spread, y, 22)
        p.set(cx + 8 + spread, y, 29)
    # neck with the chin's shadow
    p.rect(cx - 4, 30, cx + 4, 40, 207)
    p.rect(cx - 4, 30, cx + 4, 32, 212)
    # ears, head
    p.ellipse(cx - 11, 22, 2, 3, shaded(SKIN[3:]))
    p.ellipse(cx + 11, 22, 2, 3, shaded(SKIN[5:]))
    p.ellipse(cx, 20, 11, 14, shaded(SKIN))
    # spiky hair: from a jagged top edge down to the hairline, lit like the head. Every
    # spike ends in a point below the frame, and the side away from the light stays a
    # dark grey with its shading, never a flat black strip against the sky.
    hair = [26, 27, 28, 29, 30, 31]
    for x in range(cx - 13, cx + 14):
        offset = x - cx
        spike = 4 - abs((offset + 1) % 6 - 3) * 4 // 3
        crown = 6 - int(round(5 * math.sqrt(max(0.0, 1 - (offset / 13.5) ** 2))))
        top_edge = crown + 4 - spike
        hairline = 11 + abs(offset) // 3 if abs(offset) < 11 else 17
        for y in range(max(1, top_edge), hairline + 1):
            u, v = offset / 17, (y - 12) / 14
            p.set(x, y, pick(hair, 1.0 - lit(u, max(-1.0, v)), left + x, top + y))
    # mirror shades with the sky in them
    for x0 in (cx - 10, cx + 1):
        for y in range(17, 22):
            for x in range(x0, x0 + 9):
                corner = (y == 21 and x in (x0, x0 + 8))
                if not corner:
                    p.set(x, y, pick([128, 130, 132, 135, 159, 0], (y - 17) / 4, left + x, top + y))
        p.pixels([(x0 + 2, 18), (x0 + 3, 18), (x0 + 1, 19)], 255)
    p.row(cx - 1, cx, 18, 0)
    p.row(cx - 12, cx - 10, 18, 0)
    p.row(cx + 10, cx + 12, 18, 0)
    # nose, a sideways grin
    for y in range(22, 26):
        p.set(cx + 1, y, 206)
    p.row(cx - 1, cx + 1, 26, 209)
    p.row(cx - 2, cx + 3, 29, 214)
    p.set(cx + 4, 28, 214)
    p.row(cx - 1, cx + 2, 30, 203)
    p.close()


def draw_headphone_reviewer(picture, left, top):
    """A red-haired reviewer with big headphones, against a violet night."""
    p = Portrait(picture, left, top)
    cx = 24
    p.background([168, 169, 170, 171, 172, 173, 174, 175])
    for x, y in ((4, 5), (40, 9), (9, 27), (43, 31), (36, 3)):
        p.set(x, y, 255)
    for x, y in ((6, 13), (31, 1), (45, 20)):
        p.set(x, y, 163)
    # The hair's shadow side darkens through the browns of the flesh ramp, so it stays
    # red hair in the shade rather than turning into a flat slab of the red ramp.
    hair = [56, 57, 58, 59, 60, 61, 62, 63, 233, 212]
    # hair falling behind the shoulders; 16.5 wide, so its sides are no single-pixel nubs
    # (lit as a rounder mass than its outline, so no edge of it falls into full shadow).
    p.ellipse(cx, 27, 16.5, 21, lambda x, y, u, v: pick(hair, 1.0 - lit(0.9 * u, 0.9 * v) ** 0.9, x, y))
    # top
    p.ellipse(cx, 54, 23, 15, shaded([116, 117, 118, 119, 120, 121, 122, 123, 124]))
    p.rect(cx - 4, 31, cx + 4, 40, 205)
    p.rect(cx - 4, 31, cx + 4, 32, 210)
    # a smooth face: only the light skin tones, so the shading along the jaw
    # does not dither into something that reads as stubble
    p.ellipse(cx, 20, 10.5, 13.5, shaded(SKIN[:6], 0.6))
    # fringe swept to the left
    for x in range(cx - 12, cx + 13):
        fringe = 9 + (x - cx + 12) // 5
        for y in range(2, fringe + 1):
            u, v = (x - cx) / 12.5, (y - 16) / 15
            if u * u + v * v <= 1.0:
                p.set(x, y, pick(hair, 1.0 - lit(u, v) ** 0.8, left + x, top + y))
    for x in range(cx - 11, cx - 8):
        for y in range(14, 30):
            p.set(x, y, pick(hair, 0.4 + (y - 14) / 40, left + x, top + y))
    # blush
    for x, y in ((cx - 6, 24), (cx + 5, 24)):
        p.set(x, y, 199)
    face_features(p, cx, 19, 98, (52, 50), 214)
    # headphones: a band over the head and two cups over the ears
    for step in range(0, 181, 3):
        angle = math.radians(180 + step)
        for radius in (14.0, 15.0):
            x = cx + radius * math.cos(angle)
            y = 18 + radius * 1.08 * math.sin(angle)
            p.set(int(round(x)), int(round(y)), 19 if radius == 14.0 else 24)
    cups = shaded([177, 178, 179, 180, 181, 182, 183, 184, 185, 186])
    p.ellipse(cx - 12, 21, 3.5, 5.5, cups)
    p.ellipse(cx + 12, 21, 3.5, 5.5, cups)
    p.pixels([(cx - 13, 18), (cx + 11, 18)], 255)
    p.close()


def draw_robot_editor(picture, left, top):
    """The magazine's mascot, a tin robot with a scanning visor, in front of a green grid."""
    p = Portrait(picture, left, top)
    cx = 24
    p.background([122, 123, 124, 125, 126, 127, 0])
    for i in range(0, SIZE, 6):
        p.row(0, SIZE - 1, i + 2, 121)
        for y in range(SIZE):
            p.set(i + 3, y, 121)
    metal = [16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28]
    # shoulders
    p.ellipse(cx, 53, 23, 14, shaded(metal))
    p.rect(cx - 5, 34, cx + 5, 40, 26)
    for y in range(35, 40, 2):
        p.row(cx - 5, cx + 5, y, 22)
    # head: a rounded box, lit as a cylinder
    for y in range(7, 35):
        for x in range(cx - 12, cx + 13):
            corner = min(y - 7, 34 - y, x - (cx - 12), (cx + 12) - x)
            if corner < 2 and (min(y - 7, 34 - y) + min(x - (cx - 12), (cx + 12) - x)) < 3:
                continue
            u = (x - cx) / 13.0
            v = (y - 20) / 30.0
            p.set(x, y, pick(metal, 1.0 - lit(u, v), left + x, top + y))
    p.row(cx - 10, cx + 10, 7, 16)
    # bolts
    for bx in (cx - 13, cx + 13):
        p.ellipse(bx, 21, 2.2, 3.2, shaded([66, 68, 70, 72, 74, 76, 78]))
    # antenna with a lamp
    p.rect(cx, 2, cx, 6, 21)
    p.ellipse(cx, 2, 2, 2, shaded([48, 50, 52, 32, 35, 38]))
    p.set(cx - 1, 1, 255)
    # visor with a scanning band
    p.rect(cx - 9, 14, cx + 9, 21, 0)
    p.row(cx - 9, cx + 9, 13, 27)
    p.row(cx - 9, cx + 9, 22, 18)
    for x in range(cx - 8, cx + 9):
        glow = max(0.0, 1.0 - abs(x - (cx - 3)) / 9.0)
        for y in range(16, 20):
            core = 1.0 - glow if y in (17, 18) else 1.0 - glow * 0.6
            p.set(x, y, pick([255, 112, 114, 117, 120, 124, 127, 0], core, left + x, top + y))
    # mouth grille
    for y in range(26, 32, 2):
        p.row(cx - 6, cx + 6, y, 28)
        p.row(cx - 6, cx + 6, y + 1, 19)
    p.close()


PORTRAITS = {
    "shades": draw_shades_reviewer,
    "headphones": draw_headphone_reviewer,
    "robot": draw_robot_editor,
}
