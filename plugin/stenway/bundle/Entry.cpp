// The only export of the palette's bundle.
#include "plugin/stenway/src/PaletteEntry.h"

extern "C" __attribute__((visibility("default"))) SPErr plugin_main(const char* caller,
                                                                    const char* selector,
                                                                    void* message) {
    return PaletteMain(caller, selector, message);
}
