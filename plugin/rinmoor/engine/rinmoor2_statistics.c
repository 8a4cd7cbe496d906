/* Means, means of squares, maxima and minima of a tile's channels 0, 1 and 2. */
#include <string.h>

#include "plugin/rinmoor/engine/rinmoor2_statistics.h"
#include "plugin/rinmoor/engine/rinmoor2_tileAccess.h"

/* Walks a tile once and reduces its three channels to sums, sums of squares or extremes. The
   public functions check that the sample type is supported and then call walk, where two nested
   switches turn the run-time kind and type into constants for walkAs. Results build up in the
   caller's arrays, so these must hold start values before the walk: zeros for sums, far-out limits
   for extremes. Means are then divided by pixel count and full scale, while extremes stay in raw
   sample units. */
typedef enum { STAT_SUMS, STAT_MAXIMUM, STAT_MINIMUM } StatKind;

/* Copies the bytes with memcpy since p is a plain byte address, which a typed load could not
   assume to be aligned. The default branch reads eight bytes as a double, so other types have to
   be turned away by supported() first. */
static inline double sampleAt(const unsigned char* p, lbSampleType type) {
    switch (type) {
        case LB_SAMPLE_UINT8:
            return *p;
        case LB_SAMPLE_UINT16: {
            unsigned short v;
            memcpy(&v, p, sizeof v);
            return v;
        }
        case LB_SAMPLE_FLOAT32: {
            float v;
            memcpy(&v, p, sizeof v);
            return v;
        }
        default: {
            double v;
            memcpy(&v, p, sizeof v);
            return v;
        }
    }
}

static double fullScale(lbSampleType type) {
    return type == LB_SAMPLE_UINT8 ? 255.0 : type == LB_SAMPLE_UINT16 ? 65535.0 : 1.0;
}

static int supported(lbSampleType type) {
    return type == LB_SAMPLE_UINT8 || type == LB_SAMPLE_UINT16 || type == LB_SAMPLE_FLOAT32 ||
           type == LB_SAMPLE_FLOAT64;
}

/* One walk for every member: sums (and squares when asked) or the extremes. Inlined once
 * per sample type and kind, so that the loops test neither per sample. */
static inline __attribute__((always_inline)) void walkAs(const lbTile* tile, lbSampleType type,
                                                         StatKind kind, double out[3],
                                                         double* squares) {
    /* Worked out once per walk. For a one-channel tile all three offsets are 0, so the same sample
       feeds all three results. */
    ptrdiff_t offset[3];
    for (int k = 0; k < 3; ++k) {
        offset[k] = rinmoor2_channelOffset(tile, k);
    }
    for (int y = tile->rect.y; y < tile->rect.y + tile->rect.height; ++y) {
        /* The address is fetched anew for each row, so padding between rows is never read as
           samples. */
        const unsigned char* pixel = lbGetPixelAddress(tile, tile->rect.x, y);
        for (int x = 0; x < tile->rect.width; ++x, pixel += tile->pixelStride) {
            for (int k = 0; k < 3; ++k) {
                double v = sampleAt(pixel + offset[k], type);
                if (kind == STAT_SUMS) {
                    out[k] += v;
                    if (squares) {
                        squares[k] += v * v;
                    }
                } else if (kind == STAT_MAXIMUM ? v > out[k] : v < out[k]) {
                    /* The comparisons are strict and false for NaN, so a NaN sample never becomes
                       the extreme. */
                    out[k] = v;
                }
            }
        }
    }
}

static inline __attribute__((always_inline)) void walkKind(const lbTile* tile, StatKind kind,
                                                           double out[3], double* squares) {
    /* Each case passes a literal type rather than tile->sampleType, which lets the switch in
       sampleAt fold away inside the inlined loops. */
    switch (tile->sampleType) {
        case LB_SAMPLE_UINT8:
            walkAs(tile, LB_SAMPLE_UINT8, kind, out, squares);
            break;
        case LB_SAMPLE_UINT16:
            walkAs(tile, LB_SAMPLE_UINT16, kind, out, squares);
            break;
        case LB_SAMPLE_FLOAT32:
            walkAs(tile, LB_SAMPLE_FLOAT32, kind, out, squares);
            break;
        default:
            walkAs(tile, LB_SAMPLE_FLOAT64, kind, out, squares);
            break;
    }
}

static void walk(const lbTile* tile, StatKind kind, double out[3], double* squares) {
    switch (kind) {
        case STAT_SUMS:
            walkKind(tile, STAT_SUMS, out, squares);
            break;
        case STAT_MAXIMUM:
            walkKind(tile, STAT_MAXIMUM, out, squares);
            break;
        default:
            walkKind(tile, STAT_MINIMUM, out, squares);
            break;
    }
}

lbError rinmoor2_statistics_getMeanAndSumOfSquares(const lbTile* tile, double mean[3],
                                                   double squares[3]) {
    /* Cleared before the type check, so an unsupported type returns zeros with its error, and
       because the walk adds onto these arrays. */
    for (int k = 0; k < 3; ++k) {
        mean[k] = 0.0;
        if (squares) {
            squares[k] = 0.0;
        }
    }
    if (!supported(tile->sampleType)) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    walk(tile, STAT_SUMS, mean, squares);
    /* The cast comes before the product, so a large tile does not overflow int. */
    double count = (double)tile->rect.width * tile->rect.height;
    double scale = fullScale(tile->sampleType);
    for (int k = 0; k < 3; ++k) {
        /* An empty tile skips this division and reports 0 instead of the NaN of 0 / 0. */
        if (tile->rect.width > 0 && tile->rect.height > 0) {
            mean[k] /= count;
            if (squares) {
                squares[k] /= count;
            }
        }
        /* Two 8-bit samples 0 and 255 sum to 255, average 127.5 and scale to 0.5. Their squares
           sum to 65025, average 32512.5 and also scale to 0.5, as squares need the scale twice. */
        mean[k] /= scale;
        if (squares) {
            squares[k] /= scale * scale;
        }
    }
    return LB_ERROR_NONE;
}

lbError rinmoor2_statistics_getMean(const lbTile* tile, double mean[3]) {
    return rinmoor2_statistics_getMeanAndSumOfSquares(tile, mean, NULL);
}

static lbError extreme(const lbTile* tile, StatKind kind, double out[3]) {
    /* Tested before the sample type, so an empty tile of an unsupported type still returns
       LB_ERROR_NONE. */
    if (tile->rect.width <= 0 || tile->rect.height <= 0) {
        return LB_ERROR_NONE;
    }
    for (int k = 0; k < 3; ++k) {
        /* These limits lie beyond all 8-bit, 16-bit and finite float samples, so the first such
           sample replaces them. With an unsupported type they are what the caller finds in the
           outputs. */
        out[k] = kind == STAT_MAXIMUM ? -1e308 : 1e308;
    }
    if (!supported(tile->sampleType)) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    walk(tile, kind, out, NULL);
    return LB_ERROR_NONE;
}

lbError rinmoor2_statistics_getMaximum(const lbTile* tile, double maximum[3]) {
    return extreme(tile, STAT_MAXIMUM, maximum);
}

lbError rinmoor2_statistics_getMinimum(const lbTile* tile, double minimum[3]) {
    return extreme(tile, STAT_MINIMUM, minimum);
}
