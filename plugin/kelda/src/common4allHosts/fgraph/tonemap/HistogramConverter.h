#pragma once
// Turns the fine per-tile luminance histograms of "histdataimg" into the histograms of a
// coarser grid of square chunks of "tileChunkDim" fine tiles, every bin starting from
// "histPreValue" (negative: max(1, chunk area / 512)). The result is a 256-column image of
// 32-bit counts: row 0 the chunk grid's geometry, row 1 + c the bins of chunk c, every other
// value the pre-value. It is cut into 256-row tiles, each task writing the rows of its own.

#include <vector>

#include "filtering/CPUFilter.h"

namespace lumo::kelda {

class HistogramConverter : public filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    HistogramConverter();
    static filtering::SharedFilter create();

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
    math::Vec2i resultSize(const std::vector<filtering::ImagePtr>& inputs) const override;
    math::Vec2i preferredTileSize() const override;
};

}  // namespace lumo::kelda
