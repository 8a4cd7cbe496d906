#pragma once

#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/Filter.h"
#include "imaging/Image.h"

namespace lumo {
namespace filtering {

// Whether `sources` are two images of one size, for filters that read both at the same
// pixel; anything else is reported.
inline bool twoSourcesOfOneSize(const std::vector<ImagePtr>& sources) {
    if (sources.size() != 2 || !sources[0] || !sources[1]) {
        LUMO_FAIL("sources.size() == 2");
        return false;
    }
    if (sources[1]->size() != sources[0]->size()) {
        LUMO_FAIL("sources[0]->size() == sources[1]->size()");
        return false;
    }
    return true;
}

}  // namespace filtering
}  // namespace lumo
