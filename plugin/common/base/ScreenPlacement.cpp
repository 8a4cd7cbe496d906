#include "plugin/common/base/ScreenPlacement.h"

#include "gui/Window.h"

namespace lumo::plugin_common {

namespace {

using Rect = math::GenRect<int>;
using Vec2i = math::GenVec<int, 2>;

int primaryHeight() {
    const eos::Screen primary = eos::Screen::getPrimaryScreen();
    return primary.valid ? primary.bounds.maxs.y - primary.bounds.mins.y : 0;
}

Rect shifted(const Rect& rect, int dy) {
    return Rect(Vec2i(rect.mins.x, rect.mins.y + dy), Vec2i(rect.maxs.x, rect.maxs.y + dy));
}

}  // namespace

Rect windowRectOf(const eos::Screen& screen) {
    return screen.valid ? shifted(screen.bounds, primaryHeight()) : Rect();
}

std::vector<Rect> screenRectsForWindows() {
    const int dy = primaryHeight();
    std::vector<Rect> rects;
    for (const eos::Screen& screen : eos::Screen::getAllScreens()) {
        rects.push_back(shifted(screen.bounds, dy));
    }
    return rects;
}

eos::Screen screenOfWindow(const gui::Window& window) {
    const Vec2i position = window.position();
    const Rect frame(position, position + window.size());
    return eos::Screen::getScreenFromRect(shifted(frame, -primaryHeight()));
}

}  // namespace lumo::plugin_common
