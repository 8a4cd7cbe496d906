/*
 * Warps a tile on the CPU by walking its output pixels and looking up where each one reads the
 * input. `ImageSource::inputRect` states which input pixels a tile needs, and the kernel later
 * derives the coefficients and the rectangle again before it reads. `warpTile` turns the input
 * region into float colour samples, maps each pixel through `pinchRay` and `sourceOf`, and blends
 * four samples per colour channel. The two rectangles have to agree, because a tile whose input
 * falls short is reported and not drawn.
 */
#include "filters/PinchCPU.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/KernelTask.h"
#include "filtering/ParameterTable.h"
#include "filtering/TypedTiles.h"
#include "filters/PinchWarp.h"
#include "filters/TexturePixels.h"
#include "imaging/Image.h"
#include "imaging/ScalingRows.h"

namespace lumo {
namespace filtering {

using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

// The two taps of one axis around position v (pixel centres at half-integers), clamped to
// [lo, hi), and the weight of the second.
struct Taps {
    int first;
    int second;
    float weight;

    // The cast truncates towards zero, so positions at or below 0.5 are shifted by one more to
    // round down. v = 2.75 gives taps 2 and 3 with weight 0.25; v = 0.25 gives -1 and 0 with
    // weight 0.75, before clamping. At exactly 0.5 the taps are -1 and 0 with weight 1, which is
    // still pixel 0.
    Taps(float v, int lo, int hi) {
        const float w = v - 0.5f;
        const int i = w > 0.0f ? static_cast<int>(w) : static_cast<int>(v - 1.5f);
        weight = (v - static_cast<float>(i)) - 0.5f;
        // Needs lo < hi. Past an edge both taps become the same pixel, so the weight no longer
        // matters.
        first = std::min(std::max(i, lo), hi - 1);
        second = std::min(std::max(i + 1, lo), hi - 1);
    }
};

// The input's region as float colour samples, in a buffer whose size is checked before it is
// made: a strong map can ask for most of the image.
class SourceBuffer {
public:
    SourceBuffer(const Recti& rect, int channels) : _rect(rect), _channels(channels) {}

    bool allocate() {
        const uint64_t count =
            uint64_t(_rect.width()) * uint64_t(_rect.height()) * uint64_t(_channels);
        // A count above `max_size` is turned away here, because `resize` would throw
        // `length_error` for it, which the catch below does not cover.
        if (_rect.empty() || count > _samples.max_size()) {
            return false;
        }
        try {
            _samples.resize(size_t(count));
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }
    // Counts y from the top of the buffer, whereas `at` takes image coordinates.
    float* row(int y) {
        return _samples.data() + size_t(y) * size_t(_rect.width()) * size_t(_channels);
    }
    // Channel c at image pixel (x, y), which lies inside the buffer's rectangle.
    float at(int x, int y, int c) const {
        return _samples[(size_t(y - _rect.mins.y) * size_t(_rect.width()) +
                         size_t(x - _rect.mins.x)) *
                            size_t(_channels) +
                        size_t(c)];
    }

private:
    Recti _rect;
    int _channels;
    std::vector<float> _samples;
};

// `inputRect` lies in the coordinates of the tile grid and `origin` moves it into the image. `dst`
// and the warp work in image coordinates, with `size` for the whole image.
template <RawPixelFormat PF>
void warpTile(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
              const lumo::imaging::TileArray& grid, const Recti& inputRect, const Vec2i& origin,
              const Recti& dst, const Vec2i& size, const PinchCoefficients& k) {
    using T = SampleOf<PF>;
    constexpr int kN = kChannelsOf<PF>;
    constexpr int kColours = kN == 1 ? 1 : 3;
    if (dst.empty()) {
        return;
    }
    const Recti source = inputRect + origin;
    const Recti taps = pinchSourceRect(k, size, dst);
    // `at` does no range check: it relies on the taps being clamped to `taps` and on `taps` lying
    // inside the buffer's rectangle. Four-sample formats also read their own tile, so that has to
    // be inside as well.
    if (!source.contains(taps) || (kN == 4 && !source.contains(dst))) {
        LUMO_FAIL("inputRect.contains(pinchSourceRect(...))");
        return;
    }
    SourceBuffer buffer(source, kColours);
    if (!buffer.allocate()) {
        LUMO_FAIL("buffer.allocate()");
        return;
    }
    const lumo::imaging::RowReader<T, kN> reader(typedGrid<PF>(grid), inputRect);
    // One row buffer serves both the source rows here and the tile's own rows for the fourth
    // samples below, hence the larger width.
    lumo::imaging::RowBuffers<T, kN> rows(1, std::max(source.width(), dst.width()));
    for (int i = 0; i < source.height(); ++i) {
        const T* in = reader.row(i, 0, source.width(), rows[0]);
        float* out = buffer.row(i);
        for (int x = 0; x < source.width(); ++x) {
            for (int c = 0; c < kColours; ++c) {
                out[x * kColours + c] = texturekernel::toUnit(in[x * kN + c]);
            }
        }
    }

    const PinchFrame frame(size);
    const auto target =
        result->getTargetStorage<lumo::imaging::RawImageStorage>()->template getDataTarget<PF>();
    for (int y = 0; y < dst.height(); ++y) {
        const int Y = dst.mins.y + y;
        T* line = target->line(y);
        const float py = frame.centredY(static_cast<float>(Y) + 0.5f);
        for (int x = 0; x < dst.width(); ++x) {
            const float px = frame.centredX(static_cast<float>(dst.mins.x + x) + 0.5f);
            float qx = 0.0f;
            float qy = 0.0f;
            // The ray is the same for all channels, so the square root and the polynomial are
            // computed once per pixel and just the factor e differs.
            const bool scaled = pinchRay(k, px, py, qx, qy);
            for (int c = 0; c < kColours; ++c) {
                float sx = 0.0f;
                float sy = 0.0f;
                frame.sourceOf(qx, qy, scaled ? k.e[c] : 1.0f, sx, sy);
                const Taps tx(sx, taps.mins.x, taps.maxs.x);
                const Taps ty(sy, taps.mins.y, taps.maxs.y);
                const float fx = tx.weight;
                const float fy = ty.weight;
                const float v = (1.0f - fy) * ((1.0f - fx) * buffer.at(tx.first, ty.first, c) +
                                               fx * buffer.at(tx.second, ty.first, c)) +
                                fy * ((1.0f - fx) * buffer.at(tx.first, ty.second, c) +
                                      fx * buffer.at(tx.second, ty.second, c));
                line[x * kN + c] = texturekernel::fromUnit<T>(v);
            }
        }
        // The reader counts from the top left of `source`: with `source` starting at x = 250 and
        // the tile at 256, the row is read from 6.
        if constexpr (kN == 4) {
            // The warp moves colour only: each pixel keeps its own fourth sample.
            const T* in =
                reader.row(Y - source.mins.y, dst.mins.x - source.mins.x, dst.width(), rows[0]);
            for (int x = 0; x < dst.width(); ++x) {
                line[x * kN + 3] = in[x * kN + 3];
            }
        }
    }
}

}  // namespace

// Each row starts with the name, the default and the two limits. The defaults form the identity
// map, and `computePinchCoefficients` finds the values by these names.
PinchCPU::PinchCPU(bool cachesTiles) : CPUFilter(0, cachesTiles) {
    addSource(String("inputImage"));
    const lumo::filtering::ParameterSpec parameters[] = {
        {"mode", 0.0f, 0.0f, 1.0f, true},
        {"strength", 0.0f, -100.0f, 100.0f, false},
        {"deltaR", 1.0f, 0.92f, 1.08f, false},
        {"deltaG", 1.0f, 0.92f, 1.08f, false},
        {"deltaB", 1.0f, 0.92f, 1.08f, false},
        {"a", 0.0f, -0.25f, 0.25f, false},
        {"b", 0.0f, -0.25f, 0.25f, false},
        {"c", 0.0f, -0.25f, 0.25f, false},
        {"scale", 1.0f, 0.5f, 2.0f, false},
        {"originalWidth", 0.0f, 0.0f, 1000000.0f, false},
        {"originalHeight", 0.0f, 0.0f, 1000000.0f, false},
    };
    lumo::filtering::addParameters(*this, parameters);
}

// Draws nothing yet: the result takes its pixel format from the first source, and the tiles are
// warped by the tasks that its image source creates.
ImagePtr PinchCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.empty() || !sources[0]) {
        LUMO_FAIL("!sources.empty()");
        return ImagePtr();
    }
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), sources[0]->pixelFormat());
    return lumo::imaging::Image::create(source->selfRef());
}

