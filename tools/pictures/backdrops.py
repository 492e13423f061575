"""The three backdrops of the article reader: a black page area above a framed panel.

Rows 0..148 are left black for the pages' text. The panel below is framed in
one-pixel blue lines and has three compartments: the rating labels (reviews)
or the title banner (articles) on the left, a portrait in the middle, and the
Up and Down page arrows in a strip on the right. The second review's panel
sits one column further left, as it always has.
"""

from tools.pictures import canvas
from tools.pictures import fonts
from tools.pictures import lettering
from tools.pictures import portraits
from tools.pictures import scene
from tools.pictures import tesseract
from tools.pictures.frames import sunken_plate

PANEL_TOP = 149
PANEL_BOTTOM = 198
FRAME_COLUMNS = (1, 259, 308)
PORTRAIT_LEFT = 260
ARROW_LEFT, ARROW_RIGHT = 309, 319
UP_ARROW_ROWS = (152, 165)
DOWN_ARROW_ROWS = (182, 195)

# The review sheets write each rating in 8 x 8 text cells right of its label:
# column 88 for the first two, 96 for the rest; every label ends before that.
RATING_LABELS = [
    ("GRAPHICS", 151), ("SOUND", 159), ("PLAYABILITY", 167), ("DESIGN", 175), ("OVERALL", 190),
]
LABEL_LEFT = 3
LABEL_ROW_COLOURS = [19, 19, 22, 22, 24, 24, 26]
ARROW_YELLOWS = [74, 75, 76, 77, 78, 79]


