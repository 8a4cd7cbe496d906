#pragma once
// The image source of the stages that map a picture source pixel for pixel beside meta images:
// source 0 exactly at the output rectangle, every other source whole.

#include <vector>

#include "filtering/CPUFilter.h"

namespace lumo::kelda::tonemap {

template <class TaskT>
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
        if (index == 0) {
            return outputRect;
        }
        return math::Recti(math::Vec2i(0, 0), index < sizes.size() ? sizes[index] : math::Vec2i());
    }
};

// The size of source 0 of the task's filter at the level being computed.
inline math::Vec2i levelSize(const filtering::FilterTask& task) {
    const auto& sizes =
        static_cast<const filtering::GenericCPUFilter::ImageSource*>(task.source())->sourceSizes();
    return sizes.empty() ? math::Vec2i(0, 0) : sizes[0];
}

}  // namespace lumo::kelda::tonemap
