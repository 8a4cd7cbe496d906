#include "host/run/AdvanceCursor.h"

// Before Xlib's headers, whose macros (None, Status) would clash.
#include "host/run/FilterRun.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/Xfixes.h>
#include <unistd.h>

namespace orvane::host {
namespace {

// The cursor the server shows now, as a hash of its picture and hot spot (0 when it cannot
// be read): the server's cursor serial does not tell a font cursor from the default one.
unsigned long shownCursor(Display* display) {
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) {
        return 0;
    }
    unsigned long hash = 1469598103934665603ul;
    auto mix = [&hash](unsigned long v) { hash = (hash ^ v) * 1099511628211ul; };
    mix(image->width);
    mix(image->height);
    mix(image->xhot);
    mix(image->yhot);
    for (std::size_t i = 0; i < std::size_t(image->width) * image->height; ++i) {
        mix(image->pixels[i]);
    }
    XFree(image);
    return hash;
}

}  // namespace

AdvanceCursor::AdvanceCursor() : _display(XOpenDisplay(nullptr)) {
    int event = 0, error = 0, opcode = 0;
    if (!_display || !XFixesQueryExtension(_display, &event, &error) ||
        !XQueryExtension(_display, "XInputExtension", &opcode, &event, &error)) {
        if (_display) {
            XCloseDisplay(_display);
        }
        throw RunError(1,
                       "--advance-cursor needs a display with the XFIXES and XInput "
                       "extensions");
    }
    int major = 4, minor = 0;
    XFixesQueryVersion(_display, &major, &minor);
    major = 2;
    minor = 0;
    XIQueryVersion(_display, &major, &minor);
    int count = 0;
    if (XIDeviceInfo* devices = XIQueryDevice(_display, XIAllMasterDevices, &count)) {
        for (int i = 0; i < count && !_pointer; ++i) {
            if (devices[i].use == XIMasterPointer) {
                _pointer = devices[i].deviceid;
            }
        }
        XIFreeDeviceInfo(devices);
    }
    _busy = XCreateFontCursor(_display, XC_watch);
}

AdvanceCursor::~AdvanceCursor() {
    XFreeCursor(_display, _busy);
    XCloseDisplay(_display);
}

unsigned long AdvanceCursor::ownWindowUnderPointer() const {
    const Window root = DefaultRootWindow(_display);
    Window rootReturn = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(_display, root, &rootReturn, &child, &rx, &ry, &wx, &wy, &mask) || !child) {
        return 0;
    }
    const Atom pidAtom = XInternAtom(_display, "_NET_WM_PID", True);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool own = false;
    if (pidAtom &&
        XGetWindowProperty(_display, child, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32 && count == 1) {
        own = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == getpid();
    }
    if (data) {
        XFree(data);
    }
    return own ? child : 0;
}

void AdvanceCursor::advance() {
    const Window window = ownWindowUnderPointer();
    if (_changedWindow && window == _changedWindow) {
        ++_checked;
        _restored += shownCursor(_display) != _busySerial;
    }
    _changedWindow = 0;
    if (!window) {
        return;
    }
    // Defined for the pointer device, as the toolkit defines its own, so that it shows over
    // whatever cursor the window had.
    const unsigned long before = shownCursor(_display);
    XIDefineCursor(_display, _pointer, window, _busy);
    XSync(_display, False);
    const unsigned long after = shownCursor(_display);
    if (after != before) {
        _busySerial = after;
    }
    // Looked at again only when the busy cursor shows.
    _changedWindow = _busySerial && after == _busySerial ? window : 0;
}

std::string AdvanceCursor::summary() const {
    return "advanceState cursor: shown again by the plug-in " + std::to_string(_restored) + " of " +
           std::to_string(_checked) + " times";
}

}  // namespace orvane::host
