/*
 * Grows and clips rectangles in place; both clip overloads end in one that treats the axes as
 * separate spans.
 */
#include "plugin/pellow/src/image/RectFunctions.h"

namespace {

// The low end goes first because it moves start: (-5, 20) within 0..10 becomes (0, 15), then (0,
// 10). (20, 5) becomes (20, -10).
void ClipSpan(int32_t& start, int32_t& length, int32_t low, int32_t high) {
    if (start < low) {
        length -= low - start;
        start = low;
    }
    if (start + length > high) {
        length = high - start;
    }
}

}  // namespace

void imgFuncRectAddBounds(lumoRect& rect, const lumoSize& border) {
    rect.x -= border.width;
    rect.width += 2 * border.width;
    rect.y -= border.height;
    rect.height += 2 * border.height;
}

void imgFuncRectClip(lumoRect& rect, const lumoSize& size) {
    imgFuncRectClip(rect, lumoRect{0, 0, size.width, size.height});
}

void imgFuncRectClip(lumoRect& rect, const lumoRect& clip) {
    ClipSpan(rect.x, rect.width, clip.x, clip.x + clip.width);
    ClipSpan(rect.y, rect.height, clip.y, clip.y + clip.height);
}
