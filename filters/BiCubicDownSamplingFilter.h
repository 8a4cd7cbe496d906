#pragma once

#include <cstdint>
#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"

namespace lumo {
namespace filtering {

// Resamples its input to an output size fixed at construction with a separable four-tap
// cubic convolution (Catmull-Rom). The input is an image of "originalWidth" x
// "originalHeight" pixels halved zero or more times per axis ((v + 1) / 2 each time); every
// output pixel centre is mapped into the geometry of that original, so the result lines up
// with it and not with the rounded size of the halved input. "clamp_result" 1 clamps float
// results to 0 .. 1; integer results are always clamped.
class BiCubicDownSamplingFilter : public CPUFilter {
public:
    class ImageSource;
    class Task;

    BiCubicDownSamplingFilter(const lumo::math::Vec2i& outputSize, bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;

private:
    lumo::math::Vec2i _outputSize;
};

class BiCubicDownSamplingFilter::ImageSource : public CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    lumo::math::Recti inputRect(const FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override;
};

struct BiCubicDownSamplingKernel;

class BiCubicDownSamplingFilter::Task : public KernelTask<BiCubicDownSamplingKernel> {
public:
    using KernelTask<BiCubicDownSamplingKernel>::KernelTask;
    ~Task() override;
};

// How often `original` was halved, per axis, to reach `current`; a size that halving does not
// reach exactly is reported and the count reached is returned.
lumo::math::Vec2i countHalvings(const lumo::math::Vec2i& original,
                                const lumo::math::Vec2i& current);

// The tap positions (the second of the four taps) and the four weights of the output
// positions first .. end - 1 of one axis, for a step of r source pixels per output pixel.
void cubicTaps(int first, int end, float r, int32_t* indices, float* weights);

// The four-tap sums of the output positions first .. end - 1 over a line of four-lane pixels
// whose element k holds source position lineStart + k; out[p - first] takes position p. Both
// forms sum ((w0 a + w1 b) + w2 c) + w3 d and give the same bits; the line and `out` start on
// 16-byte boundaries.
void filterLinePlain(const float* line, int lineStart, int first, int end, const int32_t* indices,
                     const float* weights, float* out);
void filterLineSse2(const float* line, int lineStart, int first, int end, const int32_t* indices,
                    const float* weights, float* out);

}  // namespace filtering
}  // namespace lumo
