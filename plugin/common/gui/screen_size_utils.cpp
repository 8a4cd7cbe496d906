#include "plugin/common/gui/screen_size_utils.h"

#include "common/libs/stdlib/debug/Log.h"
#include "gui/GenericViewport.h"
#include "gui/Widget.h"
#include "platform/machine/Screens.h"

namespace lumo::plugin_common {

namespace {
// The window's top and bottom margin together.
constexpr int verticalMargin = 145;
}  // namespace

math::GenVec<int, 2> preferredSizeForWorkingArea(int width, int height, double scale) {
    const int w = int(double(width) * scale);
    const int h = int(double(height) * scale);
    LUMO_LOGF(DEBUG, "Primary screen has the working area size: (%*, %*).") % w % h;
    // No screen (an empty working area) or one too low for the margin: no sensible size.
    if (h <= verticalMargin || w <= 0) {
        return math::GenVec<int, 2>(0, 0);
    }
    const int hp = h - verticalMargin;
    const int wp = int(float(hp) / float(h) * float(w));
    LUMO_LOGF(DEBUG,
              "Preferred size based on working area without top and bottom margin: (%*, %*).") %
        wp % hp;
    return math::GenVec<int, 2>(wp, hp);
}

math::GenVec<int, 2> preferredWindowSize(const gui::GenericViewport& viewport) {
    // The primary screen is the first one, the one with the menu bar; without any screen the
    // working area is empty.
    const auto screens = orvane::machine::queryNativeScreens();
    orvane::machine::TopLeftRect area;
    if (!screens.empty()) {
        area = orvane::machine::toTopLeft(screens.front().visibleFrame);
    }
    return preferredSizeForWorkingArea(area.right - area.left, area.bottom - area.top,
                                       windowDisplayScale(viewport).x);
}

math::GenVec<double, 2> windowDisplayScale(const gui::GenericViewport& viewport) {
    const gui::Widget* root = viewport.rootWidget();
    if (!root) {
        return math::GenVec<double, 2>(1.0, 1.0);
    }
    const auto scale = root->globalTransform().scale();
    return math::GenVec<double, 2>(scale.x, scale.y);
}

}  // namespace lumo::plugin_common
