#!/usr/bin/env python3
"""Draws the plug-in layer's skin: flat-coloured parts in skin.xml and the few small pictures
they use (check marks, the slider icon, item icons) as PNG files beside it. Run it from any
folder after changing a colour or a part; it rewrites every file it owns."""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# Colours: a dark panel look.
WINDOW = "0.16;0.16;0.17;1"
PANEL = "0.2;0.2;0.21;1"
FIELD = "0.12;0.12;0.13;1"
TEXT = "0.88;0.88;0.9;1"
TEXT_DIM = "0.55;0.55;0.58;1"
ACCENT = "0.95;0.6;0.2;1"
TRACK = "0.32;0.32;0.34;1"
FRAME = "0.42;0.42;0.45;1"
HIGHLIGHT = "0.3;0.45;0.75;1"
DIALOG = "0.86;0.86;0.87;1"
DIALOG_BAR = "0.76;0.76;0.78;1"
HUD = "0.08;0.08;0.09;0.85"
BUBBLE = "0.25;0.27;0.32;1"

PUSHER_STATES = [
    base + suffix
    for base in ("normal", "activated")
    for suffix in ("", ".hover", ".pressed", ".pressed.hover", ".focused", ".focused.hover",
                   ".disabled")
]
PLAIN_STATES = ["normal", "disabled"]
KNOB_STATES = ["normal", "normal.hover", "activated", "activated.hover"]
KNOB_RIM = "0;0;0;0.55"
KNOB_FACE = "0.92;0.92;0.94;0.9"


