#pragma once

#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"

namespace lumo {
namespace sorrel {

struct HistogramMixKernel;

// Smooths a tile histogram image ("histogramWidth" bins per tile, one pixel row per tile row)
// over the 3 by 3 tiles around each tile: every bin becomes the mean of the same bin in the
// nine histograms, a neighbour outside the grid replaced by the middle one. RGBA half float
// out; any input format is read as RGBA float.
class HistogramMixFilter : public lumo::filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    explicit HistogramMixFilter(bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
};

class HistogramMixFilter::ImageSource : public lumo::filtering::CPUFilter::ImageSource {
public:
    using lumo::filtering::CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<lumo::filtering::FilterTask> createTask(
        const lumo::filtering::FilterTaskInfo& info) override;
    // The output rectangle snapped outward to whole histograms, grown by one histogram left and
    // right and one row up and down, within the source.
    lumo::math::Recti inputRect(const lumo::filtering::FilterDataPtr& data,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override;
};

class HistogramMixFilter::Task : public lumo::filtering::KernelTask<HistogramMixKernel> {
public:
    using lumo::filtering::KernelTask<HistogramMixKernel>::KernelTask;
};

}  // namespace sorrel
}  // namespace lumo
