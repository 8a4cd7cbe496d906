/*
 * Fills a one-channel float image with noise computed from pixel coordinates alone. The result
 * takes its size from the single source, but an empty pointer stands in for that source in the
 * image source, and inputRect accordingly requests nothing. Each tile is then filled by the
 * kernel, independently of the others, so tiles can be computed in any order and still agree at
 * their seams.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/VignetteDitherFilter.h"

#include <algorithm>
#include <cstdint>

#include "common/libs/stdlib/debug/Report.h"
#include "filters/ShaderFilter.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/VignetteFilter.h"

namespace lumo::kelda {

using filtering::ImagePtr;
using String = filtering::FilterData::String;

// The format here must match the one createResultImage gives the image source, as the lines are
// written as floats.
struct VignetteDitherKernel : filtering::FixedFormatKernel<imaging::PfR32F> {
    template <imaging::RawPixelFormat PF>
    static void run(const filtering::KernelTile& tile) {
        const math::Recti& rect = tile.info.tileRect;
        const auto out =
            tile.result->getTargetStorage<imaging::RawImageStorage>()->lockedGetDataTarget<PF>();
        // Taking the smaller extent keeps the loops inside both the tile's rectangle and its
        // storage.
        const int width = std::min(rect.width(), out->width());
        const int height = std::min(rect.height(), out->height());
        for (int j = 0; j < height; ++j) {
            float* line = out->line(j);
            // The noise is taken at image coordinates, not tile coordinates: in a tile starting at
            // column 512, i = 3 uses 515. Otherwise the pattern would repeat in every tile.
            const auto y = uint32_t(rect.mins.y + j);
            for (int i = 0; i < width; ++i) {
                line[i] = sorrel::vignetteDither(uint32_t(rect.mins.x + i), y);
            }
        }
    }
};

VignetteDitherFilter::VignetteDitherFilter() : CPUFilter(0, true) {
    addSource(String("inputImage"));
}

filtering::SharedFilter VignetteDitherFilter::create() {
    return makeSharedFilter(new VignetteDitherFilter());
}

ImagePtr VignetteDitherFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.size() != 1) {
        LUMO_FAIL("sources.size() == 1");
    }
    if (sources.empty() || !sources[0]) {
        return ImagePtr();
    }
    // The source is left out of the image source: only its size is taken.
    ImageSource* source = new ImageSource(holder(), sources[0]->size(), {ImagePtr()},
                                          filtering::gpuFilterTileSize(), imaging::PfR32F);
    return imaging::Image::create(source->selfRef());
}

util::SharedPtr<filtering::FilterTask> VignetteDitherFilter::ImageSource::createTask(
    const filtering::FilterTaskInfo& info) {
    return util::SharedPtr<filtering::FilterTask>(
        new Task(this, static_cast<const filtering::GenericCPUFilter::TaskInfo&>(info)));
}

// An empty rectangle also fits the empty input pointer: there is no image behind it to fetch tiles
// from.
math::Recti VignetteDitherFilter::ImageSource::inputRect(const filtering::FilterDataPtr&,
                                                         const std::vector<math::Vec2i>&, uint32_t,
                                                         const math::Recti&) {
    return math::Recti();
}

}  // namespace lumo::kelda
