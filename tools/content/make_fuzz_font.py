#!/usr/bin/env python3
"""Writes the smallest TrueType font the game's font loader reads: two glyphs (an empty one and a
triangle for 'A'), a character map, metrics, a kerning pair and a pair-positioning table. It seeds the
font loader's fuzz target, which then mutates every table the loader walks.

    make_fuzz_font.py OUT.ttf
"""
import struct
import sys


def table_directory(tables):
    tags = sorted(tables)
    count = len(tags)
    power = 1
    while power * 2 <= count:
        power *= 2
    out = struct.pack(">IHHHH", 0x00010000, count, power * 16, power.bit_length() - 1, count * 16 - power * 16)
    offset = 12 + 16 * count
    body = b""
    for tag in tags:
        data = tables[tag]
        out += struct.pack(">4sIII", tag.encode(), 0, offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return out + body


def main():
    # Glyph 1: one contour of three on-curve points, short coordinates.
    glyph = struct.pack(">hhhhh", 1, 0, 0, 500, 700) + struct.pack(">HH", 2, 0)
    glyph += bytes([0x37, 0x37, 0x37])  # on curve, x and y short and positive
    glyph += bytes([0, 250, 250]) + bytes([0, 250, 250])
    glyph += b"\0" * (-len(glyph) % 2)
    glyf = glyph
    loca = struct.pack(">HHH", 0, 0, len(glyph) // 2)
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0, 0, 0x5F0F3CF5, 0, 1000, 0, 0, 0, 0, 500, 700, 0, 8,
                       2, 0, 0)
    hhea = struct.pack(">Ihhh H hhh hh h 4h h H", 0x00010000, 800, -200, 0, 600, 0, 0, 500, 1, 0, 0,
                       0, 0, 0, 0, 0, 2)
    maxp = struct.pack(">IH", 0x00005000, 2)
    hmtx = struct.pack(">HhHh", 500, 0, 600, 0)
    # A segment map: 'A' to glyph 1, and the closing 0xFFFF segment.
    segments = [(0x41, 0x41, 1 - 0x41), (0xFFFF, 0xFFFF, 1)]
    count = len(segments)
    sub = struct.pack(">HHHHHHH", 4, 0, 0, count * 2, 4, 1, 0)
    sub += b"".join(struct.pack(">H", e) for _, e, _ in segments) + b"\0\0"
    sub += b"".join(struct.pack(">H", s) for s, _, _ in segments)
    sub += b"".join(struct.pack(">h", d) for _, _, d in segments)
    sub += b"".join(struct.pack(">H", 0) for _ in segments)
    sub = sub[:2] + struct.pack(">H", len(sub)) + sub[4:]
    cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub
    kern = struct.pack(">HH HHH HHHH HHh", 0, 1, 0, 20, 1, 1, 6, 0, 0, 1, 1, -50)
    # GPOS: one pair-adjustment lookup, format 1, 'A' followed by 'A'.
    coverage = struct.pack(">HHH", 1, 1, 1)
    pair_set = struct.pack(">HHh", 1, 1, -40)
    pair_table = struct.pack(">HHHHHH", 1, 12, 4, 0, 1, 18) + coverage + pair_set
    lookup = struct.pack(">HHHH", 2, 0, 1, 8) + pair_table
    lookups = struct.pack(">HH", 1, 4) + lookup
    gpos = struct.pack(">HHHHH", 1, 0, 0, 0, 10) + lookups
    font = table_directory({"glyf": glyf, "loca": loca, "head": head, "hhea": hhea, "maxp": maxp, "hmtx": hmtx,
                            "cmap": cmap, "kern": kern, "GPOS": gpos})
    with open(sys.argv[1], "wb") as f:
        f.write(font)


if __name__ == "__main__":
    main()