lumo::util::SharedPtr<FilterTask> PinchCPU::ImageSource::createTask(const FilterTaskInfo& info) {
    return lumo::util::SharedPtr<FilterTask>(
        new PinchCPU::Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
}

Recti PinchCPU::ImageSource::inputRect(const FilterDataPtr& data,
                                       const std::vector<Vec2i>& sourceSizes, uint32_t index,
                                       const Recti& outputRect) {
    if (index != 0 || sourceSizes.empty()) {
        LUMO_FAIL("false");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    const Vec2i size = sourceSizes[0];
    const PinchFrame frame(size);
    const Recti taps =
        pinchSourceRect(computePinchCoefficients(*data, frame.hx, frame.hy), size, outputRect);
    if (RAW_PF_EXTRACT_NUM_CHANNELS(pixelFormat()) != 4 || taps.empty()) {
        return taps;
    }
    // One rectangle has to cover both areas: taps over x 10 to 20 and a tile over 18 to 30 give 10
    // to 30.
    const Recti own = outputRect & Recti(size);
    return Recti(Vec2i(std::min(taps.mins.x, own.mins.x), std::min(taps.mins.y, own.mins.y)),
                 Vec2i(std::max(taps.maxs.x, own.maxs.x), std::max(taps.maxs.y, own.maxs.y)));
}

struct PinchKernel {
    static constexpr const auto& kFormats = lumo::imaging::kKernelFormats;
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::AsFloatRgb;

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        if (tile.inputOrigins.empty()) {
            LUMO_FAIL("grids.size() == 1");
            return;
        }
        // `inputRect` builds its frame from the source's size and this one comes from the
        // result's, so the two sizes have to match for the rectangles to agree.
        const Vec2i size = tile.info.layout.imageSize;
        const PinchFrame frame(size);
        const PinchCoefficients k = computePinchCoefficients(*tile.data, frame.hx, frame.hy);
        warpTile<PF>(tile.result, tile.grids[0], tile.inputRects[0], tile.inputOrigins[0],
                     tile.info.tileRect, size, k);
    }
};

PinchCPU::Task::~Task() = default;

}  // namespace filtering
}  // namespace lumo
