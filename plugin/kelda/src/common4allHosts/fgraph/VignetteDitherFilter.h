#pragma once
// The HDR vignette's noise as an image: pixel (x, y) holds `sorrel::vignetteDither(x, y)` as a
// float, so that the GPU program, which cannot form the integer hash, reads the very values
// the CPU kernel adds. The one source gives the size only: its tiles are never requested, so a
// GPU image feeding it is not read back. Tiles of the GPU tile size, cached.

#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"

namespace lumo::kelda {

struct VignetteDitherKernel;

class VignetteDitherFilter : public filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    VignetteDitherFilter();
    static filtering::SharedFilter create();

    // One float channel of the size of source 0.
    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
};

class VignetteDitherFilter::ImageSource : public filtering::CPUFilter::ImageSource {
public:
    using filtering::CPUFilter::ImageSource::ImageSource;

    util::SharedPtr<filtering::FilterTask> createTask(
        const filtering::FilterTaskInfo& info) override;
    // Nothing: the noise depends on the pixel position alone.
    math::Recti inputRect(const filtering::FilterDataPtr& data,
                          const std::vector<math::Vec2i>& sourceSizes, uint32_t index,
                          const math::Recti& outputRect) override;
};

class VignetteDitherFilter::Task : public filtering::KernelTask<VignetteDitherKernel> {
public:
    using filtering::KernelTask<VignetteDitherKernel>::KernelTask;
};

}  // namespace lumo::kelda
