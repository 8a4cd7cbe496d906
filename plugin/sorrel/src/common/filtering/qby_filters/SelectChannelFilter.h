#pragma once

#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"
#include "filters/PointwiseFilter.h"

namespace lumo {
namespace sorrel {

struct SelectChannelKernel;

// Keeps one channel of an image ("selectedChannel", 1 to 4): every pixel becomes (that
// channel, 0, 0, 1) in RGBA half float. Any input format is read as RGBA float.
class SelectChannelFilter : public lumo::filtering::CPUFilter {
public:
    class Task;
    using ImageSource = lumo::filtering::PointwiseSource<Task>;

    explicit SelectChannelFilter(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

class SelectChannelFilter::Task : public lumo::filtering::KernelTask<SelectChannelKernel> {
public:
    using lumo::filtering::KernelTask<SelectChannelKernel>::KernelTask;
};

}  // namespace sorrel
}  // namespace lumo
