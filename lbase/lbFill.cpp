/*
 * Sets, scales and counts the samples of a tile in place. The public tile functions check the
 * sample type first and refuse those they do not handle; the workers then open the tile through
 * lbPixel and visit samples row by row, except that fills with one repeated byte go by memset
 * where the strides allow. Histogram calls read the first channel only and add to the bins and
 * count already there, so a histogram has to be reset before its first use.
 */
#include "lbase/lbFill.h"

#include <cstring>
#include <type_traits>

#include "lbase/copy/lbSampleConvert.h"
#include "lbase/lbBins.h"
#include "lbase/lbPixel.h"
#include "lbase/lbTile.h"

namespace {

// Calls f(address of channel k's sample) for channels 1..n of every pixel, row by row.
template <typename F>
void forEachSample(const lbPixel& p, const lbTile& tile, int32_t channels, F&& f) {
    for (int32_t y = 0; y < tile.rect.height; ++y) {
        uint8_t* row = p.base + int64_t(y) * p.rowStride;
        for (int32_t x = 0; x < tile.rect.width; ++x, row += p.pixelStride) {
            for (int32_t k = 0; k < channels; ++k) {
                f(row + p.channelOffset[k]);
            }
        }
    }
}

// All bytes of the value equal (0 for +0.0 and zero integers, any byte value for 8 bits).
template <typename T>
bool blockFillable(T v, uint8_t& byte) {
    if constexpr (sizeof(T) == 1) {
        std::memcpy(&byte, &v, 1);
        return true;
    } else {
        T zero{};
        byte = 0;
        // Bytes are compared instead of values because -0.0 equals 0.0 but has its sign bit set,
        // which a memset of zeros would lose.
        return std::memcmp(&v, &zero, sizeof v) == 0;
    }
}

// T must be as wide as the tile's samples, which the callers ensure by switching on sampleType:
// the stores and the packed size both rely on sizeof(T).
template <typename T>
lbError lbFillTileWorker(lbTile* tile, T value) {
    lbPixel p(LB_PIXEL_LOCK_TILE);
    const lbError rc = lbPixelInitByTileForWriting(tile, &p);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    const int32_t channels = lbGetChannelCount(tile->channelDetails);
    const int64_t s = sizeof(T);
    uint8_t byte = 0;
    // memset runs upwards from the base, so the block paths need positive strides; a tile with a
    // negative stride takes the sample loop.
    if (blockFillable(value, byte) && tile->channelStride > 0 && tile->pixelStride > 0 &&
        tile->rowStride > 0) {
        // 100 x 50 pixels of RGB float give 100 * 50 * 3 * 4 = 60000 bytes; a tile spanning
        // exactly that has no padding, so one memset covers it.
        const int64_t packed = int64_t(tile->rect.width) * tile->rect.height * channels * s;
        if (lbGetTileMemSize(tile) == packed) {
            std::memset(p.base, byte, size_t(packed));
            return p.error;
        }
        if (lbGetDim1Stride(tile) == s && lbIsDim2PackedTile(tile)) {
            // When gaps remain only between steps of dimension 3, each step is filled as one run
            // and the bytes in the gaps stay untouched.
            const int64_t slice = int64_t(lbGetDim2Size(tile)) * lbGetDim2Stride(tile);
            for (int32_t i = 0; i < lbGetDim3Size(tile); ++i) {
                std::memset(p.base + int64_t(i) * lbGetDim3Stride(tile), byte, size_t(slice));
            }
            return p.error;
        }
    }
    // This limit concerns the sample loop, which looks up an offset per channel; the block paths
    // above work on plain bytes and do not need it.
    if (channels < 1 || channels > 4) {
        return LB_ERROR_UNSUPPORTED_CHANNELS;
    }
    forEachSample(p, *tile, channels, [&](uint8_t* at) { lbcopy::store<T>(at, value); });
    return LB_ERROR_NONE;
}

// 300 becomes 255 for uint8_t and -200 becomes -128 for int8_t; the int64_t parameter holds every
// uint32_t and int32_t input unchanged.
template <typename T>
T clampTo(int64_t v) {
    constexpr int64_t lo = std::numeric_limits<T>::min();
    constexpr int64_t hi = std::numeric_limits<T>::max();
    return T(v < lo ? lo : (v > hi ? hi : v));
}

// The value returned by bin is used directly as a subscript, so it must lie in 0..255.
template <typename Bin>
lbError countFirstChannel(lbTile* tile, lb8BitHistogram* histogram, Bin bin) {
    lbPixel p(LB_PIXEL_LOCK_TILE);
    const lbError rc = lbPixelInitByTileForReading(tile, &p);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    forEachSample(p, *tile, 1, [&](uint8_t* at) { ++histogram->bins[bin(at)]; });
    histogram->count += int64_t(tile->rect.width) * tile->rect.height;
    return LB_ERROR_NONE;
}

// Stops at the first error; what f did to earlier tiles stays, so a histogram may then hold part
// of the set.
template <typename F>
lbError forEachTile(lbTileSet* set, F&& f) {
    for (int64_t i = 0; i < lbGetTileCount(*set); ++i) {
        const lbError rc = f(&set->tiles[i]);
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
    }
    return LB_ERROR_NONE;
}

}  // namespace

