#!/usr/bin/env python3
"""Writes AboutPicture.xpm: the palette's 447 x 117 about picture, a band shaded from a light
to a deeper blue grey in 300 steps, left to right, with the word STENWAY in white block letters
on the left (the area that opens the palette's page) and a small diamond on the right (the
area that opens the home page)."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "controls", "art"))
from draw_logo import stamp_word  # noqa: E402

WIDTH, HEIGHT, STEPS, SCALE = 447, 117, 299, 6
KEYS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"


def key(i):
    return KEYS[i // len(KEYS)] + KEYS[i % len(KEYS)]


def shade(i):
    t = i / (STEPS - 1)
    return (round(226 - 120 * t), round(232 - 100 * t), round(240 - 70 * t))


def main():
    grid = [[key(x * STEPS // WIDTH) for x in range(WIDTH)] for _ in range(HEIGHT)]
    white = key(STEPS)
    stamp_word(grid, "STENWAY", 20, 25, SCALE, 14, lambda y: white)
    for y in range(31):
        half = 15 - abs(15 - y)
        for x in range(15 - half, 16 + half):
            grid[y + 25][x + 402] = white
    colours = [shade(i) for i in range(STEPS)] + [(255, 255, 255)]
    lines = ['/* XPM */', 'static const char* const AboutPicture_xpm[] = {',
             '"%d %d %d 2",' % (WIDTH, HEIGHT, len(colours))]
    lines += ['"%s c #%02x%02x%02x",' % ((key(i),) + c) for i, c in enumerate(colours)]
    lines += ['"%s"%s' % (''.join(r), ',' if i < HEIGHT - 1 else '') for i, r in enumerate(grid)]
    lines.append('};')
    with open('AboutPicture.xpm', 'w') as out:
        out.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
