/*
 * Scales a single-tile image in two linear passes, first down the columns into a float buffer and
 * then along the rows into the output tile. Both passes take their sample pairs and weights from
 * the same mapping of pixel centres. The result image is refused for sources of several tiles, and
 * the input rectangle is the whole source, so the kernel can address source lines directly in a
 * grid of one tile.
 */
#include "filters/SingleTileScalingFilter.h"

#include <cmath>
#include <memory>
#include <type_traits>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/KernelTask.h"
#include "filtering/TypedTiles.h"
#include "filters/OutputSize.h"
#include "imaging/Half.h"
#include "imaging/Image.h"

namespace lumo {
namespace filtering {

using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

// The two source samples and the weight of the upper one for output index k.
struct Tap {
    int lo = 0;
    int hi = 0;
    float w = 0.0f;
};

// Maps the centre of output pixel k into the source and picks its two neighbours. For 4 source and
// 2 output pixels, k = 0 gives d = 1.0, lo = 0, hi = 1 and w = 0.5. At the borders lo and hi clamp
// to the same sample: for 2 to 4 pixels, k = 0 gives d = 0.25, lo = hi = 0 and w = -0.25. The
// weights 1.25 and -0.25 still add up to 1, so the edge sample comes through unchanged.
Tap tapFor(int k, int source, int output) {
    const float d = float(source) * ((float(k) + 0.5f) / float(output));
    Tap tap;
    tap.lo = std::max(int(std::floor(d - 0.5f)), 0);
    tap.hi = std::min(int(std::floor(d + 0.5f)), source - 1);
    tap.w = (d - 0.5f) - float(tap.lo);
    return tap;
}

// Integer samples become 0 to 1 so that both passes work on one float scale; half and float
// samples keep their range.
template <typename T>
float norm(T v) {
    if constexpr (std::is_same_v<T, uint8_t>) {
        return float(v) / 255.0f;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return float(v) / 65535.0f;
    } else if constexpr (std::is_same_v<T, lumo::imaging::half>) {
        return lumo::imaging::halfToFloat(v);
    } else {
        return v;
    }
}

// Undoes norm. Integer formats clamp and round to nearest, so 0.5 becomes 128 in 8 bits (127.5 +
// 0.5), while half and float results are not clamped.
template <typename T>
T denorm(float v) {
    if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, uint16_t>) {
        constexpr float top = std::is_same_v<T, uint8_t> ? 255.0f : 65535.0f;
        return v < 0.0f ? T(0) : v > 1.0f ? T(top) : T(v * top + 0.5f);
    } else if constexpr (std::is_same_v<T, lumo::imaging::half>) {
        return lumo::imaging::floatToHalf(v);
    } else {
        return v;
    }
}

template <RawPixelFormat PF>
void scaleTile(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
               const lumo::imaging::TileArray& grid, const Vec2i& source, const Vec2i& output,
               const Recti& tileRect) {
    using T = SampleOf<PF>;
    constexpr int N = kChannelsOf<PF>;
    if (grid.columns() != 1) {
        LUMO_FAIL("sourceTiles.columns() == 1");
    }
    if (grid.rows() != 1) {
        LUMO_FAIL("sourceTiles.rows() == 1");
    }
    // Returns before the target storage is touched, so without a source tile the result is left
    // unwritten. The size tests come first so that grid(0, 0) is not reached on an empty grid.
    if (grid.columns() == 0 || grid.rows() == 0 || !grid(0, 0)) {
        return;
    }
    const auto in =
        grid(0, 0)->getStorage<lumo::imaging::RawImageStorage>()->template getData<PF>();
    const auto out = result->getTargetStorage<lumo::imaging::RawImageStorage>()
                         ->template lockedGetDataTarget<PF>();
    // The column table first: the vertical pass fills only the source columns it reads.
    std::vector<Tap> columns;
    columns.reserve(size_t(tileRect.width()));
    for (int x = tileRect.mins.x; x < tileRect.maxs.x; ++x) {
        columns.push_back(tapFor(x, source.x, output.x));
    }
    // front() and back() below need at least one column.
    if (columns.empty()) {
        return;
    }
    // lo and hi never decrease with x, so the first and last taps bound the source columns this
    // tile reads. Going from 4 to 2 pixels, a tile holding just x = 1 reads columns 2 and 3, and
    // its buffer rows are 2 * N floats long.
    const int first = columns.front().lo;
    const size_t rowLength = size_t(columns.back().hi - first + 1) * N;
    // Every sample of the buffer is written before it is read: no need to clear it.
    const std::unique_ptr<float[]> rows(new float[rowLength * size_t(tileRect.height())]);
    for (int y = tileRect.mins.y; y < tileRect.maxs.y; ++y) {
        const Tap tap = tapFor(y, source.y, output.y);
        const T* lo = in->line(tap.lo) + size_t(first) * N;
        const T* hi = in->line(tap.hi) + size_t(first) * N;
        float* row = rows.get() + size_t(y - tileRect.mins.y) * rowLength;
        for (size_t i = 0; i < rowLength; ++i) {
            // Stays in float, so rounding to the output format happens once, after the second
            // pass.
            row[i] = (1.0f - tap.w) * norm(lo[i]) + tap.w * norm(hi[i]);
        }
    }
    for (int y = 0; y < tileRect.height(); ++y) {
        const float* row = rows.get() + size_t(y) * rowLength;
        T* target = out->line(y);
        for (size_t x = 0; x < columns.size(); ++x) {
            const Tap& tap = columns[x];
            for (int c = 0; c < N; ++c) {
                // The buffer starts at source column first, so tap positions are shifted by it
                // before indexing.
                const float v = (1.0f - tap.w) * row[size_t(tap.lo - first) * N + c] +
                                tap.w * row[size_t(tap.hi - first) * N + c];
                target[x * N + c] = denorm<T>(v);
            }
        }
    }
}

}  // namespace

