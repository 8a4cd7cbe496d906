#pragma once

#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"
#include "filters/CombinedFilter.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointSource.h"

namespace lumo {
namespace sorrel {

// The grey mask of the inked control points: per pixel, the share of the inked points in the
// control-point weight of all active points (plus a faint background), from black to white, as
// RGB 8-bit. Sources: "processedImage" (sets the size), "denoisedImage" (the colours the points
// compare with) and "cpParameterImage"; its handles only count the points.
class InkingFilter : public lumo::filtering::GPUAutoSwitchFilter {
public:
    explicit InkingFilter(bool cacheTiles);
};

struct InkingKernel;

// The CPU node; "handleCount" rows of the parameter image are read.
class InkingCpuFilter : public lumo::filtering::CPUFilter {
public:
    class Task;
    using ImageSource = ControlPointSource<Task, 3>;

    explicit InkingCpuFilter(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

class InkingCpuFilter::Task : public lumo::filtering::KernelTask<InkingKernel> {
public:
    using lumo::filtering::KernelTask<InkingKernel>::KernelTask;
};

// One side of the switch: the node behind a combined filter whose handles set its
// "handleCount".
class InkingFilterSide : public lumo::filtering::CombinedFilter {
public:
    explicit InkingFilterSide(const lumo::filtering::SharedFilter& node);

    void* handleAdded(int64_t id) override;
    void handleRemoved(int64_t id, void* data) override;

private:
    void updateHandleCount();

    lumo::filtering::SharedFilter _node;
};

}  // namespace sorrel
}  // namespace lumo
