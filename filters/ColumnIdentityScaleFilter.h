#pragma once

#include <vector>

#include "filters/PointwiseFilter.h"

namespace lumo {
namespace filtering {

// Scales the colour of every pixel by its position inside its column of "columnWidth"
// pixels, (i + 0.5) / W for the i-th pixel; alpha becomes 1.
class ColumnIdentityScaleFilterCPU : public CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit ColumnIdentityScaleFilterCPU(bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

class ColumnIdentityScaleFilterCPU::Task : public CPUFilter::Task {
public:
    using CPUFilter::Task::Task;
    ~Task() override;

    void compute(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                 const std::vector<lumo::imaging::TileArray>& grids, const FilterDataPtr& data,
                 const PreprocessDataPtr& preprocessData,
                 const std::vector<lumo::math::Recti>& inputRects,
                 const std::vector<lumo::math::Vec2i>& inputOrigins) override;
};

class ColumnIdentityScaleFilterCPU::ImageSource
    : public PointwiseSource<ColumnIdentityScaleFilterCPU::Task> {
public:
    using PointwiseSource<ColumnIdentityScaleFilterCPU::Task>::PointwiseSource;
};

}  // namespace filtering
}  // namespace lumo
