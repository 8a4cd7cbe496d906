#pragma once

#include "plugin/sorrel/src/common/filtering/InkingSwitchFilter.h"

namespace lumo {
namespace sorrel {

// The film product's basic adjustments: detail extraction ("strengthFactor"), "brightness",
// "contrast" and "saturation" for the whole image, and control points with their own values
// of these. Sources: "inputImage", "originalImage" (the image at the start of the stack) and its
// six tile histograms "histogram0" to "histogram5". The input is smoothed once by the structure
// blur, whose result gives the points their colours and weights; while a point is inked the
// result is the inking mask.
class GlobalAdjustments : public InkingSwitchFilter {
public:
    explicit GlobalAdjustments(bool cacheTiles);
    ~GlobalAdjustments() override;

    void handleRemoved(int64_t id, void* data) override;
    void parameterChanged(int32_t pidx) override;
    void handleParameterChanged(int64_t id, int32_t pidx) override;

    // The nodes, for the owner's inspection.
    const lumo::filtering::SharedFilter& structureBlur() const { return _structureBlur; }
    const lumo::filtering::SharedFilter& setup() const { return _setup; }
    const lumo::filtering::SharedFilter& adjustment() const { return _adjustment; }
    const lumo::filtering::SharedFilter& inking() const { return _inking; }

private:
    lumo::filtering::SharedFilter _structureBlur;
    lumo::filtering::SharedFilter _setup;
    lumo::filtering::SharedFilter _adjustment;
    lumo::filtering::SharedFilter _inking;
};

}  // namespace sorrel
}  // namespace lumo
