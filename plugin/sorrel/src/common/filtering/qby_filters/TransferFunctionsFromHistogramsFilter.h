#pragma once

#include "filters/CombinedFilter.h"

namespace lumo {
namespace sorrel {

// Turns a tile histogram image ("histogram") into one transfer function per tile, in the same
// layout. Two estimators over the selected channel H, switched by "sinterStrucLscMode": for 1
// and 6 the lemming-limited ratio of the left-blurred to the blurred bins; for every other value
// the blurred, bin-position weighted histogram over the blurred one. Both estimators are built
// once; a mode change only changes which one is the result.
class TransferFunctionsFromHistogramsFilter : public lumo::filtering::CombinedFilter {
public:
    explicit TransferFunctionsFromHistogramsFilter(bool cacheTiles);
    ~TransferFunctionsFromHistogramsFilter() override;

    void parameterChanged(int32_t pidx) override;

private:
    lumo::filtering::SharedFilter _select;
    lumo::filtering::SharedFilter _blur;
    lumo::filtering::SharedFilter _leftBlur;
    lumo::filtering::SharedFilter _firstRatio;
    lumo::filtering::SharedFilter _lemming;
    lumo::filtering::SharedFilter _identityScale;
    lumo::filtering::SharedFilter _scaledBlur;
    lumo::filtering::SharedFilter _secondRatio;
};

}  // namespace sorrel
}  // namespace lumo
