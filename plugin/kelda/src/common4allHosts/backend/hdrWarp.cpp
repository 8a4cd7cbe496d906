/*
 * Resamples 8- and 16-bit images through a rotation plus shift that maps each destination pixel to
 * a position in the source. The general path validates its arguments in hdrWarpTileSet, picks a
 * template instance by sample type, channel count and interpolation, and ends in warpKernel, which
 * walks the destination tiles and fetches source pixels through one SourceReader. The tile and
 * alignment variants only wrap their arguments and join that path. hdrWarpGray8ForAlignment is a
 * separate bilinear loop for one-channel 8-bit images that first narrows the source to the area
 * each destination tile needs.
 */
#include "plugin/kelda/src/common4allHosts/backend/hdrWarp.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "lbase/lbCopy.h"
#include "lbase/lbPixel.h"
#include "lbase/lbTile.h"
#include "lbase/lbTileView.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"

namespace lumo::kelda {

namespace {

// floor as the kernels define it: negative values step down by 0.99999 before truncation.
inline float floorRule(float v) {
    // -1.5 becomes -2.49999 and then -2, while -2.0 becomes -2.99999 and stays -2. A value less
    // than 0.00001 below a whole number is not stepped down: -0.000005 gives 0, so the fraction a
    // caller derives can be very slightly negative.
    return std::trunc(v < 0.0f ? v - 0.99999f : v);
}

// The integer part, clamped to [lo, hi] before converting so that far positions stay defined.
inline int32_t clampedIndex(float v, int32_t lo, int32_t hi) {
    // The negated comparison also sends NaN to lo, so it never reaches the integer conversion,
    // which is undefined for it.
    if (!(v >= float(lo))) {
        return lo;
    }
    return v > float(hi) ? hi : int32_t(v);
}

// Rounds to nearest by adding one half and truncating, then limits to the range of T: 12.5 gives
// 13 and 254.6 gives 255. Bicubic weights can overshoot on both sides, and NaN fails the
// comparison and becomes 0.
template <typename T>
inline T store(float v) {
    const float maxValue = sizeof(T) == 1 ? 255.0f : 65535.0f;
    v += 0.5f;
    if (!(v > 0.0f)) {
        return T(0);
    }
    return v > maxValue ? T(maxValue) : T(int32_t(v));
}

// Mitchell-Netravali cubic with B = C = 1/3. It does not interpolate exactly: at a whole position
// the centre sample weighs 8/9 and each direct neighbour 1/18, so even an identity transform
// softens the image slightly.
inline float mitchell(float t) {
    const float d = std::fabs(t);
    if (d < 1.0f) {
        return 1.1666666f * d * d * d - 2.0f * d * d + 0.8888889f;
    }
    if (d < 2.0f) {
        return -0.38888887f * d * d * d + 2.0f * d * d - 3.3333333f * d + 1.7777778f;
    }
    return 0.0f;
}

// Reads pixels of a locked source set, clamping to its edge. Inside the tile the cursor last
// stood in, a neighbourhood is read straight from its memory.
template <typename T, int N>
class SourceReader {
public:
    explicit SourceReader(lbTileSet* set) : _pixel(set, LB_LOCKMODE_READ, LB_PIXEL_LOCK_ALL) {
        // Gives the cursor a current tile before the first call of direct(), which compares
        // against tileRect without moving.
        lbPixelMoveTo(&_pixel, set->rect.x, set->rect.y);
    }

    lbError error() const { return _pixel.error; }

