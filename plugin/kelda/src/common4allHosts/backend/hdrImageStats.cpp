/*
 * Gathers the minima, maxima and luminance sum of an image tile by tile, and carries the resulting
 * MIIRecord to and from the first four pixels of a float tile. The record belongs to the caller
 * and must be initialised first, because the accumulating functions only widen the ranges it
 * already holds. The histogram functions take their bounds from those ranges, so they belong after
 * the minimum and maximum pass over the whole image. The luminance sum is returned and not stored,
 * which leaves the mean to the caller. The record is updated without any synchronisation.
 */
#include "plugin/kelda/src/common4allHosts/backend/hdrImageStats.h"

#include "lbase/lbLockedTile.h"
#include "lbase/lbTileView.h"
#include "plugin/kelda/src/common4allHosts/backend/FloatPlane.h"

namespace lumo::kelda {

namespace {

constexpr float kFloatMax = 3.4028235e38f;

// Running extremes of one channel: NaN compares false both ways and never takes part.
struct Extremes {
    // The range starts inverted so that the first ordinary sample sets both ends: 0.3 is below lo
    // and above hi, and becomes both. If every sample is NaN the range stays inverted, and into()
    // then leaves a record that still holds 1e30 and -1e30 unchanged.
    float lo = kFloatMax;
    float hi = -kFloatMax;
    void add(float v) {
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
    }
    // Only widens the given range, so tiles can be merged in any order.
    void into(float& min, float& max) const {
        min = lo < min ? lo : min;
        max = hi > max ? hi : max;
    }
};

bool isFloat(const lbTile* tile) {
    return tile && tile->sampleType == LB_SAMPLE_FLOAT32;
}

lbError checkMIITile(lbTile* tile) {
    if (!tile) {
        return LB_ERROR_NULL_ARGUMENT;
    }
    // Reading the fields relies on the null test above, so the order of these checks matters.
    if (tile->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    if (lbGetChannelCount(tile->channelDetails) != 4) {
        return LB_ERROR_UNSUPPORTED_CHANNELS;
    }
    // The tile may be larger than 4 x 1; it only has to contain the four pixels at the origin that
    // carry the record.
    if (!lbRectCovers(tile->rect, lbRect{0, 0, 4, 1})) {
        return LB_ERROR_EMPTY_REGION;
    }
    return LB_ERROR_NONE;
}

// The byte offsets of red, green, blue and alpha of the tile's layout.
void roleOffsets(const lbTile* tile, int64_t out[4]) {
    const RgbOffsets o = rgbOffsets(*tile);
    out[0] = o.r;
    out[1] = o.g;
    out[2] = o.b;
    // Meaningful only for four channels. accumulateRGBMinMax also accepts three and therefore uses
    // just the first three offsets.
    out[3] = int64_t(3) * tile->channelStride;
}

}  // namespace

void initMIIRecord(MIIRecord* r, int32_t width, int32_t height) {
    *r = MIIRecord{width,  height, 1e30f,  1e30f, 1e30f, 1e30f, -1e30f,
                   -1e30f, -1e30f, -1e30f, 0.0f,  0.0f,  0.0f,  0.0f};
}

lbError writeMIIToTile(const MIIRecord* r, lbTile* tile) {
    lbError rc = checkMIITile(tile);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    int64_t off[4];
    roleOffsets(tile, off);
    const lbLockedTile t(tile, LB_LOCKMODE_WRITE);
    if (t.error() != LB_ERROR_NONE) {
        return t.error();
    }
    // Each row is one pixel in the order red, green, blue, alpha, so the luminance extremes travel
    // in alpha. The sizes become floats, which hold integers exactly up to 16777216.
    const float pixels[4][4] = {{float(r->width), float(r->height), 0.0f, 0.0f},
                                {r->minr, r->ming, r->minb, r->minl},
                                {r->maxr, r->maxg, r->maxb, r->maxl},
                                {r->avg, r->lowl, r->medl, r->highl}};
    for (int32_t x = 0; x < 4; ++x) {
        for (int c = 0; c < 4; ++c) {
            t.at(x, 0, off[c]) = pixels[x][c];
        }
    }
    return LB_ERROR_NONE;
}

lbError readMIIFromTile(lbTile* tile, MIIRecord* r) {
    lbError rc = checkMIITile(tile);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    int64_t off[4];
    roleOffsets(tile, off);
    const lbLockedTile t(tile, LB_LOCKMODE_READ);
    if (t.error() != LB_ERROR_NONE) {
        return t.error();
    }
    auto at = [&](int32_t x, int c) { return t.at(x, 0, off[c]); };
    // Sizes outside the integer range (or NaN) would make the conversion undefined.
    auto size = [](float v) { return v > -2.1e9f && v < 2.1e9f ? int32_t(v) : 0; };
    // A size that fails the range test arrives as 0, which histogramTileSize refuses.
    r->width = size(at(0, 0));
    r->height = size(at(0, 1));
    r->minr = at(1, 0), r->ming = at(1, 1), r->minb = at(1, 2), r->minl = at(1, 3);
    r->maxr = at(2, 0), r->maxg = at(2, 1), r->maxb = at(2, 2), r->maxl = at(2, 3);
    r->avg = at(3, 0), r->lowl = at(3, 1), r->medl = at(3, 2), r->highl = at(3, 3);
    return LB_ERROR_NONE;
}

void accumulateRGBMinMax(lbTile* tile, MIIRecord* r) {
    if (!isFloat(tile) || lbGetChannelCount(tile->channelDetails) < 3) {
        return;
    }
    int64_t off[4];
    roleOffsets(tile, off);
    const lbLockedTile t(tile, LB_LOCKMODE_READ);
    if (t.error() != LB_ERROR_NONE) {
        return;
    }
    // The extremes are collected locally and merged once at the end, so the early returns above
    // leave the record untouched.
    Extremes e[3];
    const lbRect& rect = tile->rect;
    for (int32_t y = rect.y; y < rect.y + rect.height; ++y) {
        // The walk is in bytes because the pixel stride and the channel offsets are byte counts.
        const uint8_t* p = t.pixel(rect.x, y);
        for (int32_t x = 0; x < rect.width; ++x, p += tile->pixelStride) {
            for (int c = 0; c < 3; ++c) {
                e[c].add(*reinterpret_cast<const float*>(p + off[c]));
            }
        }
    }
    e[0].into(r->minr, r->maxr);
    e[1].into(r->ming, r->maxg);
    e[2].into(r->minb, r->maxb);
}

void accumulateLumMinMax(lbTile* tile, MIIRecord* r) {
    if (!isFloat(tile)) {
        return;
    }
    const lbLockedTile t(tile, LB_LOCKMODE_READ);
    if (t.error() != LB_ERROR_NONE) {
        return;
    }
    Extremes e;
    const lbRect& rect = tile->rect;
    // This step counts floats, not bytes, since it indexes a float pointer.
    const int32_t step = t.floatStep();
    for (int32_t y = rect.y; y < rect.y + rect.height; ++y) {
        const float* p = &t.at(rect.x, y);
        for (int32_t x = 0; x < rect.width; ++x) {
            e.add(p[x * step]);
        }
    }
    e.into(r->minl, r->maxl);
}

// Adds in double precision because a float total stops growing once samples are small against it:
// adding 1.0 to 16777216.0f changes nothing. Unlike the extremes, NaN samples do take part, and a
// single one makes the whole sum NaN.
double sumLuminance(lbTile* tile, lbError* rc) {
    lbError code = isFloat(tile) ? LB_ERROR_NONE : LB_ERROR_UNSUPPORTED_FORMAT;
    double sum = 0.0;
    if (code == LB_ERROR_NONE) {
        const lbLockedTile t(tile, LB_LOCKMODE_READ);
        code = t.error();
        if (code == LB_ERROR_NONE) {
            const lbRect& rect = tile->rect;
            const int32_t step = t.floatStep();
            for (int32_t y = rect.y; y < rect.y + rect.height; ++y) {
                const float* p = &t.at(rect.x, y);
                for (int32_t x = 0; x < rect.width; ++x) {
                    sum += double(p[x * step]);
                }
            }
        }
    }
    if (rc) {
        *rc = code;
    }
    return sum;
}

lbError fillRGBHistograms(lbTile* tile, const MIIRecord* r, const lbLSCTileInfo* grid, int32_t* red,
                          int32_t* green, int32_t* blue) {
    // The three channels share one range, so a bin stands for the same values in each of them.
    const float lo = miiMinRGB(r);
    const float hi = miiMaxRGB(r);
    int32_t* arrays[3] = {red, green, blue};
    for (int32_t c = 0; c < 3; ++c) {
        if (!arrays[c]) {
            continue;
        }
        lbTile view;
        // Channels are taken by stored position here, not by colour role. On an error the function
        // returns at once, and the arrays of earlier channels keep what was already added.
        lbError rc = lbGetTileChannel(tile, c, &view);
        if (rc == LB_ERROR_NONE) {
            rc = lbLSCFillHistograms(&view, grid, arrays[c], lo, hi);
        }
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
    }
    return LB_ERROR_NONE;
}

lbError fillLumHistogram(lbTile* tile, const MIIRecord* r, const lbLSCTileInfo* grid,
                         int32_t* lum) {
    if (!lum) {
        return LB_ERROR_NONE;
    }
    lbTile view;
    const lbError rc = lbGetTileChannel(tile, 0, &view);
    return rc != LB_ERROR_NONE ? rc : lbLSCFillHistograms(&view, grid, lum, r->minl, r->maxl);
}

lbError histogramTileSize(const MIIRecord* r, int32_t* cellWidth, int32_t* cellHeight) {
    if (r->width <= 0 || r->height <= 0) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    // The sum is widened to 64 bits so that two large sizes cannot overflow. A 6000 x 4000 image
    // gives 10000 / 60 = 166 and cells of 167 x 167; a 4000 x 50 image gives 67, so the cells are
    // 68 wide but limited to 50 high.
    const int32_t c = int32_t((int64_t(r->width) + r->height) / 60);
    *cellWidth = c < r->width ? c + 1 : r->width;
    *cellHeight = c < r->height ? c + 1 : r->height;
    return LB_ERROR_NONE;
}

// Luminance is left out. On a freshly initialised record this gives 1e30 and miiMaxRGB gives
// -1e30, an inverted range, until samples have been accumulated.
float miiMinRGB(const MIIRecord* r) {
    float m = r->minb;
    m = m < r->ming ? m : r->ming;
    return m < r->minr ? m : r->minr;
}

float miiMaxRGB(const MIIRecord* r) {
    float m = r->maxb;
    m = m > r->maxg ? m : r->maxg;
    return m > r->maxr ? m : r->maxr;
}

}  // namespace lumo::kelda
