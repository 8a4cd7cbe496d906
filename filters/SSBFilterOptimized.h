#pragma once

#include <cstdint>
#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"

namespace lumo {
namespace filtering {

// The edge-preserving structure blur: every pixel in Y, Cb and Cr, then three passes of a
// scattered 17-tap mean in which each tap is pulled towards the centre by how far it differs
// from it. The result is RGB16 holding the smoothed Y, Cb and Cr. Taps are clamped to the image
// in every pass, on the plain and on the four-lane path alike, so that both paths give the same
// image up to one 16-bit step everywhere.
class SSBOptimizedFilterCPU : public CPUFilter {
public:
    class ImageSource;
    class Task;

    // How far one pass reaches, and the three passes together.
    static constexpr int kPassMargin = 28;
    static constexpr int kMargin = 3 * kPassMargin;

    explicit SSBOptimizedFilterCPU(bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

class SSBOptimizedFilterCPU::ImageSource : public CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    lumo::math::Recti inputRect(const FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override;
};

struct SSBOptimizedKernel;

class SSBOptimizedFilterCPU::Task : public KernelTask<SSBOptimizedKernel> {
public:
    using KernelTask<SSBOptimizedKernel>::KernelTask;
    ~Task() override;
};

// Y, Cb and Cr of an RGB pixel, each limited to 0 .. 1 (NaN as 0).
void rgbToYCbCr(const float* rgb, float* ycc);

// One row of one pass over three planes: output pixel i reads the input planes at
// (x + i + dx_k, y + dy_k) and is written as its tap mean times `scale`. The caller keeps
// every tap inside the planes.
struct SsbPassRow {
    const float* in[3];
    uint64_t inStride;
    int x;
    int y;
    int count;
    const int* dx;
    const int* dy;
    float* out[3];
    float scale;
};
// The plain rule: weights summed in double, each tap added as (s - w d).
void ssbPassRowPlain(const SsbPassRow& row);
// The four-lane rule: weights summed in single precision, s added before w d is subtracted.
// The portable form gives the bits of the SSE2 form, which it also serves for a row's last
// pixels.
void ssbPassRowVector(const SsbPassRow& row);
void ssbPassRowSse2(const SsbPassRow& row);

}  // namespace filtering
}  // namespace lumo
