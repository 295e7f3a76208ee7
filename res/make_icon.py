#!/usr/bin/env python3
"""Draws the viewer's icon (a fuel pump over log lines) and writes it as PNG files and one .ico.

Run from anywhere: python3 res/make_icon.py. Pure Python, so it needs nothing installed; the
outputs are committed and only need making again when the drawing changes.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES = (16, 32, 48, 256)

TEAL = (24, 120, 128)
LIGHT = (159, 232, 230)
WHITE = (255, 255, 255)
DARK = (20, 40, 48)
AMBER = (250, 190, 60)


def inside_rounded(x, y, x0, y0, x1, y1, r):
    if not (x0 <= x <= x1 and y0 <= y <= y1):
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def shade(x, y):
    """Colour (r, g, b, a) of the point (x, y) in a 1 x 1 square."""
    if not inside_rounded(x, y, 0.03, 0.03, 0.97, 0.97, 0.18):
        return (0, 0, 0, 0)
    # pump body with its display and nozzle hose
    if inside_rounded(x, y, 0.18, 0.16, 0.56, 0.84, 0.05):
        if 0.27 <= x <= 0.47 and 0.28 <= y <= 0.34:
            return AMBER + (255,)
        if inside_rounded(x, y, 0.24, 0.22, 0.50, 0.40, 0.02):
            return DARK + (255,)
        return WHITE + (255,)
    if 0.56 <= x <= 0.70 and 0.26 <= y <= 0.31:
        return LIGHT + (255,)
    if 0.66 <= x <= 0.71 and 0.26 <= y <= 0.62:
        return LIGHT + (255,)
    # log lines on the right
    for top in (0.52, 0.64, 0.76):
        if 0.62 <= x <= 0.88 and top <= y <= top + 0.06 and not (x < 0.74 and top == 0.52):
            return WHITE + (255,)
    return TEAL + (255,)


def render(size, samples=4):
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter: none
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    r, g, b, a = shade((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = samples * samples
            alpha = acc[3] / n
            if acc[3]:
                row += bytes(int(round(c / acc[3])) for c in acc[:3])
            else:
                row += b"\0\0\0"
            row.append(int(round(alpha)))
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def ico(images):
    # An icon directory whose entries hold PNG data, which every Windows since Vista reads.
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b"", b""
    for size, data in images:
        dim = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
        blobs += data
    return out + entries + blobs


def main():
    images = []
    for size in SIZES:
        data = png(size, render(size))
        images.append((size, data))
        with open(os.path.join(HERE, f"icon128_{size}.png"), "wb") as f:
            f.write(data)
    with open(os.path.join(HERE, "VeskLogViewer.ico"), "wb") as f:
        f.write(ico(images))


if __name__ == "__main__":
    main()
