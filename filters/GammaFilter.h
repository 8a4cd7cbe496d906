#pragma once

#include <vector>

#include "filtering/CPUSimdFilter.h"
#include "filtering/KernelTask.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace filtering {

// Raises every sample (alpha included) to the power "gamma" and converts between the RGB and
// RGBA formats of 8-bit, 16-bit and 32-bit float samples on the way; the output format is
// fixed at construction. Both kernels compute the power with one polynomial approximation of
// log2 and exp2; the vector kernel takes four samples at a time.
class GammaFilter : public CPUSimdFilter {
public:
    class ImageSource;
    class Task;

    GammaFilter(lumo::imaging::RawPixelFormat outputFormat, bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;

private:
    lumo::imaging::RawPixelFormat _outputFormat;
};

class GammaFilter::ImageSource : public CPUSimdFilter::ImageSource {
public:
    using CPUSimdFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    lumo::math::Recti inputRect(const FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override;
};

struct GammaKernel;

// Both paths run the one kernel, which takes the SSE2 path's four samples at a time.
class GammaFilter::Task : public KernelTask<GammaKernel> {
public:
    using KernelTask<GammaKernel>::KernelTask;
    ~Task() override;
};

// |x| to the power g by the polynomial approximation, one value at a time.
float approxPow(float x, float g);
// The same over an array that starts on a 16-byte boundary, four values at a time where it
// can; g = 1 leaves the array as it is.
void approxPowArray(float* values, int count, float g);

}  // namespace filtering
}  // namespace lumo
