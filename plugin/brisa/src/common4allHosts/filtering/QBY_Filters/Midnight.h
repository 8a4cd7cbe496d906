#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/EffectGraph.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

// The blur of the "blurRadius" slider of Midnight and the effects built like it, as a fraction
// of the level's diagonal: 3 / 4635.8618 at 0, one 4635.8618th more every 0.04, and no more
// than 24 of them from 0.84 on. Values outside the slider act as its nearest end.
float midnightBlurRadius(float slider);

namespace midnight {

// The tone curve of the protections and the smoothed contrast curve.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut tone;
    IntLut contrast;

    // `kernel` holds the brightness and saturation in hundredths and the colour set.
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

}  // namespace midnight

// Midnight's per-pixel stage: the toned image times its blurred copy's luminance, tinted by one
// of four colour sets, or times a partly desaturated blurred colour for Neutral ("colorstyle"
// 0); divided by a brightness constant and through a contrast curve.
class MidnightFilterBaseCPU : public ColourEffectFilterCPU {
public:
    explicit MidnightFilterBaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

// Midnight: the blur stage, its "blurRadius" slider and the per-pixel stage.
class MidnightFilterCPU : public BlurredEffectFilterCPU {
public:
    explicit MidnightFilterCPU(bool cacheTiles);
};

class MidnightFilter : public ColourEffectFilter<MidnightFilterCPU> {
public:
    using ColourEffectFilter<MidnightFilterCPU>::ColourEffectFilter;
    static lumo::filtering::SharedFilter create(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
