/*
 * Opens a trial connection to the X server, so that a dialog run without a usable display ends
 * before the bundle is loaded.
 */
#include "host/run/Display.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

#include "host/run/FilterRun.h"

namespace orvane::host {

void requireDisplay() {
    const char* name = std::getenv("DISPLAY");
    const std::string hint = " (a virtual one: xvfb-run -a orvane-host ...)";
    if (!name || !*name) {
        throw RunError(1,
                       "--dialog needs a display to show the plug-in's dialog, and DISPLAY is "
                       "not set" +
                           hint + "; no output was written");
    }
    // A set DISPLAY proves little: only connecting shows whether the server it names answers.
    Display* display = XOpenDisplay(name);
    if (!display) {
        throw RunError(1, std::string("--dialog needs a display to show the plug-in's dialog, and "
                                      "the display \"") +
                              name + "\" cannot be opened" + hint + "; no output was written");
    }
    // The connection was only a test; nothing uses it afterwards.
    XCloseDisplay(display);
}

}  // namespace orvane::host
