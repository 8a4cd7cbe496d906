/*
 * Computes a local contrast image of the luminance. A grid of tiles is laid over the image, each
 * tile gathers a histogram of 256 levels, each histogram becomes a function from old to new level,
 * and the filter blends the functions of the 5 x 5 cells around a pixel by distance.
 * ksw3_csInitializeLSCParams comes first, then ksw3_csAddToLSCParams for the parts of the image,
 * then ksw3_csProcessLSCParams, which frees the histograms, so nothing can be added afterwards.
 * ksw3_csCleanupLSCParams frees what is left.
 */
#include "plugin/keswick/engine/ksw3LocalContrast.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "plugin/keswick/engine/ksw3ImageCursor.h"
#include "plugin/keswick/tile/kswTile.h"

namespace keswick {
namespace {

// Tile count, tile size and the two margins of one axis.
struct Axis {
    int count, size, before, after;
};

// Tries the tile counts from 95% to 105% of the ideal and keeps the one with the smallest
// remainder, the lowest count on a tie. The remainder is split into the margins, so count x size +
// before + after is the length again. For a length of 1003 and a tile size of 100 it compares 9
// (remainder 4) with 10 (remainder 3) and returns 10 tiles of 100 with margins of 1 and 2.
Axis divide(int length, int tileSize) {
    const float q = (float)length / (float)tileSize;
    const int low = std::max(1, (int)(0.95f * q)), high = std::max(1, (int)(1.05f * q));
    int count = low, remainder = length % low;
    for (int n = low + 1; n <= high; ++n) {
        if (length % n < remainder) {
            count = n;
            remainder = length % n;
        }
    }
    return {count, (length - remainder) / count, remainder / 2, remainder - remainder / 2};
}

// The weights have to reach across three tiles and both margins, on the axis where that is longer.
int weightCount(const lbLSCTileInfo* info) {
    return std::max(3 * info->tileWidth + info->marginLeft + info->marginRight,
                    3 * info->tileHeight + info->marginTop + info->marginBottom);
}

// The left margin belongs to the first column and the right margin to the last, so positions
// outside the image give a valid index too.
int tileColumn(const lbLSCTileInfo* info, int x) {
    if (x < info->marginLeft) {
        return 0;
    }
    if (x < info->imageWidth - info->marginRight) {
        return (x - info->marginLeft) / info->tileWidth;
    }
    return info->tileCountX - 1;
}

int tileRow(const lbLSCTileInfo* info, int y) {
    if (y < info->marginTop) {
        return 0;
    }
    if (y < info->imageHeight - info->marginBottom) {
        return (y - info->marginTop) / info->tileHeight;
    }
    return info->tileCountY - 1;
}

// trunc(v x 255.999) limited to the 256 levels; NaN gives 0.
int levelOf(float v) {
    const float scaled = v * 255.999f;
    // The range is tested before the cast, as a float too large for an int must not be converted.
    return scaled >= 255.0f ? 255 : scaled > 0.0f ? (int)scaled : 0;
}

// 1024 x the mean of the window of radius r around each element.
void boxMean(const int64_t* in, int r, int64_t* out) {
    int64_t sum = 0;
    for (int j = 0; j <= std::min(255, r); ++j) {
        sum += in[j];
    }
    for (int i = 0; i < 256; ++i) {
        const int first = std::max(0, i - r), last = std::min(255, i + r);
        // Near the ends the window is cut off, so the divisor is the number of elements really in
        // it: with r = 38 the first element averages 39 values.
        out[i] = 1024 * sum / (last - first + 1);
        if (i - r >= 0) {
            sum -= in[i - r];
        }
        if (i + r + 1 <= 255) {
            sum += in[i + r + 1];
        }
    }
}

bool isFloatGrey(const lbTile* t, lbError* error) {
    *error = t->sampleType != LB_SAMPLE_FLOAT32      ? LB_ERROR_UNSUPPORTED_SAMPLE_TYPE
             : t->channelDetails != LB_CHANNELS_GREY ? LB_ERROR_INVALID_CHANNEL_COUNT
                                                     : LB_ERROR_NONE;
    return *error == LB_ERROR_NONE;
}

}  // namespace

// On success the caller owns the info and frees it with lbLSCDestroyTileInfo; on failure out is
// not written.
lbError lbLSCCreateTileInfo(int width, int height, int tileSize, lbLSCTileInfo** out, int* size) {
    if (width <= 0 || height <= 0 || tileSize <= 0) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    const Axis columns = divide(width, tileSize), rows = divide(height, tileSize);
    if (columns.count > lbLSCMaxTiles || rows.count > lbLSCMaxTiles) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    lbLSCTileInfo* info = static_cast<lbLSCTileInfo*>(std::calloc(1, sizeof(lbLSCTileInfo)));
    if (!info) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    *info = {width,
             height,
             columns.size,
             rows.size,
             columns.before,
             columns.after,
             rows.before,
             rows.after,
             columns.count,
             rows.count,
             {},
             {},
             {}};
    // Reads the tile sizes and margins just stored, so it cannot move above them.
    const int n = weightCount(info);
    if (n > lbLSCMaxWeights) {
        std::free(info);
        return LB_ERROR_INVALID_PARAMETER;
    }
    const int tw = columns.size, th = rows.size, ml = columns.before, mr = columns.after;
    const int mt = rows.before, mb = rows.after;
    // Each midpoint is half the sum of a column's first and last pixel, the outer columns
    // including their margins. The two entries at either end are cells outside the image that the
    // 5 x 5 blend reaches. For a width of 1003 in 10 columns of 100 with margins 1 and 2, column 0
    // spans 0 to 100 and gets 50, column 9 spans 901 to 1002 and gets 951, and the cell before
    // column 0 gets -50.
    for (int i = -2; i <= columns.count + 1; ++i) {
        const int sum = (i > 0 ? ml : 0) + (i < 0 ? -1 : ml - 1) + tw * (2 * i + 1) +
                        (i >= columns.count - 1 ? mr : 0) + (i >= columns.count ? mr : 0);
        info->midpointX[i + 2] = sum / 2;
    }
    for (int i = -2; i <= rows.count + 1; ++i) {
        const int sum = (i > 0 ? mt : 0) + (i < 0 ? -1 : mt - 1) + th * (2 * i + 1) +
                        (i >= rows.count ? 2 * mb : 0);
        info->midpointY[i + 2] = sum / 2;
    }
    // A bell curve in fixed point, exp(-(k/n)^2 / 0.08) x 2047: 2047 at distance 0, 89 at half of
    // n, and 0 from about 0.78 n on.
    for (int k = 0; k < n; ++k) {
        float x = (float)k / (float)n;
        x = x * x;
        x = x / -0.08f;
        info->weights[k] = (uint16_t)(std::exp((double)x) * 2047.0);
    }
    *out = info;
    if (size) {
        *size = (int)sizeof(lbLSCTileInfo);
    }
    return LB_ERROR_NONE;
}

void lbLSCDestroyTileInfo(lbLSCTileInfo* info) {
    std::free(info);
}

// Guards the divisors of tileColumn and tileRow and the grid size that indexes the fixed tables.
bool lbLSCTileInfoUsable(const lbLSCTileInfo* info, uint64_t size) {
    return info && size >= sizeof(lbLSCTileInfo) && info->imageWidth > 0 && info->imageHeight > 0 &&
           info->tileWidth > 0 && info->tileHeight > 0 && info->tileCountX > 0 &&
           info->tileCountX <= lbLSCMaxTiles && info->tileCountY > 0 &&
           info->tileCountY <= lbLSCMaxTiles;
}

// 512 bytes are 256 entries of 16 bits, and the 4 adds two border cells on each side. A 10 x 8
// grid takes 14 x 12 x 512 = 86016 bytes.
uint64_t lbLSCTransferFunctionsSize(const lbLSCTileInfo* info) {
    return (uint64_t)(info->tileCountX + 4) * (uint64_t)(info->tileCountY + 4) * 512;
}

lbError lbLSCCreateHistograms(const lbLSCTileInfo* info, int32_t** out, int* size) {
    const size_t count = (size_t)info->tileCountX * info->tileCountY * 256;
    int32_t* histograms = static_cast<int32_t*>(std::malloc(count * sizeof(int32_t)));
    if (!histograms) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    // No level starts at zero: a tile of 100 x 100 begins with 19 in each. An empty tile thus has
    // a flat histogram, and the smoothed counts that are later divided by stay above zero.
    std::fill(histograms, histograms + count,
              std::max(1, info->tileHeight * info->tileWidth / 512));
    *out = histograms;
    if (size) {
        *size = (int)(count * sizeof(int32_t));
    }
    return LB_ERROR_NONE;
}

void lbLSCDestroyHistograms(int32_t* histograms) {
    std::free(histograms);
}

// Adds to the counts already there, so an image can be fed in parts, but a pixel fed twice counts
// twice. Positions go into the grid unscaled, so the tile must have full-image coordinates.
lbError lbLSCFillHistograms(const lbTile* luminance, const lbLSCTileInfo* info,
                            int32_t* histograms) {
    lbError error;
    if (!isFloatGrey(luminance, &error)) {
        return error;
    }
    const lbRect& r = luminance->rect;
    for (int y = r.y; y < r.y + r.height; ++y) {
        int32_t* row = histograms + (size_t)tileRow(info, y) * info->tileCountX * 256;
        const unsigned char* p = lbGetPixelAddress(luminance, r.x, y);
        for (int x = r.x; x < r.x + r.width; ++x, p += luminance->pixelStride) {
            ++row[(size_t)tileColumn(info, x) * 256 + levelOf(loadSample<float>(p))];
        }
    }
    return LB_ERROR_NONE;
}

lbError lbLSCCreateTransferFunctions(const lbLSCTileInfo* info, uint16_t** out, int* size) {
    const uint64_t bytes = lbLSCTransferFunctionsSize(info);
    uint16_t* functions = static_cast<uint16_t*>(std::calloc(1, (size_t)bytes));
    if (!functions) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    *out = functions;
    if (size) {
        *size = (int)bytes;
    }
    return LB_ERROR_NONE;
}

void lbLSCDestroyTransferFunctions(uint16_t* functions) {
    std::free(functions);
}

// Maps each level to the mean level of the tile's pixels near it, which pulls levels towards the
// peaks of the histogram. Counts and moments (level x count) are smoothed alike by a wide and a
// narrow box, and their quotient is that mean; the factor 1024 of each pass cancels out. With a
// radius of 0.15 the windows reach 38 and 7 levels to each side.
void lbLSCHistogramToTransferfunction(const int32_t histogram[256], uint16_t function[256],
                                      float radius) {
    const int c = (int)(256.0f * radius), m = (int)((radius * 0.2f) * 256.0f);
    int64_t counts[256], moments[256], c1[256], c2[256], m1[256], m2[256];
    for (int k = 0; k < 256; ++k) {
        // The centre of level k on the functions' scale of 0 to 2047; k = 128 gives 1027.
        const int64_t level = (int64_t)((k + 0.5f) * 2047.0f) / 256;
        counts[k] = histogram[k];
        moments[k] = level * histogram[k];
    }
    boxMean(counts, c, c1);
    boxMean(c1, m, c2);
    boxMean(moments, c, m1);
    boxMean(m1, m, m2);
    for (int k = 0; k < 256; ++k) {
        const int64_t t = c2[k] != 0 ? m2[k] / c2[k] : 0;
        function[k] = (uint16_t)std::min<int64_t>(2047, std::max<int64_t>(0, t));
    }
}

void lbLSCFillTransferFunctions(const lbLSCTileInfo* info, const int32_t* histograms, float radius,
                                uint16_t* functions) {
    const int cols = info->tileCountX, rows = info->tileCountY, stride = cols + 4;
    const auto cell = [&](int gr, int gc) { return functions + ((size_t)gr * stride + gc) * 256; };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            lbLSCHistogramToTransferfunction(histograms + ((size_t)r * cols + c) * 256,
                                             cell(r + 2, c + 2), 0.5f * radius);
        }
    }
    // The border cells copy the nearest tile, so the blend needs no special case at the image
    // edge; cell (0, 0) takes its function from cell (2, 2). Only inner cells are read, and the
    // loop above has filled them.
    for (int gr = 0; gr < rows + 4; ++gr) {
        for (int gc = 0; gc < cols + 4; ++gc) {
            const int nr = std::min(std::max(gr, 2), rows + 1);
            const int nc = std::min(std::max(gc, 2), cols + 1);
            if (nr != gr || nc != gc) {
                std::memcpy(cell(gr, gc), cell(nr, nc), 256 * sizeof(uint16_t));
            }
        }
    }
}

