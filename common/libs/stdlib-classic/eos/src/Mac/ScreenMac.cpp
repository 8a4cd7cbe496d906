#include "common/libs/stdlib-classic/eos/src/Mac/ScreenMac.h"

#include "common/libs/stdlib-classic/eos/src/Mac/NativeScreen.h"

namespace lumo {
namespace eos {

Screen ScreenMac::nsScreenToScreen(void* handle, int index, bool primary) {
    const std::vector<orvane::machine::NativeScreen> screens =
        orvane::machine::queryNativeScreens();
    for (const orvane::machine::NativeScreen& screen : screens) {
        if (handle != nullptr && screen.handle == handle) {
            return screen_list::toScreen(&screen, index, primary);
        }
    }
    return screen_list::toScreen(nullptr, index, primary);
}

std::vector<Screen> ScreenMac::getAllScreens() {
    return screen_list::all(orvane::machine::queryNativeScreens());
}

Screen ScreenMac::getPrimaryScreen() {
    return screen_list::primary(orvane::machine::queryNativeScreens());
}

Screen ScreenMac::getScreenFromPoint(const Point& point) {
    return screen_list::fromPoint(orvane::machine::queryNativeScreens(), point);
}

Screen ScreenMac::getScreenFromRect(const math::GenRect<int>& rect) {
    return screen_list::fromRect(orvane::machine::queryNativeScreens(), rect);
}

Screen ScreenMac::getScreenFromHandle(void* handle) {
    return screen_list::fromHandle(orvane::machine::queryNativeScreens(), handle);
}

math::GenRect<int> ScreenMac::getScreenBounds(const Point& point) {
    return screen_list::bounds(orvane::machine::queryNativeScreens(), point);
}

math::GenRect<int> ScreenMac::getScreenWorkingArea(const Point& point) {
    return screen_list::workingArea(orvane::machine::queryNativeScreens(), point);
}

std::uint32_t ScreenMac::CGDisplayID(int index) {
    return screen_list::displayId(orvane::machine::queryNativeScreens(), index);
}

std::uint32_t ScreenMac::displayID(int index) {
    return CGDisplayID(index);
}

void ScreenMac::retainScreen(void*) {}

void ScreenMac::releaseScreen(void*) {}

}  // namespace eos
}  // namespace lumo
