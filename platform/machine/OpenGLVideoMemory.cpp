/*
 * Asks the display's OpenGL renderers for their video memory through functions looked up at run
 * time. A missing library, symbol, display or extension leads to 0. The order of calls matters:
 * the pin is made before the display is opened and used before it is closed, so that drivers
 * loaded in between stay loaded.
 */
#include "platform/machine/DriverPin.h"
#include "platform/machine/HardwareProbe.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstring>

namespace orvane::machine {

namespace {

// From GLX_MESA_query_renderer.
constexpr int kRendererAccelerated = 0x8186;
constexpr int kRendererVideoMemory = 0x8187;

using GetProcAddress = void* (*)(const unsigned char*);
using QueryExtensions = const char* (*)(Display*, int);
using QueryRenderer = int (*)(Display*, int screen, int renderer, int attribute,
                              unsigned int* value);

// Loaded at run time, since the foundation links no OpenGL library, once per
// process and never unloaded, like the driver that it loads for the display.
void* openGLLibrary() {
    // The static is set on the first call, so a failed load is remembered too and not tried again.
    static void* const library = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
    return library;
}

}  // namespace

std::uint64_t openGLVideoMemory() {
    void* library = openGLLibrary();
    if (library == nullptr) {
        return 0;
    }
    std::uint64_t memory = 0;
    const DriverPin pin;
    auto getProcAddress = reinterpret_cast<GetProcAddress>(dlsym(library, "glXGetProcAddressARB"));
    auto queryExtensions =
        reinterpret_cast<QueryExtensions>(dlsym(library, "glXQueryExtensionsString"));
    Display* display = getProcAddress && queryExtensions ? XOpenDisplay(nullptr) : nullptr;
    if (display != nullptr) {
        // A non-null pointer does not prove support, since glXGetProcAddressARB may return one for
        // a function the display lacks; the extension string is therefore checked for each screen
        // before calling it.
        auto query = reinterpret_cast<QueryRenderer>(
            getProcAddress(reinterpret_cast<const unsigned char*>("glXQueryRendererIntegerMESA")));
        const int screens = ScreenCount(display) < 4 ? ScreenCount(display) : 4;
        for (int screen = 0; query != nullptr && screen < screens && memory == 0; ++screen) {
            const char* extensions = queryExtensions(display, screen);
            if (extensions == nullptr ||
                std::strstr(extensions, "GLX_MESA_query_renderer") == nullptr) {
                continue;
            }
            for (int renderer = 0; renderer < 16 && memory == 0; ++renderer) {
                unsigned int accelerated = 0;
                unsigned int megabytes = 0;
                // A failed query means there is no renderer with this number, which ends the
                // search on this screen.
                if (!query(display, screen, renderer, kRendererAccelerated, &accelerated)) {
                    break;
                }
                // Software renderers are passed over. An accelerated one that reports 0 megabytes
                // leaves memory at 0, and the search goes on.
                if (accelerated != 0 &&
                    query(display, screen, renderer, kRendererVideoMemory, &megabytes)) {
                    memory = videoMemoryFromMegabytes(megabytes);
                }
            }
        }
        pin.keepNewLibraries();
        XCloseDisplay(display);
    }
    return memory;
}

}  // namespace orvane::machine
