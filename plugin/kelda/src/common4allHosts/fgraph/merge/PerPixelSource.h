#pragma once
// The image sources of the merge graph's CPU filters: the task each tile gets, and the region
// of every source a tile needs, either the tile's own rectangle (filters that work pixel by
// pixel) or the whole first source (filters that see the whole reduced image at once). With
// the row walk of the per-pixel kernels.

#include <vector>

#include "filtering/CPUFilter.h"
#include "filtering/KernelTask.h"
#include "filtering/TypedTiles.h"
#include "imaging/Image.h"

namespace lumo::kelda::merge {

enum class SourceRegion { OutputRect, WholeFirstSource };

template <class TaskT, SourceRegion Region>
class TaskSource : public filtering::CPUFilter::ImageSource {
public:
    using filtering::CPUFilter::ImageSource::ImageSource;

    util::SharedPtr<filtering::FilterTask> createTask(
        const filtering::FilterTaskInfo& info) override {
        return util::SharedPtr<filtering::FilterTask>(
            new TaskT(this, static_cast<const filtering::GenericCPUFilter::TaskInfo&>(info)));
    }
    math::Recti inputRect(const filtering::FilterDataPtr&, const std::vector<math::Vec2i>& sizes,
                          uint32_t, const math::Recti& outputRect) override {
        if constexpr (Region == SourceRegion::OutputRect) {
            return outputRect;
        } else {
            return math::Recti(math::Vec2i(0, 0), sizes.empty() ? math::Vec2i(0, 0) : sizes[0]);
        }
    }
};

// The result of `filter` over `sources` through a source of type SourceT, in `format` and
// tiles of `tileSize` (0 by 0: the first source's tile size).
template <class SourceT>
filtering::ImagePtr createTaskImage(filtering::GenericCPUFilter& filter,
                                    const std::vector<filtering::ImagePtr>& sources,
                                    math::Vec2i tileSize, imaging::RawPixelFormat format) {
    if (sources.empty() || !sources[0]) {
        LUMO_FAIL("!sources.empty()");
        return filtering::ImagePtr();
    }
    if (tileSize == math::Vec2i(0, 0)) {
        tileSize = sources[0]->tileLayout().tileSize;
    }
    SourceT* source =
        new SourceT(filter.holder(), filter.resultSize(sources), sources, tileSize, format);
    return imaging::Image::create(source->selfRef());
}

// The image source of a filter whose kernel maps each pixel from the pixel at the same place.
template <class Kernel>
using PerPixelSource = TaskSource<filtering::KernelTask<Kernel>, SourceRegion::OutputRect>;

// Calls row(in, out, width) for every row of the tile: the first source read in the format
// In, the result written in the format Out.
template <imaging::RawPixelFormat In, imaging::RawPixelFormat Out, class Row>
void mapRows(const filtering::KernelTile& tile, const Row& row) {
    using Sample = filtering::SampleOf<In>;
    constexpr int channels = filtering::kChannelsOf<In>;
    const math::Recti& rect = tile.inputRects[0];
    const imaging::RowReader<Sample, channels> in(filtering::typedGrid<In>(tile.grids[0]), rect);
    std::vector<Sample> buffer(size_t(rect.width()) * channels);
    const auto out = tile.result->template getTargetStorage<imaging::RawImageStorage>()
                         ->template getDataTarget<Out>();
    for (int32_t y = 0; y < rect.height(); ++y) {
        row(in.row(y, 0, rect.width(), buffer.data()), out->line(y), rect.width());
    }
}

}  // namespace lumo::kelda::merge
