/*
 * Pixel kernels over locked tiles: a weighted blend of two tiles, one-value float curves such as
 * inversion and cosine ramps, and a brightness sum, plus a plain ratio of two diagonals. The
 * public tile functions are thin wrappers that fix the sample type and constants of three shared
 * templates. Those check the formats, lock the tiles and return an error code before touching any
 * pixel; blends and curves cover the area the tiles have in common, the brightness sum the whole
 * tile.
 */
#include "plugin/kelda/src/common4allHosts/backend/hdrBlendKernels.h"

#include <cmath>
#include <cstring>

#include "lbase/lbLockedTile.h"
#include "plugin/kelda/src/common4allHosts/backend/FloatPlane.h"

namespace lumo::kelda {

namespace {

// Byte offsets of the channels within a pixel. The named colour layouts list them as red, green,
// blue and alpha whatever their order in memory.
struct Channels {
    int32_t count = 0;
    int64_t offset[4] = {0, 0, 0, 0};
};

// The channels a blend visits; a refusal's code otherwise.
lbError blendChannels(const lbTile& t, bool allowOne, Channels& out) {
    const int32_t n = lbGetChannelCount(t.channelDetails);
    const int32_t details = t.channelDetails;
    if (details == LB_CHANNELS_RGB || details == LB_CHANNELS_BGR || details == LB_CHANNELS_RGBA ||
        details == LB_CHANNELS_BGRA) {
        // In the three-channel layouts alpha shares a colour's place: the blend is the same.
        const RgbOffsets o = rgbOffsets(t);
        out = Channels{n, {o.r, o.g, o.b, int64_t(3) * t.channelStride}};
        return LB_ERROR_NONE;
    }
    if (n == 1) {
        out = Channels{1, {0, 0, 0, 0}};
        // A single channel is refused unless the caller allows it, which the float blend does and
        // the 8-bit blend does not.
        return allowOne ? LB_ERROR_NONE : LB_ERROR_UNSUPPORTED_CONVERSION;
    }
    if (n == 3) {
        out = Channels{3, {0, t.channelStride, int64_t(2) * t.channelStride, 0}};
        return LB_ERROR_NONE;
    }
    return n == 2 || n == 4 ? LB_ERROR_UNSUPPORTED_CONVERSION : LB_ERROR_UNSUPPORTED_CHANNELS;
}

// Floats are stored unclamped. Bytes are clamped and then truncated, not rounded, so 254.9 is
// stored as 254.
template <typename T>
T storeBlend(float v) {
    if constexpr (std::is_same_v<T, float>) {
        return v;
    } else {
        // Negative weights can leave the range; NaN fails both tests and gives 0.
        return v >= 255.0f ? T(255) : (v > 0.0f ? T(v) : T(0));
    }
}

template <typename T>
lbError blend(lbTile* first, lbTile* second, lbTile* dst, float a, float b, lbSampleType type,
              bool allowOne) {
    if (first->channelDetails != second->channelDetails) {
        return LB_ERROR_CHANNEL_MISMATCH;
    }
    if (first->sampleType != second->sampleType) {
        return LB_ERROR_SAMPLE_TYPE_MISMATCH;
    }
    if (first->sampleType != type || dst->sampleType != type) {
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    // The destination needs the same channel count but not the same channel order as the sources.
    if (lbGetChannelCount(dst->channelDetails) != lbGetChannelCount(first->channelDetails)) {
        return LB_ERROR_CHANNEL_MISMATCH;
    }
    const float sum = a + b;
    // The weights are divided by their sum, so a zero sum, such as 1 and -1, has to be refused.
    if (sum == 0.0f) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    const lbLockedTile l1(first, LB_LOCKMODE_READ), l2(second, LB_LOCKMODE_READ);
    const lbLockedTile ld(dst, LB_LOCKMODE_WRITE);
    for (lbError e : {l1.error(), l2.error(), ld.error()}) {
        if (e != LB_ERROR_NONE) {
            return e;
        }
    }
    Channels ch;
    const lbError rc = blendChannels(*first, allowOne, ch);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    Channels chd;
    // The destination gets its own offsets, so an RGB source blended into a BGR destination still
    // puts red into red.
    blendChannels(*dst, true, chd);
    lbRect r;
    lbIntersect2(&dst->rect, &first->rect, &r);
    // Only the overlap of all three rectangles is written; the rest of the destination keeps its
    // content.
    lbIntersect2(&r, &second->rect, &r);
    // Weights 3 and 1 become 0.75 and 0.25, so samples 100 and 200 blend to 125. Weights 2 and -1
    // stay as they are, and samples 200 and 100 give 300, which the 8-bit version stores as 255.
    const float wa = a / sum;
    const float wb = b / sum;
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        const uint8_t* p1 = l1.pixel(r.x, y);
        const uint8_t* p2 = l2.pixel(r.x, y);
        uint8_t* pd = ld.pixel(r.x, y);
        for (int32_t x = 0; x < r.width; ++x) {
            for (int32_t k = 0; k < ch.count; ++k) {
                T s1, s2;
                // Copying bytes avoids any alignment or aliasing demand on the pixel address.
                std::memcpy(&s1, p1 + ch.offset[k], sizeof(T));
                std::memcpy(&s2, p2 + ch.offset[k], sizeof(T));
                const T v = storeBlend<T>(float(s2) * wb + float(s1) * wa);
                std::memcpy(pd + chd.offset[k], &v, sizeof(T));
            }
            p1 += first->pixelStride;
            p2 += second->pixelStride;
            pd += dst->pixelStride;
        }
    }
    return LB_ERROR_NONE;
}

template <typename F>
lbError mapPlane(lbTile* source, lbTile* destination, F f) {
    if (source->sampleType != LB_SAMPLE_FLOAT32 || destination->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    const lbLockedTile in(source, LB_LOCKMODE_READ);
    const lbLockedTile out(destination, LB_LOCKMODE_WRITE);
    for (lbError e : {in.error(), out.error()}) {
        if (e != LB_ERROR_NONE) {
            return e;
        }
    }
    lbRect r;
    lbIntersect2(&source->rect, &destination->rect, &r);
    const int32_t si = in.floatStep(), so = out.floatStep();
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        const float* s = &in.at(r.x, y);
        float* d = &out.at(r.x, y);
        for (int32_t x = 0; x < r.width; ++x) {
            // One value per pixel is mapped, and each tile advances by its own step, so the two
            // may differ in pixel layout.
            d[x * so] = f(s[x * si]);
        }
    }
    return LB_ERROR_NONE;
}

template <typename T>
lbError addBrightness(lbTile* tile, double* accumulator, lbSampleType type, double divisor) {
    if (tile->sampleType != type) {
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    if (lbGetChannelCount(tile->channelDetails) < 3) {
        return LB_ERROR_UNSUPPORTED_CHANNELS;
    }
    const lbLockedTile t(tile, LB_LOCKMODE_READ);
    if (t.error() != LB_ERROR_NONE) {
        return t.error();
    }
    const RgbOffsets o = rgbOffsets(*tile);
    // Summed locally and added to the accumulator at the end, so a refused tile leaves it
    // unchanged. The caller must initialise it, as calls add up.
    double sum = 0.0;
    const lbRect& r = tile->rect;
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        const uint8_t* p = t.pixel(r.x, y);
        uint64_t total = 0;
        for (int32_t x = 0; x < r.width; ++x, p += tile->pixelStride) {
            T c[3];
            std::memcpy(&c[0], p + o.r, sizeof(T));
            std::memcpy(&c[1], p + o.g, sizeof(T));
            std::memcpy(&c[2], p + o.b, sizeof(T));
            // Widening the first term makes the whole sum 64-bit, and integer row totals stay
            // exact until the division.
            total += uint64_t(c[0]) + c[1] + c[2];
        }
        // The divisor is three times the sample maximum, so a white pixel adds 1 and an 8-bit
        // pixel (255, 0, 0) adds 1/3. Nothing here divides by the number of pixels.
        sum += double(total) / divisor;
    }
    *accumulator += sum;
    return LB_ERROR_NONE;
}

}  // namespace

lbError blendTiles(lbTile* first, lbTile* second, lbTile* destination, float a, float b) {
    return blend<float>(first, second, destination, a, b, LB_SAMPLE_FLOAT32, true);
}

lbError blendTiles8(lbTile* first, lbTile* second, lbTile* destination, float a, float b) {
    return blend<uint8_t>(first, second, destination, a, b, LB_SAMPLE_UINT8, false);
}

lbError invertTile(lbTile* source, lbTile* destination) {
    // The result is not clamped: 1.5 becomes -0.5.
    return mapPlane(source, destination, [](float v) { return 1.0f - v; });
}

lbError softStepUp(lbTile* source, lbTile* destination, float c, float w) {
    // The factor k stretches lo..hi onto 0..pi. With c = 0.5 and w = 0.25, the input 0.375 lands
    // on pi/4 and gives about 0.146, and 0.5 gives 0.5. At w = 0 the two limits coincide, so every
    // ordinary number takes a constant branch and k goes unused.
    const float lo = c - w, hi = c + w, k = 3.1415927f / (w * 2.0f);
    return mapPlane(source, destination, [=](float v) {
        return v < lo ? 0.0f : (v >= hi ? 1.0f : 1.0f - (std::cos((v - lo) * k) * 0.5f + 0.5f));
    });
}

lbError softStepDown(lbTile* source, lbTile* destination, float c, float w) {
    // Mirrors softStepUp: for equal c and w the two results add up to 1 apart from rounding, so
    // 0.375 gives about 0.854 here.
    const float lo = c - w, hi = c + w, k = 3.1415927f / (w * 2.0f);
    return mapPlane(source, destination, [=](float v) {
        return v < lo ? 1.0f : (v >= hi ? 0.0f : std::cos((v - lo) * k) * 0.5f + 0.5f);
    });
}

lbError addMeanBrightness8(lbTile* tile, double* accumulator) {
    return addBrightness<uint8_t>(tile, accumulator, LB_SAMPLE_UINT8, 765.0);
}

lbError addMeanBrightness16(lbTile* tile, double* accumulator) {
    // The divisor is 3 * 65535, which puts 16-bit tiles on the same scale as 8-bit ones.
    return addBrightness<uint16_t>(tile, accumulator, LB_SAMPLE_UINT16, 196605.0);
}

double diagonalScalingFactor(int32_t a, int32_t b, int32_t c, int32_t d) {
    // The squares are taken in 64 bits, since 50000 squared already exceeds a 32-bit integer.
    const int64_t reference = int64_t(a) * a + int64_t(b) * b;
    const int64_t current = int64_t(c) * c + int64_t(d) * d;
    // The second pair is measured against the first: 3, 4 and 6, 8 give 10 / 5 = 2. The first pair
    // must not be all zero, as its length is the divisor.
    return std::sqrt(double(current)) / std::sqrt(double(reference));
}

}  // namespace lumo::kelda
