#!/usr/bin/env python3
"""Draws Tessel's skin: skin.xml, which includes the plug-in layer's skin and adds the parts and
colours of the tone-mapping side panel's sections that the plug-in layer does not carry: the
twirler rows, the sections' header, the add-point and place-centre buttons and the
levels-and-curves editor. It reuses the plug-in layer's script for colours and drawers. Run it
from any folder after a change; it rewrites every file it owns."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
COMMON = os.path.join(HERE, "..", "..", "..", "common", "resources", "skin")

# The plug-in layer's script, found before this one of the same name.
sys.path.insert(0, COMMON)
import draw_skin as base  # noqa: E402
sys.path.pop(0)


def main():
    pusher = base.PUSHER_STATES + base.PLAIN_STATES
    parts = []
    # A twirler row: a separator line above the row, the triangle-like twirler (accent while
    # open) and the section's title, large or small.
    parts.append(base.part("TwirlerButtonSeparator", pusher,
                           lambda s: base.rect(base.FRAME, 0, 0, "0;0;0;-1") +
                           base.rect(base.PANEL, 0, 0, "0;1;0;0")))
    parts.append(base.part(
        "SimpleTwirlerButtonLeft", pusher,
        lambda s: base.rect(base.ACCENT if s.startswith("activated") else base.TEXT_DIM, 1,
                            0, "4;6;4;6")))
    for name in ("TwirlerLabel", "TwirlerLabelSmall"):
        parts.append(base.part(name, pusher, base.caption_look(base.TEXT)))
    # The sections' snap-panel header: a slightly lighter band with a line under it.
    parts.append(base.part("EditSnapPanelHeader", pusher,
                           lambda s: base.rect(base.TRACK) +
                           base.rect(base.FRAME, 0, 0, "0;-1;0;0")))
    # The add-point button and the vignette's place-centre toggle (blue while armed).
    parts.append(base.part("AddControlPointBtnBG", pusher,
                           base.pusher_look(base.PANEL, base.FRAME, base.TEXT)))
    parts.append(base.part("VignetteCenterButton", pusher,
                           base.pusher_look(base.PANEL, base.FRAME, base.TEXT, toggles=True)))
    # The levels-and-curves editor ("LAC"): a field inside the section, a faint grid, the curve
    # of the composite and luminosity channels in the accent and the text colour, and those of
    # the red, green and blue channels in their own colours.
    curves = {"GridColor": base.FRAME, "GraphColor": base.ACCENT,
              "InnerBackgroundColor": base.FIELD, "OuterBackgroundColor": base.PANEL,
              "GraphColor0": base.ACCENT, "GraphColor1": base.TEXT,
              "GraphColor2": "0.9;0.3;0.3;1", "GraphColor3": "0.3;0.8;0.35;1",
              "GraphColor4": "0.35;0.5;0.95;1"}
    colours = "\n".join(f'  <color name="LAC{k}" value="{v}"/>' for k, v in curves.items())
    with open(os.path.join(HERE, "skin.xml"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write("<!-- Written by draw_skin.py: change the script, not this file. Tessel's "
                "style sheet: the plug-in layer's skin and the parts of the tone-mapping "
                "side panel's sections. -->\n<skin>\n")
        f.write('  <include href="../../../common/resources/skin/skin.xml"/>\n')
        f.write(colours + "\n" + "\n".join(parts) + "\n</skin>\n")


if __name__ == "__main__":
    main()
