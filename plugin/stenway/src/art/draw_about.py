#!/usr/bin/env python3
"""Writes AboutPicture.xpm: the palette's 447 x 117 about picture, a band shaded from a light
to a deeper blue grey in 300 steps, left to right, with the word STENWAY in white block letters
on the left (the area that opens the palette's page) and a small diamond on the right (the
area that opens the home page)."""

FONT = {
    'S': ["111", "100", "111", "001", "111"],
    'T': ["111", "010", "010", "010", "010"],
    'E': ["111", "100", "111", "100", "111"],
    'N': ["101", "111", "111", "111", "101"],
    'W': ["101", "101", "111", "111", "101"],
    'A': ["010", "101", "111", "101", "101"],
    'Y': ["101", "101", "010", "010", "010"],
}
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
    x0, top = 20, 25
    for letter in "STENWAY":
        for row, bits in enumerate(FONT[letter]):
            for col, bit in enumerate(bits):
                if bit == '1':
                    for dy in range(SCALE):
                        for dx in range(SCALE):
                            grid[top + row * SCALE + dy][x0 + col * SCALE + dx] = white
        x0 += 3 * SCALE + 14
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
