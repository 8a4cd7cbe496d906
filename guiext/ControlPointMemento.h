#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "guiext/ControlPoint.h"

namespace lumo::guiext {

// The state of one point: what a memento keeps of it, and the parsed form of a "cp" element.
struct MementoPoint {
    ControlPoint::Ptr _cp;
    int32_t groupID = 0;
    float center[2] = {0.0f, 0.0f};
    // The first component of each handle parameter, by name.
    std::map<lumo::text::FastString<char>, float> parameters;
};

// A snapshot of a set for undo. It holds the point objects themselves, so that applying it
// brings back the very points that widgets, selections and other undo records hold.
struct Memento {
    typedef lumo::util::SharedPtr<Memento> Ptr;

    int32_t newGroupID = 1;
    std::vector<MementoPoint> _points;
    std::map<int32_t, ControlPoint::Ptr> groupParents;
};

extern const char* const MEMENTO_POINT;
extern const char* const MEMENTO_PARAMSITEM;
extern const char* const MEMENTO_GROUPCPITEM;

}  // namespace lumo::guiext
