/*
 * Averages histograms that lie side by side in an image's rows with their neighbours, bin by bin.
 * createResultImage wraps the sources in an ImageSource, which makes a Task for each tile asked
 * for and names, through inputRect, the input that tile needs. The kernel copies that input into a
 * float buffer and writes the means from there. inputRect and the kernel must agree on the
 * histogram width: the kernel reaches that many pixels sideways and one row up and down, and takes
 * whatever lies beyond the delivered rectangle as being outside the grid.
 */
#include "plugin/sorrel/src/common/filtering/qby_filters/HistogramMixFilter.h"

#include <algorithm>

#include "filters/ClampedParameter.h"
#include "filters/PointwiseFilter.h"
#include "imaging/Image.h"

namespace lumo {
namespace sorrel {

using lumo::math::Recti;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;

namespace {

// The cast drops a fraction, so 64.9 counts as 64. The declared minimum of 4 matters to inputRect,
// which divides by this value.
int histogramWidth(const lumo::filtering::FilterData& data) {
    return int(lumo::filtering::clampedParameter(data, String("histogramWidth")));
}

}  // namespace

HistogramMixFilter::HistogramMixFilter(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    addSource(String("inputImage"));
    const float width = 64.0f;
    const float low = 4.0f;
    const float high = 256.0f;
    addParameter(String("histogramWidth"), 1, &width, &low, &high);
}

lumo::filtering::ImagePtr HistogramMixFilter::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), lumo::imaging::PfRGBA16F);
    return lumo::imaging::Image::create(source->selfRef());
}

lumo::util::SharedPtr<lumo::filtering::FilterTask> HistogramMixFilter::ImageSource::createTask(
    const lumo::filtering::FilterTaskInfo& info) {
    return lumo::util::SharedPtr<lumo::filtering::FilterTask>(
        new Task(this, static_cast<const lumo::filtering::GenericCPUFilter::TaskInfo&>(info)));
}

Recti HistogramMixFilter::ImageSource::inputRect(const lumo::filtering::FilterDataPtr& data,
                                                 const std::vector<Vec2i>& sourceSizes,
                                                 uint32_t index, const Recti& outputRect) {
    if (index != 0 || sourceSizes.empty() || !data) {
        LUMO_FAIL("false");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    const int w = histogramWidth(*data);
    // Rounds the left edge down to the start of its histogram: with w = 64, x = 100 gives 64.
    const int x0 = outputRect.mins.x - outputRect.mins.x % w;
    // Adding w - 1 first makes the next line round up: with w = 64, an edge at 130 gives 193 and
    // then 192, while an edge already at 128 gives 191 and stays 128.
    const int end = outputRect.maxs.x + w - 1;
    const int x1 = end - end % w;
    const Recti grown(Vec2i(x0 - w, outputRect.mins.y - 1), Vec2i(x1 + w, outputRect.maxs.y + 1));
    return grown & Recti(sourceSizes[0]);
}

struct HistogramMixKernel : lumo::filtering::FixedFormatKernel<lumo::imaging::PfRGBA32F> {
    template <lumo::imaging::RawPixelFormat>
    static void run(const lumo::filtering::KernelTile& tile) {
        const int w = histogramWidth(*tile.data);
        // Moves the input rectangle into the coordinates of tileRect, so that x and y below can be
        // compared with its edges. The reader takes the unmoved rectangle.
        const Recti source = tile.inputRects[0] + tile.inputOrigins[0];
        const Recti& rect = tile.info.tileRect;
        const int sw = source.width();
        const int sh = source.height();
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->lockedGetDataTarget<lumo::imaging::PfRGBA16F>();
        if (sw <= 0 || sh <= 0) {
            return;
        }
        // The whole source rectangle as RGBA floats: a few histograms and rows.
        std::vector<float> pixels(size_t(sw) * size_t(sh) * 4);
        const lumo::imaging::RowReader<float, 4> reader(
            lumo::filtering::typedGrid<lumo::imaging::PfRGBA32F>(tile.grids[0]),
            tile.inputRects[0]);
        for (int y = 0; y < sh; ++y) {
            float* row = &pixels[size_t(y) * size_t(sw) * 4];
            const float* read = reader.row(y, 0, sw, row);
            // The reader may hand back a pointer to memory of its own instead of filling the
            // buffer; only then is a copy needed.
            if (read != row) {
                std::copy(read, read + size_t(sw) * 4, row);
            }
        }
        // Takes image coordinates and checks no bounds, so the callers keep x and y inside source.
        const auto at = [&](int x, int y) {
            return &pixels[(size_t(y - source.mins.y) * size_t(sw) + size_t(x - source.mins.x)) *
                           4];
        };
        const int width = std::min(rect.width(), out->width());
        const int height = std::min(rect.height(), out->height());
        for (int j = 0; j < height; ++j) {
            const int y = rect.mins.y + j;
            const int yu = y - 1 >= source.mins.y ? y - 1 : y;
            const int yd = y + 1 < source.maxs.y ? y + 1 : y;
            lumo::imaging::half* line = out->line(j);
            for (int i = 0; i < width; ++i) {
                const int x = rect.mins.x + i;
                // A step of w, not 1, lands on the same bin of the neighbouring histogram. Without
                // a neighbour the column falls back to x, just as the row does above. In the top
                // left corner of the grid the middle histogram is therefore counted four times,
                // the right and lower ones twice each and the diagonal one once, which still makes
                // nine taps.
                const int xl = x - w >= source.mins.x ? x - w : x;
                const int xr = x + w < source.maxs.x ? x + w : x;
                const float* taps[9] = {at(x, y),   at(xl, y),  at(xr, y),  at(x, yu), at(x, yd),
                                        at(xl, yu), at(xr, yu), at(xl, yd), at(xr, yd)};
                for (int c = 0; c < 4; ++c) {
                    float sum = 0.0f;
                    for (const float* tap : taps) {
                        sum += tap[c];
                    }
                    line[4 * i + c] = lumo::imaging::floatToHalf(sum / 9.0f);
                }
            }
        }
    }
};

}  // namespace sorrel
}  // namespace lumo
