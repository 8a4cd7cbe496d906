#pragma once

#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"

namespace lumo {
namespace filtering {

// Bends an image radially about its centre (`PinchWarp.h`), each colour channel at its own
// radius, sampling the input bilinearly with the edge pixels repeated beyond it. Parameters:
// "mode" (0: "strength" with the channel factors "deltaR", "deltaG", "deltaB"; 1: the free
// coefficients "a", "b", "c" with the zoom "scale"), and "originalWidth" and "originalHeight",
// which the map does not use.
class PinchCPU : public CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit PinchCPU(bool cachesTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

class PinchCPU::ImageSource : public CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    // The pixels the warp reads; four-sample formats also read the tile itself, whose fourth
    // samples the result keeps.
    lumo::math::Recti inputRect(const FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override;
};

struct PinchKernel;

class PinchCPU::Task : public KernelTask<PinchKernel> {
public:
    using KernelTask<PinchKernel>::KernelTask;
    ~Task() override;
};

}  // namespace filtering
}  // namespace lumo
