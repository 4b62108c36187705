#!/usr/bin/env python3
"""Draws images/utme/rainfall_chart.png: twelve bars of monthly rainfall with the month
initials under them, written as a plain PNG (no imaging library needed)."""
import os
import struct
import zlib

WIDTH, HEIGHT = 360, 220
RAINFALL_MM = [8, 15, 45, 90, 150, 190, 240, 210, 170, 80, 20, 6]
INITIALS = "JFMAMJJASOND"
# 5x7 glyphs of the letters the initials need.
GLYPHS = {
    "J": ["00111", "00010", "00010", "00010", "10010", "10010", "01100"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
}


def main():
    pixels = [[(255, 255, 255)] * WIDTH for _ in range(HEIGHT)]

    def fill(x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(HEIGHT, y1)):
            for x in range(max(0, x0), min(WIDTH, x1)):
                pixels[y][x] = colour

    base = 180
    fill(30, 20, 32, base + 1, (40, 40, 40))      # vertical axis
    fill(30, base, 350, base + 2, (40, 40, 40))   # horizontal axis
    for i, rain in enumerate(RAINFALL_MM):
        x = 40 + i * 26
        fill(x, base - int(rain * 0.6), x + 18, base, (31, 78, 121))
        glyph = GLYPHS[INITIALS[i]]
        for gy, row in enumerate(glyph):
            for gx, bit in enumerate(row):
                if bit == "1":
                    fill(x + 4 + gx * 2, base + 10 + gy * 2, x + 6 + gx * 2, base + 12 + gy * 2, (0, 0, 0))

    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    out = os.path.join(os.path.dirname(__file__), "..", "images", "utme", "rainfall_chart.png")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
