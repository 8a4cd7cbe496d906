/*
 * Resizes tiles and tile sets with a separable filter, and computes which source and destination
 * rectangles belong together. The public functions check arguments, hand a scale of 1 to the plain
 * copy and otherwise pick a resampleWorker instance by channel count and sample types. For each
 * output row the worker blends source rows into a line buffer, then blends that line's columns
 * into output pixels, with weights from lbComputeContributions. Positions are absolute: output
 * pixel o has its centre at (o + 0.5) / scale in the source.
 */
#include "lbase/lbResample.h"

#include <algorithm>
#include <cmath>

#include "lbase/lbCopy.h"
#include "lbase/lbPixel.h"
#include "lbase/lbTile.h"

// The value 0.5 at the very edge shares a sample lying exactly between two pixels equally.
float lbBoxFilter(float t) {
    const float a = std::fabs(t);
    return a < 0.5f ? 1.0f : (a == 0.5f ? 0.5f : 0.0f);
}

float lbTriangleFilter(float t) {
    const float a = std::fabs(t);
    return a < 1.0f ? 1.0f - a : 0.0f;
}

// Passes through the samples: 1 at 0 and 0 at 1 and 2. It dips below zero between 1 and 2, for
// example -0.0625 at 1.5, so results can overshoot the input range.
float lbCatmullRomFilter(float t) {
    const float a = std::fabs(t);
    if (a < 1.0f) {
        return (3.0f * a - 5.0f) * t * t * 0.5f + 1.0f;
    }
    if (a < 2.0f) {
        return ((5.0f - a) * a - 8.0f) * a * 0.5f + 2.0f;
    }
    return 0.0f;
}

// Gives 2/3 at 0 and 1/6 at 1, so it smooths even where output and source pixels coincide.
float lbBSplineFilter(float t) {
    const float a = std::fabs(t);
    if (a < 1.0f) {
        const float t2 = t * t;
        return float(0.5 * double(t2) * double(a) - double(t2) + 2.0 / 3.0);
    }
    if (a < 2.0f) {
        const float b = 2.0f - a;
        const float cube = b * b * b;
        return float(double(cube) * (1.0 / 6.0));
    }
    return 0.0f;
}

// The filter argument of the public functions indexes this table, so its order is part of the
// interface. The number is the filter's half-width in source pixels at scale 1 or above.
const lbFilterEntry lbFilters[LB_FILTER_COUNT] = {{lbBoxFilter, 0.5f},
                                                  {lbTriangleFilter, 1.0f},
                                                  {lbCatmullRomFilter, 2.0f},
                                                  {lbBSplineFilter, 2.0f}};

// Lists the source samples and weights for output pixel o, with lo and hi as inclusive limits.
// When shrinking, f widens the filter so that it covers all the source pixels merged into one.
// Triangle filter, scale 0.5, o = 3: c = 7, s = 2, samples 5 to 9 weigh 0.25, 0.75, 0.75, 0.25, 0;
// the last is trimmed and the rest become 0.125, 0.375, 0.375, 0.125.
void lbComputeContributions(lbContribution* record, int32_t lo, int32_t hi,
                            const lbFilterEntry* filter, int32_t o, float scale) {
    const float c = (float(o) + 0.5f) / scale;
    const float f = std::min(1.0f, scale);
    const float s = filter->support / f;
    int32_t left = int32_t(std::floor(c - s));
    // Samples beyond the limits are left out rather than repeated; the scaling of the weights at
    // the end makes up for their share.
    left = left >= hi ? hi : std::max(left, lo);
    int32_t right = int32_t(std::floor(s + c));
    right = right >= hi ? hi : std::max(right, lo);
    record->first = 0;
    record->weights.clear();
    float sum = 0.0f;
    for (int32_t i = left; i <= right; ++i) {
        const float w = filter->function((c - 0.5f - float(i)) * f);
        // Skips zero weights only at the start. Zeros further in must stay, because weight k
        // belongs to sample first + k.
        if (record->weights.empty()) {
            if (w == 0.0f) {
                continue;
            }
            record->first = i;
        }
        record->weights.push_back(w);
        sum += w;
    }
    while (!record->weights.empty() && record->weights.back() == 0.0f) {
        record->weights.pop_back();
    }
    // Makes the weights add up to 1, so that flat areas keep their value. A zero sum is left
    // alone, as it cannot be divided by.
    if (sum != 0.0f && sum != 1.0f) {
        const float inv = 1.0f / sum;
        for (float& w : record->weights) {
            w *= inv;
        }
    }
}