// The factor takes output coordinates to the full image, where the grid lies, while the luminance
// is read at the unscaled position. With a factor of 4, output x = 100 is 400 in the grid and 100
// in the luminance tile.
lbError lbLSCFilter(const lbLSCTileInfo* info, const uint16_t* functions, const lbTile* luminance,
                    int factor, lbTile* output) {
    lbError error;
    if (!isFloatGrey(luminance, &error) || !isFloatGrey(output, &error)) {
        return error;
    }
    if (!lbLSCTileInfoUsable(info, sizeof *info)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    const int stride = info->tileCountX + 4;
    const auto weight = [info](int64_t distance) {
        // Far outside the image the distance leaves the table: its last entry.
        return (uint32_t)
            info->weights[std::min<int64_t>(std::llabs(distance), lbLSCMaxWeights - 1)];
    };
    lbPixel in;
    keswick::lbPixelInitByTile(&in, luminance);
    const lbRect& r = output->rect;
    for (int y = r.y; y < r.y + r.height; ++y) {
        const int64_t fullY = (int64_t)factor * y;
        const int cy =
            tileRow(info, (int)std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, fullY)));
        unsigned char* o = lbGetPixelAddress(output, r.x, y);
        for (int x = r.x; x < r.x + r.width; ++x, o += output->pixelStride) {
            const int64_t fullX = (int64_t)factor * x;
            const int cx = tileColumn(
                info, (int)std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, fullX)));
            const int n = levelOf(loadSample<float>(lbPixelAddressClamped(&in, x, y)));
            uint64_t sum = 0, total = 0;
            // Cells are shifted by two, so cy to cy + 4 is centred on the pixel's own tile and
            // stays within the tileCountY + 4 rows.
            for (int g = cy; g < cy + 5; ++g) {
                const uint32_t wy = weight(fullY - info->midpointY[g]);
                for (int l = cx; l < cx + 5; ++l) {
                    // Two weights of at most 2047 multiply without overflowing 32 bits, and the
                    // division keeps w at 2046 or below.
                    const uint32_t w = wy * weight(fullX - info->midpointX[l]) / 2048;
                    sum += w;
                    total += (uint64_t)w * functions[((size_t)g * stride + l) * 256 + n];
                }
            }
            // When all weights are 0 the output is 0 instead of a division by zero; otherwise the
            // weighted mean goes from 0..2047 to 0..1.
            storeSample<float>(o, sum ? (float)total / (float)sum / 2047.0f : 0.0f);
        }
    }
    return LB_ERROR_NONE;
}

