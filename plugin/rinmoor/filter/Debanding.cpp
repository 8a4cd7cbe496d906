// Debanding of host samples.
#include "plugin/rinmoor/filter/Debanding.h"

#include <cstring>
#include <memory>
#include <vector>

#include "classic/tile/lbCopy.h"

namespace {

struct TileDeleter {
    void operator()(lbTile* tile) const { lbDestroyTile(tile); }
};

// Equals 1 + 49 / s in whole numbers: 50 at full size, 25 at s = 2 and 13 at s = 4. It never drops
// below 1 for a positive s; s = 0 would divide by zero.
int longMargin(int s) {
    return (s + 49) / s;
}

// The same for the shorter pass: 25, 13 and 7 for s = 1, 2 and 4.
int shortMargin(int s) {
    return (s + 24) / s;
}

// The channel stride is added in bytes, so the same code addresses planar and interleaved tiles.
unsigned char* sampleAddress(const lbTile* tile, int channel, int x, int y) {
    return lbGetPixelAddress(tile, x, y) + static_cast<ptrdiff_t>(channel) * tile->channelStride;
}

// A sample as a fraction of full scale: 8 bits of 255, 16 bits of 32768, floats as they are.
double fraction(const lbTile* tile, const unsigned char* p) {
    switch (tile->sampleType) {
        case LB_SAMPLE_UINT8:
            return *p / 255.0;
        case LB_SAMPLE_UINT16: {
            unsigned short v;
            // Copying the bytes avoids any assumption about the alignment of the sample.
            std::memcpy(&v, p, sizeof v);
            return v * (1.0 / 32768.0);
        }
        // Every remaining type is read as a 32-bit float.
        default: {
            float v;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
    }
}

// Position j steps beyond an edge, mirrored back into [0, n) with the edge sample
// repeated, as often as a short source needs: 0 1 ... n-1 | n-1 ... 0 | 0 1 ...
int mirrored(int j, int n) {
    // Needs j >= 0 and n > 0. With n = 3, j = 0..6 gives 0 1 2 2 1 0 0.
    int t = j % (2 * n);
    return t < n ? t : 2 * n - 1 - t;
}

bool contains(const lbRect& outer, const lbRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

}  // namespace

double limit01(double x) {
    // Written so that NaN ends up as 1: it fails both comparisons.
    if (x <= 0.0) {
        return 0.0;
    }
    return x < 1.0 ? x : 1.0;
}

double limit(double x, double low, double high) {
    // The lower bound is tested first. NaN fails both tests and gives the upper bound.
    if (low >= x) {
        return low;
    }
    return x < high ? x : high;
}

lbError rinmoor2_getRequiredDebandingRect(const lbRect* in, lbRect* out, int scaleDenominator,
                                          int flags) {
    // The direction named by the flags gets the long margin and the other the short one. For
    // horizontal debanding at scale 1, a 10 x 10 area at (100, 100) becomes 110 x 60 at (50, 75).
    // With both flags set, both directions get the long margin.
    const int mx = flags & RINMOOR2_DEBAND_HORIZONTAL ? longMargin(scaleDenominator)
                                                      : shortMargin(scaleDenominator);
    const int my = flags & RINMOOR2_DEBAND_VERTICAL ? longMargin(scaleDenominator)
                                                    : shortMargin(scaleDenominator);
    *out = {in->x - mx, in->y - my, in->width + 2 * mx, in->height + 2 * my};
    return LB_ERROR_NONE;
}

void InitDebandingTileData(const lbTile* source, lbTile* extended) {
    // Fills the part the two tiles share. Everything after this reads from the extended tile only,
    // so no further conversion is needed.
    lbCopyTile2Tile(source, nullptr, 0, 0, extended);
    lbRect overlap;
    lbIntersect2(&source->rect, &extended->rect, &overlap);
    // Without a shared area there is no edge sample to mirror.
    if (overlap.width <= 0 || overlap.height <= 0) {
        return;
    }
    const int bytes = lbGetBytesPerSample(extended->sampleType);
    const int channels = lbGetChannelCount(extended->channelDetails);
    const lbRect& s = source->rect;
    const lbRect& e = extended->rect;
    // A count is negative where the source reaches past the extended tile, and the loop for that
    // side then does nothing.
    const int leftCount = s.x - e.x, rightCount = e.x + e.width - (s.x + s.width);
    for (int c = 0; c < channels; ++c) {
        for (int y = overlap.y; y < overlap.y + overlap.height; ++y) {
            for (int j = 0; j < leftCount; ++j) {
                // With the source starting at column 10 and the extended tile at 7, columns 9, 8
                // and 7 take 10, 11 and 12.
                std::memcpy(sampleAddress(extended, c, s.x - 1 - j, y),
                            sampleAddress(extended, c, s.x + mirrored(j, s.width), y), bytes);
            }
            for (int j = 0; j < rightCount; ++j) {
                std::memcpy(sampleAddress(extended, c, s.x + s.width + j, y),
                            sampleAddress(extended, c, s.x + s.width - 1 - mirrored(j, s.width), y),
                            bytes);
            }
        }
    }
    // Whole rows of the interleaved extended tile, after the columns: corners mirror too.
    const size_t rowBytes = static_cast<size_t>(e.width) * extended->pixelStride;
    const int topCount = s.y - e.y, bottomCount = e.y + e.height - (s.y + s.height);
    for (int j = 0; j < topCount; ++j) {
        std::memcpy(lbGetPixelAddress(extended, e.x, s.y - 1 - j),
                    lbGetPixelAddress(extended, e.x, s.y + mirrored(j, s.height)), rowBytes);
    }
    for (int j = 0; j < bottomCount; ++j) {
        std::memcpy(lbGetPixelAddress(extended, e.x, s.y + s.height + j),
                    lbGetPixelAddress(extended, e.x, s.y + s.height - 1 - mirrored(j, s.height)),
                    rowBytes);
    }
}

// Averages along one direction with a running sum, so the cost per sample does not depend on the
// length. The length must be odd, 2h + 1, the source must reach h samples past the destination at
// both ends, and the destination must hold floats. If both direction bits are set, horizontal
// wins.
lbError BoxFilter(const lbTile* source, lbTile* destination, int direction, int length) {
    const bool alongX = (direction & RINMOOR2_DEBAND_HORIZONTAL) != 0;
    const int h = length / 2;
    const lbRect& r = destination->rect;
    const int lines = alongX ? r.height : r.width;
    const int count = alongX ? r.width : r.height;
    // One step to the next sample of the same channel: a pixel to the right, or a row down.
    const ptrdiff_t sourceStep = alongX ? source->pixelStride : source->rowStride;
    // Holds a whole line plus h samples at each end, already converted to double, which keeps the
    // error of the running sum small.
    std::vector<double> buffer(static_cast<size_t>(count) + 2 * h);
    const int channels = lbGetChannelCount(destination->channelDetails);
    for (int c = 0; c < channels; ++c) {
        for (int line = 0; line < lines; ++line) {
            const int x0 = alongX ? r.x : r.x + line;
            const int y0 = alongX ? r.y + line : r.y;
            const unsigned char* p = alongX ? sampleAddress(source, c, x0 - h, y0)
                                            : sampleAddress(source, c, x0, y0 - h);
            for (size_t i = 0; i < buffer.size(); ++i, p += sourceStep) {
                buffer[i] = fraction(source, p);
            }
            double sum = 0.0;
            // Starts one sample short of a full window; the loop below adds the missing one before
            // each output and drops the oldest after it. For length 3 the first mean uses entries
            // 0 to 2, the second 1 to 3.
            for (int i = 0; i < length - 1; ++i) {
                sum += buffer[i];
            }
            for (int k = 0; k < count; ++k) {
                sum += buffer[k + length - 1];
                // Limiting also catches 16-bit input above 32768, whose fraction exceeds 1.
                float value = static_cast<float>(limit01((1.0 / length) * sum));
                std::memcpy(
                    sampleAddress(destination, c, alongX ? x0 + k : x0, alongX ? y0 : y0 + k),
                    &value, sizeof value);
                sum -= buffer[k];
            }
        }
    }
    return LB_ERROR_NONE;
}

// Adds the difference between the two averages to the source, limited to plus or minus e.
// secondAverage is both input and output: each average is read just before the result replaces it,
// and firstAverage must cover the same rectangle.
lbError Debanding(const lbTile* source, const lbTile* firstAverage, lbTile* secondAverage,
                  int strength) {
    // A strength of 150 allows a change of 0.01: with v = 0.5 and averages 0.48 and 0.52 the
    // difference of 0.04 is cut and the result is 0.51. Strength 0 returns the source sample.
    const double e = strength / 15000.0;
    const lbRect& r = secondAverage->rect;
    const int channels = lbGetChannelCount(secondAverage->channelDetails);
    for (int c = 0; c < channels; ++c) {
        for (int y = r.y; y < r.y + r.height; ++y) {
            for (int x = r.x; x < r.x + r.width; ++x) {
                double v = fraction(source, sampleAddress(source, c, x, y));
                double a1 = fraction(firstAverage, sampleAddress(firstAverage, c, x, y));
                unsigned char* out = sampleAddress(secondAverage, c, x, y);
                double a2 = fraction(secondAverage, out);
                float value = static_cast<float>(limit01(v + limit(a2 - a1, -e, e)));
                std::memcpy(out, &value, sizeof value);
            }
        }
    }
    return LB_ERROR_NONE;
}

lbError CopyFloatTile2PS16Tile(const lbTile* floatTile, const lbRect* rect, lbTile* tile16) {
    const int channels = lbGetChannelCount(floatTile->channelDetails);
    // Both checks come before the first write, so a refused call leaves the destination unchanged.
    if (channels != lbGetChannelCount(tile16->channelDetails)) {
        return LB_ERROR_INVALID_CHANNEL_DETAILS;
    }
    if (floatTile->sampleType != LB_SAMPLE_FLOAT32 || tile16->sampleType != LB_SAMPLE_UINT16) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    for (int c = 0; c < channels; ++c) {
        for (int y = rect->y; y < rect->y + rect->height; ++y) {
            for (int x = rect->x; x < rect->x + rect->width; ++x) {
                float v;
                std::memcpy(&v, sampleAddress(floatTile, c, x, y), sizeof v);
                // Full scale is 32768, which still fits the 16-bit word, and the conversion cuts
                // off fractions: 0.5 becomes 16384. The values must lie in 0..1, as Debanding
                // leaves them. An unchanged 16-bit sample returns exactly, since division by 32768
                // loses nothing.
                auto word = static_cast<unsigned short>(static_cast<int>(v * 32768.0f));
                std::memcpy(sampleAddress(tile16, c, x, y), &word, sizeof word);
            }
        }
    }
    return LB_ERROR_NONE;
}

lbError rinmoor2_debanding(const lbImage* source, lbImage* destination, const lbRect* rect,
                           int scaleDenominator, int flags, int strength) {
    if (source->kind != LB_IMAGE_TILE || destination->kind != LB_IMAGE_TILE) {
        return LB_ERROR_UNSUPPORTED_IMAGE;
    }
    const lbTile* src = &source->tile;
    lbTile* dst = &destination->tile;
    // Without a direction the call is a plain copy, or nothing at all when both images share their
    // samples.
    if (flags == 0) {
        if (source == destination || src->data == dst->data) {
            return LB_ERROR_NONE;
        }
        return lbCopyTile2Tile(src, rect, 0, 0, dst);
    }
    // Horizontal takes precedence if both bits are set; any other nonzero flags lead to the
    // vertical case.
    const bool horizontal = (flags & RINMOOR2_DEBAND_HORIZONTAL) != 0;
    const int L = longMargin(scaleDenominator), K = shortMargin(scaleDenominator);
    const lbRect& R = *rect;
    // Worked out backwards from the result: r1 is what the second, short pass reads, and r2 adds
    // what the first, long pass reads. At scale 1 a 100 x 100 area with horizontal debanding needs
    // r1 of 100 x 150 and r2 of 200 x 150.
    const lbRect r1 = horizontal ? lbRect{R.x, R.y - K, R.width, R.height + 2 * K}
                                 : lbRect{R.x - K, R.y, R.width + 2 * K, R.height};
    const lbRect r2 = horizontal ? lbRect{R.x - L, R.y - K, R.width + 2 * L, R.height + 2 * K}
                                 : lbRect{R.x - K, R.y - L, R.width + 2 * K, R.height + 2 * L};
    std::unique_ptr<lbTile, TileDeleter> extendedOwned;
    const lbTile* extended = src;
    // A source covering the rectangle from rinmoor2_getRequiredDebandingRect is read directly;
    // otherwise a mirrored copy is built.
    if (!contains(src->rect, r2)) {
        lbTile* tile = nullptr;
        lbError error =
            lbCreateTile(&r2, src->sampleType, src->channelDetails, LB_BITMAP_INTERLEAVED, &tile);
        if (error != LB_ERROR_NONE) {
            return error;
        }
        extendedOwned.reset(tile);
        InitDebandingTileData(src, tile);
        extended = tile;
    }
    lbTile *first = nullptr, *second = nullptr;
    lbError error =
        lbCreateTile(&r1, LB_SAMPLE_FLOAT32, src->channelDetails, LB_BITMAP_PLANAR, &first);
    // Ownership is taken before the error check, so the first tile is released even if the second
    // cannot be created.
    std::unique_ptr<lbTile, TileDeleter> firstOwned(first);
    if (error == LB_ERROR_NONE) {
        error = lbCreateTile(&R, LB_SAMPLE_FLOAT32, src->channelDetails, LB_BITMAP_PLANAR, &second);
    }
    std::unique_ptr<lbTile, TileDeleter> secondOwned(second);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    const int along = horizontal ? RINMOOR2_DEBAND_HORIZONTAL : RINMOOR2_DEBAND_VERTICAL;
    const int across = horizontal ? RINMOOR2_DEBAND_VERTICAL : RINMOOR2_DEBAND_HORIZONTAL;
    BoxFilter(extended, first, along, 2 * L + 1);
    // Reads the output of the first pass, so the order is fixed. At scale 1 the windows are 101
    // samples along and 51 across.
    BoxFilter(first, second, across, 2 * K + 1);
    // Needs the original samples once more. The destination is written only after this, so it may
    // share its samples with the source.
    Debanding(extended, first, second, strength);
    // 16-bit output uses the 32768 scale that fraction reads with; other types go through the
    // general tile copy.
    if (dst->sampleType == LB_SAMPLE_UINT16) {
        return CopyFloatTile2PS16Tile(second, &R, dst);
    }
    return lbCopyTile2Tile(second, &R, 0, 0, dst);
}
