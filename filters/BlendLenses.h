#pragma once

#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace filtering {

// The last step of the multi-lens composition: every pixel takes the pixel at the same place
// of the lens image whose cell holds it ("inputImage0" to "inputImage3", all of the result's
// size), adjusted by that lens's "brightness", "contrast" and "saturation" and darkened
// towards the cell's corners by its "vignette", then mixed with a black ("borderType" 1) or
// white (2) frame and separators "borderWidth" of the diagonal wide, whose soft edge is three
// full-resolution pixels ("originalWidth"; 0 means the level itself). Only the lens images a
// tile overlaps are requested. Four-sample results keep the lens pixel's fourth sample.
class BlendLenses : public CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit BlendLenses(bool cacheTiles);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    // The lenses of the layout "type": lens 3 takes no part in the three-lens layouts.
    bool usesSource(const FilterDataPtr& data, const std::vector<lumo::math::Vec2i>& sizes,
                    uint32_t index) const override;
};

class BlendLenses::ImageSource : public CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    // The output rectangle from the lens images it overlaps, nothing from the others.
    lumo::math::Recti inputRect(const FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override;
};

struct BlendLensesKernel;

class BlendLenses::Task : public KernelTask<BlendLensesKernel> {
public:
    using KernelTask<BlendLensesKernel>::KernelTask;
    ~Task() override;
};

}  // namespace filtering
}  // namespace lumo
