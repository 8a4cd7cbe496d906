#pragma once

#include <cstdint>
#include <vector>

#include "filtering/CPUFilter.h"
#include "filters/CombinedFilter.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ShaderFilter.h"

namespace lumo {
namespace filtering {

// What the grain blur and mix derives from its three parameters, each taken inside its range,
// for a level `levelWidth` wide: the 13-tap Gaussian's weights at squared distances 1, 2 and 4
// (the centre weighs 1) with their normaliser, and the share of the luminance the grain takes.
struct GrainSettings {
    int step = 0;
    int blurBase = 0;
    int blendPercent = 0;
    float softness = 1.0f;
    float sigma = 0.0f;
    float w1 = 0.0f;
    float w2 = 0.0f;
    float w4 = 0.0f;
    float normaliser = 1.0f;
    float strength = 0.0f;
    // The strength slider stands at 500: the grain is not blurred and the pixel keeps its colour.
    bool noGrain = true;
};
GrainSettings grainSettings(const FilterData& data, int levelWidth);

// The second stage of the film grain on the CPU: blurs the grain in the alpha of the
// precalculated image and blends it into the luminance, less so in deep shadows and bright
// highlights; writes RGB of the input's sample kind. RGBA8u inputs are computed in 8 bits,
// float inputs in float (unclamped, the luminance held in 0 .. 1 where it shapes the blend), the
// rest in 16 bits.
class GrainBlurAndMixFilterCPU : public CPUFilter {
public:
    class ImageSource;

    explicit GrainBlurAndMixFilterCPU(bool cacheTiles);
    static SharedFilter create(bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

// The same on the GPU with the program "filters/GrainBlurAndMix".
class GrainBlurAndMixFilterGPU : public ShaderFilterGT {
public:
    class ImageSource;

    explicit GrainBlurAndMixFilterGPU(bool cacheTiles);
    static SharedFilter create(bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

class GrainBlurAndMixFilterGPU::ImageSource : public ShaderFilterGT::ImageSource {
public:
    using ShaderFilterGT::ImageSource::ImageSource;

    lumo::math::Recti sourceRect(const FilterDataPtr& data,
                                 const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                 const lumo::math::Recti& outputRect) override;
    lumo::math::Recti computableRect(const FilterDataPtr& data,
                                     const std::vector<lumo::math::Vec2i>& sourceSizes,
                                     uint32_t index, const lumo::math::Recti& sourceRect) override;
};

// The blur and mix on the GPU when it can run there, else on the CPU.
class GrainBlurAndMixFilter : public GPUAutoSwitchFilter {
public:
    explicit GrainBlurAndMixFilter(bool cacheTiles);
    static SharedFilter create(bool cacheTiles);
};

// Film grain: the grain precalculation followed by the blur and mix. Parameters
// "originalWidth", "originalHeight", "grainSliderStrength" (500 no grain, 1 the strongest) and
// "grainSliderSoftness"; while the strength is exactly 500 the input passes through unchanged.
class GrainFilter : public CombinedFilter {
public:
    explicit GrainFilter(bool cacheTiles);
    static SharedFilter create(bool cacheTiles);

    void parameterChanged(int32_t pidx) override;

private:
    void passThroughAtNoGrain();

    SharedFilter _grainPrecalculate;
    SharedFilter _grainBlurAndMix;
};

}  // namespace filtering
}  // namespace lumo
