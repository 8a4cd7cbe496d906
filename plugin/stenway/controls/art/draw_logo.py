#!/usr/bin/env python3
"""Writes DlgBaseLogoSmall.xpm: the palette's 85 x 16 title-strip logo, the word STENWAY in
block letters shaded from light to dark grey, beside a small diamond, on a transparent ground."""

FONT = {
    'S': ["111", "100", "111", "001", "111"],
    'T': ["111", "010", "010", "010", "010"],
    'E': ["111", "100", "111", "100", "111"],
    'N': ["101", "111", "111", "111", "101"],
    'W': ["101", "101", "111", "111", "101"],
    'A': ["010", "101", "111", "101", "101"],
    'Y': ["101", "101", "010", "010", "010"],
}
WIDTH, HEIGHT, SCALE = 85, 16, 2
SHADES = [0xf0 - 0x0c * i for i in range(10)]  # one grey per pair of letter rows
KEYS = "abcdefghij"


def stamp_word(grid, word, x0, top, scale, gap, key):
    """Stamps `word` in block letters `scale` pixels a dot, `gap` apart, into `grid` from
    (x0, top); `key(y)` is the colour key of the letters' pixel row y (0 at the top)."""
    for letter in word:
        for row, bits in enumerate(FONT[letter]):
            for col, bit in enumerate(bits):
                if bit == '1':
                    for dy in range(scale):
                        for dx in range(scale):
                            grid[top + row * scale + dy][x0 + col * scale + dx] = \
                                key(row * scale + dy)
        x0 += 3 * scale + gap


def main():
    grid = [[' '] * WIDTH for _ in range(HEIGHT)]
    top = (HEIGHT - 5 * SCALE) // 2
    # the diamond, 11 pixels wide
    for y in range(11):
        half = 5 - abs(5 - y)
        for x in range(5 - half, 6 + half):
            grid[y + 2][x + 1] = KEYS[min(9, y)]
    stamp_word(grid, "STENWAY", 16, top, SCALE, 4, lambda y: KEYS[y])
    lines = ['/* XPM */', 'static const char* const DlgBaseLogoSmall_xpm[] = {',
             '"%d %d %d 1",' % (WIDTH, HEIGHT, len(SHADES) + 1), '"  c None",']
    lines += ['"%s c #%02x%02x%02x",' % (k, s, s, s) for k, s in zip(KEYS, SHADES)]
    lines += ['"%s"%s' % (''.join(r), ',' if i < HEIGHT - 1 else '') for i, r in enumerate(grid)]
    lines.append('};')
    with open('DlgBaseLogoSmall.xpm', 'w') as out:
        out.write('// The palette\'s title-strip logo, written by draw_logo.py.\n')
        out.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
