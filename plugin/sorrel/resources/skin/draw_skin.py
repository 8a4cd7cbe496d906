#!/usr/bin/env python3
"""Draws the film product's skin: skin.xml, which includes the plug-in layer's skin and adds the
parts, icons and fonts of the film modules' side-panel sections, and the icon strip they use.
It reuses the plug-in layer's script for colours and drawers. Run it from any folder after a
change; it rewrites every file it owns."""

import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
COMMON = os.path.join(HERE, "..", "..", "..", "common", "resources", "skin")

_spec = importlib.util.spec_from_file_location("plugin_skin", os.path.join(COMMON, "draw_skin.py"))
base = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(base)

CELL = base.ICON_CELL
INK = base.ICON_INK
ORANGE = (242, 153, 51, 255)
NONE = base.NONE


def plus(x, y, ink=INK):
    return ink if (x in (7, 8) and 3 <= y <= 12) or (y in (7, 8) and 3 <= x <= 12) else NONE


def cross(x, y):
    return INK if 3 <= x <= 12 and (abs(x - y) <= 0 or abs(x + y - 15) <= 0) else NONE


def triangle(pointing_left):
    def draw(x, y):
        reach = abs(y - 7.5)
        tip = x - 4 if pointing_left else 11 - x
        return INK if 0 <= tip <= 7 and reach <= tip / 2 + 0.5 else NONE
    return draw


def ring_plus(x, y):
    dx, dy = x - 7.5, y - 7.5
    d = dx * dx + dy * dy
    if 42 <= d <= 56:
        return ORANGE
    return plus(x, y, ORANGE) if d < 42 and 5 <= x <= 10 and 5 <= y <= 10 else NONE


def arrow_plus(x, y):
    # A vector: a diagonal stroke with a head, and a small plus.
    if x == y and 2 <= x <= 11:
        return INK
    if (x == 11 and 8 <= y <= 11) or (y == 11 and 8 <= x <= 11):
        return INK
    return INK if (x == 12 and 1 <= y <= 5) or (y == 3 and 10 <= x <= 14) else NONE


def ellipse(x, y):
    dx, dy = (x - 7.5) / 6.5, (y - 7.5) / 4.0
    d = dx * dx + dy * dy
    return INK if 0.7 <= d <= 1.15 else NONE


def band(x, y):
    return INK if y in (4, 11) or (y in (6, 9) and x % 3 != 2) else NONE


# Name and picture of every icon, one 16 x 16 cell each, in the strip's order.
ICONS = [
    ("CP-AddCPSmall", ring_plus),
    ("addvector-standard", arrow_plus),
    ("back-small-standard", triangle(True)),
    ("next-small-standard", triangle(False)),
    ("mlw-doubleexposure-add", plus),
    ("mlw-doubleexposure-remove", cross),
    ("BokehEllipseIcon", ellipse),
    ("BokehTiltShiftIcon", band),
]


