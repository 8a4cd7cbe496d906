#pragma once

#include <vector>

#include "filtering/CPUSimdFilter.h"
#include "filtering/KernelTask.h"

namespace lumo {
namespace filtering {

// The tone curve of the double exposure: the weighted sum of squares v of two samples mapped
// through a quadratic (held at 1 from its top on) and an S-curve of power 1.3, 0 to 1.
float doubleExposureCurve(float v);

// Mixes two images of one size like two exposures of the same frame of film: each colour
// sample is sqrt(t(s1² w1 + s0² w0)) with w0 = (1 - B) E and w1 = B E, E = "exposure" / 100
// (50 to 200) and B = "exposure_balance" / 100 (0 to 100). Sources "inputImage0" (the
// photograph) and "inputImage1" (the second exposure); a second exposure of another size is
// refused. Four-sample results keep the photograph's fourth sample.
class DoubleExposureCPU : public CPUSimdFilter {
public:
    class ImageSource;
    class Task;

    explicit DoubleExposureCPU(bool cacheTiles);

    static SharedFilter create(bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

class DoubleExposureCPU::ImageSource : public CPUSimdFilter::ImageSource {
public:
    using CPUSimdFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    lumo::math::Recti inputRect(const FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override;
};

struct DoubleExposureKernel;

class DoubleExposureCPU::Task : public KernelTask<DoubleExposureKernel> {
public:
    using KernelTask<DoubleExposureKernel>::KernelTask;
    ~Task() override;
};

}  // namespace filtering
}  // namespace lumo