namespace {

// Integer samples are brought to the range 0 to 1; float samples pass through unscaled and
// unclamped.
template <typename S>
inline float readSample(const uint8_t* p) {
    const S v = *reinterpret_cast<const S*>(p);
    if constexpr (sizeof(S) == 1) {
        return std::min(std::max(float(v) / 255.0f, 0.0f), 1.0f);
    } else if constexpr (sizeof(S) == 2) {
        return std::min(std::max(float(v) / 65535.0f, 0.0f), 1.0f);
    } else {
        return float(v);
    }
}

// Rounds to the nearest integer and clamps, since a filter with negative weights can leave the
// range: 0.5 becomes 128 in 8 bits, and 1.02 gives 260, stored as 255. Float output keeps the
// overshoot.
template <typename D>
inline void writeSample(uint8_t* p, float sum) {
    if constexpr (sizeof(D) == 1) {
        const float v = std::trunc(sum * 255.0f + 0.5f);
        *reinterpret_cast<D*>(p) = D(v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v));
    } else if constexpr (sizeof(D) == 2) {
        const float v = std::trunc(sum * 65535.0f + 0.5f);
        *reinterpret_cast<D*>(p) = D(v < 0.0f ? 0.0f : (v > 65535.0f ? 65535.0f : v));
    } else {
        *reinterpret_cast<D*>(p) = sum;
    }
}

// Walks a row from (x, y) to the right through the accessor, re-positioning at tile edges.
inline const uint8_t* stepRight(lbPixel& pixel, int32_t x, int32_t y, const uint8_t* current) {
    // right is inclusive: in a tile ending at 63, going from 62 to 63 just advances the pointer,
    // while going to 64 moves the cursor into the next tile. The pointer step does not update the
    // cursor, so the caller must keep the returned pointer.
    if (x + 1 <= pixel.right && current) {
        return current + pixel.pixelStride;
    }
    lbPixelMoveTo(&pixel, x + 1, y);
    return pixel.current;
}

template <int N, typename S, typename D>
lbError resampleWorker(lbPixel& src, lbPixel& dst, const lbRect& dest, const lbRect& s,
                       int32_t filterIndex, float scaleX, float scaleY) {
    const lbFilterEntry& filter = lbFilters[filterIndex];
    const float supX = filter.support / std::min(scaleX, 1.0f);
    const float supY = filter.support / std::min(scaleY, 1.0f);
    // xmin to xmax covers the source columns the whole output row can draw on, cut to the source
    // rectangle. Output 0 to 9 at scale 0.5 with the triangle filter reaches from -1 to 21, which
    // a source 20 wide cuts to 0 to 19.
    const int32_t xmin = std::max(int32_t(std::floor((float(dest.x) + 0.5f) / scaleX - supX)), s.x);
    const int32_t xmax =
        std::min(int32_t(std::floor((float(dest.x + dest.width - 1) + 0.5f) / scaleX + supX)),
                 s.x + s.width - 1);
    const int32_t ymin = std::max(int32_t(std::floor((float(dest.y) + 0.5f) / scaleY - supY)), s.y);
    const int32_t ymax =
        std::min(int32_t(std::floor((float(dest.y + dest.height - 1) + 0.5f) / scaleY + supY)),
                 s.y + s.height - 1);
    // Column weights are the same for every output row, so they are computed once; row weights are
    // computed as each row comes up.
    std::vector<lbContribution> columns(size_t(std::max(dest.width, 0)));
    for (int32_t i = 0; i < dest.width; ++i) {
        lbComputeContributions(&columns[size_t(i)], xmin, xmax, &filter, dest.x + i, scaleX);
    }
    const size_t span = xmax >= xmin ? size_t(xmax - xmin + 1) : 0;
    std::vector<float> buffer(span * N);
    lbContribution row;
    for (int32_t j = 0; j < dest.height; ++j) {
        lbComputeContributions(&row, ymin, ymax, &filter, dest.y + j, scaleY);
        std::fill(buffer.begin(), buffer.end(), 0.0f);
        for (size_t k = 0; k < row.weights.size() && span > 0; ++k) {
            const float wv = row.weights[k];
            const int32_t y = row.first + int32_t(k);
            lbPixelMoveTo(&src, xmin, y);
            const uint8_t* p = src.current;
            for (size_t c = 0; c < span; ++c) {
                for (int n = 0; n < N; ++n) {
                    buffer[c * N + size_t(n)] += readSample<S>(p + src.channelOffset[n]) * wv;
                }
                if (c + 1 < span) {
                    p = stepRight(src, xmin + int32_t(c), y, p);
                }
            }
            // Results of single moves are ignored above; after a failure the cursor reads its
            // scratch pixel, and the error is picked up here once per source row.
            if (src.error != LB_ERROR_NONE) {
                return src.error;
            }
        }
        lbPixelMoveTo(&dst, dest.x, dest.y + j);
        uint8_t* q = dst.current;
        for (int32_t i = 0; i < dest.width; ++i) {
            const lbContribution& col = columns[size_t(i)];
            for (int n = 0; n < N; ++n) {
                float sum = 0.0f;
                for (size_t k = 0; k < col.weights.size(); ++k) {
                    // Buffer column 0 stands for source column xmin. With xmin = 4, first = 5, k =
                    // 2, N = 3 and n = 1 the index is (5 - 4 + 2) * 3 + 1 = 10.
                    sum += col.weights[k] *
                           buffer[size_t(col.first - xmin + int32_t(k)) * N + size_t(n)];
                }
                writeSample<D>(q + dst.channelOffset[n], sum);
            }
            if (i + 1 < dest.width) {
                q = const_cast<uint8_t*>(stepRight(dst, dest.x + i, dest.y + j, q));
            }
        }
        if (dst.error != LB_ERROR_NONE) {
            return dst.error;
        }
    }
    return LB_ERROR_NONE;
}

