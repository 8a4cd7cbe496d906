#include "common/libs/stdlib-classic/assert/Assert.h"
#include "common/libs/stdlib-classic/eos/src/Mac/NativeScreen.h"
#include "common/libs/stdlib-classic/eos/src/Mac/ScreenMac.h"

#include <algorithm>

namespace lumo {
namespace eos {
namespace screen_list {

namespace {

using orvane::machine::NativeScreen;

// Cocoa's bottom-left frame to the framework's top-left rectangle.
math::GenRect<int> convert(const NativeScreen::Frame& frame) {
    const orvane::machine::TopLeftRect r = orvane::machine::toTopLeft(frame);
    math::GenRect<int> rect;
    rect.minX = r.left;
    rect.minY = r.top;
    rect.maxX = r.right;
    rect.maxY = r.bottom;
    return rect;
}

int indexAtPoint(const std::vector<NativeScreen>& screens, const Point& point) {
    return orvane::machine::screenAtPoint(screens, point.x, point.y);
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
    const int best = orvane::machine::screenMostOverlapping(
        screens, orvane::machine::TopLeftRect{rect.minX, rect.minY, rect.maxX, rect.maxY});
    return best < 0 ? Screen::invalidScreen() : toScreen(&screens[best], best, best == 0);
}

Screen fromHandle(const std::vector<NativeScreen>& screens, void* handle) {
    const int index = orvane::machine::screenWithHandle(screens, handle);
    return index < 0 ? Screen::invalidScreen() : toScreen(&screens[index], index, index == 0);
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
