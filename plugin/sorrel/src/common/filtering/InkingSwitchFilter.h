#pragma once

#include <cstdint>

#include "common/libs/stdlib/util/Signal.h"
#include "filters/CombinedFilter.h"

namespace lumo {
namespace sorrel {

// Whether a handle of `data` is both activated and inked ("activated" and "inking" exactly 1).
bool anyHandleInked(const lumo::filtering::FilterData& data);

// A graph with control points that shows the inking mask instead of its normal result while a
// point is both activated and inked ("activated" and "inking" exactly 1).
class InkingSwitchFilter : public lumo::filtering::CombinedFilter {
public:
    // Carries 1 when the result turns to the inking mask and 0 when it turns back. Its slots run
    // once the caller's lock of this filter is released, so they may lock it.
    lumo::util::Signal1<uint32_t> inkingStateChanged;

protected:
    explicit InkingSwitchFilter(uint64_t maxHandleCount) : CombinedFilter(maxHandleCount, false) {}

    // Shows `inking` while a handle is inked and `normal` otherwise; a change of the result is
    // announced.
    void checkInkingResult(const lumo::filtering::SharedFilter& normal,
                           const lumo::filtering::SharedFilter& inking);
};

}  // namespace sorrel
}  // namespace lumo
