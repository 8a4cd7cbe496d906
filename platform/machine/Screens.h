#pragma once

#include <cstdint>
#include <vector>

namespace orvane::machine {

// A screen as the window system reports it, in Cocoa's coordinates: origin at the bottom left
// of the main screen, y growing upwards.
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

// The screens of the X display named by $DISPLAY, the main screen first; empty without a
// display.
std::vector<NativeScreen> queryNativeScreens();

// A frame as a rectangle whose y axis points down from the main screen's top-left corner,
// each value truncated to int before the additions.
struct TopLeftRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};
TopLeftRect toTopLeft(const NativeScreen::Frame& frame);

// The first screen whose frame holds the point (top-left coordinates, edges included), or -1.
int screenAtPoint(const std::vector<NativeScreen>& screens, int x, int y);
// The screen whose frame overlaps the rectangle most, the earlier on a tie; -1 for none.
int screenMostOverlapping(const std::vector<NativeScreen>& screens, const TopLeftRect& rect);
int screenWithHandle(const std::vector<NativeScreen>& screens, const void* handle);

}  // namespace orvane::machine
