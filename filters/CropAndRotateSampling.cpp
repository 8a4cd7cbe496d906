/*
 * Resamples one output tile of a rotated crop on the CPU by bilinear interpolation.
 * cropAndRotateTile selects the instantiation for the result's pixel format, computeFormat walks
 * each output row through the source in constant steps, and GatheredTiles resolves the four taps
 * of a pixel to pointers into the input tiles. Samples are converted to float, blended channel by
 * channel and converted back to the same format. Taps outside the image are mirrored, and those
 * outside the gathered tiles are pulled back to a gathered pixel.
 */
#include <cmath>
#include <limits>
#include <map>
#include <type_traits>
#include <vector>

#include "filters/CropAndRotateFilter.h"
#include "imaging/Half.h"
#include "imaging/KernelDispatch.h"
#include "imaging/PixelFormatTraits.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace filtering {

namespace {

using lumo::imaging::RawImageStorage;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

// The formats computeFormat is dispatched over. BGRA8 needs no channel swap, because source and
// result share one format and each channel is blended on its own.
constexpr RawPixelFormat kCropFormats[] = {
    lumo::imaging::PfR8,     lumo::imaging::PfR16,     lumo::imaging::PfR16F,
    lumo::imaging::PfR32F,   lumo::imaging::PfRGB8,    lumo::imaging::PfRGB16,
    lumo::imaging::PfRGB16F, lumo::imaging::PfRGB32F,  lumo::imaging::PfRGBA8,
    lumo::imaging::PfRGBA16, lumo::imaging::PfRGBA16F, lumo::imaging::PfRGBA32F,
    lumo::imaging::PfBGRA8};

// Integer samples are scaled to 0..1, while half and float samples keep their value and may lie
// outside that range. writeUnit is the inverse.
template <typename T>
inline float readUnit(T s) {
    if constexpr (std::is_same_v<T, uint8_t>) {
        return float(s) / 255.0f;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return float(s) / 65535.0f;
    } else if constexpr (std::is_same_v<T, lumo::imaging::half>) {
        return lumo::imaging::halfToFloat(s);
    } else {
        return s;
    }
}

template <typename T>
inline T writeUnit(float v) {
    if constexpr (std::is_same_v<T, uint8_t>) {
        // Clamping comes before the conversion, since a float outside the integer's range has no
        // defined result. Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
        return v < 0.0f ? 0 : (v > 1.0f ? 255 : uint8_t(v * 255.0f + 0.5f));
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return v < 0.0f ? 0 : (v > 1.0f ? 65535 : uint16_t(v * 65535.0f + 0.5f));
    } else if constexpr (std::is_same_v<T, lumo::imaging::half>) {
        return lumo::imaging::floatToHalf(v);
    } else {
        return v;
    }
}

// v folded into [0, size) by reflection that repeats the edge pixel (period 2 size).
inline int64_t foldInto(int64_t v, int64_t size) {
    const int64_t period = 2 * size;
    int64_t m = v % period;
    // The remainder of a negative number is negative in C++, so it is shifted into the period.
    // With size 4 and period 8, -1 becomes 7 and folds to 0, while 4 folds to 3 and 5 to 2.
    if (m < 0) {
        m += period;
    }
    return m < size ? m : period - 1 - m;
}

// The typed pixels of the gathered tiles of one source, addressed in source coordinates.
template <RawPixelFormat PF>
class GatheredTiles {
public:
    using T = lumo::imaging::SampleOf<PF>;
    using Data = lumo::util::SharedPtr<
        const lumo::imaging::ImageData<T, lumo::imaging::PixelFormatTraits<PF>::channels>>;

    // Indexes the tiles that are present; null ones are skipped, so lookups for them take the
    // nearest-tile path in at(). The gathered region must not be empty, as at() clamps into it.
    GatheredTiles(const InputTileMap& tiles, const lumo::imaging::TileLayout& layout,
                  const Recti& gathered)
        : _layout(layout), _gathered(gathered) {
        for (const auto& entry : tiles) {
            if (!entry.second) {
                continue;
            }
            Entry e;
            e.rect = layout.tileRect(entry.first.x, entry.first.y);
            e.data = entry.second->template getStorage<RawImageStorage>()->template getData<PF>();
            _entries.push_back(e);
            _index[key(entry.first)] = _entries.size() - 1;
        }
    }

    // The pixel at (x, y) of the unbounded mirrored plane: folded into the image, held in the
    // gathered region and, should that pixel's tile be missing, moved to the nearest pixel of a
    // gathered tile. Null only when nothing was gathered.
    const T* at(int64_t x, int64_t y) const {
        int64_t fx = foldInto(x, _layout.imageSize.x);
        int64_t fy = foldInto(y, _layout.imageSize.y);
        fx = std::min<int64_t>(std::max<int64_t>(fx, _gathered.mins.x), _gathered.maxs.x - 1);
        fy = std::min<int64_t>(std::max<int64_t>(fy, _gathered.mins.y), _gathered.maxs.y - 1);
        // Mirroring and clamping have put the position inside the image, which tileContaining
        // relies on and which makes the narrowing to int lossless.
        const Vec2i tile = _layout.tileContaining(Vec2i(int(fx), int(fy)));
        const auto it = _index.find(key(tile));
        if (it != _index.end()) {
            return pixelOf(_entries[it->second], fx, fy);
        }
        // Slow path for a missing tile: the position is clamped into each entry's rectangle and
        // the smallest squared distance wins. On a tie the entry found first stays.
        const Entry* best = nullptr;
        int64_t bestDistance = std::numeric_limits<int64_t>::max();
        int64_t bx = 0, by = 0;
        for (const Entry& e : _entries) {
            const int64_t cx =
                std::min<int64_t>(std::max<int64_t>(fx, e.rect.mins.x), e.rect.maxs.x - 1);
            const int64_t cy =
                std::min<int64_t>(std::max<int64_t>(fy, e.rect.mins.y), e.rect.maxs.y - 1);
            const int64_t d = (cx - fx) * (cx - fx) + (cy - fy) * (cy - fy);
            if (d < bestDistance) {
                best = &e, bestDistance = d, bx = cx, by = cy;
            }
        }
        return best ? pixelOf(*best, bx, by) : nullptr;
    }

private:
    struct Entry {
        Recti rect;
        Data data;
    };
    // Row in the upper 32 bits, column in the lower. The unsigned cast stops a negative column
    // from sign-extending over the row bits. Tile (3, 2) gets 2 * 2^32 + 3.
    static int64_t key(const Vec2i& v) { return (int64_t(v.y) << 32) ^ uint32_t(v.x); }
    // Turns source coordinates into tile-local ones; (x, y) must lie inside the entry's rectangle.
    static const T* pixelOf(const Entry& e, int64_t x, int64_t y) {
        return e.data->pixel(int32_t(x - e.rect.mins.x), int32_t(y - e.rect.mins.y));
    }

