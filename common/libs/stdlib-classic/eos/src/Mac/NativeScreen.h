#pragma once

#include "common/libs/stdlib-classic/eos/src/Core/Screen.h"

#include <cstdint>
#include <vector>

namespace lumo {
namespace eos {

// A screen as the window system reports it, already in Cocoa's coordinates:
// origin at the bottom left of the main screen, y growing upwards.
struct NativeScreen {
    struct Frame {
        double x, y, width, height;
    };
    Frame frame;
    Frame visibleFrame;  // without panels and docks
    int bitsPerPixel;
    void* handle;  // the window system's name of the monitor, never null
    std::uint32_t displayId;
};

// The screens of the X display named by $DISPLAY, the main screen first;
// empty without a display.
std::vector<NativeScreen> queryNativeScreens();

// The screen operations over a given list (index = position, position 0 primary).
namespace screen_list {

Screen toScreen(const NativeScreen* screen, int index, bool primary);
std::vector<Screen> all(const std::vector<NativeScreen>& screens);
Screen primary(const std::vector<NativeScreen>& screens);
Screen fromPoint(const std::vector<NativeScreen>& screens, const Point& point);
Screen fromRect(const std::vector<NativeScreen>& screens, const math::GenRect<int>& rect);
Screen fromHandle(const std::vector<NativeScreen>& screens, void* handle);
math::GenRect<int> bounds(const std::vector<NativeScreen>& screens, const Point& point);
math::GenRect<int> workingArea(const std::vector<NativeScreen>& screens, const Point& point);
std::uint32_t displayId(const std::vector<NativeScreen>& screens, int index);

}  // namespace screen_list
}  // namespace eos
}  // namespace lumo
