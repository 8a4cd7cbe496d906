#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "filtering/CPUSimdFilter.h"
#include "filtering/KernelTask.h"
#include "imaging/ImagePyramid.h"

// The multi-scale directional (motion) blur: every level of the result pyramid blurs its
// pixels along the vectors of a direction image, drawing on five consecutive levels of the
// image and direction pyramids so that long blurs are computed where they are short.

// The number of consecutive pyramid levels one output level draws on.
constexpr int multiScaleLevels = 5;

// How one sub-level of an output tile is blurred: a cascade of three-tap passes whose step
// grows threefold from pass to pass.
struct LevelPlan {
    // The tile rectangle carried down to the sub-level (grown by 2 below sub-level 0).
    lumo::math::Recti rect;
    // The blur length in sub-level pixels, capped at 25 on sub-levels 0 to 3.
    int64_t q = 0;
    // How many pass-0 steps the passes reach on either side: (3^s - 1) / 2.
    int64_t r = 0;
    int s = 0;
    // The margin each pass consumes, and their sum.
    std::vector<int64_t> margins;
    int64_t g = 0;
};

// The plan of sub-level j for an output tile `tile` of a level of `levelWidth` x `levelHeight`
// pixels, with "radius" already limited to its range.
LevelPlan computeLevelPlan(float radius, float levelWidth, float levelHeight, int j,
                           const lumo::math::Recti& tile);

// The blur length in pixels of a level for a "radius".
float directionalBlurLength(float radius, float levelWidth, float levelHeight);

class DirectionalBlurCPU : public lumo::filtering::CPUSimdFilter {
public:
    class ImageSource;
    class Task;

    explicit DirectionalBlurCPU(bool cacheTiles);
    ~DirectionalBlurCPU() override;

    // Not supported: the blur works on pyramids only.
    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
    // Sources 0 to 4 image pyramids, 5 to 9 direction pyramids. Pyramids that end before an
    // output level's fifth sub-level are continued by halving their last level.
    lumo::filtering::ImagePyramidPtr createResultImagePyramid(
        const std::vector<lumo::filtering::ImagePyramidPtr>& sources) override;
};

class DirectionalBlurCPU::ImageSource : public lumo::filtering::CPUSimdFilter::ImageSource {
public:
    ImageSource(const lumo::filtering::SharedFilter& filter, const lumo::math::Vec2i& size,
                const std::vector<lumo::filtering::ImagePtr>& levelImages,
                const lumo::math::Vec2i& tileSize,
                const std::vector<lumo::filtering::ImagePyramidPtr>& sourcePyramids);
    ~ImageSource() override;

    lumo::util::SharedPtr<lumo::filtering::FilterTask> createTask(
        const lumo::filtering::FilterTaskInfo& info) override;
    lumo::math::Recti inputRect(const lumo::filtering::FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override;

private:
    std::vector<lumo::filtering::ImagePyramidPtr> _sourcePyramids;
};

struct DirectionalBlurKernel;

class DirectionalBlurCPU::Task : public lumo::filtering::KernelTask<DirectionalBlurKernel> {
public:
    using lumo::filtering::KernelTask<DirectionalBlurKernel>::KernelTask;
    ~Task() override;
};

// One row of one three-tap pass over an RGBA float scratch image: pixel i of the row is scratch
// pixel (x + i, y) and averages itself and the bilinear samples at plus and minus its step
// (steps[2i], steps[2i + 1]) from its centre. The caller keeps every tap inside the image.
struct DirectionalPassRow {
    const float* image;
    uint64_t stride;  // floats per scratch row
    int x;
    int y;
    int count;
    const float* steps;
    float* out;
};
void directionalPassRow(const DirectionalPassRow& row);
void directionalPassRowSse2(const DirectionalPassRow& row);
