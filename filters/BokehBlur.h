#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "filtering/CPUSimdFilter.h"
#include "filtering/KernelTask.h"
#include "filters/CombinedFilter.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "imaging/ImagePyramid.h"

// The bokeh blur: every pixel becomes the mean of the linear-light (pseudo-degamma) image over
// the lens dezoraza scaled to the pixel's own radius, brought back through the inverse curve.
// Radii above 20 pixels are averaged on coarser pyramid levels (up to five below the output
// level) and resampled back, neighbouring levels cross-faded.

// The blur's settings of one task, each limited to its declared range; a full-resolution size
// of 0 stands for the size of pyramid level 0.
struct BokehSettings {
    // Whether a filter has reported its zero full-resolution size: once per filter, not once per
    // tile (the fronts' default size is 0).
    using ReportedFlag = std::shared_ptr<std::atomic<bool>>;

    float radius = 0.0f;
    float gamma = 4.0f;
    float originalWidth = 0.0f;
    float originalHeight = 0.0f;

    // Reads the parameters and reports a zero full-resolution size unless `reported` is set,
    // which it then sets; without a flag every zero size is reported.
    BokehSettings(const lumo::filtering::FilterData& data, const lumo::math::Vec2i& level0,
                  std::atomic<bool>* reported = nullptr);

    // The largest blur radius in pixels of pyramid level `level`.
    float maxRadius(float level0Width, int level) const;
};

// How far the running sums of a level reach beyond its rectangle: int(R + 1) below 20, else 21.
int bokehMargin(float maxRadius);

// The rectangle of level offset `d` under the output rectangle `out` of a level of size
// `outSize`, before it is clipped to the level of size `levelSize`: the scaled corners widened
// by 3, and at least the 5 x 5 resampling window of every output pixel.
lumo::math::Recti bokehLevelRect(const lumo::math::Recti& out, const lumo::math::Vec2i& outSize,
                                 const lumo::math::Vec2i& levelSize, int d);

class BokehBlurCPU : public lumo::filtering::CPUSimdFilter {
public:
    class ImageSource;
    class Task;

    // Degamma levels, and weight levels, that one output level reads.
    static constexpr int multiScaleLevels = 6;
    static constexpr int kCurrentScaleSource = 2 * multiScaleLevels;
    static constexpr int kDezorazaSource = 2 * multiScaleLevels + 1;

    // Sources: "inputImageDegamma" and "inputImageDegamma_level_1" to "_5" (the pseudo-degamma
    // pyramid, RGBA32u on 0 to 65535), "inputImageRadius" and "inputImageRadius_level_1" to
    // "_5" (weights 0 to 1, R32F), "inputImageCurrentScale" (the unblurred input, which gives
    // the result its format and its fourth sample) and "inputImageDezoraza" (the dezoraza shape
    // image). Parameters "radius" (0 to 0.1 of the diagonal, cubed), "gamma" (0.25 to 4),
    // "originalWidth" and "originalHeight".
    explicit BokehBlurCPU(bool cacheTiles);
    ~BokehBlurCPU() override;

    static lumo::filtering::SharedFilter create(bool cacheTiles);

    // Not supported: the blur works on pyramids only.
    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
    // One result level per level of the degamma pyramid.
    lumo::filtering::ImagePyramidPtr createResultImagePyramid(
        const std::vector<lumo::filtering::ImagePyramidPtr>& sources) override;

private:
    BokehSettings::ReportedFlag _zeroSizeReported = std::make_shared<std::atomic<bool>>(false);
};

class BokehBlurCPU::ImageSource : public lumo::filtering::CPUSimdFilter::ImageSource {
public:
    ImageSource(const lumo::filtering::SharedFilter& filter, const lumo::math::Vec2i& size,
                const std::vector<lumo::filtering::ImagePtr>& levelImages,
                const lumo::math::Vec2i& tileSize,
                const std::vector<lumo::filtering::ImagePyramidPtr>& sourcePyramids, int level,
                BokehSettings::ReportedFlag zeroSizeReported);
    ~ImageSource() override;

    lumo::util::SharedPtr<lumo::filtering::FilterTask> createTask(
        const lumo::filtering::FilterTaskInfo& info) override;
    lumo::math::Recti inputRect(const lumo::filtering::FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override;

private:
    std::vector<lumo::filtering::ImagePyramidPtr> _sourcePyramids;
    int _level;
    BokehSettings::ReportedFlag _zeroSizeReported;
};

// What a task of one result level carries to the kernel: the level, the sizes of every pyramid
// level and the filter's report flag.
struct BokehTaskState {
    int level = 0;
    std::vector<lumo::math::Vec2i> levelSizes;
    BokehSettings::ReportedFlag zeroSizeReported;
};

struct BokehKernel;

class BokehBlurCPU::Task : public lumo::filtering::KernelTask<BokehKernel, BokehTaskState> {
public:
    using lumo::filtering::KernelTask<BokehKernel, BokehTaskState>::KernelTask;
    ~Task() override;
};

// The blur that graphs hold: a switch whose two sides are both `BokehBlurCPU`. While "radius"
// is 0 it passes "inputImageCurrentScale" through and computes nothing.
class BokehBlur : public lumo::filtering::GPUAutoSwitchFilter {
public:
    explicit BokehBlur(bool cacheTiles);
    ~BokehBlur() override;

    static lumo::filtering::SharedFilter create(bool cacheTiles);

    void parameterChanged(int32_t pidx) override;
};

namespace lumo {
namespace filtering {

// The bokeh blur of one image with the per-pixel weights of a focus region: "radius_mode" 0
// an ellipse, 1 a band, 2 the whole image (see `RadiusForBlurFilter.h`), and the blur's
// "gamma", "radius", "originalWidth", "originalHeight" and the dezoraza's "dezorazaType",
// "dezorazaRotation" and "dezorazaParameter".
class BokehBlurByParameters : public CombinedFilter {
public:
    explicit BokehBlurByParameters(bool cacheTiles);
    ~BokehBlurByParameters() override;

private:
    SharedFilter _pseudoDegamma;
    SharedFilter _dezorazaShape;
    SharedFilter _radiusForBlur;
    SharedFilter _bokehBlur;
};

// The bokeh blur of "inputImage" with the weights of "inputImageRadius" (0 sharp to 1 full
// radius, a pyramid with the input's levels).
class BokehBlurByTexture : public CombinedFilter {
public:
    explicit BokehBlurByTexture(bool cacheTiles);
    ~BokehBlurByTexture() override;

private:
    SharedFilter _pseudoDegamma;
    SharedFilter _dezorazaShape;
    SharedFilter _bokehBlur;
};

}  // namespace filtering
}  // namespace lumo