    // Positions the reader for the box [x0 - before, x0 + after] x [y0 - before, y0 + after];
    // true when it lies in one tile, which at() then reads directly.
    bool direct(int32_t x0, int32_t y0, int32_t before, int32_t after) {
        const lbRect& r = _pixel.tileRect;
        if (!(x0 - before >= r.x && x0 + after < r.x + r.width && y0 - before >= r.y &&
              y0 + after < r.y + r.height)) {
            // The cursor moves only when the box leaves the current tile, so neighbouring
            // destination pixels mostly avoid the lookup. The test is then repeated, because the
            // move may have reached another tile and the box may still straddle a tile border or
            // the image edge.
            lbPixelMoveTo(&_pixel, x0, y0);
        }
        const lbRect& n = _pixel.tileRect;
        return _pixel.error == LB_ERROR_NONE && x0 - before >= n.x && x0 + after < n.x + n.width &&
               y0 - before >= n.y && y0 + after < n.y + n.height;
    }
    // Does no bounds check: valid only for positions inside the box for which direct() has just
    // returned true. The products are formed in 64 bits so that large tiles do not overflow.
    const T* at(int32_t x, int32_t y) const {
        return reinterpret_cast<const T*>(_pixel.base +
                                          int64_t(y - _pixel.tileRect.y) * _pixel.rowStride +
                                          int64_t(x - _pixel.tileRect.x) * _pixel.pixelStride);
    }
    // Any position, clamped to the set.
    const T* clamped(int32_t x, int32_t y) {
        lbPixelMoveTo(&_pixel, x, y);
        return reinterpret_cast<const T*>(_pixel.current);
    }

private:
    lbPixel _pixel;
};

// The neighbourhood of one destination pixel, read directly or through the clamping cursor.
template <typename T, int N>
struct Taps {
    SourceReader<T, N>& reader;
    bool fast;
    const T* get(int32_t x, int32_t y) const {
        return fast ? reader.at(x, y) : reader.clamped(x, y);
    }
};

// Only a tag: warpKernel handles this mode itself and copies the samples unchanged, with no
// fraction or rounding.
struct Nearest {};

struct Bilinear {
    // kBefore and kAfter state how far the taps reach from (x0, y0). They must cover each get() in
    // run(), since warpKernel uses them to decide whether unchecked reads are possible.
    static constexpr int kBefore = 0;
    static constexpr int kAfter = 1;
    template <typename T, int N>
    static void run(const Taps<T, N>& taps, int32_t x0, int32_t y0, float fx, float fy, T* out) {
        const T* p00 = taps.get(x0, y0);
        const T* p10 = taps.get(x0 + 1, y0);
        const T* p01 = taps.get(x0, y0 + 1);
        const T* p11 = taps.get(x0 + 1, y0 + 1);
        for (int k = 0; k < N; ++k) {
            // The four weights add up to 1. With fx = 0.25 and fy = 0.5 they are 0.375 and 0.125
            // in the upper row and the same again in the lower one.
            const float v = ((1 - fx) * float(p00[k]) + fx * float(p10[k])) * (1 - fy) +
                            ((1 - fx) * float(p01[k]) + fx * float(p11[k])) * fy;
            out[k] = store<T>(v);
        }
    }
};

struct Bicubic {
    static constexpr int kBefore = 1;
    static constexpr int kAfter = 2;
    template <typename T, int N>
    static void run(const Taps<T, N>& taps, int32_t x0, int32_t y0, float fx, float fy, T* out) {
        float wx[4];
        float wy[4];
        for (int k = 0; k < 4; ++k) {
            // Tap k lies at offset k - 1 from x0, so its distance to the sample position is k - 1
            // - fx. For fx = 0 the weights are 1/18, 8/9, 1/18 and 0.
            wx[k] = mitchell(float(k - 1) - fx);
            wy[k] = mitchell(float(k - 1) - fy);
        }
        float v[N] = {};
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) {
                const T* p = taps.get(x0 - 1 + i, y0 - 1 + j);
                for (int k = 0; k < N; ++k) {
                    v[k] += float(p[k]) * wx[i] * wy[j];
                }
            }
        }
        for (int k = 0; k < N; ++k) {
            out[k] = store<T>(v[k]);
        }
    }
};

