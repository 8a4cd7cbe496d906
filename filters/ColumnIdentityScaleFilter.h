#pragma once

#include <vector>

#include "filters/GPUAutoSwitchFilter.h"
#include "filters/PointwiseFilter.h"
#include "filters/ShaderFilter.h"

namespace lumo {
namespace filtering {

// Scales the colour of every pixel by its position inside its column of "columnWidth"
// pixels, (i + 0.5) / W for the i-th pixel; alpha becomes 1. The front switches between the
// CPU and the GPU half.
class ColumnIdentityScaleFilter : public GPUAutoSwitchFilter {
public:
    explicit ColumnIdentityScaleFilter(bool cacheTiles);
};

// 1 / W for the task's "columnWidth", cut to whole pixels within its range as the other
// column filters cut their columns.
float inverseColumnWidth(const FilterData& data);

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

// The same scaling rendered by "filters/ColumnIdentityScale" with "invColumnWidth".
class ColumnIdentityScaleFilterGPU : public ShaderFilter {
public:
    explicit ColumnIdentityScaleFilterGPU(bool cacheTiles);
};

}  // namespace filtering
}  // namespace lumo