lbError lbFillTileFloat32(lbTile* tile, float value) {
    switch (tile->sampleType) {
        case LB_SAMPLE_FLOAT32:
            return lbFillTileWorker<float>(tile, value);
        case LB_SAMPLE_FLOAT64:
            return lbFillTileWorker<double>(tile, double(value));
        default:
            return LB_ERROR_SAMPLE_TYPE_MISMATCH;
    }
}

lbError lbFillTileUInt32(uint32_t value, lbTile* tile) {
    switch (tile->sampleType) {
        case LB_SAMPLE_UINT8:
            return lbFillTileWorker<uint8_t>(tile, clampTo<uint8_t>(value));
        case LB_SAMPLE_UINT16:
            return lbFillTileWorker<uint16_t>(tile, clampTo<uint16_t>(value));
        case LB_SAMPLE_UINT32:
            return lbFillTileWorker<uint32_t>(tile, value);
        default:
            return LB_ERROR_SAMPLE_TYPE_MISMATCH;
    }
}

lbError lbFillTileInt32(int32_t value, lbTile* tile) {
    switch (tile->sampleType) {
        case LB_SAMPLE_INT8:
            return lbFillTileWorker<int8_t>(tile, clampTo<int8_t>(value));
        case LB_SAMPLE_INT16:
            return lbFillTileWorker<int16_t>(tile, clampTo<int16_t>(value));
        case LB_SAMPLE_INT32:
            return lbFillTileWorker<int32_t>(tile, value);
        default:
            return LB_ERROR_SAMPLE_TYPE_MISMATCH;
    }
}

lbError lbLinearTransformTileFloat32(lbTile* tile, float a, float b) {
    if (tile->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    const int32_t channels = lbGetChannelCount(tile->channelDetails);
    // Checked before the tile is opened for writing, so a refused tile is not touched.
    if (channels < 1 || channels > 4) {
        return LB_ERROR_UNSUPPORTED_CHANNELS;
    }
    lbPixel p(LB_PIXEL_LOCK_TILE);
    const lbError rc = lbPixelInitByTileForWriting(tile, &p);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    forEachSample(p, *tile, channels, [&](uint8_t* at) {
        // Keeping the product in its own float makes multiply and add separate expressions, each
        // rounded, instead of one that could be fused into a single rounding.
        const float product = lbcopy::load<float>(at) * a;
        lbcopy::store<float>(at, product + b);
    });
    return LB_ERROR_NONE;
}

lbError lbReset8BitHistogram(lb8BitHistogram* histogram, uint32_t value) {
    for (int32_t& bin : histogram->bins) {
        bin = int32_t(value);
    }
    // A value of 1 gives 256, the sum of all bins; the product is formed in 32 bits, so this
    // equality holds for values below 2^24.
    histogram->count = int64_t(uint32_t(256u * value));
    return LB_ERROR_NONE;
}

// The top 8 bits of a sample choose its bin: the 16-bit sample 0x1234 goes to bin 0x12 = 18.
lbError lbAddTo8BitHistogramFromUIntTile(lbTile* tile, lb8BitHistogram* histogram) {
    switch (tile->sampleType) {
        case LB_SAMPLE_UINT8:
            return countFirstChannel(tile, histogram, [](const uint8_t* at) { return *at; });
        case LB_SAMPLE_UINT16:
            return countFirstChannel(
                tile, histogram, [](const uint8_t* at) { return lbcopy::load<uint16_t>(at) >> 8; });
        case LB_SAMPLE_UINT32:
            return countFirstChannel(tile, histogram, [](const uint8_t* at) {
                return lbcopy::load<uint32_t>(at) >> 24;
            });
        default:
            return LB_ERROR_UNSUPPORTED_FORMAT;
    }
}

lbError lbAddTo8BitHistogramFromUIntTileSet(lbTileSet* set, lb8BitHistogram* histogram) {
    return forEachTile(set,
                       [&](lbTile* t) { return lbAddTo8BitHistogramFromUIntTile(t, histogram); });
}

lbError lbAddTo8BitHistogramFromFloatTile(lbTile* tile, lb8BitHistogram* histogram, float low,
                                          float high) {
    if (tile->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    // The factor is just under 256 so that high itself lands in bin 255: for the range 0..1, 1.0
    // gives 255.99998 and bin 255, 0.5 gives bin 127. If low equals high the scale is infinite,
    // and samples above low go to bin 255, the others to bin 0.
    const float scale = 255.99998f / (high - low);
    return countFirstChannel(tile, histogram, [&](const uint8_t* at) {
        return lbBinOf(lbcopy::load<float>(at), low, scale);
    });
}

// The same low and high apply to every tile, which keeps the bins comparable across the set.
lbError lbAddTo8BitHistogramFromFloatTileSet(lbTileSet* set, lb8BitHistogram* histogram, float low,
                                             float high) {
    return forEachTile(
        set, [&](lbTile* t) { return lbAddTo8BitHistogramFromFloatTile(t, histogram, low, high); });
}
