#!/usr/bin/env python3
"""Writes noisy-street.tif: a synthetic 8-bit RGB scene (sky gradient, flat walls,
windows, a striped awning and a textured road) with seeded Gaussian noise, as an
uncompressed TIFF. Usage: make-noisy-sample.py [OUTPUT [WIDTH HEIGHT SIGMA SEED]]"""
import random
import struct
import sys


def scene(x, y, width, height):
    """The clean colour of a pixel."""
    horizon = height * 2 // 5
    if y < horizon:  # sky: blue towards the top
        t = y / horizon
        return (90 + 100 * t, 140 + 80 * t, 230 - 20 * t)
    if y > height * 4 // 5:  # road: grey with a faint texture
        v = 95 + 12 * (((x // 6) + (y // 6)) % 2)
        return (v, v, v + 4)
    # walls of three houses, each with windows
    house = x * 3 // width
    wall = [(200, 170, 120), (170, 80, 70), (230, 225, 210)][house]
    left = house * width // 3
    wx, wy = (x - left) % (width // 9), (y - horizon) % (height // 8)
    if width // 36 < wx < width // 12 and height // 40 < wy < height // 12:
        return (40, 50, 70)
    if y < horizon + height // 20 and (x // 8) % 2 == 0:  # awning stripes
        return (240, 240, 240)
    return wall


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "noisy-street.tif"
    width, height, sigma, seed = 480, 320, 12.0, 20261219
    if len(sys.argv) > 5:
        width, height, sigma, seed = map(int, sys.argv[2:6])
    rng = random.Random(seed)
    pixels = bytearray()
    for y in range(height):
        for x in range(width):
            for c in scene(x, y, width, height):
                v = int(round(c + rng.gauss(0.0, sigma)))
                pixels.append(min(255, max(0, v)))
    entries = [  # tag, type, count, value
        (256, 4, 1, width), (257, 4, 1, height), (258, 3, 3, None), (259, 3, 1, 1),
        (262, 3, 1, 2), (273, 4, 1, None), (277, 3, 1, 3), (278, 4, 1, height),
        (279, 4, 1, len(pixels)), (284, 3, 1, 1)]
    ifd_offset = 8
    ifd_size = 2 + 12 * len(entries) + 4
    bits_offset = ifd_offset + ifd_size
    data_offset = bits_offset + 6
    with open(out, "wb") as f:
        f.write(b"II*\0" + struct.pack("<I", ifd_offset))
        f.write(struct.pack("<H", len(entries)))
        for tag, kind, count, value in entries:
            if tag == 258:
                value = bits_offset
            if tag == 273:
                value = data_offset
            if kind == 3 and count == 1:
                f.write(struct.pack("<HHIHH", tag, kind, count, value, 0))
            else:
                f.write(struct.pack("<HHII", tag, kind, count, value))
        f.write(struct.pack("<I", 0))
        f.write(struct.pack("<HHH", 8, 8, 8))
        f.write(pixels)


if __name__ == "__main__":
    main()
