#pragma once

#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ShaderFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurStagesFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

namespace glamourglowfilter {

// The glow's curves for one "warmth" in percent: T0 lifts the darks a little, T1 to T3 warm or
// cool the red, green and blue glow. Their 256 x 4 texture for the GPU twin
// (`preprocessDataTile`, one 8-bit channel) holds in row r, texel i, Tr at trunc(i * 2047 / 255)
// divided by 8, so the program reads every curve to within 8 steps of the 11-bit domain.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut tables[4];

    // `kernel` holds the glow in percent, the saturation in ten-thousandths and the shadow and
    // highlight protection in percent.
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

QBYPreprocessData* buildTables(int32_t warmthPercent);

}  // namespace glamourglowfilter

// The glamour glow's per-pixel stage on the CPU: "inputImage" lightened where its glow
// "blurredImage" is brighter than middle grey and darkened where it is darker, the glow's
// saturation and warmth adjusted, with shadows and highlights protected.
class GlamourGlowFilterBaseCPU : public ColourEffectFilterCPU {
public:
    explicit GlamourGlowFilterBaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

// The GPU twin: the program "filters/GlamourGlow" over RGBA half-float tiles, the curves read
// from the data's texture, the result opaque. The texture's steps of 8 keep its results within
// 0.012 + 0.04 x "glow" of full scale of the CPU twin's: the glow's strength magnifies the steps
// of the first two lookups.
class GlamourGlowFilterBaseGPU : public lumo::filtering::ShaderFilterGT {
public:
    class ImageSource;

    explicit GlamourGlowFilterBaseGPU(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

// The two twins behind the switch.
class GlamourGlowFilterBase : public lumo::filtering::GPUAutoSwitchFilter {
public:
    explicit GlamourGlowFilterBase(bool cacheTiles);
};

// The glamour glow: a blur of 28 pixels on the reference diagonal and the per-pixel stage.
class GlamourGlowFilter : public BlurStagesFilterCPU {
public:
    explicit GlamourGlowFilter(bool cacheTiles);
};

}  // namespace pluginfilter
}  // namespace lumo
