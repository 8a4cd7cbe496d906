/*
 * Renders the grey mask that shows where inked control points dominate, with a CPU and a GPU node
 * behind an automatic switch. Each node sits in an InkingFilterSide, which connects the three
 * sources and turns changes of its handles into the node's "handleCount". The CPU kernel reads
 * that many control points from the parameter image and weighs them at each pixel against the
 * denoised colours. Both nodes declare their inputs through declareInkingInputs, so sources and
 * parameter stay the same on either side.
 */
#include "plugin/sorrel/src/common/filtering/InkingFilter.h"

#include <algorithm>

#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "imaging/Image.h"
#include "plugin/sorrel/src/common/filtering/InkingFilterGPU.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointTable.h"

namespace lumo {
namespace sorrel {

using lumo::filtering::Filter;
using lumo::math::Recti;
using String = lumo::filtering::FilterData::String;

namespace {

// The order matters: InkingFilterSide connects by index, and the kernel takes the denoised image
// as grid 1 and the parameter image as grid 2.
const char* const kInkingSources[3] = {"processedImage", "denoisedImage", "cpParameterImage"};

// The background weight: with no point near, the mask is black.
constexpr float kBackground = 0.0000013f;

}  // namespace

void declareInkingInputs(lumo::filtering::FilterData& data) {
    for (const char* name : kInkingSources) {
        data.addSource(String(name));
    }
    // The count starts at 0 and ranges up to 64, the same limit InkingFilterSide gives to its
    // combined filter.
    const float zero = 0.0f;
    const float top = 64.0f;
    data.addParameter(String("handleCount"), 1, &zero, &zero, &top);
}

InkingFilter::InkingFilter(bool cacheTiles)
    : GPUAutoSwitchFilter(Filter::makeSharedFilter(new InkingFilterSide(
                              Filter::makeSharedFilter(new InkingCpuFilter(cacheTiles)))),
                          Filter::makeSharedFilter(new InkingFilterSide(
                              Filter::makeSharedFilter(new InkingGpuFilter(cacheTiles)))),
                          false) {}

InkingCpuFilter::InkingCpuFilter(bool cacheTiles) : CPUFilter(64, cacheTiles) {
    declareInkingInputs(*this);
}

lumo::filtering::ImagePtr InkingCpuFilter::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), lumo::imaging::PfRGB8);
    return lumo::imaging::Image::create(source->selfRef());
}

struct InkingKernel : lumo::filtering::FixedFormatKernel<lumo::imaging::PfRGB8> {
    template <lumo::imaging::RawPixelFormat>
    static void run(const lumo::filtering::KernelTile& tile) {
        if (tile.grids.size() != 3) {
            LUMO_FAIL("sources.size() == 3");
            return;
        }
        const std::vector<ControlPointEntry> points =
            readControlPoints(tile.grids[2], tile.inputRects[2],
                              lumo::filtering::clampedParameter(*tile.data, String("handleCount")));
        const Recti& rect = tile.info.tileRect;
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->lockedGetDataTarget<lumo::imaging::PfRGB8>();
        // The smallest of the tile, the target and the denoised input limits the loops, so neither
        // the reader nor the writer runs past its rows. If one of them is empty, the loops do not
        // run.
        const int width = std::min({rect.width(), out->width(), tile.inputRects[1].width()});
        const int height = std::min({rect.height(), out->height(), tile.inputRects[1].height()});
        const lumo::imaging::RowReader<uint16_t, 3> denoised(
            lumo::filtering::typedGrid<lumo::imaging::PfRGB16>(tile.grids[1]), tile.inputRects[1]);
        std::vector<uint16_t> buffer(size_t(std::max(width, 0)) * 3);
        for (int j = 0; j < height; ++j) {
            // Weights are taken at positions in the whole image, hence the tile's origin is added;
            // without it each tile would repeat the same pattern.
            const float y = float(rect.mins.y + j);
            const uint16_t* colours = denoised.row(j, 0, width, buffer.data());
            uint8_t* line = out->line(j);
            for (int i = 0; i < width; ++i) {
                const float x = float(rect.mins.x + i);
                float f[3];
                denoisedCoordinates(colours + 3 * i, f);
                // Starting above zero also keeps the division below defined when there are no
                // points or all weights are 0.
                float sum = kBackground;
                float inked = 0.0f;
                for (const ControlPointEntry& point : points) {
                    const float w = point.row.weight(x, y, f);
                    sum += w;
                    if (point.inked) {
                        inked += w;
                    }
                }
                // Rounds to the nearest level. An inked point of weight 0.3 beside one of weight
                // 0.1 that is not inked gives 0.3 / 0.4 = 0.75, then 191.75, stored as 191. The
                // quotient cannot pass 1 while weights are not negative, as sum includes
                // everything in inked.
                const uint8_t v = uint8_t(int(inked / sum * 255.0f + 0.5f));
                line[3 * i] = v;
                line[3 * i + 1] = v;
                line[3 * i + 2] = v;
            }
        }
    }
};

InkingFilterSide::InkingFilterSide(const lumo::filtering::SharedFilter& node)
    : CombinedFilter(64, false), _node(node) {
    // Source i of this filter feeds input i of the node, so both keep the order of kInkingSources.
    for (int i = 0; i < 3; ++i) {
        addSource(String(kInkingSources[i]));
        connectInput(_node, String(kInkingSources[i]), i);
    }
    const float zero[2] = {0.0f, 0.0f};
    const float one[2] = {1.0f, 1.0f};
    addHandleParameter(String("center"), 2, zero, zero, one);
    setResultFilter(_node);
}

void InkingFilterSide::updateHandleCount() {
    // The node does not see the handles themselves, only their number as a float parameter.
    _node->writeLock()->setParameter(String("handleCount"), float(handleCount()));
}

void* InkingFilterSide::handleAdded(int64_t id) {
    // The node's count is refreshed before the base class handles the event, here and in
    // handleRemoved.
    updateHandleCount();
    return CombinedFilter::handleAdded(id);
}

void InkingFilterSide::handleRemoved(int64_t id, void* data) {
    updateHandleCount();
    CombinedFilter::handleRemoved(id, data);
}

}  // namespace sorrel
}  // namespace lumo
