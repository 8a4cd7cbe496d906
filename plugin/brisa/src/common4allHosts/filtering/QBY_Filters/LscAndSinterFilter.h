#pragma once

#include "filters/CombinedFilter.h"

namespace lumo {
namespace pluginfilter {

// The local-structure-contrast engine that the contrast and detail effects drive by name: two
// lanes turn "originalImage" into one-channel detail images through per-tile transfer functions
// built from its tile histograms "histogram0" to "histogram5"; the mix combines "inputImage"
// with both lanes; the gradient fix (rule 3) repairs the mix's gradients against "inputImage"
// and is the result only while "deltaT" and "csStrength" are both non-zero. "sigma20" and
// "sigma21" reach the lanes' "sigma2" through the lanes' sigma curve.
class LscAndSinterFilter : public lumo::filtering::CombinedFilter {
public:
    // The argument is not used: every node caches its tiles.
    static lumo::filtering::SharedFilter create(bool cacheTiles);

    explicit LscAndSinterFilter(bool cacheTiles);

    // For the effects built over an engine: declares the engine's eight sources on `graph`, in
    // the engine's order, feeds each to the engine's source of that name and forwards
    // "originalWidth" and "originalHeight" to it.
    static void feedFrom(lumo::filtering::CombinedFilter& graph,
                         const lumo::filtering::SharedFilter& engine);
    ~LscAndSinterFilter() override;

    void parameterChanged(int32_t pidx) override;

    // The nodes, for the owner's inspection.
    const lumo::filtering::SharedFilter& lane(int i) const { return i == 0 ? _lane0 : _lane1; }
    const lumo::filtering::SharedFilter& mix() const { return _mix; }
    const lumo::filtering::SharedFilter& gradientFix() const { return _gradientFix; }

private:
    lumo::filtering::SharedFilter _lane0;
    lumo::filtering::SharedFilter _lane1;
    lumo::filtering::SharedFilter _mix;
    lumo::filtering::SharedFilter _gradientFix;
};

}  // namespace pluginfilter
}  // namespace lumo
