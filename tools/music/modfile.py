"""Writes a four-channel ProTracker module ("M.K.") and reads its header back."""

import struct

from score import PERIODS, CHANNELS, MAX_ROWS

SLOTS = 31
HEADER_BYTES = 1084
PATTERN_BYTES = MAX_ROWS * CHANNELS * 4


def _text(value, size):
    return value.encode("ascii", "replace")[:size].ljust(size, b"\0")


def pack_cell(cell):
    period = PERIODS[cell.note] if cell.note >= 0 else 0
    return bytes([
        (cell.inst & 0xF0) | (period >> 8),
        period & 0xFF,
        ((cell.inst & 0x0F) << 4) | cell.effect,
        cell.param,
    ])


def module_bytes(title, samples, order, patterns):
    """samples: {slot 1..31: synth.Sample}; order: pattern numbers;
    patterns: lists of rows of CHANNELS cells (up to 64 rows; the rest stay empty)."""
    out = bytearray(_text(title, 20))
    for slot in range(1, SLOTS + 1):
        sample = samples.get(slot)
        if sample is None:
            out += _text("", 22) + struct.pack(">HBBHH", 0, 0, 0, 0, 1)
            continue
        if len(sample.data) % 2 or sample.loop_start % 2 or sample.loop_length % 2:
            raise ValueError(f"sample {slot}: lengths must be even")
        loop = (sample.loop_start // 2, sample.loop_length // 2) if sample.loop_length else (0, 1)
        out += _text(sample.name, 22)
        out += struct.pack(">HBBHH", len(sample.data) // 2, 0, sample.volume, *loop)
    # 127 in the restart byte: play on from the first position after the last.
    out += bytes([len(order), 127]) + bytes(order).ljust(128, b"\0") + b"M.K."
    for rows in patterns:
        block = bytearray(PATTERN_BYTES)
        for r, row in enumerate(rows):
            for c, cell in enumerate(row):
                block[(r * CHANNELS + c) * 4:(r * CHANNELS + c + 1) * 4] = pack_cell(cell)
        out += block
    for slot in range(1, SLOTS + 1):
        if slot in samples:
            out += samples[slot].data
    return bytes(out)


def read_header(data):
    """The parts of a module that a check needs: title, order, samples, magic."""
    if len(data) < HEADER_BYTES:
        raise ValueError("shorter than a module header")
    samples = []
    for slot in range(SLOTS):
        base = 20 + slot * 30
        name = data[base:base + 22].rstrip(b"\0").decode("ascii", "replace")
        words, finetune, volume, loop_start, loop_length = struct.unpack(">HBBHH", data[base + 22:base + 30])
        samples.append(dict(name=name, bytes=2 * words, finetune=finetune, volume=volume,
                            loop_start=2 * loop_start, loop_length=2 * loop_length))
    length = data[950]
    return dict(title=data[:20].rstrip(b"\0").decode("ascii", "replace"), samples=samples,
                length=length, restart=data[951], order=list(data[952:952 + length]),
                magic=data[1080:1084].decode("ascii", "replace"))
