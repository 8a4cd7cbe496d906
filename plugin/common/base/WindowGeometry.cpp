#include "plugin/common/base/WindowGeometry.h"

#include <algorithm>

#include "common/libs/stdlib/text/FastString.h"
#include "plugin/common/io/Configuration.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;
using Rect = WindowGeometry::Rect;

const String& group() {
    static const String name("Sticky UI States");
    return name;
}

// The screen holding the point, or null when it lies off every screen.
const Rect* screenAt(const std::vector<Rect>& screens, int x, int y) {
    for (const Rect& screen : screens) {
        if (x >= screen.mins.x && x < screen.maxs.x && y >= screen.mins.y && y < screen.maxs.y) {
            return &screen;
        }
    }
    return nullptr;
}

int readInt(const Configuration& configuration, const char* key, int fallback) {
    return configuration.getPropertyAsInt(group(), String(key), fallback);
}

}  // namespace

WindowGeometry WindowGeometry::centredOn(const Rect& screen) {
    WindowGeometry geometry;
    geometry.width = static_cast<int>(0.8 * screen.width());
    geometry.height = static_cast<int>(0.8 * screen.height());
    geometry.x = screen.mins.x + (screen.width() - geometry.width) / 2;
    geometry.y = screen.mins.y + (screen.height() - geometry.height) / 3;
    return geometry;
}

WindowGeometry WindowGeometry::fittedInto(const Rect& screen) const {
    WindowGeometry fitted = *this;
    fitted.width = std::min(width, screen.width());
    fitted.height = std::min(height, screen.height());
    fitted.x = std::clamp(x, screen.mins.x, screen.maxs.x - fitted.width);
    fitted.y = std::clamp(y, screen.mins.y, screen.maxs.y - fitted.height);
    return fitted;
}

WindowGeometry WindowGeometry::restore(const Configuration& configuration,
                                       const std::vector<Rect>& screens) {
    const WindowGeometry fallback = centredOn(screens.empty() ? Rect() : screens.front());
    WindowGeometry stored;
    stored.x = readInt(configuration, "WindowPositionX", fallback.x);
    stored.y = readInt(configuration, "WindowPositionY", fallback.y);
    stored.width = readInt(configuration, "WindowWidth", fallback.width);
    stored.height = readInt(configuration, "WindowHeight", fallback.height);
    stored.mode = readInt(configuration, "WindowMode", 1);

    const Rect* screen =
        screenAt(screens, stored.x + stored.width / 2, stored.y + stored.height / 2);
    const Rect on = screen ? *screen : Rect();
    const unsigned count = configuration.getPropertyAsUnsignedInt(
        group(), String("NumberOfScreens"), static_cast<unsigned>(screens.size()));
    const bool sameSetup =
        screen && count == screens.size() &&
        readInt(configuration, "ScreenResolutionWidth", on.width()) == on.width() &&
        readInt(configuration, "ScreenResolutionHeight", on.height()) == on.height() &&
        on.mins.x < on.maxs.x && on.mins.y < on.maxs.y && stored.width > 0 && stored.height > 0;
    if (sameSetup) {
        // A window taller or wider than its screen would hide its bars and buttons off it.
        return stored.fittedInto(on);
    }
    WindowGeometry geometry = fallback;
    geometry.mode = stored.mode;
    return geometry;
}

void WindowGeometry::store(Configuration& configuration, const std::vector<Rect>& screens) const {
    const Rect* screen = screenAt(screens, x, y);
    const Rect on = screen ? *screen : Rect();
    configuration.setProperty(group(), String("WindowPositionX"), x, true);
    configuration.setProperty(group(), String("WindowPositionY"), y, true);
    configuration.setProperty(group(), String("WindowWidth"), width, true);
    configuration.setProperty(group(), String("WindowHeight"), height, true);
    configuration.setProperty(group(), String("NumberOfScreens"),
                              static_cast<unsigned>(screens.size()), true);
    configuration.setProperty(group(), String("ScreenResolutionWidth"), on.width(), true);
    configuration.setProperty(group(), String("ScreenResolutionHeight"), on.height(), true);
    configuration.setProperty(group(), String("WindowMode"), mode, true);
}

}  // namespace lumo::plugin_common