def strip(x, y):
    return ICONS[x // CELL][1](x % CELL, y)


# The multi-lens layout and border buttons, the texture and film-type grids and the discrete
# sliders' marks. The layout icons are larger cells of their own strip: each shows its frames
# as outlined boxes, `columns` by `rows`.
LAYOUT_CELL = (36, 26)


def frames(columns, rows):
    width, height = LAYOUT_CELL[0] - 4, LAYOUT_CELL[1] - 4

    def draw(x, y):
        x, y = x - 2, y - 2
        if not (0 <= x < width and 0 <= y < height):
            return NONE
        gap = 2
        box_w = (width - gap * (columns - 1)) / columns
        box_h = (height - gap * (rows - 1)) / rows
        cx, cy = x % (box_w + gap), y % (box_h + gap)
        if cx >= box_w or cy >= box_h:
            return NONE
        edge = cx < 1 or cx >= box_w - 1 or cy < 1 or cy >= box_h - 1
        return INK if edge else (110, 110, 116, 255)
    return draw


LAYOUT_ICONS = [
    ("MultiLensIcon3x1", frames(3, 1)),
    ("MultiLensIcon1x3", frames(1, 3)),
    ("MultiLensIcon4x1", frames(4, 1)),
    ("MultiLensIcon1x4", frames(1, 4)),
    ("MultiLensIcon2x2", frames(2, 2)),
]


def border_swatch(fill):
    def draw(x, y):
        if not (3 <= x <= 12 and 3 <= y <= 12):
            return NONE
        edge = x in (3, 12) or y in (3, 12)
        if fill is None:
            return INK if edge or abs(x - (15 - y)) == 0 else NONE
        return INK if edge else fill
    return draw


BORDER_ICONS = [
    ("FrameBorderIconWhite", border_swatch((245, 245, 245, 255))),
    ("FrameBorderIconBlack", border_swatch((10, 10, 10, 255))),
    ("FrameBorderIconNone", border_swatch(None)),
]


def layout_strip(x, y):
    return LAYOUT_ICONS[x // LAYOUT_CELL[0]][1](x % LAYOUT_CELL[0], y)


def border_strip(x, y):
    return BORDER_ICONS[x // CELL][1](x % CELL, y)


# The camera kit: a tool icon per filter in the four looks of its row (a member, the pointer
# over it, outside a camera of several, the active filter), the check box and the list's
# scroll shadows.
KIT_LOOKS = [("default", INK), ("active", (255, 255, 255, 255)), ("inactive", base.ICON_DIM),
             ("hover", ORANGE)]
KIT_TOOLS = ["basicadjustments", "lensdistortion", "bokeh", "zoomrotate", "motionblur",
             "doubleexposure", "lightleak", "dirtandscratches", "photoplate", "vignette",
             "filmtypes", "multilens", "frames", "levelsandcurves"]


def lens(ink):
    def draw(x, y):
        d = (x - 7.5) ** 2 + (y - 7.5) ** 2
        return ink if 20 <= d <= 42 or d <= 4 else NONE
    return draw


def kit_strip(x, y):
    return lens(KIT_LOOKS[x // CELL][1])(x % CELL, y)


def camera_kit_parts(pusher):
    """Icons and parts of the camera kit's rows."""
    base.png(os.path.join(HERE, "film-kit-icons.png"), CELL * len(KIT_LOOKS), CELL, kit_strip)
    icons = [f'  <icon name="ic-tools-{tool}-{look}"><variant img="film-kit-icons.png" '
             f'subrect="{i * CELL};0;{i * CELL + CELL};{CELL}"/></icon>'
             for tool in KIT_TOOLS for i, (look, _) in enumerate(KIT_LOOKS)]
    box = "../../../common/resources/skin/checkbox.png"

    def checkbox(state):
        checked = state.startswith("activated")
        disabled = state.endswith("disabled")
        frame = (3 if checked else 2) if disabled else (1 if checked else 0)
        return (f'<icon img="{box}" subrect="{frame * 14};0;{frame * 14 + 14};14" '
                f'pos="left;center;5;0"/>')
    # The shadows over its list are the plug-in skin's.
    parts = [base.part("TaCheckboxDarkFlat", pusher, checkbox)]
    return icons, parts


def lens_and_texture_parts(pusher):
    """Icons and parts of the multi-lens, texture and film-type sections."""
    width, height = LAYOUT_CELL
    base.png(os.path.join(HERE, "film-layout-icons.png"), width * len(LAYOUT_ICONS), height,
             layout_strip)
    base.png(os.path.join(HERE, "film-border-icons.png"), CELL * len(BORDER_ICONS), CELL,
             border_strip)
    icons = [f'  <icon name="{name}-icon"><variant img="film-layout-icons.png" '
             f'subrect="{i * width};0;{i * width + width};{height}"/></icon>'
             for i, (name, _) in enumerate(LAYOUT_ICONS)]
    icons += [f'  <icon name="{name}-icon"><variant img="film-border-icons.png" '
              f'subrect="{i * CELL};0;{i * CELL + CELL};{CELL}"/></icon>'
              for i, (name, _) in enumerate(BORDER_ICONS)]
    parts = [base.part(name, pusher, lambda s, i=name: f'<icon name="{i}-icon"/>')
             for name, _ in LAYOUT_ICONS + BORDER_ICONS]

    # A grid entry: the thumbnail over the field, ringed in the accent colour when chosen.
    def texture_button(state):
        ring = (base.rect(base.ACCENT, 0, 2) if state.startswith("activated") else
                base.rect(base.HIGHLIGHT, 0, 1) if "hover" in state else "")
        return base.rect(base.FIELD) + ring
    parts.append(base.part("TextureSelectButton", pusher, texture_button))
    parts.append(base.part("BsComboBoxDarkBig", pusher,
                           base.pusher_look(base.FIELD, base.FRAME, base.TEXT, 3, "left;middle",
                                            "8;0;18;0")))
    # The whole-step marks of discrete sliders, and the "Bs" sliders' caption and value.
    parts.append(base.part("SliderHousing", pusher, lambda s: base.rect(base.TEXT_DIM)))
    # The "Bs" sliders (the multi-lens vignette and variation strength) measure and draw as
    # the plug-in layer's "CaSlider" does; without the metrics their track has no height.
    parts.append(base.part("BsSlider", base.PLAIN_STATES + base.PUSHER_STATES,
                           lambda s: base.rect(base.TRACK, 2, 0, "0;5;0;5")))
    parts.append(base.part("BsSliderLabel", pusher, base.caption_look(base.TEXT)))
    parts.append(base.part("BsSliderEditableLabelText", pusher,
                           base.caption_look(base.TEXT, "right;middle")))
    fonts = ['  <font name="BsSliderLabelFont" inherits="Default"/>',
             '  <widget name="BsSlider">\n'
             + "".join(f'    <metric name="{k}" value="{v}"/>\n'
                       for k, v in (("LeftMargin", 6), ("RightMargin", 6), ("ThumbWidth", 12),
                                    ("ThumbHeight", 12), ("TopMargin", 1), ("BottomMargin", 1),
                                    ("BackgroundHeight", 14)))
             + '  </widget>']
    return fonts + icons, parts


def camera_browser_parts(pusher):
    """Fonts and parts of the camera browser in the left panel and its "I'm feeling lucky..."
    entry."""
    fonts = ['  <font name="Arial10PBold" inherits="Bold"/>']
    parts = [base.part("CamerasHeaderButtonDrawStyle", base.PUSHER_STATES,
                       base.pusher_look(base.TRACK, base.TRACK, base.TEXT, 0, "left;middle",
                                        "10;0;0;0")),
             base.part("FilterListBackgroundDark", base.PLAIN_STATES,
                       lambda s: base.rect(base.FIELD))]

    # The entry's face: a field in a frame, ringed in the accent colour on hover.
    def lucky(state):
        ring = base.rect(base.ACCENT, 3, 2) if "hover" in state or "pressed" in state else ""
        return base.rect(base.PANEL, 3) + base.rect(base.FRAME, 3, 1) + ring
    parts.append(base.part("FeelingLuckyButton", pusher, lucky))
    return fonts, parts


def halves(left, right):
    """A colour-pair swatch: the first colour with the second over its right part."""
    return lambda state: (base.rect(left, 2, 0, "4;6;4;6") + base.rect(right, 2, 0, "16;6;4;6"))


def main():
    base.png(os.path.join(HERE, "film-icons.png"), CELL * len(ICONS), CELL, strip)
    icons = [
        f'  <icon name="{name}"><variant img="film-icons.png" '
        f'subrect="{i * CELL};0;{i * CELL + CELL};{CELL}"/></icon>'
        for i, (name, _) in enumerate(ICONS)
    ]
    pusher = base.PUSHER_STATES + base.PLAIN_STATES
    flat = base.pusher_look(base.PANEL, base.FRAME, base.TEXT)
    toggle = base.pusher_look(base.PANEL, base.FRAME, base.TEXT, 0, toggles=True)
    caption = base.caption_look(base.TEXT)
    parts = []
    # The section background, its separators and the twirler that opens a part of it.
    parts.append(base.part("BrSidePanelBG", pusher, lambda s: base.rect(base.PANEL)))
    parts.append(base.part("TwirlerButtonSeparator", pusher,
                           lambda s: base.rect(base.FRAME, 0, 0, "0;0;0;-1") +
                           base.rect(base.PANEL, 0, 0, "0;1;0;0")))
    parts.append(base.part("TwirlerLabel", pusher, base.caption_look(base.TEXT)))
    parts.append(base.part(
        "SimpleTwirlerButtonLeft", pusher,
        lambda s: base.rect(base.ACCENT if s.startswith("activated") else base.TEXT_DIM, 1,
                            0, "4;6;4;6")))
    # Captions and value texts.
    for name in ("BrSliderLabel", "ControlDescriptionLabel", "BsSliderBrightnessLabel",
                 "BsSliderContrastLabel", "BsSliderSaturationLabel"):
        parts.append(base.part(name, pusher, caption))
    for name in ("BsSliderBrightnessEditableLabelText", "BsSliderContrastEditableLabelText",
                 "BsSliderSaturationEditableLabelText"):
        parts.append(base.part(name, pusher, base.caption_look(base.TEXT, "right;middle")))
    # Buttons: with an icon, the add-point button, toggle rows and the combo box.
    for name in ("IconicButton19", "AddControlPointBtnBG"):
        parts.append(base.part(name, pusher, flat))
    for name in ("ToggleButtonSimpleBGLeft", "ToggleButtonSimpleBGCenter",
                 "ToggleButtonSimpleBGRight", "TopBarToggleGroupButtonLeft",
                 "TopBarToggleGroupButtonRight"):
        parts.append(base.part(name, pusher, toggle))
    parts.append(base.part("BrComboBoxDark", pusher,
                           base.pusher_look(base.FIELD, base.FRAME, base.TEXT, 3, "left;middle",
                                            "8;0;18;0")))
    # Overlays of the lens-distortion colour pairs and the bokeh style buttons.
    for name, left, right in (("LensDistortionIconRedCyan", "0.85;0.25;0.25;1", "0.3;0.8;0.85;1"),
                              ("LensDistortionIconGreenPurple", "0.3;0.75;0.3;1",
                               "0.7;0.3;0.75;1"),
                              ("LensDistortionIconBlueYellow", "0.3;0.4;0.9;1",
                               "0.9;0.85;0.3;1")):
        parts.append(base.part(name, pusher, halves(left, right)))
    for name, icon in (("BokehOverlayEllipseButtonIcon", "BokehEllipseIcon"),
                       ("BokehOverlayTiltShiftButtonIcon", "BokehTiltShiftIcon")):
        parts.append(base.part(name, pusher, lambda s, i=icon: f'<icon name="{i}"/>'))
    # The frame of the dezoraza preview.
    parts.append(base.part("GridBorder", pusher, lambda s: base.rect(base.FRAME, 0, 1)))
    fonts = '  <font name="BrSliderLabelFont" inherits="Default"/>'
    # The levels-and-curves editor ("LAC"): a field inside the section, a faint grid, the curve
    # of the composite and luminosity channels in the accent and the text colour, and those of
    # the red, green and blue channels in their own colours.
    curves = {"GridColor": base.FRAME, "GraphColor": base.ACCENT,
              "InnerBackgroundColor": base.FIELD, "OuterBackgroundColor": base.PANEL,
              "GraphColor0": base.ACCENT, "GraphColor1": base.TEXT,
              "GraphColor2": "0.9;0.3;0.3;1", "GraphColor3": "0.3;0.8;0.35;1",
              "GraphColor4": "0.35;0.5;0.95;1"}
    fonts += "".join(f'\n  <color name="LAC{k}" value="{v}"/>' for k, v in curves.items())
    lens_icons, lens_parts = lens_and_texture_parts(pusher)
    icons += lens_icons
    parts += lens_parts
    browser_fonts, browser_parts = camera_browser_parts(pusher)
    icons += browser_fonts
    parts += browser_parts
    kit_icons, kit_parts = camera_kit_parts(pusher)
    icons += kit_icons
    parts += kit_parts
    with open(os.path.join(HERE, "skin.xml"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write("<!-- Written by draw_skin.py: change the script, not this file. The film "
                "product's style sheet: the plug-in layer's skin and the parts of the film "
                "modules' sections. -->\n<skin>\n")
        f.write('  <include href="../../../common/resources/skin/skin.xml"/>\n')
        f.write(fonts + "\n" + "\n".join(icons) + "\n" + "\n".join(parts) + "\n</skin>\n")


if __name__ == "__main__":
    main()
