#pragma once

#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/text/FastString.h"
#include "gui/Font.h"

namespace lumo::gui {

// How a line that is too wide for its rectangle is treated.
enum WrapMode : int {
    WrapNone = 0,
    WrapChar = 1,
    WrapWord = 2,
    WrapFrontEllipsis = 3,
    WrapBackEllipsis = 4,
    WrapCenterEllipsis = 5,
    WrapPathEllipsis = 6,
    WrapWordEllipsis = 7,
};

// One laid-out line and the rectangle it is drawn in (its bounding box, placed).
template <class S>
struct TextLineOf {
    math::GenRect<double> rect;
    S text;
};
using TextLine = TextLineOf<text::FastString<char>>;
using TextLine32 = TextLineOf<text::FastString<unsigned int>>;

// Splits the text at line feeds, wraps or elides each line by `wrapMode` within `rect`,
// measuring with the style's font, and places the lines by the style's alignment flags;
// appends them top to bottom. A style without a font lays out nothing.
void layoutText(const math::GenRect<double>& rect, const text::FastString<char>& text,
                const TextStyle& style, int wrapMode, std::vector<TextLine>& lines);
void layoutText(const math::GenRect<double>& rect, const text::FastString<unsigned int>& text,
                const TextStyle& style, int wrapMode, std::vector<TextLine32>& lines);

}  // namespace lumo::gui
