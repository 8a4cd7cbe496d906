/*
 * Turns the system's list of displays into self-contained records. The public look-ups query a new
 * list and pass it to the variants that take a list; these let the machine layer pick an index,
 * and one function builds the record from it. A record carries its native handle together with the
 * retainer that manages it, and copying, assignment and destruction go through that retainer.
 */
#include "eos/src/Mac/Screen.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::eos {

namespace {
using orvane::machine::NativeScreen;

// Serves as both retain and release, so records can call them without testing for null.
void keep(void*) {}

// Monitors are names that the X server keeps: nothing to retain.
const ScreenRetainer kNoRetainer{&keep, &keep};

Screen::Rect toRect(const NativeScreen::Frame& frame) {
    const orvane::machine::TopLeftRect r = orvane::machine::toTopLeft(frame);
    return Screen::Rect(math::Vec2i(r.left, r.top), math::Vec2i(r.right, r.bottom));
}
}  // namespace

Screen::Screen() : retainer(&kNoRetainer) {}

Screen::Screen(const Screen& other)
    : bounds(other.bounds),
      workingArea(other.workingArea),
      primary(other.primary),
      valid(other.valid),
      bitsPerPixel(other.bitsPerPixel),
      handle(other.handle),
      retainer(other.retainer),
      index(other.index) {
    // Handle and retainer are already copied here; this call balances the release in the copy's
    // own destructor.
    retainer->retain(handle);
}

Screen& Screen::operator=(const Screen& other) {
    if (this != &other) {
        // Both calls must come before the members are overwritten, because the old handle has to
        // be released through the old retainer.
        other.retainer->retain(other.handle);
        retainer->release(handle);
        bounds = other.bounds;
        workingArea = other.workingArea;
        primary = other.primary;
        valid = other.valid;
        bitsPerPixel = other.bitsPerPixel;
        handle = other.handle;
        retainer = other.retainer;
        index = other.index;
    }
    return *this;
}

Screen::~Screen() {
    retainer->release(handle);
}

Screen Screen::at(const NativeList& screens, int i) {
    Screen screen;
    // Misses end here too: with two screens, 0 and 1 are built, while -1 and 2 give the untouched
    // invalid record. The size is cast to int because -1 compared as unsigned would become a huge
    // number.
    if (i < 0 || i >= static_cast<int>(screens.size())) {
        return screen;
    }
    const NativeScreen& native = screens[i];
    screen.bounds = toRect(native.frame);
    screen.workingArea = toRect(native.visibleFrame);
    // The first place in the list means primary, the same rule that getPrimaryScreen relies on.
    screen.primary = i == 0;
    screen.valid = true;
    screen.bitsPerPixel = native.bitsPerPixel;
    screen.handle = native.handle;
    screen.index = i;
    return screen;
}

std::vector<Screen> Screen::allOf(const NativeList& screens) {
    std::vector<Screen> result;
    for (size_t i = 0; i < screens.size(); ++i) {
        result.push_back(at(screens, static_cast<int>(i)));
    }
    return result;
}

Screen Screen::fromPoint(const NativeList& screens, const Point& point) {
    // Search and fetch use the same list, so the index found still refers to the display that was
    // matched.
    return at(screens, orvane::machine::screenAtPoint(screens, point.x, point.y));
}

Screen Screen::fromRect(const NativeList& screens, const Rect& rect) {
    return at(screens, orvane::machine::screenMostOverlapping(
                           screens, orvane::machine::TopLeftRect{rect.mins.x, rect.mins.y,
                                                                 rect.maxs.x, rect.maxs.y}));
}

Screen Screen::fromHandle(const NativeList& screens, void* wanted) {
    return at(screens, orvane::machine::screenWithHandle(screens, wanted));
}

int Screen::displayIDOf(const NativeList& screens, int i) {
    // An invalid screen has index -1, so asking it for its display ID is reported here and answers
    // 0.
    if (i < 0 || i >= static_cast<int>(screens.size())) {
        LUMO_FAIL("id >= 0 && id < [screens count]");
        return 0;
    }
    return static_cast<int>(screens[i].displayId);
}

std::vector<Screen> Screen::getAllScreens() {
    return allOf(orvane::machine::queryNativeScreens());
}

Screen Screen::getPrimaryScreen() {
    return at(orvane::machine::queryNativeScreens(), 0);
}

Screen Screen::getScreenFromPoint(const Point& point) {
    return fromPoint(orvane::machine::queryNativeScreens(), point);
}

Screen Screen::getScreenFromRect(const Rect& rect) {
    return fromRect(orvane::machine::queryNativeScreens(), rect);
}

Screen Screen::getScreenFromHandle(void* wanted) {
    return fromHandle(orvane::machine::queryNativeScreens(), wanted);
}

Screen::Rect Screen::getScreenBounds(const Point& point) {
    // When no screen is found, this is the default rectangle of the invalid record.
    return getScreenFromPoint(point).bounds;
}

Screen::Rect Screen::getScreenWorkingArea(const Point& point) {
    return getScreenFromPoint(point).workingArea;
}

int Screen::displayID(int i) {
    // The index is applied to a newly queried list, so one kept in an older record is meaningful
    // only while the displays are unchanged.
    return displayIDOf(orvane::machine::queryNativeScreens(), i);
}

text::FastString<char> Screen::colorProfilePath() const {
    return text::FastString<char>();
}

}  // namespace lumo::eos
