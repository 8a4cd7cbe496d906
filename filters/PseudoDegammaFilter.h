#pragma once

#include <vector>

#include "filtering/CPUSimdFilter.h"
#include "filtering/KernelTask.h"

namespace lumo {
namespace filtering {

// Linear-light values for the bokeh blur: the first three channels go through the pseudo-gamma
// curve of "gamma" (0.25 to 4, default 4) and are written as four unsigned 32-bit channels on a
// 0 to 65535 scale, the fourth always 0; the result has the size of "inputImage". One-channel
// sources give their sample in the first channel and 0 in the others. A plain and an SSE2
// kernel with the same bits.
class PseudoDegammaFilter : public CPUSimdFilter {
public:
    class ImageSource;
    class Task;

    explicit PseudoDegammaFilter(bool cacheTiles);

    static SharedFilter create(bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

class PseudoDegammaFilter::ImageSource : public CPUSimdFilter::ImageSource {
public:
    using CPUSimdFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    lumo::math::Recti inputRect(const FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override;
};

struct PseudoDegammaKernel;

class PseudoDegammaFilter::Task : public KernelTask<PseudoDegammaKernel> {
public:
    using KernelTask<PseudoDegammaKernel>::KernelTask;
    ~Task() override;
};

}  // namespace filtering
}  // namespace lumo
