#pragma once

#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"

namespace lumo {
namespace filtering {

// Joins two placements of a texture, one for the first half of the image and one for the
// second, with a linear cross-fade in a band around the middle, and blends the result onto
// the image with a blend mode and a signed strength. The halves run along the rows when the
// texture's ratios make it overflow vertically, else along the columns.
class BlendTexturesCPU : public CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit BlendTexturesCPU(bool cachesTiles);

    // Sources: the image, the upper (or left) placement, the lower (or right) placement.
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

class BlendTexturesCPU::ImageSource : public CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    lumo::math::Recti inputRect(const FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override;
};

struct BlendTexturesKernel;

class BlendTexturesCPU::Task : public KernelTask<BlendTexturesKernel> {
public:
    using KernelTask<BlendTexturesKernel>::KernelTask;
    ~Task() override;
};

}  // namespace filtering
}  // namespace lumo
