#include "common/libs/stdlib-classic/eos/src/Core/Screen.h"

#include "common/libs/stdlib-classic/eos/src/Mac/ScreenMac.h"

namespace lumo {
namespace eos {

namespace {

void dummyRetain(void*) {}
void dummyRelease(void*) {}

}  // namespace

Screen::Screen() : _retainer{dummyRetain, dummyRelease} {}

Screen::Screen(const math::GenRect<int>& bounds, const math::GenRect<int>& workingArea,
               int bitsPerPixel, bool primary, void* handle, int index,
               const ScreenRetainer* retainer)
    : _bounds(bounds),
      _workingArea(workingArea),
      _primary(primary),
      _valid(true),
      _bitsPerPixel(bitsPerPixel),
      _handle(handle),
      _retainer(retainer != nullptr ? *retainer : ScreenRetainer{dummyRetain, dummyRelease}),
      _index(index) {
    if (retainer != nullptr) {
        _retainer.retain(_handle);
    }
}

Screen::Screen(const Screen& other) : Screen() {
    *this = other;
}

Screen& Screen::operator=(const Screen& other) {
    _bounds = other._bounds;
    _workingArea = other._workingArea;
    _primary = other._primary;
    _valid = other._valid;
    _bitsPerPixel = other._bitsPerPixel;
    _index = other._index;
    // Retain first: the source may hold the same handle.
    other._retainer.retain(other._handle);
    _retainer.release(_handle);
    _handle = other._handle;
    _retainer = other._retainer;
    return *this;
}

Screen::~Screen() {
    _retainer.release(_handle);
}

Screen Screen::invalidScreen() {
    return Screen();
}
std::vector<Screen> Screen::getAllScreens() {
    return ScreenMac::getAllScreens();
}
Screen Screen::getPrimaryScreen() {
    return ScreenMac::getPrimaryScreen();
}
Screen Screen::getScreenFromPoint(const Point& point) {
    return ScreenMac::getScreenFromPoint(point);
}
Screen Screen::getScreenFromRect(const math::GenRect<int>& rect) {
    return ScreenMac::getScreenFromRect(rect);
}
Screen Screen::getScreenFromHandle(void* handle) {
    return ScreenMac::getScreenFromHandle(handle);
}
math::GenRect<int> Screen::getScreenBounds(const Point& point) {
    return ScreenMac::getScreenBounds(point);
}
math::GenRect<int> Screen::getScreenWorkingArea(const Point& point) {
    return ScreenMac::getScreenWorkingArea(point);
}
std::uint32_t Screen::displayID() const {
    return ScreenMac::displayID(_index);
}

}  // namespace eos
}  // namespace lumo
