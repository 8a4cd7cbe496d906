#pragma once

#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/GenericCPUFilter.h"
#include "filtering/LevelsAndCurvesPreprocess.h"

namespace lumo {
namespace filtering {

// The image source of the filters that write a curve into a one-row table image: it reads no
// input, the levels-and-curves preprocessing rebuilds the curve's table once per parameter
// change, and tasks of `Task` write it out.
template <class Task>
class CurveTableSource : public CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override {
        return lumo::util::SharedPtr<FilterTask>(
            new Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
    }
    SourceTileSet preprocessInputTiles(const FilterDataPtr&) override { return SourceTileSet(); }
    bool needsPreprocessing(const FilterDataPtr&) override { return true; }
    FilterPreprocessData* preprocess(const FilterDataPtr& data, const InputGrids&,
                                     FilterPreprocessData* previous,
                                     const SourceTileMap&) override {
        return LevelsAndCurvesPreprocess::computeSingle(data, previous);
    }
    lumo::math::Recti inputRect(const FilterDataPtr&, const std::vector<lumo::math::Vec2i>&,
                                uint32_t, const lumo::math::Recti&) override {
        return lumo::math::Recti(lumo::math::Vec2i(0, 0), lumo::math::Vec2i(0, 0));
    }
};

}  // namespace filtering
}  // namespace lumo
