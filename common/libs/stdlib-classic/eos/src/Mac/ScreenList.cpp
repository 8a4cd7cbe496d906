#include "common/libs/stdlib-classic/assert/Assert.h"
#include "common/libs/stdlib-classic/eos/src/Mac/NativeScreen.h"
#include "common/libs/stdlib-classic/eos/src/Mac/ScreenMac.h"

#include <algorithm>

namespace lumo {
namespace eos {
namespace screen_list {

namespace {

// Cocoa's bottom-left frame to the framework's top-left rectangle.
math::GenRect<int> convert(const NativeScreen::Frame& frame) {
    math::GenRect<int> rect;
    rect.minX = static_cast<int>(frame.x);
    rect.minY = static_cast<int>(-(frame.y + frame.height));
    rect.maxX = rect.minX + static_cast<int>(frame.width);
    rect.maxY = rect.minY + static_cast<int>(frame.height);
    return rect;
}

bool contains(const NativeScreen::Frame& frame, double x, double y) {
    return x >= frame.x && x <= frame.x + frame.width && y >= frame.y &&
           y <= frame.y + frame.height;
}

int indexAtPoint(const std::vector<NativeScreen>& screens, const Point& point) {
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (contains(screens[i].frame, point.x, -static_cast<double>(point.y))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

Screen toScreen(const NativeScreen* screen, int index, bool primary) {
    static const ScreenRetainer retainer{ScreenMac::retainScreen, ScreenMac::releaseScreen};
    if (screen == nullptr) {
        return Screen(math::GenRect<int>(), math::GenRect<int>(), 0, primary, nullptr, index,
                      &retainer);
    }
    return Screen(convert(screen->frame), convert(screen->visibleFrame), screen->bitsPerPixel,
                  primary, screen->handle, index, &retainer);
}

std::vector<Screen> all(const std::vector<NativeScreen>& screens) {
    std::vector<Screen> result;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        result.push_back(toScreen(&screens[i], static_cast<int>(i), i == 0));
    }
    return result;
}

Screen primary(const std::vector<NativeScreen>& screens) {
    return screens.empty() ? Screen::invalidScreen() : toScreen(&screens[0], 0, true);
}

Screen fromPoint(const std::vector<NativeScreen>& screens, const Point& point) {
    const int index = indexAtPoint(screens, point);
    return index < 0 ? Screen::invalidScreen() : toScreen(&screens[index], index, index == 0);
}

Screen fromRect(const std::vector<NativeScreen>& screens, const math::GenRect<int>& rect) {
    const float x = static_cast<float>(rect.minX);
    const float y = static_cast<float>(-rect.maxY);
    const float width = static_cast<float>(rect.maxX - rect.minX);
    const float height = static_cast<float>(rect.maxY - rect.minY);
    float bestArea = 0.0f;
    int best = -1;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const NativeScreen::Frame& frame = screens[i].frame;
        const float left = std::max(x, static_cast<float>(frame.x));
        const float right = std::min(x + width, static_cast<float>(frame.x + frame.width));
        const float bottom = std::max(y, static_cast<float>(frame.y));
        const float top = std::min(y + height, static_cast<float>(frame.y + frame.height));
        const float area = right > left && top > bottom ? (right - left) * (top - bottom) : 0.0f;
        if (area > bestArea) {
            bestArea = area;
            best = static_cast<int>(i);
        }
    }
    return best < 0 ? Screen::invalidScreen() : toScreen(&screens[best], best, best == 0);
}

Screen fromHandle(const std::vector<NativeScreen>& screens, void* handle) {
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (screens[i].handle == handle) {
            return toScreen(&screens[i], static_cast<int>(i), i == 0);
        }
    }
    return Screen::invalidScreen();
}

math::GenRect<int> bounds(const std::vector<NativeScreen>& screens, const Point& point) {
    const int index = indexAtPoint(screens, point);
    return index < 0 ? math::GenRect<int>() : convert(screens[index].frame);
}

math::GenRect<int> workingArea(const std::vector<NativeScreen>& screens, const Point& point) {
    const int index = indexAtPoint(screens, point);
    return index < 0 ? math::GenRect<int>() : convert(screens[index].visibleFrame);
}

std::uint32_t displayId(const std::vector<NativeScreen>& screens, int index) {
    const int count = static_cast<int>(screens.size());
    LUMO_ASSERT(index >= 0 && index < count);
    return index >= 0 && index < count ? screens[index].displayId : 0;
}

}  // namespace screen_list
}  // namespace eos
}  // namespace lumo
