#pragma once

#include <vector>

#include "filtering/KernelTask.h"
#include "filters/DirectionField.h"

namespace lumo {
namespace filtering {

// The direction image of up to eight vectors placed on the image, blended by closeness, with
// the displacement faded to nothing inside an ellipse around the first vector's centre.
class DirectionsFromVectors : public CPUFilter {
public:
    class ImageSource;
    class Task;

    static constexpr int kVectors = 8;

    explicit DirectionsFromVectors(bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

struct DirectionsFromVectorsKernel;

class DirectionsFromVectors::Task : public KernelTask<DirectionsFromVectorsKernel> {
public:
    // Made out of line, where the kernel is complete: the image source makes tasks in a header.
    Task(FilterImageSource* source, const GenericCPUFilter::TaskInfo& info);
    ~Task() override;
};

class DirectionsFromVectors::ImageSource : public SizeOnlySource<DirectionsFromVectors::Task> {
public:
    using SizeOnlySource<DirectionsFromVectors::Task>::SizeOnlySource;
};

}  // namespace filtering
}  // namespace lumo
