#pragma once

#include <vector>

#include "filtering/KernelTask.h"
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

struct ColumnIdentityScaleKernel;

class ColumnIdentityScaleFilterCPU::Task : public KernelTask<ColumnIdentityScaleKernel> {
public:
    // Made out of line, where the kernel is complete: the image source makes tasks in a header.
    Task(FilterImageSource* source, const GenericCPUFilter::TaskInfo& info);
    ~Task() override;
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
