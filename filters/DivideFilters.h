#pragma once

#include <vector>

#include "filtering/KernelTask.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/PointwiseFilter.h"
#include "filters/ShaderFilter.h"

namespace lumo {
namespace filtering {

// Divides "numerator" by "denominator" + 1e-5 channel by channel, alpha included, and limits
// the quotient to 0 .. 1; a quotient that is not a number becomes 0. The front switches
// between the CPU and the GPU half.
class DivideFilter : public GPUAutoSwitchFilter {
public:
    explicit DivideFilter(bool cacheTiles);
};

class DivideFilterCPU : public CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit DivideFilterCPU(bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

struct DivideKernel;

class DivideFilterCPU::Task : public KernelTask<DivideKernel> {
public:
    // Made out of line, where the kernel is complete: the image source makes tasks in a header.
    Task(FilterImageSource* source, const GenericCPUFilter::TaskInfo& info);
    ~Task() override;
};

class DivideFilterCPU::ImageSource : public PointwiseSource<DivideFilterCPU::Task> {
public:
    using PointwiseSource<DivideFilterCPU::Task>::PointwiseSource;
};

// The same quotient rendered by "filters/Divide", numerator and denominator bound as S0, S1.
class DivideFilterGPU : public ShaderFilterGT {
public:
    explicit DivideFilterGPU(bool cacheTiles);
};

}  // namespace filtering
}  // namespace lumo
