#pragma once
// The image source of the stages that map picture sources pixel for pixel beside meta images:
// the sources whose bit is set in `Whole` are requested whole, the others exactly at the
// output rectangle (reported when they do not cover it). By default source 0 is the picture.

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/Image.h"
#include "imaging/ImageSource.h"

#include "filtering/CPUFilter.h"

namespace lumo::kelda::tonemap {

template <class TaskT, uint64_t Whole = ~uint64_t(1)>
class StageSource : public filtering::CPUFilter::ImageSource {
public:
    using filtering::CPUFilter::ImageSource::ImageSource;

    util::SharedPtr<filtering::FilterTask> createTask(
        const filtering::FilterTaskInfo& info) override {
        return util::SharedPtr<filtering::FilterTask>(
            new TaskT(this, static_cast<const filtering::GenericCPUFilter::TaskInfo&>(info)));
    }
    math::Recti inputRect(const filtering::FilterDataPtr&, const std::vector<math::Vec2i>& sizes,
                          uint32_t index, const math::Recti& outputRect) override {
        const math::Recti whole(index < sizes.size() ? sizes[index] : math::Vec2i(0, 0));
        if (index < 64 && (Whole >> index) & 1u) {
            return whole;
        }
        LUMO_ASSERT_MSG(whole.contains(outputRect),
                        "Recti(srcSizes[srcIndex]).contains(outputRect)");
        return outputRect;
    }
};

// The result of a stage over exactly `count` sources: the first source's size, the preferred
// CPU tile size, `format`.
template <class Source>
filtering::ImagePtr createStageImage(filtering::CPUFilter& filter,
                                     const std::vector<filtering::ImagePtr>& sources, size_t count,
                                     imaging::RawPixelFormat format) {
    if (sources.size() != count || !sources[0]) {
        LUMO_FAIL("sources.size() == sourceCount()");
        return filtering::ImagePtr();
    }
    auto* source = new Source(filter.holder(), sources[0]->size(), sources,
                              imaging::preferredCPUTileSize(), format);
    return imaging::Image::create(source->selfRef());
}

// The size of source 0 of the task's filter at the level being computed.
inline math::Vec2i levelSize(const filtering::FilterTask& task) {
    const auto& sizes =
        static_cast<const filtering::GenericCPUFilter::ImageSource*>(task.source())->sourceSizes();
    return sizes.empty() ? math::Vec2i(0, 0) : sizes[0];
}

}  // namespace lumo::kelda::tonemap