def frame_colour(y):
    """The frame darkens from 151 at the top line to 158 at the bottom line, in steps of 6 rows."""
    return 151 + min(7, (y - PANEL_TOP) * 8 // (PANEL_BOTTOM - PANEL_TOP + 1))


def draw_frame(picture):
    picture.hline(FRAME_COLUMNS[0], canvas.WIDTH - 1, PANEL_TOP, frame_colour(PANEL_TOP))
    picture.hline(FRAME_COLUMNS[0], canvas.WIDTH - 1, PANEL_BOTTOM, frame_colour(PANEL_BOTTOM))
    for x in FRAME_COLUMNS:
        for y in range(PANEL_TOP + 1, PANEL_BOTTOM):
            picture.set(x, y, frame_colour(y))


def arrow_mask(top, bottom, pointing_up):
    """An 11-pixel-wide arrow: a triangular head of six rows and a five-pixel shaft."""
    centre = (ARROW_LEFT + ARROW_RIGHT) // 2
    mask = set()
    height = bottom - top + 1
    for n in range(height):
        y = top + n if pointing_up else bottom - n
        half = n if n < 6 else 2
        for x in range(centre - half, centre + half + 1):
            mask.add((x, y))
    return mask


def draw_arrows(picture):
    centre = (ARROW_LEFT + ARROW_RIGHT) // 2
    for (top, bottom), up in ((UP_ARROW_ROWS, True), (DOWN_ARROW_ROWS, False)):
        mask = arrow_mask(top, bottom, up)

        def colour(x, y):
            across = (x - centre + 5) / 10
            down = (y - top) / (bottom - top)
            edge = (x + 1, y) not in mask or (x, y + 1) not in mask
            return canvas.pick(ARROW_YELLOWS, 1.0 if edge else across * 0.6 + down * 0.35, x, y)
        picture.paste_mask(mask, colour)


def draw_rating_labels(picture):
    font = fonts.small_font()
    for text, top in RATING_LABELS:
        mask = font.text_mask(text, LABEL_LEFT, top)
        lettering.draw_row_shaded(picture, mask, top, LABEL_ROW_COLOURS)


# The plate names the magazine's review section, not the game, so that both
# review backdrops are one picture apart from the portrait and the shift.
REVIEW_SECTION = ("GAME REVIEW", "JOYSTICK JURY", "five scores of ten")


def draw_review_plate(picture):
    """A sunken plate right of the ratings naming the review section."""
    small = fonts.small_font()
    x0, y0, x1, y1 = sunken_plate(picture, 140, 153, 254, 194, [158, 159, 0, 0, 159])
    centre = (x0 + x1 + 1) // 2
    heading, title, byline = REVIEW_SECTION
    mask = small.text_mask(heading, centre - small.text_width(heading) // 2, y0 + 4)
    lettering.draw_outlined(picture, mask, lettering.chain_fill([112, 114, 116, 118, 120]), outline=None)
    picture.hline(x0 + 8, x1 - 8, y0 + 14, 153)
    small.require_fit(title, x1 - x0 - 4, "the review plate", bold=True)
    small.require_fit(byline, x1 - x0 - 4, "the review plate")
    mask = small.text_mask(title, centre - small.text_width(title, bold=True) // 2, y0 + 19, bold=True)
    lettering.draw_outlined(picture, mask, lettering.gold_fill, outline=0)
    mask = small.text_mask(byline, centre - small.text_width(byline) // 2, y0 + 30)
    lettering.draw_outlined(picture, mask, lettering.chain_fill([136, 137, 138, 139]), outline=None)


def draw_title_banner(picture, names):
    """The article backdrop's left compartment: the magazine's name over the sunset scene."""
    big, small = fonts.big_font(), fonts.small_font()
    left, right = FRAME_COLUMNS[0] + 1, FRAME_COLUMNS[1] - 1
    top, bottom = PANEL_TOP + 1, PANEL_BOTTOM - 1
    horizon = 181
    picture.set_clip(left, top, right, bottom)
    scene.draw_sky(picture, (left, top, right, horizon), horizon, seed=7, star_rows=172)
    scene.draw_sun(picture, 214, horizon, 22)
    # The floor is only 16 rows deep but the whole banner wide: its columns meet above the
    # horizon, so that they stay lines out to both ends of the banner.
    scene.draw_floor(picture, (left, top, right, bottom), horizon, 160, columns=10, spacing=20, lift=50)
    tesseract.draw_tesseract(picture, 34, 170, 15, width=1.3)
    name = names["magazine"].upper()
    centre = 128
    big.require_fit(name, 2 * (centre - 64), "the title banner beside the hypercube")
    mask = big.text_mask(name, centre - big.text_width(name) // 2, top + 5)
    lettering.draw_outlined(picture, mask, lettering.chrome_fill, shadow=0)
    line = "ISSUE %s - %s" % (names["issue_number"], names["issue_date"].upper())
    small.require_fit(line, 2 * (centre - 64), "the title banner beside the hypercube")
    mask = small.text_mask(line, centre - small.text_width(line) // 2, top + 26)
    lettering.draw_outlined(picture, mask, lettering.gold_fill, outline=0)
    picture.reset_clip()


def shift_panel_left(picture):
    """Moves the panel and its frame one column left; the horizontal lines still reach the edge."""
    for y in range(PANEL_TOP, PANEL_BOTTOM + 1):
        for x in range(0, canvas.WIDTH - 1):
            picture.set(x, y, picture.get(x + 1, y))
        picture.set(canvas.WIDTH - 1, y, picture.get(canvas.WIDTH - 2, y) if y in (PANEL_TOP, PANEL_BOTTOM) else 0)


def review_backdrop(portrait, shifted):
    picture = canvas.Canvas()
    draw_frame(picture)
    draw_rating_labels(picture)
    draw_review_plate(picture)
    portraits.PORTRAITS[portrait](picture, PORTRAIT_LEFT, PANEL_TOP + 1)
    draw_arrows(picture)
    if shifted:
        shift_panel_left(picture)
    return picture


def article_backdrop(names):
    picture = canvas.Canvas()
    draw_frame(picture)
    draw_title_banner(picture, names)
    portraits.PORTRAITS["robot"](picture, PORTRAIT_LEFT, PANEL_TOP + 1)
    draw_arrows(picture)
    return picture
