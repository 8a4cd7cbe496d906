#pragma once

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/EffectGraph.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

// The masks of the two vignettes: a grey image in the 11-bit tone domain, 0 in the untouched
// centre and 2047 where the border takes the full effect. Every pixel's distance from
// ("vignetteCenterX", "vignetteCenterY") in the metric of its "shape" (0 circle, 1 ellipse
// following the image's aspect, 2 rectangle, 3 a rectangle sixteen times as sensitive to
// brightness) goes through a smoothed ramp set by "size" and "transition".
namespace vignettemask {

// How a mask turns "size" and "transition" into its ramp.
struct Falloff {
    // The slope is `numerator` / (transition + `offset`), the transition in percent taken as at
    // least `minimumTransition`.
    int32_t numerator;
    int32_t offset;
    int32_t minimumTransition;
    int32_t smoothing;
};

// The ramp of one ("size", "transition") pair.
class QBYPreprocessData : public ColourEffectData {
public:
    IntLut lut;
    // Whether the pixel's brightness shifts its distance ("adaptEdges").
    bool biased = false;

    // `kernel` holds the shape, the centre in millionths and, for a biased mask, the bias in
    // percent.
    void mapRows(const ToneRows& rows, const int32_t* kernel) const override;
};

QBYPreprocessData* buildRamp(int32_t sizePercent, int32_t transitionPercent, const Falloff& falloff,
                             bool biased);

// The level coordinate of a centre at `share` millionths of the last column or row of `size`.
int64_t centreOf(int32_t share, int32_t size);

// The distance of the level pixel (x, y) on the mask's scale before its ramp: 0 at the centre,
// 1500 in the middle of each side of the ellipse, 2048 on the rectangle's border.
int64_t shapeDistance(int32_t shape, int64_t x, int64_t y, const lumo::math::Vec2i& level,
                      int64_t cx, int64_t cy);

}  // namespace vignettemask

// The colour vignette's mask: "shape" 0 to 3, "adaptEdges" pushing bright pixels further into
// the effect (dark ones out of it), "transition", "size" and the centre.
class Vignette_Pre1BaseCPU : public ColourEffectFilterCPU {
public:
    explicit Vignette_Pre1BaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

class Vignette_Pre1CPU : public SingleStageFilterCPU {
public:
    explicit Vignette_Pre1CPU(bool cacheTiles);
};

class Vignette_Pre1 : public ColourEffectFilter<Vignette_Pre1CPU> {
public:
    using ColourEffectFilter<Vignette_Pre1CPU>::ColourEffectFilter;
};

// The vignette blur's mask: "shape" 0 to 2, no brightness bias, a flatter and smoother ramp.
class VignetteBlur_Pre1BaseCPU : public ColourEffectFilterCPU {
public:
    explicit VignetteBlur_Pre1BaseCPU(bool cacheTiles);
    ColourEffectData* createData(const std::vector<int32_t>& key) const override;
};

class VignetteBlur_Pre1CPU : public SingleStageFilterCPU {
public:
    explicit VignetteBlur_Pre1CPU(bool cacheTiles);
};

class VignetteBlur_Pre1 : public ColourEffectFilter<VignetteBlur_Pre1CPU> {
public:
    using ColourEffectFilter<VignetteBlur_Pre1CPU>::ColourEffectFilter;
};

}  // namespace pluginfilter
}  // namespace lumo
