"""The one PNG reader and writer of the tools.

The issue's pictures are written in one fixed form: 320 x 200, colour type 3,
bit depth 8, no interlace, a full 256-entry PLTE, no tRNS, and every scanline
stored with filter type 0 (none). The reader undoes any filter, so a picture
saved by another program still compiles; it reports the filters it met so that
the layout checker can hold the committed files to the fixed form.
"""

import struct
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunk(kind, body):
    """One chunk: length, kind, body and the CRC over kind and body."""
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def encode_chunks(chunks):
    """A PNG file of [(kind, body), ...] in that order."""
    return PNG_SIGNATURE + b"".join(chunk(kind, body) for kind, body in chunks)


def vga_to_8bit(value):
    """Scales a 6-bit colour register value (0..63) to 8 bits, 63 -> 255."""
    return (value * 255 + 31) // 63


def plte_of(palette):
    """The PLTE body of 256 (r, g, b) 6-bit entries."""
    return bytes(vga_to_8bit(c) for entry in palette for c in entry)


# ---------------------------------------------------------------- writing

def encode_indexed_png(width, height, pixels, palette):
    """pixels: bytes-like of width*height palette indices; palette: 256 (r, g, b) in 0..63."""
    if len(pixels) != width * height:
        raise ValueError("picture has %d pixels, expected %d" % (len(pixels), width * height))
    if len(palette) != 256:
        raise ValueError("palette has %d entries, expected 256" % len(palette))
    header = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
    raw = bytearray()
    for row in range(height):
        raw.append(0)
        raw += pixels[row * width:(row + 1) * width]
    return encode_chunks([(b"IHDR", header), (b"PLTE", plte_of(palette)),
                          (b"IDAT", zlib.compress(bytes(raw), 9)), (b"IEND", b"")])


def write_indexed_png(path, width, height, pixels, palette):
    with open(path, "wb") as out:
        out.write(encode_indexed_png(width, height, pixels, palette))


def encode_rgb_png(width, height, rows):
    """A truecolour PNG; rows: one bytes-like of width (r, g, b) 8-bit triples per pixel row."""
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return encode_chunks([(b"IHDR", header), (b"IDAT", zlib.compress(raw, 6)), (b"IEND", b"")])


def write_rgb_preview(path, width, height, pixels, palette, scale=2):
    """A plain truecolour PNG, enlarged, for looking at the artwork; not issue content."""
    colours = [bytes(vga_to_8bit(c) for c in entry) for entry in palette]
    rows = []
    for row in range(height):
        line = bytearray()
        for column in range(width):
            line += colours[pixels[row * width + column]] * scale
        rows += [line] * scale
    with open(path, "wb") as out:
        out.write(encode_rgb_png(width * scale, height * scale, rows))


# ---------------------------------------------------------------- reading

def read_chunks(data):
    """[(kind, body), ...] of a PNG file; raises ValueError on a bad signature, length or CRC."""
    if data[:8] != PNG_SIGNATURE:
        raise ValueError("not a PNG file")
    position, chunks = 8, []
    while position < len(data):
        if position + 8 > len(data):
            raise ValueError("truncated chunk header")
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        crc = data[position + 8 + length:position + 12 + length]
        if len(body) != length or len(crc) != 4:
            raise ValueError("truncated %s chunk" % kind.decode("latin-1"))
        if struct.unpack(">I", crc)[0] != zlib.crc32(kind + body) & 0xFFFFFFFF:
            raise ValueError("bad CRC in %s chunk" % kind.decode("latin-1"))
        chunks.append((kind, body))
        position += 12 + length
    return chunks


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(kind, line, previous, row):
    """Undoes one scanline's filter in place (one byte a pixel)."""
    if kind == 0:
        return
    if kind > 4:
        raise ValueError("row %d uses unknown filter type %d" % (row, kind))
    for x in range(len(line)):
        a = line[x - 1] if x else 0
        b = previous[x]
        c = previous[x - 1] if x else 0
        predictor = (a, b, (a + b) // 2, _paeth(a, b, c))[kind - 1]
        line[x] = (line[x] + predictor) & 255


class IndexedPng:
    """An indexed picture as read: plte (768 bytes), pixels (one index a pixel, top row
    first) and filters (the filter type each row was stored with)."""

    def __init__(self, width, height, plte, pixels, filters):
        self.width, self.height = width, height
        self.plte, self.pixels, self.filters = plte, pixels, filters


def read_indexed_png(data, width=320, height=200):
    """The IndexedPng of a file in the pictures' form (any row filter); raises ValueError."""
    chunks = read_chunks(data)
    kinds = [k for k, _ in chunks]
    if not kinds or kinds[0] != b"IHDR" or kinds[-1] != b"IEND":
        raise ValueError("chunks must start with IHDR and end with IEND")
    if b"tRNS" in kinds:
        raise ValueError("has a tRNS chunk; the pictures have no transparency")
    if kinds.count(b"PLTE") != 1 or b"IDAT" not in kinds or kinds.index(b"PLTE") > kinds.index(b"IDAT"):
        raise ValueError("needs one PLTE chunk before the image data")
    if len(chunks[0][1]) != 13:
        raise ValueError("IHDR has %d bytes, must have 13" % len(chunks[0][1]))
    found_width, found_height, depth, colour, compression, filtering, interlace = struct.unpack(
        ">IIBBBBB", chunks[0][1])
    if (found_width, found_height) != (width, height):
        raise ValueError("is %d x %d, must be %d x %d" % (found_width, found_height, width, height))
    if (depth, colour) != (8, 3):
        raise ValueError("must be indexed colour (type 3) at bit depth 8, is type %d depth %d" % (colour, depth))
    if (compression, filtering, interlace) != (0, 0, 0):
        raise ValueError("must be non-interlaced with standard compression and filtering")
    plte = dict(chunks)[b"PLTE"]
    if len(plte) != 768:
        raise ValueError("PLTE has %d entries, must have 256" % (len(plte) // 3))
    try:
        raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    except zlib.error as error:
        raise ValueError("image data does not decompress: %s" % error) from None
    if len(raw) != height * (width + 1):
        raise ValueError("image data has %d bytes, expected %d" % (len(raw), height * (width + 1)))
    pixels, filters, previous = bytearray(), [], bytearray(width)
    for row in range(height):
        start = row * (width + 1)
        line = bytearray(raw[start + 1:start + 1 + width])
        _unfilter(raw[start], line, previous, row)
        filters.append(raw[start])
        pixels += line
        previous = line
    return IndexedPng(width, height, plte, pixels, filters)


def first_palette_difference(plte, palette):
    """The first entry where plte is not the 256 (r, g, b) 6-bit palette scaled to 8 bits, or None."""
    expected = plte_of(palette)
    if plte == expected:
        return None
    return next(i for i in range(256) if plte[3 * i:3 * i + 3] != expected[3 * i:3 * i + 3])
