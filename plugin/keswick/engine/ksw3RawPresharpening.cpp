/*
 * Sharpens a float luma-chroma tile with a gain that varies by pixel, read from a mask of local
 * edge strength. The mask is made first: ksw3_createEdgeMask allocates it and ksw3_fillEdgeMask
 * stores a blurred Sobel gradient of the luma in it. ksw3_rpsFilter then blurs the source into the
 * destination and replaces that blur, pixel by pixel, with the unsharp result, the gain coming
 * from the mask through the curve of ksw3_rpsGetGainCurve. The rectangle functions give the
 * margins for these blurs and repeat their sigma formulas, so both sides must change together.
 * ksw3_copyEdgeMaskToOutput writes the mask as grey into an image.
 */
#include "plugin/keswick/engine/ksw3RawPresharpening.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "classic/blur/lbGaussianBlur.h"
#include "classic/wavelet/lwave_convolve2D.h"
#include "plugin/keswick/blur/kswGaussianBlur.h"
#include "plugin/keswick/blur/kswVariableRadius.h"
#include "plugin/keswick/engine/ksw3ImageCursor.h"
#include "plugin/keswick/tile/kswCopy.h"

namespace keswick {
namespace {

// Luma 1.0 is stored as 8191 in 16-bit signed samples, which leaves room for gradients about four
// times as large.
constexpr float kScale13 = 8191.0f;

// Lets the functions below return early on errors without leaking tiles. unique_ptr does not call
// the deleter for a null pointer.
struct TileDeleter {
    void operator()(lbTile* t) const { lbDestroyTile(t); }
};
using OwnedTile = std::unique_ptr<lbTile, TileDeleter>;

lbRect grown(const lbRect& r, int by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// The direct blur's border of sigma, as the product's margins take it.
lbError directBorder(double sigma, int* border) {
    return ::lbGaussianBlurGetRequiredBorder(border, sigma);
}

// The limits are tested before the cast because converting an out-of-range float to int16_t is
// undefined. Within range the fraction is cut off, so 4095.5 gives 4095.
int16_t toInt16(float v) {
    // NaN gives 0; the 13-bit scale leaves the range only for values outside 0 .. 1.
    return v >= 32767.0f ? 32767 : v > -32768.0f ? (int16_t)v : (v <= -32768.0f ? -32768 : 0);
}

// The mask blurred from `gradient` into the mask's own rectangle; the gradient tile goes.
lbError blurIntoMask(lbTile* gradient, lbTile* mask, double sigma) {
    // Takes ownership before anything can fail, so the gradient is destroyed on every return.
    // Callers must neither use nor destroy it afterwards.
    OwnedTile owned(gradient);
    lbTile view = *mask;
    lbError error = keswick::lbGetTileCutout(mask, &mask->rect, &view);
    if (error == LB_ERROR_NONE) {
        error = keswick::lbGaussianBlurTile2Tile(gradient, &view, sigma);
    }
    return error;
}

// The mask code reads and writes samples as int16_t directly, so other sample types have to be
// turned away first.
lbError checkMaskTile(const lbTile* mask) {
    return mask->sampleType == LB_SAMPLE_INT16 ? LB_ERROR_NONE : LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
}

}  // namespace

// Turns the strength into a sigma factor that rises quickly at first: 0.04 gives 0.2, 0.23 gives
// 0.35 and 0.8 stays 0.8. The pieces meet at 0.05 (0.25) and at 0.5 (0.5), so the curve has no
// jumps.
double ksw3_rpsAmount(double w) {
    return w > 0.5 ? w : w < 0.05 ? 5.0 * w : (5.0 * w + 2.0) / 9.0;
}

lbError ksw3_rpsGetRequiredRect4Filter(const ksw3_RPSParams* params, const lbRect* wanted,
                                       lbRect* needed, double scale) {
    if (!(params->strength >= 0.0f && params->strength <= 1.0f)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    // Must remain the same formula as in ksw3_rpsFilter, or the margin no longer belongs to the
    // blur that is run.
    const double sigma0 = (2.5 - 1.5 * scale) * ksw3_rpsAmount(params->strength);
    int sharpening = 0, edge = 0;
    lbError error = LB_ERROR_NONE;
    // Strength 0 makes sigma0 zero; the filter then only copies, and just the mask's margin is
    // left.
    if (sigma0 > 0.0) {
        error = ksw3_gaussianBlurGetRequiredBorderYoungVanVliet(sigma0 * scale, &sharpening);
    }
    if (error == LB_ERROR_NONE) {
        // The mask is blurred with scale times ksw3_rpsGetEdgeMaskBlurringRadius, which is 1.0,
        // hence the bare scale.
        error = directBorder(scale, &edge);
    }
    if (error != LB_ERROR_NONE) {
        return error;
    }
    // Sharpening and mask each need their own margin around the same rectangle, so the result
    // covers both.
    const lbRect a = grown(*wanted, sharpening), b = grown(*wanted, edge + 1);
    lbUnionTwoRects(&a, &b, needed);
    return LB_ERROR_NONE;
}

// Only the product a x b matters: it is the sigma that ksw3_fillEdgeMask forms from its scale and
// radius. The needed rectangle is left alone on failure.
lbError ksw3_getRequiredRect4EdgeMask(const lbRect* mask, lbRect* needed, double a, double b) {
    int border = 0;
    lbError error = directBorder(a * b, &border);
    if (error == LB_ERROR_NONE) {
        *needed = grown(*mask, border + 1);
    }
    return error;
}

lbError ksw3_createEdgeMask(const lbRect* rect, lbTile** mask) {
    if (!rect || !mask) {
        return ksw3_errorNullArgument;
    }
    // One channel of int16 is the format that the fill, filter and copy functions accept; the
    // caller owns the tile.
    return keswick::lbCreateTile(rect, LB_SAMPLE_INT16, LB_CHANNELS_1, LB_BITMAP_PLANAR, mask);
}

// ksw3_rpsGetRequiredRect4Filter relies on this value without calling it, so a change here has to
// be made there too.
double ksw3_rpsGetEdgeMaskBlurringRadius() {
    return 1.0;
}

// Checks the scale, which the two variants below do not do themselves, and hands on to the direct
// one; note their different argument order.
lbError ksw3_fillEdgeMask(const lbTile* working, lbTile* mask, double scale, double radius) {
    if (!(scale > 0.0 && scale <= 1.0)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    return ksw3_fillEdgeMask_optimized(working, scale, radius, mask);
}

// Builds the gradient in a temporary tile larger than the mask, so that the blur finds real values
// beyond the mask's edges, then blurs it into the mask.
lbError ksw3_fillEdgeMask_optimized(const lbTile* working, double scale, double radius,
                                    lbTile* mask) {
    if (working->sampleType != LB_SAMPLE_FLOAT32 || checkMaskTile(mask) != LB_ERROR_NONE) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    const double sigma = scale * radius;
    int border = 0;
    lbError error = directBorder(sigma, &border);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    const lbRect work = grown(mask->rect, border + 1);
    lbTile* gradient = nullptr;
    error =
        keswick::lbCreateTile(&work, LB_SAMPLE_INT16, LB_CHANNELS_1, LB_BITMAP_PLANAR, &gradient);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    const WorkingPixels in(working);
    const auto luma = [&](int x, int y) { return in.get(in.at(x, y), 0); };
    for (int y = work.y; y < work.y + work.height; ++y) {
        // The window's columns (top, middle, bottom); the first left column is the pixel's own.
        float left[3] = {luma(work.x, y - 1), luma(work.x, y), luma(work.x, y + 1)};
        // Left and centre start equal, so no luma is read to the left of the work rectangle. From
        // then on the window slides, and each step reads only the three values of its right
        // column.
        float centre[3] = {left[0], left[1], left[2]};
        int16_t* out = reinterpret_cast<int16_t*>(lbGetPixelAddress(gradient, work.x, y));
        for (int x = work.x; x < work.x + work.width; ++x) {
            const float right[3] = {luma(x + 1, y - 1), luma(x + 1, y), luma(x + 1, y + 1)};
            const float gy =
                (left[0] + 2.0f * centre[0] + right[0]) - (left[2] + 2.0f * centre[2] + right[2]);
            const float gx =
                (left[0] + 2.0f * left[1] + left[2]) - (right[0] + 2.0f * right[1] + right[2]);
            // A vertical step from 0 to 1 gives gx = -4 and gy = 0, stored as 4 x 0.375 x 8191 =
            // 12286. Luma within 0 .. 1 limits each sum to 4 in magnitude, so the result stays
            // below 17400 and fits the sample.
            out[x - work.x] = toInt16(std::sqrt(gx * gx + gy * gy) * 0.375f * kScale13);
            for (int i = 0; i < 3; ++i) {
                left[i] = centre[i];
                centre[i] = right[i];
            }
        }
    }
    return blurIntoMask(gradient, mask, sigma);
}

// Reaches the gradient through the wavelet library's Sobel kernels on 13-bit integer luma, instead
// of the float window above. Each step runs only if the previous ones succeeded, and the owned
// tiles are freed on any return.
lbError ksw3_fillEdgeMask_generic(const lbTile* working, double scale, double radius,
                                  lbTile* mask) {
    if (working->sampleType != LB_SAMPLE_FLOAT32 || checkMaskTile(mask) != LB_ERROR_NONE) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    const double sigma = scale * radius;
    int border = 0;
    lbError error = directBorder(sigma, &border);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    const lbRect work = grown(mask->rect, border + 1);
    lbTile *lum = nullptr, *grad = nullptr;
    error = keswick::lbCreateTile(&work, LB_SAMPLE_INT16, LB_CHANNELS_1, LB_BITMAP_PLANAR, &lum);
    OwnedTile ownedLum(lum);
    if (error == LB_ERROR_NONE) {
        error =
            keswick::lbCreateTile(&work, LB_SAMPLE_INT16, LB_CHANNELS_1, LB_BITMAP_PLANAR, &grad);
    }
    OwnedTile ownedGrad(grad);
    lwave_Kernel1D smoothing, derivative;
    if (error == LB_ERROR_NONE) {
        error = lwave_generateKernel(lwave_KernelSobel, lwave_Forward, lwave_LowPass,
                                     LB_SAMPLE_INT32, &smoothing);
    }
    if (error == LB_ERROR_NONE) {
        error = lwave_generateKernel(lwave_KernelSobel, lwave_Forward, lwave_HighPass,
                                     LB_SAMPLE_INT32, &derivative);
    }
    if (error == LB_ERROR_NONE) {
        ksw3_extractLuminance(working, lum);
        // lum is both input and output here; its luminance is gone afterwards, and the two tiles
        // hold the filtered results that are combined next.
        error = lwave_convolve2D(lum, &smoothing, &derivative, 0, nullptr, lum, grad, nullptr);
    }
    if (error == LB_ERROR_NONE) {
        ksw3_computeNorm(lum, grad, lum);
        // release() is needed because blurIntoMask destroys the tile it is given; grad stays owned
        // here.
        return blurIntoMask(ownedLum.release(), mask, sigma);
    }
    return error;
}

// Walks the rectangle of the luminance tile, so the working tile has to supply pixels over all of
// it. Luma 0.5 becomes 4095.
lbError ksw3_extractLuminance(const lbTile* working, lbTile* luminance) {
    const WorkingPixels in(working);
    const lbRect& r = luminance->rect;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            storeSample<int16_t>(lbGetPixelAddress(luminance, x, y),
                                 toInt16(in.get(in.at(x, y), 0) * kScale13));
        }
    }
    return LB_ERROR_NONE;
}

// Works over the area common to all three tiles and leaves the rest of the output alone. Both
// inputs are read before the pixel is written, so the output may be one of them, as in the generic
// mask.
lbError ksw3_computeNorm(const lbTile* a, const lbTile* b, lbTile* out) {
    lbRect common;
    lbIntersect2(&a->rect, &b->rect, &common);
    lbIntersect2(&common, &out->rect, &common);
    for (int y = common.y; y < common.y + common.height; ++y) {
        for (int x = common.x; x < common.x + common.width; ++x) {
            const int32_t u = loadSample<int16_t>(lbGetPixelAddress(a, x, y));
            const int32_t v = loadSample<int16_t>(lbGetPixelAddress(b, x, y));
            // Halving the sum keeps the result no larger than the bigger of the two magnitudes:
            // 3000 and 4000 give 3535.
            const double norm = std::sqrt((double)(u * u + v * v) * 0.5);
            storeSample<int16_t>(lbGetPixelAddress(out, x, y), (int16_t)norm);
        }
    }
    return LB_ERROR_NONE;
}

ksw3_rpsGainCurve ksw3_rpsGetGainCurve(float base, float balance, bool highIso) {
    float c = balance, u, v, e;
    if (highIso) {
        // The shift moves a balance of -1 .. 1 to -0.8 .. 1.2; dividing by 0.8 or 1.2 brings each
        // side back to at most 1 in magnitude.
        c += 0.2f;
        if (c < 0.0f) {
            u = -c / 0.8f * 3.0f;
            v = c / 0.8f / 3.0f;
            e = c / 0.8f * 4.0f;
        } else {
            u = -c / 1.2f;
            v = 0.25f * u;
            e = c / 1.2f * 4.0f;
        }
    } else if (c < 0.0f) {
        // Both sides reach 0 at c = 0, so the curve does not jump there. For c = -0.5, u is 2.25,
        // v is -0.167 and e is -2; for c = 0.5 they are -0.5, 0 and 2.5.
        u = -4.5f * c;
        v = c / 3.0f;
        e = 4.0f * c;
    } else {
        u = -c;
        v = 0.0f;
        e = 5.0f * c;
    }
    ksw3_rpsGainCurve g;
    // The slopes come first because gamma and delta are computed from them. With u, v and e all 0
    // both slopes vanish and both offsets equal base.
    g.alpha = (e - v) * base / 7986.225f;
    g.beta = (u - v) * base / -204.775f;
    g.gamma = (g.alpha * -204.775f + v + 1.0f) * base;
    g.delta = (g.beta * -204.775f + v + 1.0f) * base;
    return g;
}

lbError ksw3_rpsFilter(const ksw3_RPSParams* params, const lbTile* mask, const lbTile* source,
                       lbTile* destination, double scale) {
    if (source->sampleType != LB_SAMPLE_FLOAT32 || destination->sampleType != LB_SAMPLE_FLOAT32 ||
        checkMaskTile(mask) != LB_ERROR_NONE) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    const float w = params->strength, balance = params->edgeBalance;
    // Written so that NaN fails. A scale within 0 .. 1 also keeps the factor 2.5 - 1.5 x scale at
    // 1 or more, so sigma0 is zero only through the strength.
    if (!(w >= 0.0f && w <= 1.0f && balance >= 0.0f && balance <= 1.0f && scale > 0.0 &&
          scale <= 1.0)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    const bool highIso = params->highIsoMode != 0;
    const double sigma0 = (2.5 - 1.5 * scale) * ksw3_rpsAmount(w);
    // The gain level rises up to half strength and then stays: 0.25 gives 2.0, or 1.5 for high
    // ISO, and from 0.5 on it is 3.0 or 2.0.
    const float base =
        highIso ? (w <= 0.5f ? 2.0f * w + 1.0f : 2.0f) : (w <= 0.5f ? 4.0f * w + 1.0f : 3.0f);
    lbRect work;
    lbIntersect2(&destination->rect, &mask->rect, &work);
    // Comes before the test for an empty area: without sharpening the whole destination is filled
    // from the source, whatever the mask covers.
    if (!(sigma0 > 0.0)) {
        return lbCopyTile2Tile(source, nullptr, 0, 0, destination);
    }
    if (work.width <= 0 || work.height <= 0) {
        return LB_ERROR_NONE;
    }
    lbTile view = *destination;
    // Restricts the blur to the pixels that the loop below finishes. Destination pixels outside
    // the mask keep their old contents.
    lbError error = keswick::lbGetTileCutout(destination, &work, &view);
    if (error == LB_ERROR_NONE) {
        error = keswick::lbGaussianBlurTile2Tile(source, &view, sigma0 * scale);
    }
    if (error != LB_ERROR_NONE) {
        return error;
    }
    // Maps the stored balance 0 .. 1 to -1 .. 1, so 0.5 is neutral without high ISO.
    const ksw3_rpsGainCurve gain = ksw3_rpsGetGainCurve(base, 2.0f * balance - 1.0f, highIso);
    const WorkingPixels in(source), out(destination);
    const auto unit = [](float v) { return v > 1.0f ? 1.0f : (v >= 0.0f ? v : 0.0f); };
    for (int y = work.y; y < work.y + work.height; ++y) {
        const unsigned char* m = lbGetPixelAddress(mask, work.x, y);
        for (int x = work.x; x < work.x + work.width; ++x, m += mask->pixelStride) {
            const unsigned char* s = in.at(x, y);
            unsigned char* d = out.at(x, y);
            const float g = gain.at(loadSample<int16_t>(m));
            const float luma = in.get(s, 0);
            // The blur is read from the destination before the result replaces it, so source and
            // destination must not share samples.
            float difference = luma - out.get(d, 0);
            if ((difference > 0.0f && luma > 0.7f) || (difference <= 0.0f && luma < 0.3f)) {
                difference *= 0.7f;
            }
            out.set(d, 0, unit(luma + g * difference));
            for (int c = 1; c < 3; ++c) {
                const float v = in.get(s, c);
                // High ISO leaves the chroma unsharpened, but it must still be written, because
                // the destination holds the blurred chroma at this point.
                out.set(d, c, highIso ? v : unit(v + 0.5f * (v - out.get(d, c)) * g));
            }
        }
    }
    return LB_ERROR_NONE;
}

// Shows the mask as grey where it overlaps the image; no overlap is no error. The format is looked
// up again here because the worker can also be called directly.
template <typename T>
lbError ksw3_copyEdgeMaskToOutputWorker1(const lbTile* mask, lbImage* image) {
    ImageFormat format;
    if (!imageFormat(image, &format)) {
        return LB_ERROR_UNSUPPORTED_IMAGE;
    }
    lbRect common;
    lbIntersect2(&mask->rect, &format.rect, &common);
    if (common.width <= 0 || common.height <= 0) {
        return LB_ERROR_NONE;
    }
    ImageCursor cursor(image);
    for (int y = common.y; y < common.y + common.height; ++y) {
        const unsigned char* m = lbGetPixelAddress(mask, common.x, y);
        for (int x = common.x; x < common.x + common.width; ++x, m += mask->pixelStride) {
            const int32_t value = loadSample<int16_t>(m);
            T grey;
            if (sizeof(T) == 1) {
                // Both depths reach white at a mask value of 2731 and turn negative values black.
                // A value of 1000 gives 3000 / 32 = 93 in 8 bits and 24000 in 16 bits.
                const int32_t v = 3 * value;
                grey = (T)(v < -31 ? 0 : v > 8191 ? 255 : std::max(0, v / 32));
            } else {
                grey = (T)(value < 0 ? 0 : std::min(65535, 24 * value));
            }
            unsigned char* p = cursor.at(x, y);
            const lbPixel& pixel = cursor.pixel();
            // The same grey goes to the three colour channels through the image's own offsets, so
            // their order does not matter; a further channel would stay as it is.
            const int32_t offsets[3] = {pixel.channel1Offset, pixel.channel2Offset,
                                        pixel.channel3Offset};
            for (int32_t offset : offsets) {
                storeSample<T>(p + offset, grey);
            }
        }
    }
    return LB_ERROR_NONE;
}
// The template body is in this source file, so other files can link only against the two sample
// types instantiated here.
template lbError ksw3_copyEdgeMaskToOutputWorker1<uint8_t>(const lbTile*, lbImage*);
template lbError ksw3_copyEdgeMaskToOutputWorker1<uint16_t>(const lbTile*, lbImage*);

lbError ksw3_copyEdgeMaskToOutput(const lbTile* mask, lbImage* image) {
    ImageFormat format;
    if (checkMaskTile(mask) != LB_ERROR_NONE) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    if (!imageFormat(image, &format)) {
        return LB_ERROR_UNSUPPORTED_IMAGE;
    }
    // The worker writes samples of its template type without checking the image's, so the choice
    // made here must match the image's sample size.
    switch (format.sampleType) {
        case LB_SAMPLE_UINT8:
            return ksw3_copyEdgeMaskToOutputWorker1<uint8_t>(mask, image);
        case LB_SAMPLE_UINT16:
            return ksw3_copyEdgeMaskToOutputWorker1<uint16_t>(mask, image);
        default:
            return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
}

}  // namespace keswick
