#pragma once

#include "common/libs/stdlib-classic/eos/src/Core/Screen.h"

namespace lumo {
namespace eos {

// The screens of the window system; a screen that does not exist is the invalid screen.
class ScreenMac {
public:
    static Screen nsScreenToScreen(void* handle, int index, bool primary);
    static std::vector<Screen> getAllScreens();
    static Screen getPrimaryScreen();
    static Screen getScreenFromPoint(const Point& point);
    // The screen with the largest overlap, the first one on a tie.
    static Screen getScreenFromRect(const math::GenRect<int>& rect);
    static Screen getScreenFromHandle(void* handle);
    static math::GenRect<int> getScreenBounds(const Point& point);
    static math::GenRect<int> getScreenWorkingArea(const Point& point);
    static std::uint32_t CGDisplayID(int index);
    static std::uint32_t displayID(int index);

    // Monitor handles are names kept by the display server: nothing to retain.
    static void retainScreen(void* handle);
    static void releaseScreen(void* handle);
};

}  // namespace eos
}  // namespace lumo
