/*
 * Maps every pixel of a float tile through the transfer functions of the 5 x 5 cells around it and
 * writes the weighted mean. Both filters share one pixel loop, which converts tile coordinates to
 * grid coordinates, finds the cell and calls the filter's own lambda. One lambda looks up a single
 * bin with integer weights, the other interpolates between two bins with float weights. The grid
 * record, its weight tables and the transfer functions are only read, and they must belong to the
 * same grid.
 */
#include <cstring>

#include "lbase/lbBins.h"
#include "lbase/lbPixel.h"
#include "lbase/lbTile.h"
#include "lbase/lsc/lbLSC.h"

namespace {

constexpr int kBins = 256;

// The weight table's entry for a distance; distances beyond the table take its last entry.
int32_t distanceIndex(const lbLSCTileInfo& info, int64_t d) {
    d = d < 0 ? -d : d;
    return int32_t(d < info.weightCount ? d : info.weightCount - 1);
}

// Blocks lie row by row, and a row is columns + 4 blocks long because of the two-block frame on
// each side.
const uint16_t* blockAt(const lbLSCTileInfo& info, const uint16_t* table, int64_t bx, int64_t by) {
    return table + (by * (int64_t(info.columns) + 4) + bx) * kBins;
}

template <typename Pixel>
lbError filterPixels(const lbLSCTileInfo* info, lbTile* source, lbTile* destination,
                     const lbRect& region, double scale, Pixel pixel) {
    if (source->sampleType != LB_SAMPLE_FLOAT32 || destination->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    // Written as a negation so that a NaN scale is refused too.
    if (!(scale > 0 && scale <= 1)) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    const float f = float(1.0 / scale);
    lbPixel in(LB_PIXEL_LOCK_TILE);
    lbPixel out(LB_PIXEL_LOCK_TILE);
    lbError rc = lbPixelInitByTileForReading(source, &in);
    if (rc == LB_ERROR_NONE) {
        rc = lbPixelInitByTileForWriting(destination, &out);
    }
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    for (int32_t y = region.y; y < region.y + region.height; ++y) {
        // The grid is in full-size coordinates: at scale 0.5 the tile's row 10 is grid row 20.
        const int32_t gy = int32_t(float(y) * f);
        const int32_t cy = lbLSCRowOf(info, gy);
        for (int32_t x = region.x; x < region.x + region.width; ++x) {
            lbPixelMoveTo(&in, x, y);
            lbPixelMoveTo(&out, x, y);
            float v;
            std::memcpy(&v, in.current, sizeof v);
            const int32_t gx = int32_t(float(x) * f);
            const float result = pixel(v, gx, gy, lbLSCColumnOf(info, gx), cy);
            std::memcpy(out.current, &result, sizeof result);
        }
    }
    // Access errors do not stop the loop; they are read from the two cursors at the end.
    return in.error != LB_ERROR_NONE ? in.error : out.error;
}

}  // namespace

lbError lbLSCFilter(const lbLSCTileInfo* info, const uint16_t* table, lbTile* source,
                    lbTile* destination, float low, float high, double scale) {
    const float factor = 255.99998f / (high - low);
    const float range = (high - low) / 65535.0f;
    return filterPixels(
        info, source, destination, destination->rect, scale,
        [&](float v, int32_t gx, int32_t gy, int32_t cx, int32_t cy) {
            const int32_t bin = lbBinOf(v, low, factor);
            uint32_t sum = 0;
            uint32_t total = 0;
            // Table blocks and centre entries are both shifted by two, so indices cy to cy + 4 are
            // cells cy - 2 to cy + 2.
            for (int32_t by = cy; by < cy + 5; ++by) {
                const uint32_t wy = uint32_t(
                    info->integerWeights[distanceIndex(*info, int64_t(gy) - info->rowCentres[by])]);
                for (int32_t bx = cx; bx < cx + 5; ++bx) {
                    const uint32_t wx = uint32_t(info->integerWeights[distanceIndex(
                        *info, int64_t(gx) - info->columnCentres[bx])]);
                    // The division keeps total within 32 bits: a weight is at most 2047 * 2047 /
                    // 2048 = 2046, and 25 * 2046 * 65535 is about 3.35e9.
                    const uint32_t w = (wy * wx) / 2048;
                    sum += w;
                    total += w * blockAt(*info, table, bx, by)[bin];
                }
            }
            // No weight at all: the pixel's own cell.
            if (sum == 0) {
                return float(blockAt(*info, table, cx + 2, cy + 2)[bin]) * range + low;
            }
            return float(total) * range / float(sum) + low;
        });
}

lbError lbLSCFilterInterpolated(const lbLSCTileInfo* info, const uint16_t* table, lbTile* source,
                                lbTile* destination, float low, float high, double scale) {
    lbRect region;
    lbIntersect2(&source->rect, &destination->rect, &region);
    // Staying below 255 keeps bin at 254 or less, so that f[bin + 1] is still inside the block of
    // 256 levels.
    const float factor = 254.9999f / (high - low);
    const float range = (high - low) / 65535.0f;
    return filterPixels(
        info, source, destination, region, scale,
        [&](float v, int32_t gx, int32_t gy, int32_t cx, int32_t cy) {
            // The comparison is false for NaN, so a NaN pixel becomes low.
            v = v > low ? v : low;
            v = v < high ? v : high;
            float p = (v - low) * factor;
            // If high equals low, p is NaN at this point and the outer test turns it into 0.
            p = p > 0.0f ? (p < 254.9999f ? p : 254.9999f) : 0.0f;
            const int32_t bin = int32_t(p);
            const float t = p - float(bin);
            float sum = 0;
            float total = 0;
            for (int32_t by = cy; by < cy + 5; ++by) {
                const float wy =
                    info->floatWeights[distanceIndex(*info, int64_t(gy) - info->rowCentres[by])];
                for (int32_t bx = cx; bx < cx + 5; ++bx) {
                    const float w = wy * info->floatWeights[distanceIndex(
                                             *info, int64_t(gx) - info->columnCentres[bx])];
                    const uint16_t* f = blockAt(*info, table, bx, by);
                    sum += w;
                    // With low 0 and high 1, a pixel of 0.5 has p near 127.5 and gets about half
                    // of level 127 and half of level 128.
                    total += w * (float(f[bin + 1]) * t + float(f[bin]) * (1 - t));
                }
            }
            if (!(sum > 0)) {
                return low;
            }
            const float result = range * total / sum + low;
            // Rounding in the weighted mean can step slightly over either end of the range.
            return result < low ? low : (result > high ? high : result);
        });
}
