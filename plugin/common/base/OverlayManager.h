#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/Signal.h"

namespace lumo::plugin_common {

class OICInterface;

// Decides which on-image controls the edit pane shows. Components hand it lists of controls
// and get ids back; the lists form a stack and only the one in front is shown. The manager does
// not own the controls: whoever pushes a list keeps them alive until it removes the list.
// Main thread only.
class OverlayManager {
public:
    using ControlList = std::vector<OICInterface*>;
    using Id = uint64_t;

    virtual ~OverlayManager() = default;
    // Puts the list in front and announces it; ids start at 1 and are never reused.
    virtual Id pushOverlayList(const ControlList& controls) = 0;
    virtual void removeOverlayList(Id id) = 0;
    virtual void pushOverlayListToFront(Id id) = 0;
    // 0 when no list is left.
    virtual Id frontOverlayListId() = 0;
    // The slot receives a copy of the new front list, empty when none is left.
    virtual util::Connection connectFrontListChanged(
        const util::Function1<void, ControlList>& slot) = 0;
};

}  // namespace lumo::plugin_common
