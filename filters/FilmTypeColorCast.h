#pragma once

#include <vector>

#include "filtering/CPUSimdFilter.h"
#include "filtering/KernelTask.h"
#include "filtering/LevelsAndCurvesPreprocess.h"

namespace lumo {
namespace filtering {

// The film-type colour cast: five tone curves ("RGB", "R", "G", "B", "SmartBrightness"), a fade
// towards a flat tone, a smart-brightness curve on the luma, hue, saturation and lightness
// shifts in eight hue bands, a global saturation and a strength. Both implementations declare
// the same 97 parameters in the same order: the 70 curve parameters, then the 27 colour ones.
void addColorCastCurveParameters(FilterData& data);
void addColorCastColorParameters(FilterData& data);

// The faded tone table: 0.25 + 0.5 s(i / 255) with s the smooth step of two parabolas, each
// entry rounded to six decimals.
const float* fadedToneTable();

// The colour parameters of one task, read once and limited to their ranges, over the curve
// tables of the preprocessing; `apply` is the pixel function.
struct ColorCastPixel {
    float strength;
    float deltaHue[8];
    float deltaSaturation[8];
    float deltaLightness[8];
    float saturation;
    float fade;
    const float* curves[LevelsAndCurvesPreprocess::kChannelCount];

    ColorCastPixel(const FilterData& data,
                   const LevelsAndCurvesPreprocess::MultiChanPreprocessData& tables);
    // `in` and `out` are red, green, blue in 0 .. 1 (floats may leave it); a NaN input reads
    // as 0. The steps are computed in double precision over the float tables.
    void apply(const float in[3], float out[3]) const;
};

// The CPU implementation over the thirteen kernel formats; one-channel inputs are refused when
// the result image is made, four-channel outputs are opaque.
class FilmTypeColorCastFilterCPU : public CPUSimdFilter {
public:
    class ImageSource;

    explicit FilmTypeColorCastFilterCPU(bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

class FilmTypeColorCastFilterCPU::ImageSource : public CPUSimdFilter::ImageSource {
public:
    using CPUSimdFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    bool needsPreprocessing(const FilterDataPtr& data) override;
    FilterPreprocessData* preprocess(const FilterDataPtr& data, const InputGrids& grids,
                                     FilterPreprocessData* previous,
                                     const SourceTileMap& tiles) override;
    lumo::math::Recti inputRect(const FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override;
};

}  // namespace filtering
}  // namespace lumo
