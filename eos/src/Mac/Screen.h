#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/text/FastString.h"
#include "platform/machine/Screens.h"

namespace lumo::eos {

struct Point {
    int x = 0;
    int y = 0;
};

// Retains and releases the platform's screen object that a record holds.
struct ScreenRetainer {
    void (*retain)(void*);
    void (*release)(void*);
};

// One display: rectangles in pixels with y pointing down from the main screen's top-left
// corner, its depth, whether it is the primary one and its place in the system's list. A
// look-up that finds nothing answers the invalid screen (`valid` false, `index` -1).
class Screen {
public:
    using Rect = math::GenRect<int>;
    using NativeList = std::vector<orvane::machine::NativeScreen>;

    Screen();
    Screen(const Screen& other);
    Screen& operator=(const Screen& other);
    ~Screen();

    static std::vector<Screen> getAllScreens();
    static Screen getPrimaryScreen();
    static Screen getScreenFromPoint(const Point& point);
    static Screen getScreenFromRect(const Rect& rect);
    static Screen getScreenFromHandle(void* handle);
    static Rect getScreenBounds(const Point& point);
    static Rect getScreenWorkingArea(const Point& point);
    static int displayID(int index);
    int displayID() const { return displayID(index); }
    // X keeps a display's profile as bytes on the root window, not as a file: there is no path
    // to answer, and the answer is the empty text rather than a failure.
    text::FastString<char> colorProfilePath() const;

    // The same look-ups over a given list, the system's order.
    static std::vector<Screen> allOf(const NativeList& screens);
    static Screen fromPoint(const NativeList& screens, const Point& point);
    static Screen fromRect(const NativeList& screens, const Rect& rect);
    static Screen fromHandle(const NativeList& screens, void* handle);
    static int displayIDOf(const NativeList& screens, int index);

    Rect bounds;
    Rect workingArea;
    bool primary = false;
    bool valid = false;
    int bitsPerPixel = 0;
    void* handle = nullptr;
    const ScreenRetainer* retainer;
    int index = -1;

private:
    static Screen at(const NativeList& screens, int index);
};

}  // namespace lumo::eos
