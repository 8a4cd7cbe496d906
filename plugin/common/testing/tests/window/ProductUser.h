#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/imagefile/ImageFile.h"

// Xlib's macros (None, Bool, Status) come after every other header.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace testapp_testing {

namespace imagefile = orvane::imagefile;

// An X connection of its own beside the test product: it finds the product's windows, reads
// what they show and sends input as a user would.
class User {
public:
    // The product's windows come and go while the test looks at them: a request about a window
    // that has just gone fails, and the answer then reads as "no such window".
    User() : display(XOpenDisplay(nullptr)) {
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~User() {
        if (display) {
            XCloseDisplay(display);
        }
    }
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    // A shown top-level window of that title, or 0.
    ::Window find(const std::string& title) { return findBelow(DefaultRootWindow(display), title); }

    // The window's place on the screen and its size.
    bool geometry(::Window window, int& x, int& y, int& width, int& height) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, window, &attributes)) {
            return false;
        }
        ::Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
        width = attributes.width;
        height = attributes.height;
        return true;
    }

    // Moves and resizes the window as a window manager would.
    void place(::Window window, int x, int y, int width, int height) {
        XMoveResizeWindow(display, window, x, y, unsigned(width), unsigned(height));
        XSync(display, False);
    }

    void moveTo(int x, int y) {
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XSync(display, False);
    }
    void click(int x, int y) {
        moveTo(x, y);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
    }
    void key(KeySym symbol) {
        const KeyCode code = XKeysymToKeycode(display, symbol);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XSync(display, False);
    }
    // Asks the window to close, as a window manager's close box does.
    void requestClose(::Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XSync(display, False);
    }
    // The keyboard goes to the window under the pointer: point into the window first.
    void keyInto(::Window window, KeySym symbol) {
        // As a user's click on it would, and as a window manager keeps a dialog above the
        // window it belongs to; the bare test server keeps no such order.
        XRaiseWindow(display, window);
        XSync(display, False);
        int x = 0, y = 0, w = 0, h = 0;
        if (geometry(window, x, y, w, h)) {
            moveTo(x + w / 2, y + h / 2);
        }
        key(symbol);
    }

    // The colour the window shows at (x, y), as 0xRRGGBB; -1 when it cannot be read.
    long pixel(::Window window, int x, int y) {
        XImage* shot = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!shot) {
            return -1;
        }
        const long value = long(XGetPixel(shot, 0, 0) & 0xffffff);
        XDestroyImage(shot);
        return value;
    }
    // The brightness at (x, y), 0 to 255; -1 when it cannot be read.
    int brightness(::Window window, int x, int y) {
        const long p = pixel(window, x, y);
        return p < 0 ? -1 : int(((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff)) / 3;
    }
    // Whether the colour at (x, y) is a grey, as the image area's background is.
    bool grey(::Window window, int x, int y) {
        const long p = pixel(window, x, y);
        const int r = int(p >> 16) & 0xff, g = int(p >> 8) & 0xff, b = int(p) & 0xff;
        return p >= 0 && std::abs(r - g) < 6 && std::abs(g - b) < 6;
    }

    // The brightest channel value in the w x h rectangle at (x, y) of the window; -1 when it
    // cannot be read.
    int brightest(::Window window, int x, int y, int w, int h) {
        XImage* shot = XGetImage(display, window, x, y, w, h, AllPlanes, ZPixmap);
        if (!shot) {
            return -1;
        }
        int most = 0;
        for (int row = 0; row < h; ++row) {
            for (int column = 0; column < w; ++column) {
                const unsigned long p = XGetPixel(shot, column, row);
                most = std::max({most, int(p >> 16) & 0xff, int(p >> 8) & 0xff, int(p) & 0xff});
            }
        }
        XDestroyImage(shot);
        return most;
    }

    // The colours of column `x` of the window from the top down `height` pixels, as 0xRRGGBB;
    // empty when it cannot be read.
    std::vector<long> column(::Window window, int x, int height) {
        std::vector<long> colours;
        XImage* shot = XGetImage(display, window, x, 0, 1, height, AllPlanes, ZPixmap);
        if (!shot) {
            return colours;
        }
        for (int row = 0; row < height; ++row) {
            colours.push_back(long(XGetPixel(shot, 0, row) & 0xffffff));
        }
        XDestroyImage(shot);
        return colours;
    }

    // A shown top-level window of at least `width` x `height` whose title is not `title`: a
    // screen of the product beside its main window, which has no title of its own.
    ::Window findOther(const std::string& title, int width, int height) {
        ::Window root = 0, up = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, DefaultRootWindow(display), &root, &up, &children, &count)) {
            return 0;
        }
        ::Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes;
            char* name = nullptr;
            if (XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable && attributes.width >= width &&
                attributes.height >= height) {
                XFetchName(display, children[i], &name);
                if (!name || title != name) {
                    found = children[i];
                }
            }
            if (name) {
                XFree(name);
            }
        }
        if (children) {
            XFree(children);
        }
        return found;
    }
    bool shown(::Window window) {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display, window, &attributes) &&
               attributes.map_state == IsViewable;
    }

    // Whether the window shows more than one colour: something was drawn.
    bool drawn(::Window window) {
        int x = 0, y = 0, w = 0, h = 0;
        if (!geometry(window, x, y, w, h) || w < 2 || h < 2) {
            return false;
        }
        XImage* shot = XGetImage(display, window, 0, 0, w, h, AllPlanes, ZPixmap);
        if (!shot) {
            return false;
        }
        const unsigned long first = XGetPixel(shot, 0, 0);
        bool varied = false;
        for (int row = 0; row < h && !varied; row += 7) {
            for (int column = 0; column < w && !varied; column += 7) {
                varied = XGetPixel(shot, column, row) != first;
            }
        }
        XDestroyImage(shot);
        return varied;
    }

    // The whole window as the X server shows it, as a PNG at `path`; false when it cannot be read.
    bool snapshot(::Window window, const std::string& path) {
        int x = 0, y = 0, w = 0, h = 0;
        if (!geometry(window, x, y, w, h)) {
            return false;
        }
        XImage* shot = XGetImage(display, window, 0, 0, w, h, AllPlanes, ZPixmap);
        if (!shot) {
            return false;
        }
        imagefile::ImageFile image;
        image.type = imagefile::FileType::Png;
        image.width = w;
        image.height = h;
        image.samples.resize(image.rowBytes() * h);
        for (int row = 0; row < h; ++row) {
            for (int column = 0; column < w; ++column) {
                const unsigned long pixel = XGetPixel(shot, column, row);
                uint8_t* p = &image.samples[(size_t(row) * w + column) * 3];
                p[0] = uint8_t((pixel >> 16) & 0xff);
                p[1] = uint8_t((pixel >> 8) & 0xff);
                p[2] = uint8_t(pixel & 0xff);
            }
        }
        XDestroyImage(shot);
        imagefile::writeImageFile(image, path);
        return true;
    }

    Display* display;

private:
    ::Window findBelow(::Window parent, const std::string& title) {
        ::Window root = 0, up = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, parent, &root, &up, &children, &count)) {
            return 0;
        }
        ::Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes;
            char* name = nullptr;
            if (XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable && XFetchName(display, children[i], &name) &&
                name && title == name) {
                found = children[i];
            }
            if (name) {
                XFree(name);
            }
            if (!found) {
                found = findBelow(children[i], title);
            }
        }
        if (children) {
            XFree(children);
        }
        return found;
    }
};

}  // namespace testapp_testing