// Cuts the cell into two triangles along the diagonal whose ends differ less and blends the three
// corners of the triangle holding the point, so an edge is not averaged across. The choice is made
// per channel, and a tie takes the TR-BL diagonal.
struct Triangle {
    static constexpr int kBefore = 0;
    static constexpr int kAfter = 1;
    template <typename T, int N>
    static void run(const Taps<T, N>& taps, int32_t x0, int32_t y0, float fx, float fy, T* out) {
        const T* tl = taps.get(x0, y0);
        const T* tr = taps.get(x0 + 1, y0);
        const T* bl = taps.get(x0, y0 + 1);
        const T* br = taps.get(x0 + 1, y0 + 1);
        for (int k = 0; k < N; ++k) {
            const int32_t TL = tl[k];
            const int32_t TR = tr[k];
            const int32_t BL = bl[k];
            const int32_t BR = br[k];
            float v;
            if (std::abs(TL - BR) < std::abs(TR - BL)) {
                // With TL = BR = 10, TR = 0, BL = 200, fx = 0.75 and fy = 0.25, the cut is TL-BR
                // and the point lies on the TR side: 10 * 0.25 + 10 * 0.25 + 0 * 0.5 = 5. BL has
                // no influence.
                v = fx <= fy ? float(TL) * (1 - fy) + float(BR) * fx + float(BL) * (fy - fx)
                             : float(TL) * (1 - fx) + float(BR) * fy + float(TR) * (fx - fy);
            } else {
                v = fx <= 1 - fy
                        ? float(TL) * (1 - fx - fy) + float(TR) * fx + float(BL) * fy
                        : float(BR) * (fx + fy - 1) + float(TR) * (1 - fy) + float(BL) * (1 - fx);
            }
            out[k] = store<T>(v);
        }
    }
};

// The source reader is built first, so a source that cannot be locked is reported before a
// destination tile is touched. A later failure leaves the tiles already written as they are.
template <typename T, int N, class Mode>
lbError warpKernel(lbTileSet* destination, lbTileSet* source, const hdrRigidTransform& t) {
    SourceReader<T, N> reader(source);
    if (reader.error() != LB_ERROR_NONE) {
        return reader.error();
    }
    const int64_t count = lbGetTileCount(*destination);
    for (int64_t i = 0; i < count; ++i) {
        lbTile* tile = &destination->tiles[i];
        const lbError locked = lbLockTile(tile, LB_LOCKMODE_WRITE);
        if (locked != LB_ERROR_NONE) {
            return locked;
        }
        const lbRect& r = tile->rect;
        for (int32_t y = r.y; y < r.y + r.height; ++y) {
            T* out = reinterpret_cast<T*>(tile->data + lbPixelOffset(*tile, r.x, y));
            for (int32_t x = r.x; x < r.x + r.width; ++x) {
                const float fxp = float(x);
                const float fyp = float(y);
                // Maps destination to source, not the reverse, so no destination pixel is left
                // without a value. With cosAngle 0, sinAngle 1 and offset (10, 0), destination (2,
                // 3) reads source (7, 2).
                const float xs = t.cosAngle * fxp - t.sinAngle * fyp + t.offsetX;
                const float ys = t.sinAngle * fxp + t.cosAngle * fyp + t.offsetY;
                if constexpr (std::is_same_v<Mode, Nearest>) {
                    // Adding one half before the floor picks the nearest pixel: 2.5 goes to 3 and
                    // -0.5 to 0.
                    const float nx = floorRule(xs + 0.5f);
                    const float ny = floorRule(ys + 0.5f);
                    const int32_t ix = clampedIndex(nx, INT32_MIN / 2, INT32_MAX / 2);
                    const int32_t iy = clampedIndex(ny, INT32_MIN / 2, INT32_MAX / 2);
                    Taps<T, N> taps{reader, reader.direct(ix, iy, 0, 0)};
                    std::memcpy(out, taps.get(ix, iy), sizeof(T) * N);
                } else {
                    const float flx = floorRule(xs);
                    const float fly = floorRule(ys);
                    // Half the integer range leaves room for the small additions and subtractions
                    // in direct() and in the taps without overflow. Clamping to the image itself
                    // happens later, in the reader.
                    const int32_t x0 = clampedIndex(flx, INT32_MIN / 2, INT32_MAX / 2);
                    const int32_t y0 = clampedIndex(fly, INT32_MIN / 2, INT32_MAX / 2);
                    Taps<T, N> taps{reader, reader.direct(x0, y0, Mode::kBefore, Mode::kAfter)};
                    // The fractions come from the unclamped floor, so they stay consistent with xs
                    // and ys.
                    Mode::run(taps, x0, y0, xs - flx, ys - fly, out);
                }
                out = reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(out) + tile->pixelStride);
            }
        }
        lbUnlockTile(tile);
        // Checked once per tile, after unlocking, so that a reader failure does not leave the
        // destination tile locked.
        if (reader.error() != LB_ERROR_NONE) {
            return reader.error();
        }
    }
    return LB_ERROR_NONE;
}

