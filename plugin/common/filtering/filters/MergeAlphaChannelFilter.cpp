/*
 * Joins the colour samples of one image with the single channel of another into RGBA tiles,
 * without changing the sample type. The outer filter only forwards its two inputs to an inner CPU
 * filter, whose createResultImage checks the images and picks the result format. For each tile the
 * kernel then reads matching rows of both inputs and passes them to mergeRow. Source order matters
 * throughout: colour is index 0 and alpha index 1 in the connections, the checks and the kernel.
 */
#include "plugin/common/filtering/filters/MergeAlphaChannelFilter.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "filtering/KernelTask.h"
#include "filtering/TypedTiles.h"
#include "imaging/Image.h"
#include "imaging/SampleConversion.h"
#include "plugin/common/filtering/filters/SourceFormats.h"

namespace lumo {
namespace plugin_common {

using lumo::filtering::KernelTile;
using lumo::filtering::SampleOf;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;

namespace {

// One output row from `width` colour pixels of N samples and their alphas. Colour in R, G, B
// order is copied a whole pixel at a time: four samples from three-sample pixels, the fourth
// (the next pixel's red) then overwritten by the alpha, and the last pixel by its samples.
template <typename T, int N, int Red, int Blue>
void mergeRow(const T* __restrict c, const T* __restrict a, T* __restrict line, int width) {
    if constexpr (N == 1) {
        // A one-channel source goes into red alone: a sample of 200 with alpha 128 gives 200, 0,
        // 0, 128.
        for (int x = 0; x < width; ++x) {
            line[4 * x] = c[x];
            line[4 * x + 1] = lumo::imaging::zeroSample<T>();
            line[4 * x + 2] = lumo::imaging::zeroSample<T>();
            line[4 * x + 3] = a[x];
        }
    } else if constexpr (Red != 0) {
        // Here blue comes first in memory, so samples 10, 20, 30 with Red = 2 and Blue = 0 become
        // 30, 20, 10. Green is at index 1 in either order.
        for (int x = 0; x < width; ++x) {
            line[4 * x] = c[N * x + Red];
            line[4 * x + 1] = c[N * x + 1];
            line[4 * x + 2] = c[N * x + Blue];
            line[4 * x + 3] = a[x];
        }
    } else {
        // Three-sample pixels must stop one short, because a four-sample copy of the last would
        // read past the row. With width 3 the row has samples 0 .. 8: pixel 1 copies 3 .. 6, but
        // pixel 2 would copy 6 .. 9.
        const int whole = N == 4 ? width : width - 1;
        for (int x = 0; x < whole; ++x) {
            std::memcpy(line + 4 * x, c + N * x, 4 * sizeof(T));
            // Has to follow the copy, which fills this slot with a colour sample.
            line[4 * x + 3] = a[x];
        }
        // Handles the one pixel left over when N is 3, and none when N is 4. The max keeps x from
        // starting at -1 if width is 0.
        for (int x = std::max(whole, 0); x < width; ++x) {
            line[4 * x] = c[N * x];
            line[4 * x + 1] = c[N * x + 1];
            line[4 * x + 2] = c[N * x + 2];
            line[4 * x + 3] = a[x];
        }
    }
}

struct MergeKernel {
    static constexpr const auto& kFormats = lumo::imaging::kKernelFormats;
    static constexpr lumo::filtering::UnlistedFormat kUnlisted =
        lumo::filtering::UnlistedFormat::AsFloatRgb;

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        using T = SampleOf<PF>;
        using Traits = lumo::imaging::PixelFormatTraits<PF>;
        constexpr int N = Traits::channels;
        // Both formats are derived from PF, so colour, alpha and result share the sample type T
        // and mergeRow can copy samples without converting them.
        constexpr RawPixelFormat AlphaPF = redFormatOf(PF);
        constexpr RawPixelFormat OutPF = rgbaFormatOf(PF);
        if (tile.grids.size() != 2 || tile.inputRects.size() != 2) {
            LUMO_FAIL("sources.size() == 2");
            return;
        }
        const Recti& colorRect = tile.inputRects[0];
        const Recti& alphaRect = tile.inputRects[1];
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->template getDataTarget<OutPF>();
        // Limiting to the smallest of the three keeps every row access inside both inputs and the
        // target.
        const int width = std::min({colorRect.width(), alphaRect.width(), out->width()});
        const int height = std::min({colorRect.height(), alphaRect.height(), out->height()});
        if (width <= 0 || height <= 0) {
            return;
        }
        const lumo::imaging::RowReader<T, N> color(lumo::filtering::typedGrid<PF>(tile.grids[0]),
                                                   colorRect);
        const lumo::imaging::RowReader<T, 1> alpha(
            lumo::filtering::typedGrid<AlphaPF>(tile.grids[1]), alphaRect);
        // Colour and alpha need separate buffers: both rows are in use at once, and mergeRow's
        // __restrict pointers promise that they don't overlap the output.
        lumo::imaging::RowBuffers<T, N> colorBuffer(1, width);
        lumo::imaging::RowBuffers<T, 1> alphaBuffer(1, width);
        for (int y = 0; y < height; ++y) {
            const T* c = color.row(y, 0, width, colorBuffer[0]);
            const T* a = alpha.row(y, 0, width, alphaBuffer[0]);
            mergeRow<T, N, Traits::red, Traits::blue>(c, a, out->line(y), width);
        }
    }
};

using MergeTask = lumo::filtering::KernelTask<MergeKernel>;

}  // namespace

class MergeAlphaChannelFilterCPU::ImageSource : public PixelForPixelSource<MergeTask, 2> {
public:
    using PixelForPixelSource::PixelForPixelSource;
};

MergeAlphaChannelFilter::MergeAlphaChannelFilter(bool cacheTiles)
    : CombinedFilter(0, false), _cpu(makeSharedFilter(new MergeAlphaChannelFilterCPU(cacheTiles))) {
    connectInput(_cpu, String("inputImage1"), 0);
    connectInput(_cpu, String("originalImageAlpha"), 1);
    setResultFilter(_cpu);
}

MergeAlphaChannelFilter::~MergeAlphaChannelFilter() = default;

MergeAlphaChannelFilterCPU::MergeAlphaChannelFilterCPU(bool cacheTiles)
    : CPUSimdFilter(64, cacheTiles) {
    addSource(String("inputImage1"));
    addSource(String("originalImageAlpha"));
}

lumo::filtering::ImagePtr MergeAlphaChannelFilterCPU::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    if (sources.size() != 2 || !sources[0] || !sources[1]) {
        LUMO_FAIL("sources.size() == 2");
        return lumo::filtering::ImagePtr();
    }
    // Checked here because the kernel would not notice: it takes the smaller extents and would
    // quietly merge only the overlap.
    if (sources[0]->size() != sources[1]->size()) {
        LUMO_LOGF(ERROR, "Alpha merge refused: a %*x%* colour image and a %*x%* alpha image") %
            sources[0]->size().x % sources[0]->size().y % sources[1]->size().x %
            sources[1]->size().y;
        return lumo::filtering::ImagePtr();
    }
    // rgbaFormatOf also gives the kernel its OutPF, so the result's format and the tiles written
    // agree when the kernel runs in the source's own format.
    ImageSource* source =
        new ImageSource(holder(), resultSize(sources), sources, preferredTileSize(),
                        rgbaFormatOf(sources[0]->pixelFormat()));
    return lumo::imaging::Image::create(source->selfRef());
}

}  // namespace plugin_common
}  // namespace lumo