    lumo::imaging::TileLayout _layout;
    Recti _gathered;
    std::vector<Entry> _entries;
    std::map<int64_t, size_t> _index;
};

template <RawPixelFormat PF>
void computeFormat(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                   const Vec2i& origin, const InputTileMap& tiles, const Recti& gathered,
                   const lumo::imaging::TileLayout& layout, const CropTransform& transform) {
    using T = lumo::imaging::SampleOf<PF>;
    constexpr int N = lumo::imaging::PixelFormatTraits<PF>::channels;
    // The same PF types the target here and the inputs in GatheredTiles, so the input tiles must
    // have the result's format.
    auto dst = result->getTargetStorage<RawImageStorage>()->template getDataTarget<PF>();
    if (!(dst->width() > 0 && dst->height() > 0)) {
        LUMO_FAIL("dst->width() > 0 && dst->height() > 0");
        return;
    }
    if (gathered.empty()) {
        return;
    }
    const GatheredTiles<PF> source(tiles, layout, gathered);
    double ax, ay, bx, by;
    transform.map(0, 0, ax, ay);
    transform.map(1, 0, bx, by);
    // The source step for one output pixel to the right; subtracting two mapped points cancels the
    // translation.
    const double dx = bx - ax;
    const double dy = by - ay;
    // A rotation keeps lengths, so the step is at most one pixel, with a little room for rounding.
    // The carries at the end of the pixel loop depend on this, as they move X and Y by at most
    // one. A longer step is reported, but the loop still runs.
    if (!(dx * dx + dy * dy <= 1.0000001)) {
        LUMO_FAIL("delta.lengthSquared() <= 1.f + 1E-7");
    }
    for (int r = 0; r < dst->height(); ++r) {
        // The row starts where the transform puts it: holding the start inside the gathered
        // region would move the whole row. Taps are held inside by the tile reader instead.
        double x, y;
        transform.map(origin.x, origin.y + r, x, y);
        // Floor instead of truncation keeps the fraction in 0..1 for negative positions: -0.25
        // gives X = -1 and fx = 0.75. Each row is mapped afresh, so the rounding error of the
        // steps does not build up from row to row.
        int64_t X = int64_t(std::floor(x));
        int64_t Y = int64_t(std::floor(y));
        double fx = x - double(X);
        double fy = y - double(Y);
        T* out = dst->pixel(0, r);
        for (int i = 0; i < dst->width(); ++i) {
            // The four weights add up to 1. For fx = 0.25 and fy = 0.5 they are 0.375, 0.125,
            // 0.375 and 0.125.
            const float w00 = float((1 - fx) * (1 - fy));
            const float w10 = float(fx * (1 - fy));
            const float w01 = float((1 - fx) * fy);
            const float w11 = float(fx * fy);
            const T* s00 = source.at(X, Y);
            const T* s10 = source.at(X + 1, Y);
            const T* s01 = source.at(X, Y + 1);
            const T* s11 = source.at(X + 1, Y + 1);
            for (int k = 0; k < N; ++k) {
                const float v = w00 * readUnit(s00[k]) + w10 * readUnit(s10[k]) +
                                w01 * readUnit(s01[k]) + w11 * readUnit(s11[k]);
                out[k] = writeUnit<T>(v);
            }
            out += N;
            fx += dx;
            fy += dy;
            // Carries the fraction's overflow into the whole coordinate. The step's sign decides
            // which end can be crossed: 0.9 + 0.8 = 1.7 becomes X + 1 and 0.7, while 0.2 - 0.5 =
            // -0.3 becomes X - 1 and 0.7.
            if (dx < 0 && fx < 0) {
                --X, fx += 1;
            } else if (dx >= 0 && fx >= 1) {
                ++X, fx -= 1;
            }
            if (dy < 0 && fy < 0) {
                --Y, fy += 1;
            } else if (dy >= 0 && fy >= 1) {
                ++Y, fy -= 1;
            }
        }
    }
}

}  // namespace

void cropAndRotateTile(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                       const Vec2i& outputOrigin, const InputTileMap& tiles, const Recti& gathered,
                       const lumo::imaging::TileLayout& layout, const CropTransform& transform) {
    // The tag's type carries the runtime format as a compile-time constant, which computeFormat
    // needs as its template argument.
    lumo::imaging::dispatchKernelFormat<kCropFormats>(result->pixelFormat(), [&](auto tag) {
        computeFormat<decltype(tag)::value>(result, outputOrigin, tiles, gathered, layout,
                                            transform);
    });
}

}  // namespace filtering
}  // namespace lumo
