#pragma once

#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "filtering/KernelTask.h"
#include "filters/FastBlurFilter.h"

namespace lumo {
namespace filtering {

// What a fast-blur task keeps from its image source: the level it computes, the level it reads
// (taken from the input it was planned with) and the size of the pyramid's level 0.
struct FastBlurTaskState {
    int ownLevel = 0;
    int inputLevel = 0;
    lumo::math::Vec2i level0Size;
};

// Four floats (red, green, blue, alpha) per pixel over a rectangle, row after row.
struct FastBlurPlane {
    lumo::math::Recti rect;
    std::vector<float> samples;

    explicit FastBlurPlane(const lumo::math::Recti& r)
        : rect(r), samples(size_t(std::max(r.width(), 0)) * size_t(std::max(r.height(), 0)) * 4) {}
    float* row(int y) {
        return samples.data() + size_t(y - rect.mins.y) * size_t(rect.width()) * 4;
    }
    const float* row(int y) const {
        return samples.data() + size_t(y - rect.mins.y) * size_t(rect.width()) * 4;
    }
};

// The stages of one tile, on planes of four floats. Weight k of `kernel` applies to the two
// pixels k apart; reads beyond a plane's rectangle take its mirror image, the edge pixel
// repeated (-1 reads 0, n reads n - 1).
FastBlurPlane fastBlurHorizontal(const FastBlurPlane& src, const lumo::math::Recti& rectToBlur,
                                 const std::vector<float>& kernel);
FastBlurPlane fastBlurVertical(const FastBlurPlane& src, const lumo::math::Recti& rectToBlur,
                               const std::vector<float>& kernel);
// Resamples the blurred plane of a level `scale` times coarser onto `dstRect`: 0 nearest,
// 1 bilinear, 2 Catmull-Rom; coordinates clamp into the plane.
FastBlurPlane fastBlurInterpolate(const FastBlurPlane& src, const lumo::math::Recti& dstRect,
                                  int scale, int method);
// Blurs `work` (the input level over the task's source rectangle) and resamples it onto the
// tile's rectangle.
FastBlurPlane fastBlurTile(const FastBlurPlane& work, const lumo::math::Recti& dstRect, int scale,
                           int method, const std::vector<double>& kernel);
// Writes the plane into the result tile in the tile's format.
void writeFastBlurResult(const KernelTile& tile, const FastBlurPlane& out);

struct FastBlurKernel {
    static constexpr const auto& kFormats = lumo::imaging::kKernelFormats;
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::ReadAsFloatRgba;

    template <lumo::imaging::RawPixelFormat PF>
    static void run(const KernelTile& tile, const FastBlurTaskState& state);
};

class FastBlurFilterCPU::Task : public KernelTask<FastBlurKernel, FastBlurTaskState> {
public:
    using KernelTask<FastBlurKernel, FastBlurTaskState>::KernelTask;
};

}  // namespace filtering
}  // namespace lumo
