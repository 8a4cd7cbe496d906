#pragma once

#include <vector>

#include "filtering/SimpleFilter.h"

namespace lumo {
namespace filtering {

// The histogram of a whole image as one row of 1024 RGBA float pixels: pixel i holds the counts
// of bin i for red, green, blue and the luminance, optionally normalised to the largest count
// and square-rooted; pixels from "histogramWidth" on are 0. "minValue" and "maxValue" are the
// sample values at the lower edge of the first and the upper edge of the last bin. Counts are
// exact at any image size.
class HistogramFilter : public SimpleFilter {
public:
    class ImageSource;
    class Task;

    HistogramFilter();

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    lumo::math::Vec2i resultSize(const std::vector<ImagePtr>& inputs) const override;
    lumo::math::Vec2i preferredTileSize() const override;
};

class HistogramFilter::ImageSource : public SimpleFilter::ImageSource {
public:
    ImageSource(const SharedFilter& filter, const lumo::math::Vec2i& size,
                const std::vector<ImagePtr>& inputs, const lumo::math::Vec2i& tileSize,
                lumo::imaging::RawPixelFormat pixelFormat)
        : SimpleFilter::ImageSource(filter, size, inputs, tileSize, pixelFormat) {}

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
};

class HistogramFilter::Task : public SimpleFilter::Task {
public:
    using SimpleFilter::Task::Task;

    void compute(const OutputTileGrid& destinationTiles, const std::vector<InputTileGrid>& inputs,
                 const FilterDataPtr& data) override;
};

}  // namespace filtering
}  // namespace lumo
