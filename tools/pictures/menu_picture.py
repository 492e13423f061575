"""MenuPicture: the title column on the left, a black band for the marker, and
the ten entry buttons on the right.

The marker (MarkerSprite) swings over columns 125..173 on every button row and
paints its whole box, so everything from column 125 to 174 stays black; the
buttons start at column 175.
"""

from tools.pictures import canvas
from tools.pictures import fonts
from tools.pictures import frames
from tools.pictures import lettering
from tools.pictures import scene
from tools.pictures import tesseract

ART_RIGHT = 124          # the title column is 0..124; 125..174 is the marker's black band
BUTTON_LEFT = 175
BUTTON_RIGHT = 316
BUTTON_PITCH = 20        # button k covers rows 20k .. 20k+18; row 20k+19 is black
BUTTON_HEIGHT = 19

# Button greys, all from the palette's grey ramp 18..27 (light to dark).
BUTTON_RINGS = [(18, 27), (19, 25)]
BUTTON_FACE = [19, 20, 21, 22]
LABEL_INK = 27
LABEL_CUT_LIGHT = 18
# The bronze panel with the issue number at the foot of the title column.
ISSUE_PANEL = (14, 155, ART_RIGHT - 14, 196)


def draw_title_column(picture, names):
    """The scene with the tesseract, the name panel at the top and the issue panel at the bottom."""
    big, small = fonts.big_font(), fonts.small_font()
    centre = ART_RIGHT // 2
    horizon = 128
    picture.set_clip(0, 0, ART_RIGHT, canvas.HEIGHT - 1)
    scene.draw_sky(picture, (0, 0, ART_RIGHT, horizon), horizon, seed=1995, star_rows=92)
    scene.draw_sun(picture, centre, horizon, 30)
    # The floor ends with the issue panel's bottom edge: below it the column is black, as the
    # rows under the buttons are, with no last dithered row or ends of grid lines showing.
    floor_bottom = ISSUE_PANEL[3]
    scene.draw_floor(picture, (0, 0, ART_RIGHT, floor_bottom), horizon, centre, columns=5, spacing=30)
    tesseract.draw_tesseract(picture, centre, 84, 27)

    name = names["magazine"].upper()
    left, top, right, _ = frames.bronze_panel(picture, 2, 3, ART_RIGHT - 2, 41, [157, 158, 159, 0, 0])
    big.require_fit(name, right - left - 4, "the name panel")
    mask = big.text_mask(name, centre - big.text_width(name) // 2 + 1, top + 3)
    lettering.draw_outlined(picture, mask, lettering.chrome_fill)
    group = names["publishing_group"].upper()
    mask = small.text_mask(group, centre - small.text_width(group) // 2 + 1, top + 23)
    lettering.draw_outlined(picture, mask, lettering.chain_fill([112, 114, 116, 118, 120]), outline=None)

    issue = "ISSUE " + names["issue_number"]
    date = names["issue_date"].upper()
    left, top, right, _ = frames.bronze_panel(picture, *ISSUE_PANEL, [0, 0, 159, 158, 157])
    big.require_fit(issue, right - left - 4, "the issue panel")
    small.require_fit(date, right - left - 4, "the issue panel")
    mask = big.text_mask(issue, centre - big.text_width(issue) // 2 + 1, top + 4)
    lettering.draw_outlined(picture, mask, lettering.gold_fill)
    mask = small.text_mask(date, centre - small.text_width(date) // 2 + 1, top + 23)
    lettering.draw_outlined(picture, mask, lettering.chain_fill([64, 66, 68, 70, 72]), outline=None)
    picture.reset_clip()


def draw_button(picture, k, label, font):
    x0, y0 = BUTTON_LEFT, BUTTON_PITCH * k
    x1, y1 = BUTTON_RIGHT, y0 + BUTTON_HEIGHT - 1
    fx0, fy0, fx1, fy1 = frames.bevel(picture, x0, y0, x1, y1, BUTTON_RINGS, outline=None)
    span = fy1 - fy0
    picture.shade_rect(fx0, fy0, fx1, fy1, BUTTON_FACE, lambda x, y: (y - fy0) / span)
    # grip grooves at both ends
    for gx in (fx0 + 3, fx0 + 6, fx1 - 7, fx1 - 4):
        picture.vline(gx, fy0 + 3, fy1 - 3, LABEL_INK)
        picture.vline(gx + 1, fy0 + 4, fy1 - 2, LABEL_CUT_LIGHT)
    font.require_fit(label, fx1 - fx0 - 22, "between the grips of button %d" % k, bold=True)
    width = font.text_width(label, bold=True)
    mask = font.text_mask(label, (x0 + x1 + 1) // 2 - width // 2, fy0 + 3, bold=True)
    lettering.draw_engraved(picture, mask, LABEL_INK, LABEL_CUT_LIGHT)


def menu_picture(names, labels):
    picture = canvas.Canvas()
    draw_title_column(picture, names)
    font = fonts.small_font()
    for k, label in enumerate(labels):
        draw_button(picture, k, label, font)
    return picture
