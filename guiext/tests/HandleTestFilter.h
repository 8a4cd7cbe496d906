/*
 * Provides the small filter that the control point and locker tests run on. Its parameter names,
 * defaults and ranges are what those tests expect to find, so changing one here changes their
 * results.
 */
#pragma once

#include <vector>

#include "filtering/Filter.h"

namespace lumo::guiext::handletest {

typedef lumo::filtering::Filter::String String;

// A filter with handle parameters and no pixels of its own: its result is its first source.
class HandleTestFilter : public lumo::filtering::Filter {
public:
    explicit HandleTestFilter(uint64_t maxHandles) : Filter(maxHandles, false) {
        addSource(String("inputImage"));
        const float zero[4] = {0, 0, 0, 0};
        const float one[4] = {1, 1, 1, 1};
        const float hundred[4] = {100, 100, 100, 100};
        const float fifty = 50.0f;
        const float twenty = 20.0f;
        // The three arrays are default, minimum and maximum, with one float per component:
        // brightness starts at 50 within 0 to 100. A single float passed by address is therefore
        // enough only where the count is 1.
        addHandleParameter(String("center"), 2, zero, zero, one);
        addHandleParameter(String("activated"), 1, one, zero, one);
        addHandleParameter(String("brightness"), 1, &fifty, zero, hundred);
        addHandleParameter(String("diameter"), 1, &twenty, zero, hundred);
        addHandleParameter(String("contrast"), 1, zero, zero, hundred);
    }

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override {
        return sources.empty() ? lumo::filtering::ImagePtr() : sources.front();
    }
};

inline lumo::filtering::SharedFilter makeFilter(uint64_t maxHandles) {
    return lumo::filtering::Filter::makeSharedFilter(new HandleTestFilter(maxHandles));
}

}  // namespace lumo::guiext::handletest
