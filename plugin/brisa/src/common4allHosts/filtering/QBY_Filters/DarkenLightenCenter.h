#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace darkenlightencenter {

// The transition from the centre's to the border's brightness for one centre size, and the
// mid-tone bump both brightnesses move the tones towards or away from.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut transition;
    IntLut mid;

    // `kernel` holds the shape, the border's and the centre's brightness in ten-thousandths and
    // the centre in millionths.
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

}  // namespace darkenlightencenter

// Brightens or darkens the mid-tones by "brightness_center" at the centre
// ("vignetteCenterX", "vignetteCenterY") and by "brightness_border" at the border, with a
// dithered transition whose extent follows "centerSize"; "shape" 0 a circle, 1 an ellipse
// following the image's proportions.
class DarkenLightenCenterFilterCPU : public ColourEffectFilterCPU {
public:
    explicit DarkenLightenCenterFilterCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

class DarkenLightenCenterFilter : public ColourEffectFilter<DarkenLightenCenterFilterCPU> {
public:
    using ColourEffectFilter<DarkenLightenCenterFilterCPU>::ColourEffectFilter;
};

}  // namespace pluginfilter
}  // namespace lumo
