#!/usr/bin/env python3
"""Writes DialogFrame.xpm: the pieces of the brush filters' painted dialog frames.

Three frames (standard, flat, palette) in light greys with the outline grey #bdbdbd as the
outermost line of every piece, the corner masks that cut the window's rounded top corners
(white is outside), a small logo and the title-bar buttons. Run it from this folder after
changing the art; the sizes are the frame's geometry and must stay as they are.
"""

OUTLINE = (0xBD, 0xBD, 0xBD)
EDGE = (0xDF, 0xDF, 0xDF)

# Inside pixels of each row of the corner masks, counted from the mask's inner edge.
ROUND_11 = [0, 2, 4, 6, 7, 8, 8, 9, 9, 10, 10]
ROUND_6 = [2, 4, 5, 5, 6, 6]


def grey(v):
    return (v, v, v)


def title_band(height):
    """The title bar's rows: the outline, then light greys growing lighter downwards."""
    rows = [OUTLINE]
    for i in range(height - 1):
        rows.append(grey(0xDD + round(9 * i / max(1, height - 2))))
    return rows


def xpm(name, pixels, comment):
    """One XPM array from rows of colours (None for transparent)."""
    colours = sorted({p for row in pixels for p in row}, key=lambda c: (c is None, c))
    codes = {}
    alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    for i, c in enumerate(colours):
        codes[c] = alphabet[i]
    lines = [f"// {comment}", f"static const char* const {name}[] = {{",
             f'"{len(pixels[0])} {len(pixels)} {len(colours)} 1",']
    for c in colours:
        value = "None" if c is None else "#%02X%02X%02X" % c
        lines.append(f'"{codes[c]} c {value}",')
    for row in pixels:
        lines.append('"' + "".join(codes[p] for p in row) + '",')
    lines[-1] = lines[-1].rstrip(",")
    lines.append("};")
    return "\n".join(lines) + "\n"


def mask(counts, left):
    size = len(counts)
    rows = []
    for n in counts:
        inside = [False] * (size - n) + [True] * n
        if not left:
            inside.reverse()
        rows.append([(0x30, 0x30, 0x30) if i else (0xFF, 0xFF, 0xFF) for i in inside])
    return rows


def corner(width, band, counts, left):
    """A top corner: the band's rows, cut round by the mask with an outline along the cut."""
    size = len(counts)
    rows = []
    for y, colour in enumerate(band):
        row = []
        for x in range(width):
            # Distance from the outer edge of this corner.
            d = x if left else width - 1 - x
            if y < size and d < size - counts[y]:
                row.append(None)
            elif (y < size and d == size - counts[y]) or d == 0:
                row.append(OUTLINE)
            else:
                row.append(colour)
        rows.append(row)
    # The outline along the top of the rounded part.
    for y in range(1, min(size, len(band))):
        for x in range(width):
            d = x if left else width - 1 - x
            above_outside = d < size - counts[y - 1]
            if rows[y][x] not in (None, OUTLINE) and above_outside and d < size:
                rows[y][x] = OUTLINE
    return rows


def bottom_corner(size, left, border):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = x if left else size - 1 - x
            row.append(OUTLINE if d == 0 or y == size - 1 else border)
        rows.append(row)
    return rows


def strip_rows(colours):
    return [[c] for c in colours]


def strip_columns(colours):
    return [list(colours)]


def button(kind, state):
    """A 15 x 15 grey title-bar button: a glyph on a round face."""
    face = {"normal": 0xE0, "hover": 0xF2, "down": 0xB0}[state]
    ink = {"normal": 0x50, "hover": 0x20, "down": 0x10}[state]
    rows = []
    for y in range(15):
        row = []
        for x in range(15):
            r2 = (x - 7) ** 2 + (y - 7) ** 2
            if r2 > 49:
                row.append(None)
                continue
            on = False
            if kind == "close":
                on = 4 <= x <= 10 and (abs(x - y) <= 0 or abs(x + y - 14) <= 0)
            elif kind == "iconize":
                on = 4 <= x <= 10 and y in (9, 10)
            else:
                on = (4 <= x <= 10 and y in (4, 10)) or (x in (4, 10) and 4 <= y <= 10)
            row.append(grey(ink) if on else (grey(0x90) if r2 > 36 else grey(face)))
        rows.append(row)
    return rows


