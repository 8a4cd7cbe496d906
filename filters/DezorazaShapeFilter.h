#pragma once

#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"

namespace lumo {
namespace filtering {

// Pixels available per row of the dezoraza shape image, and the largest dezoraza radius.
constexpr int BOKEH_BLUR_MAX_ENCODED_DEZORAZA_LENGTH = 512;
constexpr int BOKEH_BLUR_MAX_CONV_RADIUS = 20;
// The red channel of the record that ends a row.
constexpr int kDezorazaRowEnd = 4242;

// The dezoraza shape image of the bokeh blur: 512 x 21 RGB32u pixels, one tile, one row per
// dezoraza radius r from 0 to 20. A row lists the covered pixels (dx, dy) of the outline of
// radius r as spans, one per pixel: (dy, x0, x1) as signed 32-bit values, ordered by dy and
// then x0, followed by the record (4242, area). Parameters "dezorazaType" (0 to 10, whole),
// "dezorazaRotation" (degrees, 0 to 360) and "dezorazaParameter" (-1 to 1). No sources; one
// constant-resolution image serves every pyramid level.
class DezorazaShapeFilter : public CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit DezorazaShapeFilter(bool cacheTiles);
    ~DezorazaShapeFilter() override;

    static SharedFilter create(bool cacheTiles);

    // Not supported: the image serves every level through createResultImagePyramid.
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    ImagePyramidPtr createResultImagePyramid(const std::vector<ImagePyramidPtr>& sources) override;
};

class DezorazaShapeFilter::ImageSource : public CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;
    ~ImageSource() override;

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    lumo::math::Recti inputRect(const FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override;
};

struct DezorazaShapeKernel;

class DezorazaShapeFilter::Task : public KernelTask<DezorazaShapeKernel> {
public:
    using KernelTask<DezorazaShapeKernel>::KernelTask;
    ~Task() override;
};

}  // namespace filtering
}  // namespace lumo
