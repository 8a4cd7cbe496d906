/*
 * Supplies the image source, image creation and pixel loop for filters whose output pixel depends
 * on the input pixels at the same place. createPointwiseImage builds a source sized by the filter;
 * that source then makes a TaskT for a tile and tells which input area the tile needs. mapPixels
 * does the pixel work, reading each source as RGBA floats and storing halves. The concrete TaskT
 * must be constructible from the source and a GenericCPUFilter::TaskInfo.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/CPUFilter.h"
#include "filtering/TypedTiles.h"
#include "imaging/Half.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"

// What the column filters that work pixel by pixel share: RGBA16F results of the size of their
// first input, each output pixel computed from the input pixels at the same place.
namespace lumo {
namespace filtering {

template <class TaskT>
class PointwiseSource : public CPUFilter::ImageSource {
public:
    PointwiseSource(const SharedFilter& filter, const lumo::math::Vec2i& size,
                    const std::vector<ImagePtr>& inputs, const lumo::math::Vec2i& tileSize)
        : CPUFilter::ImageSource(filter, size, inputs, tileSize, lumo::imaging::PfRGBA16F) {}

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override {
        // The downcast is unchecked, so info must really be a GenericCPUFilter::TaskInfo.
        return lumo::util::SharedPtr<FilterTask>(
            new TaskT(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
    }
    lumo::math::Recti inputRect(const FilterDataPtr&,
                                const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                const lumo::math::Recti& outputRect) override {
        // An index without a source is reported; if the report returns, the empty rectangle asks
        // for no input.
        if (index >= sourceSizes.size()) {
            LUMO_FAIL("false");
            return lumo::math::Recti(lumo::math::Vec2i(0, 0), lumo::math::Vec2i(0, 0));
        }
        // Clipped to the source, as inputs may be smaller than the result: columns 192 to 256 of a
        // source 200 wide leave 8 columns.
        return outputRect & lumo::math::Recti(sourceSizes[index]);
    }
};

template <class SourceT>
ImagePtr createPointwiseImage(GenericCPUFilter& filter, const std::vector<ImagePtr>& inputs) {
    // The image receives the source through its own selfRef, so nothing here deletes it.
    SourceT* source =
        new SourceT(filter.holder(), filter.resultSize(inputs), inputs, filter.preferredTileSize());
    return lumo::imaging::Image::create(source->selfRef());
}

// Fills the tile `rect` of `result` with `pixel(x, inputs, out)`, where inputs[i] points at the
// RGBA floats of source i at image column x of the row, and out receives four floats.
template <int Sources, class Pixel>
void mapPixels(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
               const lumo::math::Recti& rect, const std::vector<lumo::imaging::TileArray>& grids,
               const std::vector<lumo::math::Recti>& inputRects, Pixel&& pixel) {
    using Reader = lumo::imaging::RowReader<float, 4>;
    std::vector<Reader> readers;
    std::vector<std::vector<float>> buffers(Sources);
    for (int i = 0; i < Sources; ++i) {
        readers.emplace_back(typedGrid<lumo::imaging::PfRGBA32F>(grids[size_t(i)]),
                             inputRects[size_t(i)]);
        // An empty intersection can have a negative width, which would turn into a huge size_t
        // without the lower limit of 0. A width of 64 gives 256 floats.
        buffers[size_t(i)].resize(size_t(std::max(inputRects[size_t(i)].width(), 0)) * 4);
    }
    const auto out = result->getTargetStorage<lumo::imaging::RawImageStorage>()
                         ->getDataTarget<lumo::imaging::PfRGBA16F>();
    // The first source's rectangle alone limits the loop, and the other sources are read over the
    // same width and height.
    const int width = std::min({rect.width(), result->width(), inputRects[0].width()});
    const int height = std::min({rect.height(), result->height(), inputRects[0].height()});
    for (int y = 0; y < height; ++y) {
        const float* rows[Sources];
        for (int i = 0; i < Sources; ++i) {
            rows[i] = readers[size_t(i)].row(y, 0, width, buffers[size_t(i)].data());
        }
        lumo::imaging::half* line = out->line(y);
        for (int x = 0; x < width; ++x) {
            const float* at[Sources];
            for (int i = 0; i < Sources; ++i) {
                at[i] = rows[i] + 4 * x;
            }
            float values[4];
            // The callback gets the column in the image, while the pointers count from the tile's
            // edge: in a tile starting at 128, x = 3 passes 131 and offset 12.
            pixel(rect.mins.x + x, at, values);
            for (int c = 0; c < 4; ++c) {
                line[4 * x + c] = lumo::imaging::floatToHalf(values[c]);
            }
        }
    }
}

}  // namespace filtering
}  // namespace lumo