using Worker = lbError (*)(lbPixel&, lbPixel&, const lbRect&, const lbRect&, int32_t, float, float);

// The worker for a channel count and a pair of sample types, or null when there is none. A
// destination whose sample type no worker writes is refused rather than written in the
// source's type.
Worker selectWorker(int32_t channels, lbSampleType source, lbSampleType destination) {
    const bool u8 = source == LB_SAMPLE_UINT8;
    const bool u16 = source == LB_SAMPLE_UINT16;
    const bool f32 = source == LB_SAMPLE_FLOAT32;
    const bool d8 = destination == LB_SAMPLE_UINT8;
    const bool d16 = destination == LB_SAMPLE_UINT16;
    const bool df = destination == LB_SAMPLE_FLOAT32;
    // The pairs differ by channel count: 16-bit to 8-bit exists for three and four channels but
    // not for one, float to 8-bit for one channel alone.
    switch (channels) {
        case 1:
            if (u8 && d8) {
                return resampleWorker<1, uint8_t, uint8_t>;
            }
            if (u8 && df) {
                return resampleWorker<1, uint8_t, float>;
            }
            if (u16 && d16) {
                return resampleWorker<1, uint16_t, uint16_t>;
            }
            if (f32 && df) {
                return resampleWorker<1, float, float>;
            }
            if (f32 && d8) {
                return resampleWorker<1, float, uint8_t>;
            }
            return nullptr;
        case 3:
            if (u8 && d8) {
                return resampleWorker<3, uint8_t, uint8_t>;
            }
            if (u16 && d16) {
                return resampleWorker<3, uint16_t, uint16_t>;
            }
            if (u16 && d8) {
                return resampleWorker<3, uint16_t, uint8_t>;
            }
            if (f32 && df) {
                return resampleWorker<3, float, float>;
            }
            return nullptr;
        case 4:
            if (u8 && d8) {
                return resampleWorker<4, uint8_t, uint8_t>;
            }
            if (u16 && d16) {
                return resampleWorker<4, uint16_t, uint16_t>;
            }
            if (u16 && d8) {
                return resampleWorker<4, uint16_t, uint8_t>;
            }
            if (f32 && df) {
                return resampleWorker<4, float, float>;
            }
            return nullptr;
        default:
            return nullptr;
    }
}

// A result of 0 makes selectWorker return null, so the layout is refused. lbResampleTileSet
// accepts LB_CHANNELS_1 as one channel, while lbResampleTile does not.
int32_t channelsOf(lbChannelDetails details, bool allowUnordered) {
    switch (details) {
        case LB_CHANNELS_GRAY:
            return 1;
        case LB_CHANNELS_1:
            return allowUnordered ? 1 : 0;
        case LB_CHANNELS_RGB:
        case LB_CHANNELS_BGR:
            return 3;
        case LB_CHANNELS_RGBA:
        case LB_CHANNELS_BGRA:
            return 4;
        default:
            return 0;
    }
}

