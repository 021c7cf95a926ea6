#!/usr/bin/env python3
"""Draws the browser build's icons (web/icons/) from the game itself: the airship as the model
gallery renders it, cut out of a large gallery picture, on the sky colour of the page.

    xvfb-run -a build/dev/app/skyraid gallery --screenshot /tmp/gallery.png --size 5600x5200
    tools/web_icons.py /tmp/gallery.png web/icons

The airship's square in that picture is CROP below (x, y, side, in its pixels). Plain Python: a PNG
reader and writer for 8-bit RGB(A) pictures, and an area-average scaler.
"""
import struct
import sys
import zlib

CROP = (1442, 950, 420)  # AirshipType1 in a 5600x5200 gallery picture
SKY = (0x16, 0x32, 0x4A)
SIZES = {"icon-32.png": (32, 1.0), "icon-180.png": (180, 1.0), "icon-192.png": (192, 1.0),
         "icon-512.png": (512, 1.0), "icon-maskable-512.png": (512, 0.7)}


def read_png(path, last_row):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                sys.exit(f"{path}: only 8-bit RGB or RGBA, not interlaced")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(min(height, last_row)):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return rows


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def scaled(rows, side):
    """Area average of a square picture down to side x side."""
    n = len(rows)
    out = []
    for oy in range(side):
        y0, y1 = oy * n // side, max(oy * n // side + 1, (oy + 1) * n // side)
        line = []
        for ox in range(side):
            x0, x1 = ox * n // side, max(ox * n // side + 1, (ox + 1) * n // side)
            acc, count = [0, 0, 0], 0
            for y in range(y0, y1):
                for px in rows[y][x0:x1]:
                    acc[0] += px[0]
                    acc[1] += px[1]
                    acc[2] += px[2]
                    count += 1
            line.append(tuple(v // count for v in acc))
        out.append(line)
    return out


def icon(cut, side, fill):
    """The cut-out on the sky: its square scaled to fill * side, centred."""
    inner = max(1, round(side * fill))
    art = scaled(cut, inner)
    at = (side - inner) // 2
    rows = [[SKY] * side for _ in range(side)]
    for y in range(inner):
        rows[at + y][at:at + inner] = art[y]
    return rows


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: web_icons.py GALLERY.png OUT_DIR")
    x, y, side = CROP
    picture = read_png(sys.argv[1], y + side)
    cut = [row[x:x + side] for row in picture[y:y + side]]
    for name, (size, fill) in SIZES.items():
        write_png(f"{sys.argv[2]}/{name}", icon(cut, size, fill))


if __name__ == "__main__":
    main()
