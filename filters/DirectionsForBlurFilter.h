#pragma once

#include <vector>

#include "filtering/KernelTask.h"
#include "filters/DirectionField.h"

namespace lumo {
namespace filtering {

// The direction image of a zoom away from a centre, a rotation around it and a translation,
// normalised by the sum of the strengths and faded near a protected centre.
class DirectionsForBlurFilterCPU : public CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit DirectionsForBlurFilterCPU(bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

struct DirectionsForBlurKernel;

class DirectionsForBlurFilterCPU::Task : public KernelTask<DirectionsForBlurKernel> {
public:
    // Made out of line, where the kernel is complete: the image source makes tasks in a header.
    Task(FilterImageSource* source, const GenericCPUFilter::TaskInfo& info);
    ~Task() override;
};

class DirectionsForBlurFilterCPU::ImageSource
    : public SizeOnlySource<DirectionsForBlurFilterCPU::Task> {
public:
    using SizeOnlySource<DirectionsForBlurFilterCPU::Task>::SizeOnlySource;
};

}  // namespace filtering
}  // namespace lumo