bool validScale(float s) {
    return std::isfinite(s) && s > 0.0f;
}

lbError checkArguments(lbChannelDetails a, lbChannelDetails b, int32_t filter, float sx, float sy) {
    if (a != b || !validScale(sx) || !validScale(sy) || filter < 0 || filter >= LB_FILTER_COUNT) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    return LB_ERROR_NONE;
}

}  // namespace

lbError lbResampleTile(lbTile* source, int32_t filter, lbTile* destination, float scaleX,
                       float scaleY) {
    if (!source || !destination) {
        return LB_ERROR_NULL_ARGUMENT;
    }
    lbError rc =
        checkArguments(source->channelDetails, destination->channelDetails, filter, scaleX, scaleY);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    // No filter runs at scale 1, not even the B-spline, which would otherwise smooth. The worker
    // table does not apply here either; the copy decides which sample types it accepts.
    if (scaleX == 1.0f && scaleY == 1.0f) {
        return lbCopyTile2Tile(source, nullptr, 0, 0, destination);
    }
    const Worker worker = selectWorker(channelsOf(source->channelDetails, false),
                                       source->sampleType, destination->sampleType);
    if (!worker) {
        return LB_ERROR_UNSUPPORTED_CONVERSION;
    }
    lbPixel src(LB_PIXEL_LOCK_TILE);
    lbPixel dst(LB_PIXEL_LOCK_TILE);
    rc = lbPixelInitByTile(&src, source, LB_LOCKMODE_READ);
    if (rc == LB_ERROR_NONE) {
        rc = lbPixelInitByTile(&dst, destination, LB_LOCKMODE_WRITE);
    }
    if (rc == LB_ERROR_NONE) {
        rc = worker(src, dst, destination->rect, source->rect, filter, scaleX, scaleY);
    }
    src.release();
    dst.release();
    return rc;
}

// Derives the scales from the sizes: 200 to 50 columns gives 0.25. An empty source or destination
// gives a zero, infinite or NaN scale, which lbResampleTile refuses.
lbError lbResampleTileToTile(lbTile* source, int32_t filter, lbTile* destination) {
    if (!source || !destination) {
        return LB_ERROR_NULL_ARGUMENT;
    }
    return lbResampleTile(source, filter, destination,
                          float(destination->rect.width) / float(source->rect.width),
                          float(destination->rect.height) / float(source->rect.height));
}

lbError lbResampleTileSet(lbTileSet* source, int32_t filter, lbTileSet* destination, float scaleX,
                          float scaleY) {
    if (!source || !destination) {
        return LB_ERROR_NULL_ARGUMENT;
    }
    lbError rc =
        checkArguments(source->channelDetails, destination->channelDetails, filter, scaleX, scaleY);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    if (scaleX == 1.0f && scaleY == 1.0f) {
        return lbCopyTileSet2TileSet(source, nullptr, 0, 0, destination);
    }
    const Worker worker = selectWorker(channelsOf(source->channelDetails, true), source->sampleType,
                                       destination->sampleType);
    if (!worker) {
        return LB_ERROR_UNSUPPORTED_CONVERSION;
    }
    lbPixel src(LB_PIXEL_LOCK_TILE);
    rc = lbPixelInitByTileSet(&src, source, LB_LOCKMODE_READ);
    // One source cursor serves all destination tiles. Weights depend on absolute positions and the
    // whole source rectangle, so neighbouring tiles meet without a seam. The first error ends the
    // loop, and tiles already written keep their new content.
    for (int64_t i = 0; rc == LB_ERROR_NONE && i < lbGetTileCount(*destination); ++i) {
        lbTile* tile = &destination->tiles[i];
        lbPixel dst(LB_PIXEL_LOCK_TILE);
        rc = lbPixelInitByTile(&dst, tile, LB_LOCKMODE_WRITE);
        if (rc == LB_ERROR_NONE) {
            rc = worker(src, dst, tile->rect, source->rect, filter, scaleX, scaleY);
        }
        dst.release();
    }
    src.release();
    return rc;
}