// A 4000 x 3000 image gets a tile size of 87, from 7000 / 80; for 130 x 10 that rule gives 1 and
// the last limit raises it to 2. params is written only when all three parts were made.
lbError ksw3_csInitializeLSCParams(int width, int height, ksw3_CSLSCParams* params) {
    // At least the size that keeps the grid within the tables (small images).
    const int tileSize =
        std::max({1, (width + height) / 80, (std::max(width, height) + 119) / 120});
    lbLSCTileInfo* info = nullptr;
    int32_t* histograms = nullptr;
    uint16_t* functions = nullptr;
    int infoSize = 0, histogramsSize = 0, functionsSize = 0;
    lbError error = lbLSCCreateTileInfo(width, height, tileSize, &info, &infoSize);
    if (error == LB_ERROR_NONE) {
        error = lbLSCCreateHistograms(info, &histograms, &histogramsSize);
    }
    if (error == LB_ERROR_NONE) {
        error = lbLSCCreateTransferFunctions(info, &functions, &functionsSize);
    }
    // Parts not yet made are still null, which free accepts. The functions are made last, so after
    // a failure there are none to free.
    if (error != LB_ERROR_NONE) {
        lbLSCDestroyHistograms(histograms);
        lbLSCDestroyTileInfo(info);
        return error;
    }
    *params = {info,      (uint64_t)infoSize,     histograms, (uint64_t)histogramsSize,
               functions, (uint64_t)functionsSize};
    return LB_ERROR_NONE;
}