template <typename T, int N>
lbError byMode(lbTileSet* destination, lbTileSet* source, const hdrRigidTransform& t,
               hdrInterpolation mode) {
    switch (mode) {
        case HDR_INTERPOLATION_NEAREST:
            return warpKernel<T, N, Nearest>(destination, source, t);
        case HDR_INTERPOLATION_BILINEAR:
            return warpKernel<T, N, Bilinear>(destination, source, t);
        case HDR_INTERPOLATION_BICUBIC:
        case HDR_INTERPOLATION_BICUBIC_ALT:
            return warpKernel<T, N, Bicubic>(destination, source, t);
        // Catches Triangle. Values beyond it do not arrive here because hdrWarpTileSet rejects
        // them.
        default:
            return warpKernel<T, N, Triangle>(destination, source, t);
    }
}

template <typename T>
lbError byChannels(lbTileSet* destination, lbTileSet* source, const hdrRigidTransform& t,
                   hdrInterpolation mode) {
    // Channel order does not matter, since source and destination have the same layout and samples
    // are handled by index. The default means RGBA, the one remaining layout that hdrWarpTileSet
    // lets through.
    switch (source->channelDetails) {
        case LB_CHANNELS_1:
        case LB_CHANNELS_GRAY:
            return byMode<T, 1>(destination, source, t, mode);
        case LB_CHANNELS_RGB:
        case LB_CHANNELS_BGR:
            return byMode<T, 3>(destination, source, t, mode);
        default:
            return byMode<T, 4>(destination, source, t, mode);
    }
}

// The kernels read the N samples of a pixel as consecutive values behind one pointer, which planar
// storage does not provide. With a single channel the channel stride plays no part.
bool interleavedOneTile(const lbTile& tile) {
    return lbGetChannelCount(tile.channelDetails) == 1 ||
           tile.channelStride == lbGetBytesPerSample(tile.sampleType);
}

}  // namespace

// The angle is in radians, as std::cos and std::sin expect.
void hdrRigidTransformFromAlignment(hdrRigidTransform* transform, const RigidTransform& a) {
    transform->cosAngle = float(std::cos(a.angle));
    transform->sinAngle = float(std::sin(a.angle));
    transform->offsetX = float(a.offsetX());
    transform->offsetY = float(a.offsetY());
}

lbError hdrWarpTileSet(lbTileSet* destination, lbTileSet* source, const hdrRigidTransform* t,
                       hdrInterpolation interpolation) {
    if (!destination || !source || !t) {
        return LB_ERROR_NULL_ARGUMENT;
    }
    const lbChannelDetails details = source->channelDetails;
    const bool layoutKnown = details == LB_CHANNELS_1 || details == LB_CHANNELS_GRAY ||
                             details == LB_CHANNELS_RGB || details == LB_CHANNELS_BGR ||
                             details == LB_CHANNELS_RGBA;
    // The order matters: the tile count is tested before tiles[0] is looked at. No conversion
    // takes place, so layout and sample type have to agree on both sides.
    if (destination->channelDetails != details || destination->sampleType != source->sampleType ||
        (source->sampleType != LB_SAMPLE_UINT8 && source->sampleType != LB_SAMPLE_UINT16) ||
        lbGetTileCount(*source) == 0 || !interleavedOneTile(source->tiles[0]) || !layoutKnown ||
        interpolation > HDR_INTERPOLATION_TRIANGLE) {
        return LB_ERROR_UNSUPPORTED_CONVERSION;
    }
    // Without this test a NaN coordinate would pass through clampedIndex as its lowest index and
    // yield an image instead of an error.
    if (!std::isfinite(t->cosAngle) || !std::isfinite(t->sinAngle) || !std::isfinite(t->offsetX) ||
        !std::isfinite(t->offsetY)) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    if (source->sampleType == LB_SAMPLE_UINT8) {
        return byChannels<uint8_t>(destination, source, *t, interpolation);
    }
    return byChannels<uint16_t>(destination, source, *t, interpolation);
}

