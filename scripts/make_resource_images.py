#!/usr/bin/env python3
"""Draws the program icon (102) and the four lamp bitmaps (103 to 106) as PNG files.

Run once when the pictures change; the PNGs are committed and compiled into the resource sets.
The icon's sizes are also the ones the desktop's icon theme gets when the program is installed.
Usage: make_resource_images.py RESOURCE_DIR   (for example resources/en)
"""
import math
import os
import struct
import sys
import zlib


def write_png(path, size, pixel):
    """pixel(x, y) -> (r, g, b, a), each 0..255."""
    rows = bytearray()
    for y in range(size):
        rows.append(0)  # filter type: none
        for x in range(size):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        out.write(chunk(b"IEND", b""))


def coverage(distance, edge):
    """Anti-aliased coverage of a pixel whose centre lies `distance` from the centre of a disc."""
    return max(0.0, min(1.0, edge - distance + 0.5))


def lamp(colour):
    """A round lamp with a dark rim and a highlight in the upper left, on a transparent ground."""
    size = 16
    centre = (size - 1) / 2.0
    radius = 6.5

    def pixel(x, y):
        d = math.hypot(x - centre, y - centre)
        alpha = coverage(d, radius)
        if alpha <= 0.0:
            return (0, 0, 0, 0)
        glow = max(0.0, 1.0 - math.hypot(x - centre + 2.0, y - centre + 2.0) / 5.0)
        rim = 0.55 if d > radius - 1.2 else 1.0
        channel = [min(255, int(c * rim + (255 - c) * glow * 0.7)) for c in colour]
        return (*channel, int(alpha * 255))

    return size, pixel


def icon(size):
    """A steel-blue rounded square holding two white sine periods: a motor driver's waveform."""
    s = float(size)
    corner = s * 0.18
    stroke = max(1.0, s * 0.07)

    def inside_rounded(x, y):
        cx = min(max(x, corner), s - corner)
        cy = min(max(y, corner), s - corner)
        return coverage(math.hypot(x - cx, y - cy), corner)

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        alpha = inside_rounded(px, py)
        if alpha <= 0.0:
            return (0, 0, 0, 0)
        shade = 0.85 + 0.15 * (1.0 - py / s)
        base = (int(40 * shade), int(90 * shade), int(150 * shade))
        t = (px - s * 0.15) / (s * 0.7)
        line = 0.0
        if 0.0 <= t <= 1.0:
            wave_y = s * 0.5 - s * 0.25 * math.sin(t * 4.0 * math.pi)
            line = coverage(abs(py - wave_y), stroke / 2.0)
        colour = [int(b + (255 - b) * line) for b in base]
        return (*colour, int(alpha * 255))

    return size, pixel


def main():
    root = sys.argv[1]
    os.makedirs(os.path.join(root, "icons", "102"), exist_ok=True)
    os.makedirs(os.path.join(root, "bitmaps"), exist_ok=True)
    for size in (16, 32, 48, 64, 128, 256):
        write_png(os.path.join(root, "icons", "102", f"{size}.png"), *icon(size))
    lamps = {103: (150, 150, 150), 104: (30, 190, 40), 105: (220, 30, 30), 106: (235, 200, 20)}
    for bitmap_id, colour in lamps.items():
        write_png(os.path.join(root, "bitmaps", f"{bitmap_id}.png"), *lamp(colour))


if __name__ == "__main__":
    main()