SingleTileScalingFilter::SingleTileScalingFilter(const Vec2i& outputSize, bool cacheTiles)
    : CPUFilter(0, cacheTiles), _outputSize(outputSize) {
    addSource(String("inputImage"));
}

// The result keeps the source's pixel format. A missing source or one with several tiles yields an
// empty image.
ImagePtr SingleTileScalingFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    LUMO_ASSERT(sources.size() == 1);
    if (sources.empty() || !sources[0]) {
        return ImagePtr();
    }
    const lumo::imaging::TileLayout layout = sources[0]->tileLayout();
    if (layout.tileCount.x > 1 || layout.tileCount.y > 1) {
        LUMO_FAIL("false");
        return ImagePtr();
    }
    const Vec2i size = resolvedOutputSize(_outputSize, sources[0]->size());
    ImageSource* source = new ImageSource(holder(), size, sources, preferredTileSize(),
                                          sources[0]->source()->pixelFormat());
    return lumo::imaging::Image::create(source->selfRef());
}

lumo::util::SharedPtr<FilterTask> SingleTileScalingFilter::ImageSource::createTask(
    const FilterTaskInfo& info) {
    return lumo::util::SharedPtr<FilterTask>(
        new Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
}

Recti SingleTileScalingFilter::ImageSource::inputRect(const FilterDataPtr&,
                                                      const std::vector<Vec2i>& sourceSizes,
                                                      uint32_t index, const Recti&) {
    if (index != 0 || sourceSizes.empty()) {
        LUMO_FAIL("sourceIndex == 0");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    // The requested output rectangle is ignored: each output tile depends on the full source,
    // which is one tile anyway.
    return Recti(sourceSizes[0]);
}

struct SingleTileScalingKernel {
    static constexpr const auto& kFormats = lumo::imaging::kKernelFormats;
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::AsFloatRgb;

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        if (tile.info.sourceLayouts.empty()) {
            LUMO_FAIL("false");
            return;
        }
        // The scale comes from the full image sizes and tileRect is in output image positions, so
        // neighbouring output tiles sample on one common grid.
        scaleTile<PF>(tile.result, tile.grids[0], tile.info.sourceLayouts[0].imageSize,
                      tile.info.layout.imageSize, tile.info.tileRect);
    }
};

// Defined below SingleTileScalingKernel, which the header only declares.
SingleTileScalingFilter::Task::~Task() = default;

}  // namespace filtering
}  // namespace lumo
