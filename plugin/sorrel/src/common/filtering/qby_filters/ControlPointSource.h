#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/CPUSimdFilter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointRows.h"

namespace lumo {
namespace sorrel {

// The image source of a CPU filter whose last source is the control-point parameter image
// (read whole) and whose other sources are read pixel for pixel; tiles are computed by `Task`.
template <class Task, uint32_t Sources>
class ControlPointSource : public lumo::filtering::CPUSimdFilter::ImageSource {
public:
    using lumo::filtering::CPUSimdFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<lumo::filtering::FilterTask> createTask(
        const lumo::filtering::FilterTaskInfo& info) override {
        return lumo::util::SharedPtr<lumo::filtering::FilterTask>(
            new Task(this, static_cast<const lumo::filtering::GenericCPUFilter::TaskInfo&>(info)));
    }
    lumo::math::Recti inputRect(const lumo::filtering::FilterDataPtr&,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override {
        if (index + 1 == Sources) {
            return lumo::math::Recti(ControlPointRows::size());
        }
        if (index >= Sources || index >= sourceSizes.size()) {
            LUMO_FAIL("false");
            return lumo::math::Recti(lumo::math::Vec2i(0, 0), lumo::math::Vec2i(0, 0));
        }
        return outputRect & lumo::math::Recti(sourceSizes[index]);
    }
};

}  // namespace sorrel
}  // namespace lumo