lbError ksw3_csAddToLSCParams(const lbTile* working, ksw3_CSLSCParams* params) {
    if (working->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    if (working->channelDetails != LB_CHANNELS_YCBCR) {
        return LB_ERROR_INVALID_CHANNEL_COUNT;
    }
    // Null once ksw3_csProcessLSCParams has run, so late additions are refused.
    if (!params->histograms) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    lbTile luminance = *working;
    lbError error = keswick::lbGetTileChannel(working, 0, &luminance);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    // lbLSCFillHistograms accepts only grey tiles, so the luminance channel has to be relabelled.
    luminance.channelDetails = LB_CHANNELS_GREY;
    return lbLSCFillHistograms(&luminance, static_cast<const lbLSCTileInfo*>(params->tileInfo),
                               static_cast<int32_t*>(params->histograms));
}

lbError ksw3_csProcessLSCParams(ksw3_CSLSCParams* params) {
    if (!params->histograms || !params->tileInfo || !params->transferFunctions) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    lbLSCFillTransferFunctions(static_cast<const lbLSCTileInfo*>(params->tileInfo),
                               static_cast<const int32_t*>(params->histograms), 0.3f,
                               static_cast<uint16_t*>(params->transferFunctions));
    lbLSCDestroyHistograms(static_cast<int32_t*>(params->histograms));
    // Cleared so that neither a second call nor the clean-up touches the freed histograms.
    params->histograms = nullptr;
    params->histogramsSize = 0;
    return LB_ERROR_NONE;
}

// Clearing params makes a second clean-up harmless, as it then frees only null pointers.
lbError ksw3_csCleanupLSCParams(ksw3_CSLSCParams* params) {
    lbLSCDestroyTransferFunctions(static_cast<uint16_t*>(params->transferFunctions));
    lbLSCDestroyTileInfo(static_cast<lbLSCTileInfo*>(params->tileInfo));
    lbLSCDestroyHistograms(static_cast<int32_t*>(params->histograms));
    *params = {};
    return LB_ERROR_NONE;
}

}  // namespace keswick
