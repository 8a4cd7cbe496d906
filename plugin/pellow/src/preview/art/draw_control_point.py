#!/usr/bin/env python3
"""Draws Pellow 2's control-point handles: the point, the super-selected point, the group
member, the group icon and the slider thumbs, each as a colour picture and a separate alpha
picture (alpha in the red byte) for BitmapHelper::InitAlphaBmpCol. Writes
ControlPointHandles.xpm beside this script; run it from any folder after changing a shape or
a colour. Edges are smoothed by 4 x 4 supersampling; alpha is kept in 16 levels."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "ControlPointHandles.xpm")

DARK = (48, 48, 50)
RIM = (236, 236, 238)
LIGHT = (200, 200, 204)
ACCENT = (245, 170, 40)
CODES = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
SUB = 4


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def box(x0, y0, x1, y1, corner):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        qx = min(x - x0, x1 - x) - corner
        qy = min(y - y0, y1 - y) - corner
        return qx >= 0 or qy >= 0 or qx * qx + qy * qy <= corner * corner
    return inside


def render(width, height, layers):
    """layers: (shape, colour) from the bottom up; the colour of a pixel is the topmost layer
    covering its centre, its alpha the share of samples any layer covers."""
    colour_rows, alpha_rows = [], []
    for y in range(height):
        crow, arow = [], []
        for x in range(width):
            covered = 0
            for sy in range(SUB):
                for sx in range(SUB):
                    px, py = x + (sx + 0.5) / SUB, y + (sy + 0.5) / SUB
                    if any(shape(px, py) for shape, _ in layers):
                        covered += 1
            alpha = round(covered * 15 / (SUB * SUB)) * 17
            colour = (0, 0, 0)
            for shape, c in layers:
                if shape(x + 0.5, y + 0.5):
                    colour = c
            if alpha and colour == (0, 0, 0):
                colour = layers[0][1]
            crow.append(colour if alpha else (0, 0, 0))
            arow.append((alpha, alpha, alpha))
        colour_rows.append(crow)
        alpha_rows.append(arow)
    return colour_rows, alpha_rows


def xpm(name, rows):
    palette = sorted({c for row in rows for c in row})
    code = {c: CODES[i] for i, c in enumerate(palette)}
    lines = ["static const char* const %s[] = {" % name,
             '"%d %d %d 1",' % (len(rows[0]), len(rows), len(palette))]
    lines += ['"%s c #%02X%02X%02X",' % ((code[c],) + c) for c in palette]
    lines += ['"%s",' % "".join(code[c] for c in row) for row in rows]
    lines[-1] = lines[-1].rstrip(",") + "};"
    return "\n".join(lines)


def ring_point(size, accent):
    c = size / 2
    outer = RIM if not accent else ACCENT
    return [(disc(c, c, c), outer), (disc(c, c, c - 1.6), DARK), (disc(c, c, c * 0.28), LIGHT)]


def group_icon():
    layers = []
    for cx, cy in ((5.0, 5.0), (10.0, 5.5), (7.5, 10.0)):
        layers += [(disc(cx, cy, 4.6), RIM), (disc(cx, cy, 3.2), DARK)]
    return layers


def thumb(accent):
    face = ACCENT if accent else LIGHT
    return [(box(0, 0, 11, 7, 2.5), DARK), (box(1, 1, 10, 6, 1.6), face)]


PICTURES = [
    ("cp_standard", 11, 11, ring_point(11, False)),
    ("CP_superselected", 19, 19, ring_point(19, True)),
    ("subCP_standard", 7, 7, [(disc(3.5, 3.5, 3.5), RIM), (disc(3.5, 3.5, 2.2), DARK)]),
    ("cp_groupicon", 15, 15, group_icon()),
    ("slider_standard", 11, 7, thumb(False)),
    ("slider_superselected", 11, 7, thumb(True)),
]


def main():
    parts = ["/* XPM */",
             "// Pellow 2's control-point handles, written by draw_control_point.py: do not edit."]
    for name, w, h, layers in PICTURES:
        colour, alpha = render(w, h, layers)
        parts.append(xpm(name + "_BT", colour))
        parts.append(xpm(name + "_alpha", alpha))
    with open(OUT, "w", encoding="ascii") as f:
        f.write("\n".join(parts) + "\n")


if __name__ == "__main__":
    main()
