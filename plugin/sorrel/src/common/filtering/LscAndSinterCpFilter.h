#pragma once

#include "filters/CombinedFilter.h"

namespace lumo {
namespace sorrel {

// Local structure contrast with control points: two local-contrast lanes of "originalImage"
// (through its six tile histograms "histogram0" to "histogram5"), each corrected against the
// working image "inputImage" by a gradient fix, mixed into the working image with the global
// settings and the control points of "cpParameterImage" (their colours compared with
// "ssbImage"). The outer parameters reach the lanes and the mix by name; "sigma20" and
// "sigma21" reach the lanes' "sigma2" through a curve that gives the lower half of the range to
// small spreads. The handles only count the control points.
class LscAndSinterCpFilter : public lumo::filtering::CombinedFilter {
public:
    explicit LscAndSinterCpFilter(bool cacheTiles);
    ~LscAndSinterCpFilter() override;

    // The spread a lane is given for an outer "sigma20" or "sigma21" of `s`.
    static float laneSigma(float s);

    // The nodes, for the owner's inspection: lanes and fixes 0 and 1, and the mix.
    const lumo::filtering::SharedFilter& lane(int i) const { return i == 0 ? _lane0 : _lane1; }
    const lumo::filtering::SharedFilter& fix(int i) const { return i == 0 ? _fix0 : _fix1; }
    const lumo::filtering::SharedFilter& mix() const { return _mix; }

private:
    lumo::filtering::SharedFilter _lane0;
    lumo::filtering::SharedFilter _lane1;
    lumo::filtering::SharedFilter _fix0;
    lumo::filtering::SharedFilter _fix1;
    lumo::filtering::SharedFilter _mix;
};

}  // namespace sorrel
}  // namespace lumo
