#pragma once

#include <vector>

#include "filtering/KernelTask.h"
#include "filters/DirectionField.h"

// The blur radius map of the bokeh blur, one float per pixel from 0 (sharp) to 1 (full blur):
// an ellipse or a band around a centre line, or full blur everywhere. It reads no pixel of its
// input, whose size alone it takes.
class RadiusForBlurFilterCPU : public lumo::filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit RadiusForBlurFilterCPU(bool cacheTiles);
    ~RadiusForBlurFilterCPU() override;

    static lumo::filtering::SharedFilter create(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

struct RadiusForBlurKernel;

class RadiusForBlurFilterCPU::Task : public lumo::filtering::KernelTask<RadiusForBlurKernel> {
public:
    // Made out of line, where the kernel is complete: the image source makes tasks in a header.
    Task(lumo::filtering::FilterImageSource* source,
         const lumo::filtering::GenericCPUFilter::TaskInfo& info);
    ~Task() override;
};

class RadiusForBlurFilterCPU::ImageSource
    : public lumo::filtering::SizeOnlySource<RadiusForBlurFilterCPU::Task, lumo::imaging::PfR32F> {
public:
    using lumo::filtering::SizeOnlySource<RadiusForBlurFilterCPU::Task,
                                          lumo::imaging::PfR32F>::SizeOnlySource;
};
