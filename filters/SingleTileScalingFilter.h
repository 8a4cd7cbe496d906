#pragma once

#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"

namespace lumo {
namespace filtering {

// Resamples an image held in one tile to a size fixed at construction by separable linear
// interpolation, output pixel centres mapped onto source pixel centres; meant for textures and
// thumbnails. A side of 0 takes the source's. Every output tile reads the whole source tile.
class SingleTileScalingFilter : public CPUFilter {
public:
    class ImageSource;
    class Task;

    SingleTileScalingFilter(const lumo::math::Vec2i& outputSize, bool cacheTiles);

    // Empty for a source of more than one tile.
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;

private:
    lumo::math::Vec2i _outputSize;
};

class SingleTileScalingFilter::ImageSource : public CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    lumo::math::Recti inputRect(const FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override;
};

struct SingleTileScalingKernel;

class SingleTileScalingFilter::Task : public KernelTask<SingleTileScalingKernel> {
public:
    using KernelTask<SingleTileScalingKernel>::KernelTask;
    ~Task() override;
};

}  // namespace filtering
}  // namespace lumo