def logo():
    """A small word mark: three bars over a dark plate."""
    rows = []
    for y in range(16):
        row = []
        for x in range(30):
            bar = y in range(4, 12) and x in range(5, 25) and (x - 5) % 7 < 5
            row.append(grey(0xF0) if bar else grey(0x40))
        rows.append(row)
    return rows


def main():
    out = ["// The pieces of the brush filters' painted dialog frames, written by\n"
           "// draw_dialog_frame.py.\n"
           "/* XPM */\n"]
    std_top = title_band(30)
    flat_top = title_band(26)
    sw_top = title_band(16)
    pieces = [
        ("ShapeTopLeftCorner_xpm", mask(ROUND_11, True), "Top-left mask, standard and flat"),
        ("ShapeTopRightCorner_xpm", mask(ROUND_11, False), "Top-right mask, standard and flat"),
        ("ShapeTopLeftCornerSW_xpm", mask(ROUND_6, True), "Top-left mask, palette"),
        ("ShapeTopRightCornerSW_xpm", mask(ROUND_6, False), "Top-right mask, palette"),
        ("DlgBaseTopLeft_xpm", corner(13, std_top, ROUND_11, True), "Standard top-left"),
        ("DlgBaseTopRight_xpm", corner(12, std_top, ROUND_11, False), "Standard top-right"),
        ("DlgBaseBottomLeft_xpm", bottom_corner(3, True, EDGE), "Bottom-left"),
        ("DlgBaseBottomRight_xpm", bottom_corner(3, False, EDGE), "Bottom-right"),
        ("DlgBaseTop_xpm", strip_rows(std_top), "Standard top strip"),
        ("DlgBaseBottom_xpm", strip_rows([EDGE, EDGE, OUTLINE]), "Bottom strip"),
        ("DlgBaseLeft_xpm", strip_columns([OUTLINE, EDGE, EDGE]), "Left strip"),
        ("DlgBaseRight_xpm", strip_columns([EDGE, EDGE, OUTLINE]), "Right strip"),
        ("DlgBaseFlatTopLeft_xpm", corner(12, flat_top, ROUND_11, True), "Flat top-left"),
        ("DlgBaseFlatTopRight_xpm", corner(12, flat_top, ROUND_11, False), "Flat top-right"),
        ("DlgBaseFlatTop_xpm", strip_rows(flat_top), "Flat top strip"),
        ("DlgBaseFlatBottom_xpm", strip_rows([EDGE, EDGE, OUTLINE]), "Flat bottom strip"),
        ("DlgBaseSWTopLeft_xpm", corner(7, sw_top, ROUND_6, True), "Palette top-left"),
        ("DlgBaseSWTopRight_xpm", corner(6, sw_top, ROUND_6, False), "Palette top-right"),
        ("DlgBaseSWBottomLeft_xpm", bottom_corner(2, True, EDGE), "Palette bottom-left"),
        ("DlgBaseSWBottomRight_xpm", bottom_corner(2, False, EDGE), "Palette bottom-right"),
        ("DlgBaseSWTop_xpm", strip_rows(sw_top), "Palette top strip"),
        ("DlgBaseSWBottom_xpm", strip_rows([EDGE, OUTLINE]), "Palette bottom strip"),
        ("DlgBaseSWLeft_xpm", strip_columns([OUTLINE, EDGE]), "Palette left strip"),
        ("DlgBaseSWRight_xpm", strip_columns([EDGE, OUTLINE]), "Palette right strip"),
        ("DlgBaseSWBottomIconized_xpm",
         strip_rows([EDGE, EDGE, EDGE, EDGE, EDGE, OUTLINE]), "Palette iconized bottom"),
        ("DlgBaseLogoSmall_xpm", logo(), "Small logo"),
    ]
    for kind, title in (("Close", "close"), ("Iconize", "iconize"), ("Restore", "restore")):
        for suffix, state in (("", "normal"), ("Hover", "hover"), ("Down", "down")):
            pieces.append((f"BtnTitleBar{kind}{suffix}_xpm", button(title, state),
                           f"Title-bar {title} button, {state}"))
    for name, pixels, comment in pieces:
        out.append(xpm(name, pixels, comment))
    with open("DialogFrame.xpm", "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
