#pragma once
// The image source of the merge graph's filters that compute each output pixel from the
// source pixels at the same place: each output tile needs the same rectangle of every source,
// and its task runs `Kernel` through the kit's kernel task.

#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"
#include "imaging/Image.h"

namespace lumo::kelda::merge {

template <class Kernel>
class PerPixelSource : public filtering::CPUFilter::ImageSource {
public:
    using Task = filtering::KernelTask<Kernel>;
    using filtering::CPUFilter::ImageSource::ImageSource;

    util::SharedPtr<filtering::FilterTask> createTask(
        const filtering::FilterTaskInfo& info) override {
        return util::SharedPtr<filtering::FilterTask>(
            new Task(this, static_cast<const filtering::GenericCPUFilter::TaskInfo&>(info)));
    }
    math::Recti inputRect(const filtering::FilterDataPtr&, const std::vector<math::Vec2i>&,
                          uint32_t, const math::Recti& outputRect) override {
        return outputRect;
    }

    // The result of `filter` over `sources` in `format`, tiled like the first source.
    static filtering::ImagePtr create(filtering::GenericCPUFilter& filter,
                                      const std::vector<filtering::ImagePtr>& sources,
                                      imaging::RawPixelFormat format) {
        if (sources.empty() || !sources[0]) {
            LUMO_FAIL("!sources.empty()");
            return filtering::ImagePtr();
        }
        PerPixelSource* source =
            new PerPixelSource(filter.holder(), filter.resultSize(sources), sources,
                               sources[0]->tileLayout().tileSize, format);
        return imaging::Image::create(source->selfRef());
    }
};

}  // namespace lumo::kelda::merge