lbError hdrWarpTileSetAligned(lbTileSet* destination, lbTileSet* source,
                              const RigidTransform& alignment, hdrInterpolation interpolation) {
    hdrRigidTransform t;
    hdrRigidTransformFromAlignment(&t, alignment);
    return hdrWarpTileSet(destination, source, &t, interpolation);
}

lbError hdrWarpTile(lbTile* destination, lbTileSet* source, const RigidTransform& alignment,
                    hdrInterpolation interpolation) {
    lbTileSet* wrapped = nullptr;
    const lbError rc = lbCreateTileSetFromTile(destination, &wrapped);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    // Has to live until the warp returns, because held.get() is the set being written through.
    const lbwrap::TileSetPtr held = lbwrap::adoptTileSet(wrapped);
    return hdrWarpTileSetAligned(held.get(), source, alignment, interpolation);
}

lbError hdrWarpTile2Tile(lbTile* destination, lbTile* source, const RigidTransform& alignment,
                         hdrInterpolation interpolation) {
    lbTileSet* wrappedSource = nullptr;
    lbError rc = lbCreateTileSetFromTile(source, &wrappedSource);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    const lbwrap::TileSetPtr heldSource = lbwrap::adoptTileSet(wrappedSource);
    return hdrWarpTile(destination, heldSource.get(), alignment, interpolation);
}

namespace {

// The smallest growth k with [a - k, b + k) meeting [s0, s1) in at least two positions.
int64_t growthFor(int64_t a, int64_t b, int64_t s0, int64_t s1) {
    auto overlap = [&](int64_t k) { return std::min(b + k, s1) - std::max(a - k, s0); };
    if (overlap(0) >= 2) {
        return 0;
    }
    int64_t lo = 0;
    int64_t hi = 1;
    while (overlap(hi) < 2) {
        lo = hi;
        hi *= 2;
    }
    while (hi - lo > 1) {
        const int64_t mid = lo + (hi - lo) / 2;
        (overlap(mid) >= 2 ? hi : lo) = mid;
    }
    return hi;
}

}  // namespace