namespace {

// Finds the source range that output d0 to d0 + dn - 1 needs. The scale is narrowed to float first
// because the resampling itself works with a float scale. For d0 = 10, dn = 10, scale 0.5 and
// support 1, the reach is 2 and the range 19 to 41, so the width is 23.
void sourceSpan(int32_t d0, int32_t dn, int32_t s0, int32_t sn, float support, double scale,
                int32_t& first, int32_t& width) {
    const double g = double(float(scale));
    const double a = float(scale) < 1.0f ? double(support) / g : double(support);
    const int32_t lo = s0;
    const int32_t hi = s0 + sn - 1;
    auto clamp = [&](double v) { return std::min(std::max(int32_t(std::floor(v)), lo), hi); };
    first = clamp((double(d0) + 0.5) / g - a);
    const int32_t last = clamp((double(d0) + dn - 1 + 0.5) / g + a);
    width = last - first + 1;
}

// Finds the output pixels whose filter reach lies within t, a part of source s. With s covering 0
// to 99, t covering 20 to 59 and scale 0.5, the reach is 4 and the result is 12 to 27, width 16.
// Where t touches an edge of s, the output runs to its own edge, as nothing lies beyond. If t is
// narrower than the reach needs, width can be zero or negative.
void destSpan(int32_t s0, int32_t sn, int32_t t0, int32_t tn, double scale, int32_t& first,
              int32_t& width) {
    const double g = double(float(scale));
    // Uses 2, the largest support in lbFilters, because the caller names no filter; the result
    // therefore holds for all four.
    const double a = float(scale) < 1.0f ? 2.0 / g : 2.0;
    const int32_t L = s0 + sn - 1;
    auto src = [&](int64_t k, double sign) {
        return std::min(std::max(int32_t(std::floor((double(k) + 0.5) / g + sign * a)), s0), L);
    };
    const int64_t total = int64_t(double(sn) * scale + 0.5);
    int64_t lo = 0;
    if (t0 != s0) {
        while (lo < total && src(lo, -1) < t0) {
            ++lo;
        }
    }
    int64_t hi;
    if (int64_t(t0) + tn == int64_t(s0) + sn) {
        hi = total - 1;
    } else {
        hi = total;
        while (hi > 0 && src(hi, 1) > t0 + tn - 1) {
            --hi;
        }
    }
    first = int32_t(lo);
    width = int32_t(hi - lo + 1);
}

}  // namespace

lbError lbResampleSourceRect(const lbRect* s, const lbRect* d, int32_t filter, lbRect* out,
                             double scaleX, double scaleY) {
    if (!s || !d || !out) {
        return LB_ERROR_NULL_ARGUMENT;
    }
    if (filter < 0 || filter >= LB_FILTER_COUNT || !(scaleX > 0) || !(scaleY > 0) ||
        !std::isfinite(scaleX) || !std::isfinite(scaleY)) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    if (scaleX == 1.0 && scaleY == 1.0) {
        *out = *d;
        return LB_ERROR_NONE;
    }
    const float support = lbFilters[filter].support;
    sourceSpan(d->x, d->width, s->x, s->width, support, scaleX, out->x, out->width);
    sourceSpan(d->y, d->height, s->y, s->height, support, scaleY, out->y, out->height);
    return LB_ERROR_NONE;
}

lbError lbResampleDestRect(const lbRect* s, const lbRect* t, lbRect* out, double scaleX,
                           double scaleY) {
    if (!s || !t || !out) {
        return LB_ERROR_NULL_ARGUMENT;
    }
    if (!(scaleX > 0) || !(scaleY > 0) || !std::isfinite(scaleX) || !std::isfinite(scaleY)) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    if (scaleX == 1.0 && scaleY == 1.0) {
        *out = *t;
        return LB_ERROR_NONE;
    }
    destSpan(s->x, s->width, t->x, t->width, scaleX, out->x, out->width);
    destSpan(s->y, s->height, t->y, t->height, scaleY, out->y, out->height);
    return LB_ERROR_NONE;
}

// Gives the longer side exactly n and scales the rest by the returned factor, rounding toward
// zero: 300 by 200 with n = 100 becomes 100 by 66. A very thin rectangle can end with a shorter
// side of 0.
float lbFitRectToSize(const lbRect* r, int32_t n, lbRect* out) {
    const float f = float(n) / float(std::max(r->width, r->height));
    out->x = int32_t(float(r->x) * f);
    out->y = int32_t(float(r->y) * f);
    if (r->height > r->width) {
        out->width = int32_t(float(r->width) * f);
        out->height = n;
    } else {
        out->width = n;
        out->height = int32_t(float(r->height) * f);
    }
    return f;
}