def png(path, width, height, pixel):
    """Writes an RGBA picture whose pixel (x, y) is pixel(x, y) -> (r, g, b, a) in 0..255."""
    rows = b"".join(
        b"\0" + b"".join(struct.pack("4B", *pixel(x, y)) for x in range(width))
        for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def checkbox(x, y):
    # Four 14 x 14 frames: unchecked, checked, unchecked disabled, checked disabled.
    frame, fx = divmod(x, 14)
    edge = fx in (0, 13) or y in (0, 13)
    disabled = frame >= 2
    if edge:
        grey = 110 if disabled else 150
        return (grey, grey, grey, 255)
    checked = frame in (1, 3)
    # The tick: two strokes.
    on_tick = checked and ((3 <= fx <= 6 and abs(y - (fx + 4)) <= 1) or
                           (6 <= fx <= 10 and abs(y - (16 - fx)) <= 1))
    if on_tick:
        return (120, 120, 120, 255) if disabled else (242, 153, 51, 255)
    return (30, 30, 33, 255)


def slider_icon(x, y):
    # A 12 x 11 sun: a disc and four rays.
    dx, dy = x - 5.5, y - 5
    if dx * dx + dy * dy <= 7:
        return (242, 200, 80, 255)
    if (x in (5, 6) and y in (0, 10)) or (y == 5 and x in (0, 11)):
        return (242, 200, 80, 255)
    return (0, 0, 0, 0)


def dot(colour):
    def draw(x, y):
        dx, dy = x - 4.5, y - 4.5
        return colour if dx * dx + dy * dy <= 16 else (0, 0, 0, 0)
    return draw


# The control-point list's 16 x 16 icons: light strokes where a button acts, dim ones where it
# cannot.
ICON_CELL = 16
ICON_INK = (225, 225, 230, 255)
ICON_DIM = (130, 130, 136, 255)
NONE = (0, 0, 0, 0)


def box(ink):
    def draw(x, y):
        return ink if (x in (3, 12) or y in (3, 12)) and 3 <= x <= 12 and 3 <= y <= 12 else NONE
    return draw


def two_boxes(ink):
    def draw(x, y):
        first = (x in (2, 9) or y in (2, 9)) and 2 <= x <= 9 and 2 <= y <= 9
        second = (x in (6, 13) or y in (6, 13)) and 6 <= x <= 13 and 6 <= y <= 13
        return ink if first or second else NONE
    return draw


def bin_(ink):
    def draw(x, y):
        return ink if (y == 3 and 3 <= x <= 12) or ((x in (4, 11) or y == 13) and 4 <= x <= 11 and
                                                    4 <= y <= 13) else NONE
    return draw


def dots(x, y):
    return ICON_DIM if y == 8 and x in (3, 7, 11) else NONE


# Name and picture of every icon of the list's strip, in the strip's order: the size column's
# caption and the group, ungroup, duplicate and delete buttons, enabled and not.
CONTROL_POINT_LIST_ICONS = [
    ("CP-ListCaptionSize", dots),
    ("Icon-group", box(ICON_INK)),
    ("Icon-groupInactive", box(ICON_DIM)),
    ("Icon-ungroup", two_boxes(ICON_INK)),
    ("Icon-ungroupInactive", two_boxes(ICON_DIM)),
    ("Icon-duplicateActive", two_boxes(ICON_INK)),
    ("Icon-duplicateInactive", two_boxes(ICON_DIM)),
    ("Icon-deleteActive", bin_(ICON_INK)),
    ("Icon-deleteInactive", bin_(ICON_DIM)),
]


def rect(color, radius=0, outline=0, margin=None):
    attributes = f'color="{color}"'
    if radius:
        attributes += f' cornerradius="{radius}"'
    if outline:
        attributes += f' outline="{outline}"'
    if margin:
        attributes += f' margin="{margin}"'
    return f"<colorrect {attributes}/>"


def text(font, flags, color, margin=None, wrap=None):
    m = f' margin="{margin}"' if margin else ""
    w = f' wrapmode="{wrap}"' if wrap else ""
    return f'<text font="{font}" flags="{flags}" color="{color}"{m}{w}/>'


def part(name, states, drawers_for):
    lines = [f'  <part name="{name}">']
    for s in states:
        lines.append(f'    <state name="{s}">{drawers_for(s)}</state>')
    lines.append("  </part>")
    return "\n".join(lines)


def pusher_look(fill, frame, ink, radius=3, flags="center;middle", margin=None, toggles=False):
    def drawers(state):
        disabled = state.endswith(".disabled")
        hover = state.endswith("hover")
        pressed = ".pressed" in state
        focused = ".focused" in state
        back = FIELD if pressed else (HIGHLIGHT if state.startswith("activated") and
                                      toggles else fill)
        edge = ACCENT if focused else (HIGHLIGHT if hover else frame)
        colour = TEXT_DIM if disabled else ink
        return (rect(back, radius) + rect(edge, radius, 1) +
                text("Default", flags, colour, margin))
    return drawers


def caption_look(ink, flags="left;middle", wrap=None):
    return lambda state: text("Default", flags, TEXT_DIM if "disabled" in state else ink, wrap=wrap)


def knob_look(half, square=False, arrow=False):
    """An on-image knob of half size `half`: a dark rim, a light face, a blue face while
    hovered, and an orange centre while its control is active. Square handles keep corners."""
    def drawers(state):
        r = 0 if square else half
        face = HIGHLIGHT if state.endswith(".hover") else KNOB_FACE
        looks = rect(KNOB_RIM, r) + rect(face, max(r - 2, 0), margin="2;2;2;2")
        if arrow:
            looks += rect(KNOB_RIM, 0, margin=f"{half - 1};4;{half - 1};4")
        if state.startswith("activated"):
            inner = max(half // 2, 2)
            looks += rect(ACCENT, 0 if square else inner // 2 + 1,
                          margin=f"{half - inner // 2};{half - inner // 2};"
                                 f"{half - inner // 2};{half - inner // 2}")
        return looks
    return drawers


def control_point_look(face, ring=None):
    """A control point's round nub: a dark rim, a face (and a coloured ring for grouped
    points), and an orange centre while the point is the focused current one."""
    def drawers(state):
        looks = rect(KNOB_RIM, 11) + rect(face, 9, margin="2;2;2;2")
        if ring:
            looks += rect(ring, 9, 2, "2;2;2;2")
        if state.endswith(".focused"):
            looks += rect(ACCENT, 3, margin="7;7;7;7")
        return looks
    return drawers


def list_row_look(state):
    """A row of a list: its text, on the highlight while selected, framed while focused."""
    disabled = state.endswith("disabled")
    looks = ""
    if state.startswith("activated"):
        looks += rect(HIGHLIGHT)
        if ".focused" in state:
            looks += rect(ACCENT, 0, 1)
    return looks + text("Default", "left;middle", TEXT_DIM if disabled else TEXT, "6;0;4;0")


def dropdown(x, y):
    """The stage list's mark: a 7 x 4 triangle pointing down, in the text's grey."""
    inside = y <= x <= 6 - y
    return (224, 224, 230, 255) if inside else (0, 0, 0, 0)


def handle(shade):
    """A level handle: a 9 x 8 triangle pointing up, `shade` inside a dark outline."""
    def draw(x, y):
        half = (y + 1) / 2.0
        if abs(x - 4) > half:
            return (0, 0, 0, 0)
        inside = abs(x - 4) < half - 1 and y < 7
        grey = shade if inside else 20
        return (grey, grey, grey, 255)
    return draw


def attention(x, y):
    # A 40 x 40 amber disc with a dark exclamation mark.
    dx, dy = x - 19.5, y - 19.5
    inside = dx * dx + dy * dy <= 18.5 * 18.5
    if not inside:
        return (0, 0, 0, 0)
    mark = 18 <= x <= 21 and (8 <= y <= 25 or 29 <= y <= 32)
    return (40, 40, 44, 255) if mark else (242, 153, 51, 255)


# The window's bars and side panel: their backgrounds and separators, the panel toggles, the
# compare-view and zoom buttons of the top bar (the zoom stages' list half shows the mark of a
# list: it is too narrow for a stage's name, which the zoom toggle shows) and the
# background-colour bulb.
WINDOW_BARS = """  <part name="TopBarBG">
    <state name="normal"><colorrect color="0.17;0.17;0.18;1"/></state>
    <state name="disabled"><colorrect color="0.17;0.17;0.18;1"/></state>
  </part>
  <part name="BottomBarBG">
    <state name="normal"><colorrect color="0.17;0.17;0.18;1"/></state>
    <state name="disabled"><colorrect color="0.17;0.17;0.18;1"/></state>
  </part>
  <part name="CaSidePanelBG">
    <state name="normal"><colorrect color="0.2;0.2;0.21;1"/></state>
    <state name="disabled"><colorrect color="0.2;0.2;0.21;1"/></state>
  </part>
  <part name="TwirlerButtonBackground">
    <state name="normal"><colorrect color="0.22;0.22;0.23;1"/></state>
    <state name="disabled"><colorrect color="0.22;0.22;0.23;1"/></state>
  </part>
  <part name="TopBarSeparator">
    <state name="normal"><colorrect color="0.1;0.1;0.11;1"/></state>
    <state name="disabled"><colorrect color="0.1;0.1;0.11;1"/></state>
  </part>
  <part name="MidSeparator">
    <state name="normal"><colorrect color="0.12;0.12;0.13;1"/></state>
    <state name="disabled"><colorrect color="0.12;0.12;0.13;1"/></state>
  </part>
  <part name="ShowHideLeftPanelButton">
    <state name="normal"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.pressed"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.pressed.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.focused"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.focused.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.disabled"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.55;0.55;0.58;1"/></state>
    <state name="activated"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.pressed"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.pressed.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.focused"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.focused.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.disabled"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.55;0.55;0.58;1"/></state>
    <state name="disabled"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.55;0.55;0.58;1"/></state>
  </part>
  <part name="ShowHideRightPanelButton">
    <state name="normal"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.pressed"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.pressed.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.focused"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.focused.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.disabled"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.55;0.55;0.58;1"/></state>
    <state name="activated"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.pressed"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.pressed.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.focused"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.focused.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.disabled"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.55;0.55;0.58;1"/></state>
    <state name="disabled"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.55;0.55;0.58;1"/></state>
  </part>
  <part name="CompareViewButtonFull">
    <state name="normal"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.pressed"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.pressed.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.focused"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.focused.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.disabled"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.55;0.55;0.58;1"/></state>
    <state name="activated"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.pressed"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.pressed.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.focused"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.focused.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.disabled"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.55;0.55;0.58;1"/></state>
    <state name="disabled"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.55;0.55;0.58;1"/></state>
  </part>
  <part name="CompareViewButtonSplit">
    <state name="normal"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.pressed"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.pressed.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.focused"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.focused.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.disabled"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.55;0.55;0.58;1"/></state>
    <state name="activated"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.pressed"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.pressed.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.focused"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.focused.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.disabled"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.55;0.55;0.58;1"/></state>
    <state name="disabled"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.55;0.55;0.58;1"/></state>
  </part>
  <part name="CompareViewButtonSide">
    <state name="normal"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.pressed"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.pressed.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.focused"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.focused.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.disabled"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.55;0.55;0.58;1"/></state>
    <state name="activated"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.pressed"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.pressed.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.focused"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.focused.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.disabled"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.55;0.55;0.58;1"/></state>
    <state name="disabled"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.55;0.55;0.58;1"/></state>
  </part>
  <part name="BulbBackgroundColorButton">
    <state name="normal"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.pressed"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.pressed.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.focused"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.focused.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.disabled"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.55;0.55;0.58;1"/></state>
    <state name="activated"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.pressed"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.pressed.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.focused"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.focused.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.disabled"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.55;0.55;0.58;1"/></state>
    <state name="disabled"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.55;0.55;0.58;1"/></state>
  </part>
  <part name="ToolbarZoomButtonLeft">
    <state name="normal"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.pressed"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.pressed.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.focused"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.focused.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="normal.disabled"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.55;0.55;0.58;1"/></state>
    <state name="activated"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.pressed"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.pressed.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.focused"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.focused.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.88;0.88;0.9;1"/></state>
    <state name="activated.disabled"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.55;0.55;0.58;1"/></state>
    <state name="disabled"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><text font="Default" flags="center;middle" color="0.55;0.55;0.58;1"/></state>
  </part>
  <part name="ToolbarZoomButtonRight">
    <state name="normal"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><icon img="dropdown.png" pos="center;center;0;0"/></state>
    <state name="normal.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><icon img="dropdown.png" pos="center;center;0;0"/></state>
    <state name="normal.pressed"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><icon img="dropdown.png" pos="center;center;0;0"/></state>
    <state name="normal.pressed.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><icon img="dropdown.png" pos="center;center;0;0"/></state>
    <state name="normal.focused"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><icon img="dropdown.png" pos="center;center;0;0"/></state>
    <state name="normal.focused.hover"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><icon img="dropdown.png" pos="center;center;0;0"/></state>
    <state name="normal.disabled"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><icon img="dropdown.png" pos="center;center;0;0"/></state>
    <state name="activated"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><icon img="dropdown.png" pos="center;center;0;0"/></state>
    <state name="activated.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><icon img="dropdown.png" pos="center;center;0;0"/></state>
    <state name="activated.pressed"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><icon img="dropdown.png" pos="center;center;0;0"/></state>
    <state name="activated.pressed.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><icon img="dropdown.png" pos="center;center;0;0"/></state>
    <state name="activated.focused"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><icon img="dropdown.png" pos="center;center;0;0"/></state>
    <state name="activated.focused.hover"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.3;0.45;0.75;1" cornerradius="2" outline="1"/><icon img="dropdown.png" pos="center;center;0;0"/></state>
    <state name="activated.disabled"><colorrect color="0.3;0.45;0.75;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><icon img="dropdown.png" pos="center;center;0;0"/></state>
    <state name="disabled"><colorrect color="0.26;0.26;0.28;1" cornerradius="2"/><colorrect color="0.42;0.42;0.45;1" cornerradius="2" outline="1"/><icon img="dropdown.png" pos="center;center;0;0"/></state>
  </part>"""


# The image area's parts: its three background shades with the file name and description in a
# text colour for each, the pictures' shadows, the split-view rotate buttons and the busy badge.
IMAGE_AREA = """  <color name="WaitIcon" value="0.9;0.9;0.92;1"/>
  <color name="WaitIconDark" value="0.15;0.15;0.16;1"/>
  <font name="ImageDescriptionFileNameFont" inherits="Default"/>
  <font name="ImageDescriptionFont" inherits="Small"/>
  <part name="BackgroundColorDark">
    <state name="normal"><colorrect color="0.09;0.09;0.1;1"/></state>
    <state name="disabled"><colorrect color="0.09;0.09;0.1;1"/></state>
  </part>
  <part name="BackgroundColorLight">
    <state name="normal"><colorrect color="0.78;0.78;0.79;1"/></state>
    <state name="disabled"><colorrect color="0.78;0.78;0.79;1"/></state>
  </part>
  <part name="BackgroundColorMedium">
    <state name="normal"><colorrect color="0.45;0.45;0.46;1"/></state>
    <state name="disabled"><colorrect color="0.45;0.45;0.46;1"/></state>
  </part>
  <part name="ImageDescriptionFileNameTextDark">
    <state name="normal"><text font="ImageDescriptionFileNameFont" flags="right;middle" color="0.8;0.8;0.82;1"/></state>
    <state name="disabled"><text font="ImageDescriptionFileNameFont" flags="right;middle" color="0.8;0.8;0.82;1"/></state>
  </part>
  <part name="ImageDescriptionFileNameTextLight">
    <state name="normal"><text font="ImageDescriptionFileNameFont" flags="right;middle" color="0.12;0.12;0.13;1"/></state>
    <state name="disabled"><text font="ImageDescriptionFileNameFont" flags="right;middle" color="0.12;0.12;0.13;1"/></state>
  </part>
  <part name="ImageDescriptionFileNameTextMedium">
    <state name="normal"><text font="ImageDescriptionFileNameFont" flags="right;middle" color="0.9;0.9;0.92;1"/></state>
    <state name="disabled"><text font="ImageDescriptionFileNameFont" flags="right;middle" color="0.9;0.9;0.92;1"/></state>
  </part>
  <part name="ImageDescriptionTextDark">
    <state name="normal"><text font="ImageDescriptionFont" flags="right;middle" color="0.8;0.8;0.82;1"/></state>
    <state name="disabled"><text font="ImageDescriptionFont" flags="right;middle" color="0.8;0.8;0.82;1"/></state>
  </part>
  <part name="ImageDescriptionTextLight">
    <state name="normal"><text font="ImageDescriptionFont" flags="right;middle" color="0.12;0.12;0.13;1"/></state>
    <state name="disabled"><text font="ImageDescriptionFont" flags="right;middle" color="0.12;0.12;0.13;1"/></state>
  </part>
  <part name="ImageDescriptionTextMedium">
    <state name="normal"><text font="ImageDescriptionFont" flags="right;middle" color="0.9;0.9;0.92;1"/></state>
    <state name="disabled"><text font="ImageDescriptionFont" flags="right;middle" color="0.9;0.9;0.92;1"/></state>
  </part>
  <part name="ImageShadow">
    <state name="normal"><colorrect color="0;0;0;0.1" cornerradius="6"/><colorrect color="0;0;0;0.15" cornerradius="4" margin="2;2;2;2"/><colorrect color="0;0;0;0.25" margin="4;4;4;4"/></state>
    <state name="disabled"><colorrect color="0;0;0;0.1" cornerradius="6"/><colorrect color="0;0;0;0.15" cornerradius="4" margin="2;2;2;2"/><colorrect color="0;0;0;0.25" margin="4;4;4;4"/></state>
  </part>
  <part name="InnerShadow">
    <state name="normal"><colorrect color="0;0;0;0.35" outline="1"/></state>
    <state name="disabled"><colorrect color="0;0;0;0.35" outline="1"/></state>
  </part>
  <part name="SBSRotateButtonMedium">
    <state name="lightColor"><colorrect color="0.62;0.62;0.64;1" cornerradius="3"/><colorrect color="0.42;0.42;0.45;1" cornerradius="3" outline="1"/></state>
    <state name="lightColor.hover"><colorrect color="0.62;0.62;0.64;1" cornerradius="3"/><colorrect color="0.95;0.6;0.2;1" cornerradius="3" outline="1"/></state>
    <state name="defaultColor"><colorrect color="0.3;0.3;0.31;1" cornerradius="3"/><colorrect color="0.42;0.42;0.45;1" cornerradius="3" outline="1"/></state>
    <state name="defaultColor.hover"><colorrect color="0.3;0.3;0.31;1" cornerradius="3"/><colorrect color="0.95;0.6;0.2;1" cornerradius="3" outline="1"/></state>
    <state name="darkColor"><colorrect color="0.22;0.22;0.23;1" cornerradius="3"/><colorrect color="0.42;0.42;0.45;1" cornerradius="3" outline="1"/></state>
    <state name="darkColor.hover"><colorrect color="0.22;0.22;0.23;1" cornerradius="3"/><colorrect color="0.95;0.6;0.2;1" cornerradius="3" outline="1"/></state>
  </part>
  <part name="SplitRotBtn-ToRight">
    <state name="lightColor"><colorrect color="0.62;0.62;0.64;1" cornerradius="3"/><colorrect color="0.42;0.42;0.45;1" cornerradius="3" outline="1"/></state>
    <state name="lightColor.hover"><colorrect color="0.62;0.62;0.64;1" cornerradius="3"/><colorrect color="0.95;0.6;0.2;1" cornerradius="3" outline="1"/></state>
    <state name="defaultColor"><colorrect color="0.3;0.3;0.31;1" cornerradius="3"/><colorrect color="0.42;0.42;0.45;1" cornerradius="3" outline="1"/></state>
    <state name="defaultColor.hover"><colorrect color="0.3;0.3;0.31;1" cornerradius="3"/><colorrect color="0.95;0.6;0.2;1" cornerradius="3" outline="1"/></state>
    <state name="darkColor"><colorrect color="0.22;0.22;0.23;1" cornerradius="3"/><colorrect color="0.42;0.42;0.45;1" cornerradius="3" outline="1"/></state>
    <state name="darkColor.hover"><colorrect color="0.22;0.22;0.23;1" cornerradius="3"/><colorrect color="0.95;0.6;0.2;1" cornerradius="3" outline="1"/></state>
  </part>
  <part name="SplitRotBtn-ToTop">
    <state name="lightColor"><colorrect color="0.62;0.62;0.64;1" cornerradius="3"/><colorrect color="0.42;0.42;0.45;1" cornerradius="3" outline="1"/></state>
    <state name="lightColor.hover"><colorrect color="0.62;0.62;0.64;1" cornerradius="3"/><colorrect color="0.95;0.6;0.2;1" cornerradius="3" outline="1"/></state>
    <state name="defaultColor"><colorrect color="0.3;0.3;0.31;1" cornerradius="3"/><colorrect color="0.42;0.42;0.45;1" cornerradius="3" outline="1"/></state>
    <state name="defaultColor.hover"><colorrect color="0.3;0.3;0.31;1" cornerradius="3"/><colorrect color="0.95;0.6;0.2;1" cornerradius="3" outline="1"/></state>
    <state name="darkColor"><colorrect color="0.22;0.22;0.23;1" cornerradius="3"/><colorrect color="0.42;0.42;0.45;1" cornerradius="3" outline="1"/></state>
    <state name="darkColor.hover"><colorrect color="0.22;0.22;0.23;1" cornerradius="3"/><colorrect color="0.95;0.6;0.2;1" cornerradius="3" outline="1"/></state>
  </part>
  <part name="WaitIconLabelDark">
    <state name="normal"><text font="Default" flags="left;middle" color="0.15;0.15;0.16;1"/></state>
    <state name="disabled"><text font="Default" flags="left;middle" color="0.15;0.15;0.16;1"/></state>
  </part>
  <part name="WaitIconLabelLight">
    <state name="normal"><text font="Default" flags="left;middle" color="0.9;0.9;0.92;1"/></state>
    <state name="disabled"><text font="Default" flags="left;middle" color="0.9;0.9;0.92;1"/></state>
  </part>"""


# The root of every modal screen's window, and the statistics consent screen of a first run: a
# dark card inside a soft shadow band, a plain accent square where a product shows its logo, a
# larger headline, wrapped texts, round radio buttons, the explanation link and "Proceed"; its
# fonts and sizes.
INSTRUMENTATION_SCREEN = """  <font name="InstrumentationHeadline" family="DejaVu Sans" size="17"/>
  <widget name="InstrumentationScreen">
    <metric name="TotalWidth" value="600"/>
    <metric name="TotalHeigth" value="440"/>
    <metric name="LogoWidth" value="40"/>
    <metric name="LogoHeight" value="40"/>
    <margins name="BackgroundShadowMargins" value="6;6;6;6"/>
    <margins name="DialogMargins" value="24;20;24;20"/>
    <string name="BackgroundPart" value="InstrumentationScreenBackground"/>
    <string name="LogoPart" value="InstrumentationScreenLogo"/>
    <string name="HeadlineTextPart" value="InstrumentationScreenHeadline"/>
    <string name="MainTextPart" value="InstrumentationScreenText"/>
    <string name="RadioButtonTextPart" value="InstrumentationScreenText"/>
    <string name="HeadlineFont" value="InstrumentationHeadline"/>
    <string name="MainTextFont" value="Default"/>
    <string name="RadioButtonFont" value="Default"/>
    <string name="ProceedButtonDrawPart" value="InstrumentationScreenProceed"/>
    <string name="ProceedButtonStylePart" value="InstrumentationScreenButton"/>
    <string name="LearnMoreDrawPart" value="HyperlinkCtrl"/>
    <string name="LearnMoreStylePart" value="InstrumentationScreenLink"/>
  </widget>
  <widget name="InstrumentationScreenButton">
    <metric name="MinWidth" value="96"/>
    <metric name="MinHeigth" value="28"/>
  </widget>
  <widget name="InstrumentationScreenLink">
    <metric name="MinHeigth" value="28"/>
  </widget>"""


def instrumentation_screen_parts():
    def radio(state):
        disabled = state.endswith("disabled")
        ring = TEXT_DIM if disabled else (HIGHLIGHT if state.endswith("hover") else TEXT)
        looks = rect(ring, 8, 1, "1;0;0;0")
        if state.startswith("activated"):
            looks += rect(TEXT_DIM if disabled else ACCENT, 4, 0, "5;4;4;4")
        return looks
    return [
        # The root of a modal screen's window, under the screen's own card.
        part("FullyTransparent", ["normal", "normal.hover", "normal.pressed",
                                  "normal.pressed.hover"], lambda s: rect("0;0;0;0")),
        part("InstrumentationScreenBackground", PLAIN_STATES,
             lambda s: rect("0;0;0;0.35", 8) + rect(PANEL, 6, 0, "6;6;6;6") +
             rect(FRAME, 6, 1, "6;6;6;6")),
        part("InstrumentationScreenLogo", PLAIN_STATES, lambda s: rect(ACCENT, 8)),
        # Painted in the font the label measures with.
        part("InstrumentationScreenHeadline", PLAIN_STATES,
             lambda s: text("InstrumentationHeadline", "left;top", "1;1;1;1")),
        part("InstrumentationScreenText", PUSHER_STATES + ["disabled"],
             caption_look(TEXT, "left;top", "WrapWord")),
        part("InstrumentationScreenRadioButton", PUSHER_STATES, radio),
        part("InstrumentationScreenProceed", PUSHER_STATES, pusher_look(TRACK, FRAME, TEXT)),
    ]


def left_panel_parts():
    """The left panel: its light and dark backgrounds, the section header bars and their
    buttons (caption at the left, a plus on the add buttons), the flat text buttons at the
    lists' feet, the shadow strips, the filter name panel and the filter list's rows."""
    parts = [
        part("StyleBrowserBackgroundLight", PLAIN_STATES, lambda s: rect(PANEL)),
        part("PresetBrowserBackgroundDark", PLAIN_STATES, lambda s: rect(FIELD)),
        part("TwirlerLeftPanelBackGroundPart", PLAIN_STATES, lambda s: rect(TRACK)),
        part("SidePanelShadow", PLAIN_STATES, lambda s: rect("0;0;0;0.3")),
        part("SidePanelShadowBottom", PLAIN_STATES, lambda s: rect("0;0;0;0.3")),
        part("FilternamePanel", PLAIN_STATES, lambda s: rect(TRACK) + rect(FRAME, 0, 1)),
        part("PresetlistShadowTextButton", PUSHER_STATES,
             pusher_look(FIELD, FIELD, TEXT, radius=0)),
        part("AddPresetButtonGray", PUSHER_STATES,
             lambda s: pusher_look(TRACK, FRAME, TEXT)(s) + rect(TEXT, 0, margin="11;4;11;4") +
             rect(TEXT, 0, margin="7;8;7;8")),
        part("PresetFavoriteButton", PUSHER_STATES,
             lambda s: rect(ACCENT if s.startswith("activated") else FIELD, 7) +
             rect(FRAME, 7, 1)),
        part("ShowPresetlistPreviewButton", PUSHER_STATES,
             lambda s: rect(HIGHLIGHT if "hover" in s else FRAME, 2)),
        part("FilterListItemButton", PUSHER_STATES,
             lambda s: (rect(HIGHLIGHT) if s.startswith("activated") else "") +
             caption_look(TEXT)(s)),
        # The preset library: the field behind its tag buttons, the tag buttons (lit while
        # chosen) and the result count above the presets.
        part("FilterTagButton", PLAIN_STATES, lambda s: rect(FIELD)),
        part("PresetTagButton", PUSHER_STATES,
             pusher_look(TRACK, FRAME, TEXT, 2, "left;middle", "6;0;0;0", toggles=True)),
        part("PresetLabel", PLAIN_STATES + PUSHER_STATES, caption_look(TEXT)),
        # A preset's entry: its field, the name under the thumbnail and its editor, the
        # thumbnail's hover and selection frames and the overlay buttons on it.
        # Transparent: the preset entries and the histogram page (which draws its histogram over
        # the same part) show the panel behind them.
        part("ControlPointListBackground", PLAIN_STATES, lambda s: rect("0;0;0;0")),
        part("PresetSubTitel", PLAIN_STATES + PUSHER_STATES, caption_look(TEXT, "center;middle")),
        part("PresetLineEdit", PLAIN_STATES + ["normal.focused", "focused"],
             lambda s: rect(FIELD) + rect(ACCENT, 0, 1)),
        part("PresetImageBorderHover", PLAIN_STATES, lambda s: rect(HIGHLIGHT, 0, 2)),
        part("PresetImageBorderSelected", PLAIN_STATES, lambda s: rect(ACCENT, 0, 2)),
        part("PresetOverlayButtonUpdate", PUSHER_STATES, pusher_look(HUD, FRAME, TEXT, 2)),
        part("PresetOverlayButtonX", PUSHER_STATES, pusher_look(HUD, FRAME, TEXT, 2)),
        part("PresetOverlayButtonExport", PUSHER_STATES, pusher_look(HUD, FRAME, TEXT, 2)),
        # The name field of the dialog that asks a new preset's name.
        part("LineEdit", PLAIN_STATES + ["normal.focused", "focused"],
             lambda s: rect("1;1;1;1") + rect(FRAME, 0, 1)),
    ]
    for name in ("FilterHeaderButtonDrawStyle", "StyleHeaderButtonDrawStyle",
                 "ImportedHeaderButtonDrawStyle", "HistoryHeaderButtonDrawStyle"):
        parts.append(part(name, PUSHER_STATES,
                          pusher_look(TRACK, TRACK, TEXT, 0, "left;middle", "10;0;0;0")))
    return parts


# The left panel's own snap panel has no header of its own; its sections' headers are 24 high.
LEFT_PANEL_WIDGETS = """  <widget name="SnapPanelWithoutButton">
    <metric name="ButtonSize" value="0"/>
  </widget>
  <widget name="LeftSnapPanelClient">
    <metric name="ButtonSize" value="24"/>
  </widget>"""


def main():
    png(os.path.join(HERE, "checkbox.png"), 56, 14, checkbox)
    png(os.path.join(HERE, "dropdown.png"), 7, 4, dropdown)
    png(os.path.join(HERE, "attention.png"), 40, 40, attention)
    png(os.path.join(HERE, "slider-icon.png"), 12, 11, slider_icon)
    png(os.path.join(HERE, "item-dots.png"), 20, 10,
        lambda x, y: dot((220, 80, 70, 255))(x, y) if x < 10 else dot((80, 170, 90, 255))(x - 10, y))

    png(os.path.join(HERE, "control-point-list-icons.png"),
        ICON_CELL * len(CONTROL_POINT_LIST_ICONS), ICON_CELL,
        lambda x, y: CONTROL_POINT_LIST_ICONS[x // ICON_CELL][1](x % ICON_CELL, y))
    handles = [handle(20), handle(128), handle(235)]
    png(os.path.join(HERE, "level-handles.png"), 27, 8,
        lambda x, y: handles[x // 9](x % 9, y))

    parts = []
    parts.append(part("WindowBackground", PLAIN_STATES, lambda s: rect(WINDOW)))
    parts.append(part("Panel", PLAIN_STATES, lambda s: rect(PANEL)))
    # The labelled slider: caption button, unit, value text and its editor, track and thumb.
    parts.append(part("PushButton", PUSHER_STATES, pusher_look(PANEL, FRAME, TEXT)))
    parts.append(part("CaSliderLabel", PUSHER_STATES + PLAIN_STATES, caption_look(TEXT)))
    parts.append(part("CaSliderEditableLabelText", PLAIN_STATES,
                      caption_look(TEXT, "right;middle")))
    parts.append(part("CaSliderLineEdit", PLAIN_STATES + ["normal.focused", "focused"],
                      lambda s: rect(FIELD) + rect(ACCENT, 0, 1)))
    tracks = {
        "CaSlider": [rect(TRACK, 2, 0, "0;5;0;5")],
        "CaSliderRainbow": [rect("0.8;0.3;0.3;1", 2, 0, "0;5;0;5")],
        "BsSliderBrightness": [rect("0.6;0.6;0.6;1", 2, 0, "0;5;0;5")],
        "CaSliderContrast": [rect("0.45;0.45;0.45;1", 2, 0, "0;5;0;5")],
        "CaSliderSaturation": [rect("0.55;0.4;0.6;1", 2, 0, "0;5;0;5")],
        "CaSliderWarmth": [rect("0.75;0.55;0.3;1", 2, 0, "0;5;0;5")],
        "CaSliderWarmthFlipped": [rect("0.3;0.5;0.75;1", 2, 0, "0;5;0;5")],
        "SliderTint": [rect("0.4;0.65;0.4;1", 2, 0, "0;5;0;5")],
        "CaSliderFill": [rect(ACCENT, 2, 0, "0;5;0;5")],
    }
    for name, drawers in tracks.items():
        parts.append(part(name, PLAIN_STATES + PUSHER_STATES, lambda s, d=drawers: "".join(d)))
    thumb = lambda s: (rect(TEXT_DIM if "disabled" in s else
                            (ACCENT if ("pressed" in s or "focused" in s) else TEXT), 6) +
                       rect(FRAME, 6, 1))
    parts.append(part("CaSliderThumb", PUSHER_STATES, thumb))
    parts.append(part("RoundSliderThumb", PUSHER_STATES, thumb))
    # Check boxes: the box picture at the left, the caption beside it.
    def checkbox_look(state):
        checked = state.startswith("activated")
        disabled = state.endswith("disabled")
        frame = (3 if checked else 2) if disabled else (1 if checked else 0)
        return (f'<icon img="checkbox.png" subrect="{frame * 14};0;{frame * 14 + 14};14" '
                f'pos="left;center;2;0"/>' +
                text("Default", "left;middle", TEXT_DIM if disabled else TEXT, "22;0;0;0"))
    parts.append(part("CaCheckbox", PUSHER_STATES, checkbox_look))
    # Combo boxes, their menus and the radio rows of property controls.
    parts.append(part("BsComboBoxDark", PUSHER_STATES,
                      pusher_look(FIELD, FRAME, TEXT, 3, "left;middle", "8;0;18;0")))
    parts.append(part("ComboboxText", PUSHER_STATES, caption_look(TEXT)))
    parts.append(part("ComboboxTextLeft", PLAIN_STATES, caption_look(TEXT)))
    parts.append(part("ComboboxTextActiveLeft", PLAIN_STATES, caption_look("1;1;1;1")))
    parts.append(part("PluginComboBoxMenuBackgroundPart", PLAIN_STATES,
                      lambda s: rect(FIELD, 3) + rect(FRAME, 3, 1)))
    parts.append(part("CaComboboxStencil", PLAIN_STATES, lambda s: rect(HIGHLIGHT, 2)))
    parts.append(part("CaComboboxCircle", ["normal", "activated"],
                      lambda s: rect(ACCENT if s == "activated" else TEXT, 2, 0, "0;7;0;7")))
    parts.append(part("PopupScrollButtonUp", PUSHER_STATES, pusher_look(PANEL, FRAME, TEXT, 0)))
    parts.append(part("PopupScrollButtonDown", PUSHER_STATES, pusher_look(PANEL, FRAME, TEXT, 0)))
    for name in ("RadioButton", "RadioButtonLeft", "RadioButtonMiddle", "RadioButtonRight"):
        parts.append(part(name, PUSHER_STATES, pusher_look(PANEL, FRAME, TEXT, 0, toggles=True)))
    for name in ("PopupScrollBar", "ScrollBar", "VScrollBarButtonDown", "VScrollBarButtonUp",
                 "VScrollBarBack", "VScrollBarThumb", "VScrollBarBackground", "VScrollBarBTDown", "VScrollBarBTUp", "VScrollBarBTBack",
                 "VScrollBarThumbDrawPart", "VScrollBarBackgroundPart", "HScrollBarButtonRight",
                 "HScrollBarButtonLeft", "HScrollBarBack", "HScrollBarThumb",
                 "HScrollBarBackground"):
        parts.append(part(name, PLAIN_STATES + PUSHER_STATES, lambda s: rect(TRACK)))
    # The knobs and handles of the on-image controls.
    parts.append(part("OnImageControlLargeKnob", KNOB_STATES, knob_look(14)))
    parts.append(part("OnImageControlLargeArrowKnob", KNOB_STATES, knob_look(14, arrow=True)))
    parts.append(part("OnImageControlCenterBlurKnob", KNOB_STATES, knob_look(14)))
    parts.append(part("OnImageControlSmallKnob", KNOB_STATES, knob_look(7)))
    parts.append(part("OnImageControlSmallSquare", KNOB_STATES, knob_look(6, square=True)))
    # Control points: plain, the parent of a group and its children.
    cp_states = ["normal", "normal.focused"]
    parts.append(part("ControlPoint", cp_states, control_point_look(KNOB_FACE)))
    parts.append(part("ControlPointParent", cp_states, control_point_look(KNOB_FACE, ACCENT)))
    parts.append(part("ControlPointChild", cp_states, control_point_look(KNOB_FACE, HIGHLIGHT)))
    # The sliders beside a control point: their handle, the light box behind their black
    # figures, the dials of the point's list row and their captions, and the row's twirler.
    every = PUSHER_STATES + ["disabled"]
    parts.append(part("ControlPointHandle", PUSHER_STATES, knob_look(3, square=True)))
    parts.append(part("ControlPointTextBackground", ["normal"], lambda s: rect(KNOB_FACE, 2)))
    for name in ("CPSizeSlider", "CPSliderBase"):
        parts.append(part(name, every, lambda s: rect(TRACK, 6) + rect(FRAME, 6, 1)))
    parts.append(part("CPSliderLabel", every, caption_look(TEXT, "center;middle")))
    parts.append(part("Twirler", every,
                      lambda s: rect(ACCENT if s.startswith("activated") else TEXT_DIM, 2,
                                     margin="2;2;2;2")))
    # The control-point list: its icon buttons and header icons (radius, inking, the effect
    # switch), the rows' names and check boxes, plain and selected, and the separator under it.
    parts.append(part("IconicButton", PUSHER_STATES + PLAIN_STATES,
                      pusher_look(PANEL, FRAME, TEXT)))
    for name, colour in (("CPRadiusIcon", TEXT), ("CPInkIcon", ACCENT),
                         ("CPSwitchIcon", HIGHLIGHT)):
        parts.append(part(name, PUSHER_STATES + PLAIN_STATES,
                          lambda s, c=colour: rect(c, 4, 0, "2;2;2;2")))
    parts.append(part("CPListLabel", PUSHER_STATES + PLAIN_STATES, caption_look(TEXT)))
    parts.append(part("CPListLabelSelected", PUSHER_STATES + PLAIN_STATES,
                      caption_look(ACCENT)))
    # The rows' check boxes are 10 pixels square: a framed field, filled while ticked.
    def row_checkbox_look(edge):
        return lambda s: (rect(FIELD) + rect(edge, 0, 1) +
                          (rect(TEXT_DIM if s.endswith("disabled") else ACCENT, 0, 0,
                                "2;2;2;2") if s.startswith("activated") else ""))
    parts.append(part("CPListItemCheckbox", PUSHER_STATES, row_checkbox_look(FRAME)))
    parts.append(part("CPListItemCheckboxSelected", PUSHER_STATES, row_checkbox_look(ACCENT)))
    parts.append(part("TwirlerSeparator", PUSHER_STATES + PLAIN_STATES,
                      lambda s: rect(FRAME, 0, 0, "0;0;0;-1") + rect(PANEL, 0, 0, "0;1;0;0")))
    # A side-panel section's header: its disclosure square and its title.
    parts.append(part("TwirlerButtonLeft", every,
                      lambda s: rect(ACCENT if s.startswith("activated") else TEXT_DIM, 2,
                                     margin="4;4;4;4")))
    parts.append(part("TwirlerButtonCenter", every, lambda s: rect(PANEL) + caption_look(TEXT)(s)))
    # Lists: the framed field and its rows.
    parts.append(part("ListCtrl", PLAIN_STATES, lambda s: rect(FIELD) + rect(FRAME, 0, 1)))
    parts.append(part("ToolbarButton", PUSHER_STATES + ["disabled"], list_row_look))
    # The progress bar: a framed track and the accent bar inside it.
    parts.append(part("ProgressBarBackground", PLAIN_STATES,
                      lambda s: rect(FIELD, 3) + rect(FRAME, 3, 1)))
    parts.append(part("ProgressBarBar", PLAIN_STATES,
                      lambda s: rect(TEXT_DIM if s == "disabled" else ACCENT, 2)))
    # Message dialogs: a light panel, its bottom bar and buttons.
    parts.append(part("MessageDialogPanel", PLAIN_STATES, lambda s: rect(DIALOG)))
    parts.append(part("BottomBarBGNoSizeBtn", PLAIN_STATES, lambda s: rect(DIALOG_BAR)))
    parts.append(part("BottomBarButton", PUSHER_STATES, pusher_look(PANEL, FRAME, TEXT)))
    parts.append(part("BottomBarButtonFocus", PUSHER_STATES, pusher_look(PANEL, ACCENT, TEXT)))
    parts.append(part("SmallCloseButton", PUSHER_STATES,
                      lambda s: rect(HIGHLIGHT if s.endswith("hover") else FRAME, 6,
                                     margin="4;4;4;4")))
    # Notifications over the image: a dark translucent heads-up box and its text.
    parts.append(part("HuD-dialog", PLAIN_STATES, lambda s: rect(HUD, 4)))
    parts.append(part("NotificationText", PLAIN_STATES, caption_look(TEXT)))
    # The help bubble: four corners of one card inside its shadow margin, a counter dot per
    # step (the current one enabled) and the continue button.
    corners = {"TopLeft": "8;8;0;0", "TopRight": "0;8;8;0", "BottomLeft": "8;0;0;8",
               "BottomRight": "0;0;8;8"}
    for corner, margin in corners.items():
        for arrow in ("", "Arrow"):
            parts.append(part("HelpBubble" + corner + arrow, ["normal"],
                              lambda s, m=margin: rect(BUBBLE, 0, 0, m)))
    parts.append(part("HelpBubbleCounter", PLAIN_STATES + ["normal.disabled"],
                      lambda s: rect(FRAME if "disabled" in s else ACCENT, 4)))
    parts.append(part("HelpBubbleContinue", PUSHER_STATES, pusher_look(PANEL, FRAME, TEXT)))
    parts.append(part("HelpBubbleCaption", PLAIN_STATES, caption_look("1;1;1;1")))
    # The body runs over several lines from the top.
    parts.append(part("HelpBubbleText", PLAIN_STATES, caption_look(TEXT, "left;top", "WrapWord")))
    for name in ("HelpBubbleScrollBar", "HelpBubbleVScrollBarThumb"):
        parts.append(part(name, PLAIN_STATES + PUSHER_STATES, lambda s: rect(TRACK)))
    # Instant help in the left panel: a framed panel, its heading bar and the texts.
    parts.append(part("HelpPanelBackground", PLAIN_STATES,
                      lambda s: rect(PANEL) + rect(FRAME, 0, 1)))
    parts.append(part("HelpPanelHeader", PUSHER_STATES, pusher_look(TRACK, TRACK, TEXT)))
    # Its close button: a light square that turns blue under the pointer.
    parts.append(part("HelpPanelClose", PUSHER_STATES,
                      lambda s: rect(HIGHLIGHT if s.endswith("hover") else TEXT_DIM, 3)))
    parts.append(part("HelpPanelCaption", PLAIN_STATES, caption_look("1;1;1;1", "left;top")))
    parts.append(part("HelpPanelText", PLAIN_STATES, caption_look(TEXT, "left;top", "WrapWord")))
    # The progress layer over the product window: a dark panel around a thin line that fills
    # with the accent colour.
    parts.append(part("ProgressBackground", PLAIN_STATES,
                      lambda s: rect(PANEL, 4) + rect(FRAME, 4, 1)))
    parts.append(part("ProgressBarLine", PLAIN_STATES, lambda s: rect(ACCENT, 1)))
    # The zoom toggle and its stage list, joined into one control.
    parts.append(part("ToggleGroupButtonLeft", PUSHER_STATES,
                      pusher_look(PANEL, FRAME, TEXT, toggles=True)))
    # The list's half is too narrow for the stage's name, which the toggle shows: it carries
    # the mark of a list.
    parts.append(part("ToggleGroupButtonRight", PUSHER_STATES,
                      lambda s: rect(FIELD if ".pressed" in s else PANEL, 3) +
                      rect(HIGHLIGHT if s.endswith("hover") else FRAME, 3, 1) +
                      '<icon img="dropdown.png" pos="center;center;0;0"/>'))
    # The navigator: a dark translucent card inside a soft shadow band.
    parts.append(part("NavigatorBG", PLAIN_STATES,
                      lambda s: rect(HUD, 4, 0, "4;4;4;4") + rect(FRAME, 4, 1, "4;4;4;4")))
    # A web link: underlined-looking accent text.
    parts.append(part("HyperlinkCtrl", PUSHER_STATES, caption_look(HIGHLIGHT)))
    # The settings dialog: its background and labels, the light headers of its sections and the
    # light controls on its pages; every section header's reset button.
    parts.append(part("OptionsDialogBackground", PLAIN_STATES, lambda s: rect(PANEL)))
    parts.append(part("OptionsDialogLabel", PLAIN_STATES + PUSHER_STATES, caption_look(TEXT)))
    parts.append(part("TwirlerButtonBackgroundLight", PLAIN_STATES + PUSHER_STATES,
                      lambda s: rect(TRACK)))
    parts.append(part("TwirlerButtonTextLight", PUSHER_STATES, caption_look(TEXT)))
    parts.append(part("TwirlerButtonLeftLight", every,
                      lambda s: rect(ACCENT if s.startswith("activated") else TEXT_DIM, 2,
                                     margin="2;2;2;2")))
    parts.append(part("TwirlerButtonReset", PUSHER_STATES,
                      lambda s: rect(HIGHLIGHT if s.endswith("hover") else TEXT_DIM, 3,
                                     margin="6;6;6;6")))
    parts.append(part("CaCheckboxLight", PUSHER_STATES, checkbox_look))
    parts.append(part("CaComboBoxLight", PUSHER_STATES,
                      pusher_look(FIELD, FRAME, TEXT, 3, "left;middle", "8;0;18;0")))
    parts.append(part("CaSliderLight", PLAIN_STATES + PUSHER_STATES,
                      lambda s: "".join(tracks["CaSlider"])))

    parts += left_panel_parts()

    icons = [
        '  <icon name="SliderIcon"><variant img="slider-icon.png" subrect="0;0;12;11"/></icon>',
        '  <icon name="Attention-Normal"><variant img="attention.png" subrect="0;0;40;40"/></icon>',
        '  <icon name="RedDot"><variant img="item-dots.png" subrect="0;0;10;10"/></icon>',
        '  <icon name="GreenDot"><variant img="item-dots.png" subrect="10;0;20;10"/></icon>',
        '  <icon name="LAC-BlackHandle"><variant img="level-handles.png" subrect="0;0;9;8"/></icon>',
        '  <icon name="LAC-GreyHandle"><variant img="level-handles.png" subrect="9;0;18;8"/></icon>',
        '  <icon name="LAC-WhiteHandle"><variant img="level-handles.png" subrect="18;0;27;8"/>'
        '</icon>',
    ]
    icons += [
        f'  <icon name="{name}"><variant img="control-point-list-icons.png" '
        f'subrect="{i * ICON_CELL};0;{i * ICON_CELL + ICON_CELL};{ICON_CELL}"/></icon>'
        for i, (name, _) in enumerate(CONTROL_POINT_LIST_ICONS)
    ]
    widgets = """  <widget name="LabeledSlider">
    <metric name="MaxEditWidth" value="64"/>
    <metric name="MaxEditHeight" value="18"/>
  </widget>
  <widget name="CaSlider">
    <metric name="LeftMargin" value="6"/>
    <metric name="RightMargin" value="6"/>
    <metric name="ThumbWidth" value="12"/>
    <metric name="ThumbHeight" value="12"/>
    <metric name="TopMargin" value="1"/>
    <metric name="BottomMargin" value="1"/>
    <metric name="BackgroundHeight" value="14"/>
  </widget>
  <widget name="Button">
    <metric name="LeftMargin" value="8"/>
  </widget>
  <widget name="Navigator">
    <margins name="MarginContent" value="10;26;10;10"/>
    <margins name="ShadowSize" value="4"/>
  </widget>
  <widget name="ComboBox">
    <metric name="LeftMargin" value="8"/>
    <metric name="MinHeigth" value="20"/>
  </widget>
  <widget name="PropertyRadioButton">
    <metric name="MinWidth" value="36"/>
    <metric name="MinHeigth" value="20"/>
  </widget>
  <widget name="Checkbox">
    <metric name="MinHeigth" value="18"/>
  </widget>
  <widget name="SnapPanel">
    <metric name="ButtonSize" value="24"/>
  </widget>
  <widget name="LabelButton">
    <metric name="MinHeigth" value="16"/>
  </widget>
  <widget name="ListCtrl">
    <metric name="MarginLeft" value="1"/>
    <metric name="MarginRight" value="1"/>
    <metric name="MarginTop" value="1"/>
    <metric name="MarginBottom" value="1"/>
  </widget>
  <widget name="HelpBubble">
    <metric name="FixedContentWidth" value="220"/>
    <metric name="CounterWidth" value="8"/>
    <metric name="CounterHeight" value="8"/>
    <metric name="CounterHorizontalGap" value="5"/>
    <metric name="MinWidth" value="120"/>
    <metric name="MinHeight" value="60"/>
    <metric name="MinWidthWithArrow" value="120"/>
    <metric name="MinHeightWithArrow" value="60"/>
    <metric name="LeftMarginContent" value="18"/>
    <metric name="RightMarginContent" value="18"/>
    <metric name="TopMarginContent" value="14"/>
    <metric name="BottomMarginContent" value="14"/>
    <margins name="ShadowSize" value="8"/>
    <margins name="CaptionMargins" value="0;0;14;6"/>
    <margins name="BodyMargins" value="0;0;0;6"/>
    <margins name="BottombarMargins" value="0;4;0;0"/>
    <margins name="ContentToWindowMargins" value="4"/>
    <string name="CaptionFontname" value="Bold"/>
    <string name="BodyFontname" value="Default"/>
    <string name="CounterDrawPart" value="HelpBubbleCounter"/>
    <string name="CaptionStylePart" value="HelpBubbleCaption"/>
    <string name="TextStylePart" value="HelpBubbleText"/>
    <string name="ContinueButtonDrawPart" value="HelpBubbleContinue"/>
  </widget>
  <widget name="HelpButton">
    <string name="ButtonDrawPart" value="BottomBarButton"/>
  </widget>
  <widget name="HelpPanel">
    <metric name="PanelHeight" value="150"/>
    <metric name="HeaderHeight" value="24"/>
    <margins name="CaptionMargins" value="10;8;10;4"/>
    <margins name="BodyMargins" value="10;0;10;8"/>
    <margins name="CloseButtonMargins" value="6;6;6;6"/>
    <string name="PanelBackground" value="HelpPanelBackground"/>
    <string name="CaptionTextPart" value="HelpPanelCaption"/>
    <string name="CaptionFontName" value="Bold"/>
    <string name="BodyTextPart" value="HelpPanelText"/>
    <string name="BodyFontName" value="Default"/>
    <string name="CloseButtonDrawPart" value="HelpPanelClose"/>
    <string name="CloseButtonStylePart" value="HelpPanelCloseButton"/>
    <string name="HeaderIconButtonPart" value="HelpPanelHeader"/>
  </widget>
  <widget name="HelpPanelCloseButton">
    <metric name="MinWidth" value="12"/>
    <metric name="MinHeigth" value="12"/>
  </widget>
  <widget name="ParameterChangeNotification">
    <string name="TextPart" value="NotificationText"/>
    <string name="FontName" value="Default"/>
    <string name="DrawPart" value="HuD-dialog"/>
    <margins name="TextMargin" value="10;6;10;6"/>
    <margins name="NotificationMargin" value="0;12;0;0"/>
  </widget>
  <widget name="ProgressBar">
    <metric name="Height" value="20"/>
    <metric name="LeftMargin" value="2"/>
    <metric name="RightMargin" value="2"/>
    <metric name="TopMargin" value="2"/>
    <metric name="BottomMargin" value="2"/>
    <metric name="MinThumbWidth" value="4"/>
  </widget>
""" + LEFT_PANEL_WIDGETS
    fonts = """  <font name="Default" family="DejaVu Sans" size="11"/>
  <font name="CaSliderLabelFont" inherits="Default"/>
  <font name="ComboBoxFont" inherits="Default"/>
  <font name="Bold" inherits="Default"/>
  <font name="Small" family="DejaVu Sans" size="9"/>
  <font name="CPSliderFont" inherits="Small"/>
  <color name="DialogText" value="%s"/>
  <color name="DialogTextColor" value="%s"/>
  <color name="SubTitelColor" value="%s"/>
  <color name="PresetBorderColor" value="%s"/>
  <color name="ProgressBarPercentage" value="%s"/>
  <color name="SpecialMenuBackgroundColor" value="%s"/>""" % (TEXT, TEXT, TEXT, FRAME, TEXT,
                                                                     WINDOW)
    # The curve editor: a field inside the panel, a faint grid, an accent curve.
    curves = {"GridColor": FRAME, "GraphColor": ACCENT, "InnerBackgroundColor": FIELD,
              "OuterBackgroundColor": PANEL}
    fonts += "".join(f'\n  <color name="Curves{k}" value="{v}"/>' for k, v in curves.items())
    with open(os.path.join(HERE, "skin.xml"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write("<!-- Written by draw_skin.py: change the script, not this file. The plug-in "
                "layer's style sheet: flat colours, DejaVu Sans, and the pictures the script "
                "draws. -->\n<skin>\n")
        f.write(fonts + "\n" + widgets + "\n" + "\n".join(icons) + "\n" + "\n".join(parts) +
                "\n" + WINDOW_BARS + "\n" + IMAGE_AREA + "\n" + INSTRUMENTATION_SCREEN + "\n" +
                "\n".join(instrumentation_screen_parts()) + "\n</skin>\n")


if __name__ == "__main__":
    main()