lbError hdrWarpGray8ForAlignment(lbTileSet* destination, lbTileSet* source,
                                 const RigidTransform& alignment) {
    if (!destination || !source) {
        return LB_ERROR_NULL_ARGUMENT;
    }
    if (source->sampleType != LB_SAMPLE_UINT8 || destination->sampleType != LB_SAMPLE_UINT8 ||
        lbGetChannelCount(source->channelDetails) != 1 ||
        lbGetChannelCount(destination->channelDetails) != 1) {
        return LB_ERROR_UNSUPPORTED_CONVERSION;
    }
    // Below 2 x 2 no rectangle holds a bilinear cell: growing towards one would never end.
    if (source->rect.width < 2 || source->rect.height < 2 || !alignment.isFinite() ||
        lbGetTileCount(*source) == 0) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    hdrRigidTransform t;
    hdrRigidTransformFromAlignment(&t, alignment);
    const lbRect& s = source->rect;
    const int64_t count = lbGetTileCount(*destination);
    for (int64_t i = 0; i < count; ++i) {
        lbTile* tile = &destination->tiles[i];
        // The source box of this tile gets a margin of one pixel, then grows by the larger need of
        // both axes and is cut to the source. Even a tile mapped wholly outside the image thus
        // keeps an area of at least 2 x 2 to read from. 64-bit arithmetic keeps the growth from
        // overflowing.
        const lbRect bounds = alignment.outerBounds(tile->rect);
        const int64_t bx0 = bounds.x;
        const int64_t by0 = bounds.y;
        const int64_t bx1 = bx0 + bounds.width;
        const int64_t by1 = by0 + bounds.height;
        const int64_t k = std::max(growthFor(bx0 - 1, bx1 + 1, s.x, int64_t(s.x) + s.width),
                                   growthFor(by0 - 1, by1 + 1, s.y, int64_t(s.y) + s.height));
        const int64_t gx0 = std::max(bx0 - 1 - k, int64_t(s.x));
        const int64_t gy0 = std::max(by0 - 1 - k, int64_t(s.y));
        const int64_t gx1 = std::min(bx1 + 1 + k, int64_t(s.x) + s.width);
        const int64_t gy1 = std::min(by1 + 1 + k, int64_t(s.y) + s.height);
        const lbwrap::Rect area(int32_t(gx0), int32_t(gy0), int32_t(gx1 - gx0), int32_t(gy1 - gy0));

        lbwrap::TilePtr held;
        // The loop below steps to the right and lower neighbours by strides alone, so the four
        // samples must share one tile. A single-tile source is used through a view; otherwise just
        // the needed area is gathered into a temporary tile.
        if (lbGetTileCount(*source) == 1) {
            lbTile* view = nullptr;
            const lbError rc = lbCreateTileView(&source->tiles[0], &view);
            if (rc != LB_ERROR_NONE) {
                return rc;
            }
            held = lbwrap::adoptTile(view);
        } else {
            lbTile* copy = nullptr;
            lbError rc = lbCreateTile(&area, LB_SAMPLE_UINT8, LB_CHANNELS_GRAY,
                                      LB_BITMAP_INTERLEAVED, &copy, 32);
            if (rc != LB_ERROR_NONE) {
                return rc;
            }
            held = lbwrap::adoptTile(copy);
            rc = lbCopyTileSet2Tile(source, nullptr, 0, 0, copy);
            if (rc != LB_ERROR_NONE) {
                return rc;
            }
        }
        lbTile* src = held.get();
        lbError rc = lbLockTile(src, LB_LOCKMODE_READ);
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
        rc = lbLockTile(tile, LB_LOCKMODE_WRITE);
        if (rc != LB_ERROR_NONE) {
            lbUnlockTile(src);
            return rc;
        }
        const int32_t left = area.x;
        const int32_t top = area.y;
        // The last column and row at which a 2 x 2 cell still fits: x = 10 with width 5 gives 13,
        // whose right neighbour is 14. The area is at least 2 wide and high, so the limits never
        // cross.
        const int32_t right = area.x + area.width - 2;
        const int32_t bottom = area.y + area.height - 2;
        const lbRect& r = tile->rect;
        for (int32_t y = r.y; y < r.y + r.height; ++y) {
            uint8_t* out = tile->data + lbPixelOffset(*tile, r.x, y);
            for (int32_t x = r.x; x < r.x + r.width; ++x) {
                const float fxp = float(x);
                const float fyp = float(y);
                // offsetX is added before the sine term, unlike in warpKernel. Float addition
                // depends on order, so rearranging this can shift a position by a rounding step.
                const float xs = t.cosAngle * fxp + t.offsetX - t.sinAngle * fyp;
                const float ys = t.sinAngle * fxp + t.cosAngle * fyp + t.offsetY;
                const float flx = floorRule(xs);
                const float fly = floorRule(ys);
                const float fx = xs - flx;
                const float fy = ys - fly;
                const int32_t x0 = clampedIndex(flx, left, right);
                const int32_t y0 = clampedIndex(fly, top, bottom);
                const uint8_t* p0 = src->data + lbPixelOffset(*src, x0, y0);
                const uint8_t* p1 = p0 + src->rowStride;
                // The closing 0.5 turns the truncation below into rounding: a blend of 99.5
                // becomes 100.
                const float v =
                    (float(p1[src->pixelStride]) * fx + float(p1[0]) * (1 - fx)) * fy +
                    (float(p0[src->pixelStride]) * fx + float(p0[0]) * (1 - fx)) * (1 - fy) + 0.5f;
                *out = v < 0.0f ? 0 : (v > 255.0f ? 255 : uint8_t(int32_t(v)));
                out += tile->pixelStride;
            }
        }
        lbUnlockTile(tile);
        lbUnlockTile(src);
    }
    return LB_ERROR_NONE;
}

}  // namespace lumo::kelda
