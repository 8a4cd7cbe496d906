#pragma once

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "gui/Style.h"

namespace lumo::gui {

// The value syntaxes of style sheet attributes. Numbers are read in the C locale; unreadable
// text counts as 0. Each throws StyleException with the sheet's message for a malformed value.

// Red, green, blue and alpha separated by ";": "invalid color format." otherwise.
Style::Color parseColorLiteral(const Style::String& text);
// Left, top, right and bottom separated by ";": "invalid rect format" otherwise.
math::GuiRect parseRect(const Style::String& text);
// The same cut to integers toward zero.
math::Recti parseIntRect(const Style::String& text);
// One (all sides), two (left and right, top and bottom) or four numbers: "invalid margins
// format" otherwise.
Margins parseMargins(const Style::String& text);
// A rectangle read as left, top, right and bottom margins.
Margins marginsFromRect(const math::GuiRect& rect);
// Words "left", "right", "center", "top", "bottom", "middle" ORed; other words add nothing.
int parseTextFlags(const Style::String& text);
// "WrapNone" to "WrapWordEllipsis": "Unknown text wrap mode: WORD" otherwise.
int parseWrapMode(const Style::String& text);

struct IconPosition {
    int flags = 0;
    math::Vec2i offset{0, 0};
};
// Horizontal word, vertical word, x and y: "invalid pos format" unless four parts.
IconPosition parseIconPosition(const Style::String& text);

double parseNumber(const Style::String& text);

}  // namespace lumo::gui
