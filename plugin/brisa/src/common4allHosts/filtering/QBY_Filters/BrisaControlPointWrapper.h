#pragma once

#include <cstdint>

#include "common/libs/stdlib/util/Signal.h"
#include "filters/CombinedFilter.h"

namespace lumo {
namespace brisa {

// The filter of a stack entry. Sources: "inputImage" (the entry's input), "processedImage" (the
// wrapped effect's result) and "denoisedOriginalImage". Its handles are the entry's control
// points. The output is the control-point blend of the processed image over the input; while
// an active point is inked ("activated" and "inking" exactly 1, unless inking is disabled) it
// is the ink mask instead; while "wholeFilterDeactivated" or "deactivatedDueToInking" is set
// it is "inputImage" unchanged.
class BrisaControlPointWrapper : public lumo::filtering::CombinedFilter {
public:
    BrisaControlPointWrapper(bool cacheTiles, bool inkingDisabled);

    // 1 when the output turns to the ink mask, 0 when it turns back. Its slots run once the
    // caller's lock of this filter is released, so they may lock it.
    lumo::util::Signal1<uint32_t> inkingChanged;

    void handleRemoved(int64_t id, void* data) override;
    void parameterChanged(int32_t pidx) override;
    void handleParameterChanged(int64_t id, int32_t pidx) override;

private:
    void updateInking();

    // The parameter set-up, the control-point blend and the ink mask.
    lumo::filtering::SharedFilter _setup;
    lumo::filtering::SharedFilter _controlPoints;
    lumo::filtering::SharedFilter _inking;
    bool _inkingShown = false;
    bool _inkingDisabled;
};

}  // namespace brisa
}  // namespace lumo
