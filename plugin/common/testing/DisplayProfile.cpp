/*
 * Reads the ICC colour profile that an X11 desktop publishes as a property of the root window. The
 * result is a null pointer when there is no X display, the screen is negative or no usable
 * property exists.
 */
#include "plugin/common/testing/DisplayProfile.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

namespace lumo::testapp {

icc::ColorProfile::Ptr displayProfile(int screen) {
    Display* display = glfwGetX11Display();
    if (!display || screen < 0) {
        return icc::ColorProfile::Ptr();
    }
    // Screen 0 has no suffix; screen 1 reads "_ICC_PROFILE_1".
    const std::string name =
        screen == 0 ? "_ICC_PROFILE" : "_ICC_PROFILE_" + std::to_string(screen);
    // True asks only for an existing atom, so an unpublished profile gives None.
    const Atom property = XInternAtom(display, name.c_str(), True);
    if (property == None) {
        return icc::ColorProfile::Ptr();
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* bytes = nullptr;
    // A profile of up to 64 MB: the length is counted in 32-bit units.
    const int status = XGetWindowProperty(display, RootWindow(display, DefaultScreen(display)),
                                          property, 0, 16 * 1024 * 1024, False, XA_CARDINAL, &type,
                                          &format, &count, &remaining, &bytes);
    icc::ColorProfile::Ptr profile;
    if (status == Success && bytes && format == 8 && count > 0) {
        profile = icc::ColorProfile::fromMemory(bytes, count);
    }
    // Xlib allocated the buffer, so it is freed even when its format was refused.
    if (bytes) {
        XFree(bytes);
    }
    return profile;
}

}  // namespace lumo::testapp
