// Lets a C++ exception out of its entry in Start, as a faulty plug-in would.
#include <stdexcept>

#include "platform/hostapi/Entry.h"

extern "C" ORVANE_PLUGIN_EXPORT void filterMain(int16 selector, FilterRecord*, intptr_t*, int16*) {
    if (selector == filterSelectorStart) {
        throw std::runtime_error("the settings folder is not a folder");
    }
}
