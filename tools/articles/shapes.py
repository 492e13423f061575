"""The shape every page of the issue's readers must have.

One row per page: colours line by line ('e' = empty line, '1+9+11+14' = one
line in several pieces) and lengths in characters line by line ('2+2+1+1' =
the lengths of those pieces). For the reviews the five ratings lines that end
every page are not listed here but in RATINGS.

This is the one home of these tables: check_shapes.py holds the sources to
them, the text compiler takes the credit and notice lengths from here, and the
C++ reader tests get them as a header that tools/content/write_test_tables.py
writes at build time.
"""

# file name -> list of (colours, lengths), one per page
ARTICLES = {
    "welcome.txt": [
        ("14 e e 25 26 27 28 29 30 31 30 29 28 27 26 25 25 25 25 25 25 25 e 14",
         "32 0 0 35 34 36 34 38 36 38 36 36 36 36 39 36 37 40 34 34 32 36 0 28"),
        ("24 25 26 27 28 e 1+9+11+14",
         "37 29 38 38 22 0 2+2+1+1"),
    ],
    "modem_column.txt": [
        ("25 26 27 28 29 30 31 31 30 29 28 27 26 25 26 27 28 29",
         "40 38 36 37 34 31 33 35 35 38 36 37 36 37 36 36 35 36"),
        ("25 26 27 28 29 30 31 30 29 28 27 26 25 26 27 28 29 30 31",
         "39 37 36 34 35 40 37 33 41 36 36 38 34 37 37 38 34 34 35"),
        ("25 26 27 28 29 30 31 30 29 28 27 26 25 26 27 28 29",
         "35 33 36 32 36 25 34 34 37 40 37 34 37 39 25 34 35"),
        ("25 28 29 31 31 31 30 28 27 26 25 25 25 25 25 25",
         "35 37 23 33 34 37 26 22 26 38 36 21 19 38 35 26"),
    ],
    "art_news.txt": [
        ("25 26 27 28 29 30 31 30 29 28 27 26 25 25 25 25 25 25",
         "32 8 39 36 37 38 38 35 39 34 39 34 34 38 40 40 40 36"),
        ("25 26 27 28 29 30 31 31 31 30 29 28 27 26 25 25 25 25 25",
         "34 38 39 39 37 36 37 34 39 37 33 39 39 35 37 38 37 38 36"),
        ("25 26 27 28 29 30 31 31 30 29 28 27 26 25 25 25 25 25 25",
         "37 37 34 33 39 38 38 36 35 35 38 33 35 39 35 6 34 35 32"),
        ("25 25 25 25 25 25 25 25 25",
         "34 28 32 22 27 27 27 27 27"),
    ],
    "programming_notice.txt": [
        ("25 26 27 28 29 30 31 30 29 28 27 26 25",
         "36 36 36 36 37 36 37 36 36 36 36 36 36"),
    ],
    "rumour_column.txt": [
        ("25 e 27 28 29 30 31 30 29 28 27 26 25 25 25 25 25",
         "19 0 35 35 37 32 33 36 32 36 34 33 31 34 34 31 33"),
        ("25 26 27 28 29 30 31 30 29 28 27 26 25 25 25",
         "21 29 31 32 32 33 34 34 30 27 28 33 32 32 32"),
        ("25 26 27 28 29 30 31 30 29 28 27 26 25 25 25 25 25 25 25",
         "30 29 28 30 29 26 24 28 30 30 28 33 32 30 30 33 34 28 32"),
        ("25 26 27 28 29 e e 30 e e 27 26 25 25 25 25 25 e",
         "36 27 31 34 33 0 0 22 0 0 30 28 26 29 31 32 28 0"),
        ("25 26 27 28 29 30 31 30 29 28 27 26 25",
         "34 2 35 32 31 35 34 31 32 33 32 33 36"),
    ],
    "greetings.txt": [
        ("15 15 25 26 27 28 29 30 31 e 29 29 28 28",
         "22 34 12 36 24 35 36 39 16 0 35 20 17 29"),
    ],
    "first_review.txt": [
        ("25 26 27 e 29 30 31 30 29 28 27 26 25 26 27 28 29 30",
         "40 32 40 0 39 36 39 39 39 38 39 39 40 36 38 39 37 37"),
        ("25 26 27 28 29 30 31 30 29 28",
         "37 38 37 40 39 40 38 36 40 40"),
    ],
    "second_review.txt": [
        ("25 26 27 e 29 30 31 30 29 28 27 26 25 26 27 28 29 30",
         "19 32 12 0 25 21 26 25 22 26 28 25 27 24 27 26 24 28"),
        ("15 25 26 27 28 29 30 31 30 29 28 27 26 25 26 27 28 29",
         "23 23 22 28 22 28 21 24 25 24 24 23 25 27 22 23 27 22"),
        ("30 25 26 27 28 29 30 e",
         "25 27 24 26 25 24 13 0"),
    ],
}

# The ratings block that ends every page of a review: cursor positions of
# graphics, sound, playability, design and overall.
RATINGS_POSITIONS = [(12, 20), (12, 21), (13, 22), (13, 23), (13, 24)]

# file name -> (ratings, colour of the block on each page)
RATINGS = {
    "first_review.txt": (["9/10", "8/10", "9/10", "9/10", "8/10"], [14, 14]),
    "second_review.txt": (["6/10", "7/10", "5/10", "6/10", "6/10"], [30, 29, 31]),
}

# Closing credits, line by line; line 3 starts with this many blanks.
CREDIT_LENGTHS = [45, 59, 57, 45, 22]
CREDIT_LINE3_INDENT = 14

NOTICE_LENGTH = 19

PAGE_PROMPT = "       Press Down For Page 2"
