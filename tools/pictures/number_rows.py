"""Reads the text tables of numbers the generator writes (palette.txt, marker_sprite.txt)."""


def number_rows(path):
    """(line number, [values]) for each line of decimal values; "#" starts a comment and
    lines left empty are skipped. Raises ValueError naming the file and line."""
    rows = []
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            fields = line.split("#", 1)[0].split()
            if not fields:
                continue
            if not all(f.isdigit() for f in fields):
                raise ValueError("%s:%d: expected decimal values" % (path, number))
            rows.append((number, [int(f) for f in fields]))
    return rows
