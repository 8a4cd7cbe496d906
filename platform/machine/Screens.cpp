/*
 * Lists the monitors of the X display and converts them from X's coordinates, where y grows
 * downwards, to Cocoa's, where it grows upwards from the main screen's bottom. queryNativeScreens
 * drives this: it gets the monitors with the main one first, clips their work areas, and shifts
 * all frames relative to the first. The lookup functions at the end work on the returned list
 * alone and need no display. Their integer coordinates are Cocoa's with the sign of y reversed.
 */
#include "platform/machine/Screens.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace orvane::machine {

namespace {

// A monitor in X's coordinates: origin at the top left of the root window.
struct Monitor {
    int x, y, width, height;
    // The part of the monitor left free by panels; the whole monitor until a work area is known to
    // overlap it.
    int workX, workY, workWidth, workHeight;
    unsigned long name;
    unsigned long output;
    bool primary;
};

// The storage size of a pixel can exceed its depth: depth 24 is commonly kept in 32 bits. Without
// a matching format the depth itself is returned.
int bitsPerPixelOf(Display* display, int depth) {
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    int bits = depth;
    for (int i = 0; i < count; ++i) {
        if (formats[i].depth == depth) {
            bits = formats[i].bits_per_pixel;
        }
    }
    if (formats != nullptr) {
        XFree(formats);
    }
    return bits;
}

// The desktop's work area (_NET_WORKAREA of the current desktop), or false
// when no window manager publishes one.
bool workArea(Display* display, Window root, int area[4]) {
    // True asks for an existing atom only; None means that no client has ever used the name.
    const Atom workAreaAtom = XInternAtom(display, "_NET_WORKAREA", True);
    if (workAreaAtom == None) {
        return false;
    }
    long desktop = 0;
    const Atom currentAtom = XInternAtom(display, "_NET_CURRENT_DESKTOP", True);
    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    if (currentAtom != None &&
        XGetWindowProperty(display, root, currentAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &remaining, &data) == Success &&
        data != nullptr && count == 1 && format == 32) {
        // Xlib delivers format 32 data as an array of long, even where long has 64 bits, so it
        // must not be read as 32-bit integers.
        desktop = reinterpret_cast<long*>(data)[0];
    }
    if (data != nullptr) {
        XFree(data);
        // Reset so that a failure of the second request cannot lead to freeing the same block
        // twice.
        data = nullptr;
    }
    bool found = false;
    // The property holds four values per desktop and the offset counts 32-bit units, so desktop 2
    // starts at 8.
    if (XGetWindowProperty(display, root, workAreaAtom, desktop * 4, 4, False, XA_CARDINAL, &type,
                           &format, &count, &remaining, &data) == Success &&
        data != nullptr && count == 4 && format == 32) {
        const long* values = reinterpret_cast<long*>(data);
        for (int i = 0; i < 4; ++i) {
            area[i] = static_cast<int>(values[i]);
        }
        found = true;
    }
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

std::vector<Monitor> monitorsOf(Display* display, Window root) {
    std::vector<Monitor> monitors;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // XRRGetMonitors needs RandR 1.5; an older server gets the single-screen fallback below.
    if (XRRQueryExtension(display, &eventBase, &errorBase) &&
        XRRQueryVersion(display, &major, &minor) && (major > 1 || (major == 1 && minor >= 5))) {
        int count = 0;
        XRRMonitorInfo* infos = XRRGetMonitors(display, root, True, &count);
        for (int i = 0; i < count; ++i) {
            const XRRMonitorInfo& info = infos[i];
            monitors.push_back(Monitor{
                info.x, info.y, info.width, info.height, info.x, info.y, info.width, info.height,
                info.name, info.noutput > 0 ? info.outputs[0] : info.name, info.primary != 0});
        }
        if (infos != nullptr) {
            XRRFreeMonitors(infos);
        }
    }
    // Guarantees at least one monitor, which the caller needs for its use of front().
    if (monitors.empty()) {
        const int screen = DefaultScreen(display);
        const int width = DisplayWidth(display, screen);
        const int height = DisplayHeight(display, screen);
        monitors.push_back(Monitor{0, 0, width, height, 0, 0, width, height, root, root, true});
    }
    // The main screen comes first.
    std::stable_partition(monitors.begin(), monitors.end(),
                          [](const Monitor& monitor) { return monitor.primary; });
    int area[4];
    if (workArea(display, root, area)) {
        // The work area spans the whole desktop, so each monitor takes its own share. With area 0,
        // 30, 3840, 1050, a 1920x1080 monitor at x 1920 gets 1920, 30, 1920, 1050. One that does
        // not overlap the area keeps its full size.
        for (Monitor& monitor : monitors) {
            const int left = std::max(monitor.x, area[0]);
            const int top = std::max(monitor.y, area[1]);
            const int right = std::min(monitor.x + monitor.width, area[0] + area[2]);
            const int bottom = std::min(monitor.y + monitor.height, area[1] + area[3]);
            if (right > left && bottom > top) {
                monitor.workX = left;
                monitor.workY = top;
                monitor.workWidth = right - left;
                monitor.workHeight = bottom - top;
            }
        }
    }
    return monitors;
}

}  // namespace

std::vector<NativeScreen> queryNativeScreens() {
    std::vector<NativeScreen> screens;
    // One connection of our own for the process, used under its mutex (Xlib
    // connections are not thread-safe): servers refuse connections that come
    // and go too quickly. A failed connection is tried again on the next query.
    static std::mutex mutex;
    static Display* display = nullptr;
    // Taken before the connection is tested, so two first callers cannot both open one.
    std::lock_guard<std::mutex> lock(mutex);
    if (display == nullptr) {
        display = XOpenDisplay(nullptr);
    }
    if (display == nullptr) {
        return screens;
    }
    const Window root = DefaultRootWindow(display);
    const std::vector<Monitor> monitors = monitorsOf(display, root);
    // Taken from the default depth once and given to all screens.
    const int bits = bitsPerPixelOf(display, DefaultDepth(display, DefaultScreen(display)));
    // Cocoa's y axis grows upwards from the bottom of the main screen.
    const double mainBottom = monitors.front().y + monitors.front().height;
    // If no monitor is marked primary, the first one listed serves as the main screen.
    const double mainLeft = monitors.front().x;
    for (const Monitor& m : monitors) {
        NativeScreen screen;
        // X gives the top edge and Cocoa wants the bottom one, so the height is added before
        // flipping. Below a 1080 high main screen at y 0, a 1024 high monitor at y 1080 gets 1080
        // - 2104 = -1024.
        screen.frame = {m.x - mainLeft, mainBottom - (m.y + m.height), double(m.width),
                        double(m.height)};
        screen.visibleFrame = {m.workX - mainLeft, mainBottom - (m.workY + m.workHeight),
                               double(m.workWidth), double(m.workHeight)};
        screen.bitsPerPixel = bits;
        // The monitor's X id is stored in the pointer itself; it is not an address and must not be
        // dereferenced.
        screen.handle = reinterpret_cast<void*>(static_cast<std::uintptr_t>(m.name));
        screen.displayId = static_cast<std::uint32_t>(m.output);
        screens.push_back(screen);
    }
    return screens;
}

TopLeftRect toTopLeft(const NativeScreen::Frame& frame) {
    TopLeftRect rect;
    rect.left = static_cast<int>(frame.x);
    rect.top = static_cast<int>(-(frame.y + frame.height));
    rect.right = rect.left + static_cast<int>(frame.width);
    rect.bottom = rect.top + static_cast<int>(frame.height);
    return rect;
}

int screenAtPoint(const std::vector<NativeScreen>& screens, int x, int y) {
    const double px = x;
    const double py = -static_cast<double>(y);
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const NativeScreen::Frame& f = screens[i].frame;
        // Neighbouring screens share an edge, and a point on it goes to the one earlier in the
        // list.
        if (px >= f.x && px <= f.x + f.width && py >= f.y && py <= f.y + f.height) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// In single precision, as the window system computes intersections.
int screenMostOverlapping(const std::vector<NativeScreen>& screens, const TopLeftRect& rect) {
    const float x = static_cast<float>(rect.left);
    // The rectangle's bottom becomes its lower edge in Cocoa's coordinates, so a bottom of -56
    // gives y 56.
    const float y = static_cast<float>(-rect.bottom);
    const float width = static_cast<float>(rect.right - rect.left);
    const float height = static_cast<float>(rect.bottom - rect.top);
    float bestArea = 0.0f;
    int best = -1;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const NativeScreen::Frame& frame = screens[i].frame;
        const float left = std::max(x, static_cast<float>(frame.x));
        const float right = std::min(x + width, static_cast<float>(frame.x + frame.width));
        const float bottom = std::max(y, static_cast<float>(frame.y));
        const float top = std::min(y + height, static_cast<float>(frame.y + frame.height));
        const float area = right > left && top > bottom ? (right - left) * (top - bottom) : 0.0f;
        // Strictly greater keeps the earlier screen on a tie, and starting from 0 leaves -1 for an
        // empty rectangle or one that merely touches a screen.
        if (area > bestArea) {
            bestArea = area;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int screenWithHandle(const std::vector<NativeScreen>& screens, const void* handle) {
    for (std::size_t i = 0; i < screens.size(); ++i) {
        // Compares the stored ids as plain values.
        if (screens[i].handle == handle) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace orvane::machine
