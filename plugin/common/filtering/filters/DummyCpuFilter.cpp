/*
 * Converts each input tile to half-float RGBA, scaling integer samples to 0 .. 1 and setting alpha
 * to full. createResultImage wraps an image source around the input, and the kernel then fills one
 * result tile per run. The kernel is compiled per pixel format, and kReadAs reduces those to three
 * layouts it reads directly, all with red, green and blue first.
 */
#include "plugin/common/filtering/filters/DummyCpuFilter.h"

#include <algorithm>
#include <type_traits>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/KernelTask.h"
#include "filtering/TypedTiles.h"
#include "imaging/Image.h"
#include "imaging/SampleConversion.h"
#include "plugin/common/filtering/filters/SourceFormats.h"

namespace lumo {
namespace plugin_common {

using lumo::filtering::KernelTile;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

// Divides the integer samples in single precision; any other format is read through the
// storage's conversion to float.
template <RawPixelFormat PF>
constexpr RawPixelFormat kReadAs =
    PF == lumo::imaging::PfRGB8 || PF == lumo::imaging::PfRGBA16 ? PF : lumo::imaging::PfRGBA32F;

// An 8-bit 51 becomes 51 / 255 = 0.2, and 65535 in 16 bits becomes 1.0. Floats pass through
// unscaled and unclamped, so values above 1 stay above 1 here.
template <typename T>
inline float unitOf(T s) {
    if constexpr (std::is_same_v<T, uint8_t>) {
        return float(s) / 255.0f;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return float(s) / 65535.0f;
    } else {
        return s;
    }
}

struct NormaliseKernel {
    static constexpr const auto& kFormats = kEveryPixelFormat;
    static constexpr lumo::filtering::UnlistedFormat kUnlisted =
        lumo::filtering::UnlistedFormat::AsFloatRgb;

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        constexpr RawPixelFormat In = kReadAs<PF>;
        using T = lumo::filtering::SampleOf<In>;
        constexpr int N = lumo::filtering::kChannelsOf<In>;
        using H = lumo::imaging::half;
        const Recti& rect = tile.inputRects[0];
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->template getDataTarget<lumo::imaging::PfRGBA16F>();
        // The smaller of input rectangle and target bounds both the reads and the writes; an empty
        // overlap returns before any buffer is made.
        const int width = std::min(rect.width(), out->width());
        const int height = std::min(rect.height(), out->height());
        if (width <= 0 || height <= 0) {
            return;
        }
        const lumo::imaging::RowReader<T, N> in(lumo::filtering::typedGrid<In>(tile.grids[0]),
                                                rect);
        // One row's worth of buffer is reused for every y, so a `row` pointer must not be kept
        // beyond its own turn of the loop.
        lumo::imaging::RowBuffers<T, N> buffer(1, width);
        const H one = lumo::imaging::fullSample<H>();
        for (int y = 0; y < height; ++y) {
            const T* row = in.row(y, 0, width, buffer[0]);
            H* line = out->line(y);
            for (int x = 0; x < width; ++x) {
                for (int c = 0; c < 3; ++c) {
                    // The input advances by N samples and the output by four: with N = 3, pixel 2
                    // reads samples 6 .. 8 and writes 8 .. 10. A fourth input sample is never
                    // read.
                    line[4 * x + c] = lumo::imaging::convertSample<H>(unitOf(row[N * x + c]));
                }
                line[4 * x + 3] = one;
            }
        }
    }
};

using NormaliseTask = lumo::filtering::KernelTask<NormaliseKernel>;

}  // namespace

class DummyCpuFilter::ImageSource : public PixelForPixelSource<NormaliseTask, 1> {
public:
    using PixelForPixelSource::PixelForPixelSource;
};

DummyCpuFilter::DummyCpuFilter(bool cacheTiles) : CPUSimdFilter(0, cacheTiles) {
    addSource(String("inputImage"));
}

lumo::filtering::ImagePtr DummyCpuFilter::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    if (sources.size() != 1 || !sources[0]) {
        LUMO_FAIL("sources.size() == 1");
        return lumo::filtering::ImagePtr();
    }
    // The format given here has to stay the one the kernel requests from getDataTarget. The new
    // source is handed on through selfRef(), so nothing here deletes it.
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), lumo::imaging::PfRGBA16F);
    return lumo::imaging::Image::create(source->selfRef());
}

}  // namespace plugin_common
}  // namespace lumo
