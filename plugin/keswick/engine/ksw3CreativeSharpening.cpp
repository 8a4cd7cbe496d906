/*
 * Sharpens or softens a float Y, Cb, Cr tile by amounts that vary per pixel, set by global values
 * and control points. The ksw3_csGetRequired functions tell how much source a step needs, the
 * ksw3_csNeed ones which images to make. ksw3_csFillFMask and ksw3_csFillBMask turn the settings
 * into masks, and the other fill functions make filtered versions of the source. ksw3_csFillFMask
 * has to run before ksw3_csFillVBlurImage, which takes its radius channel and largest radius.
 * ksw3_csPerformBlending comes last and mixes source, images and masks, or shows one of them when
 * the debug value asks for it.
 */
#include "plugin/keswick/engine/ksw3CreativeSharpening.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <emmintrin.h>

#include "classic/blur/lbGaussianBlur.h"
#include "classic/wavelet/lwave_implementation.h"
#include "plugin/keswick/blur/kswGaussianBlur.h"
#include "plugin/keswick/blur/kswVariableRadius.h"
#include "plugin/keswick/blur/kswYoungVanVliet.h"
#include "plugin/keswick/engine/ksw3ControlPoints.h"
#include "plugin/keswick/engine/ksw3ImageCursor.h"
#include "plugin/keswick/engine/ksw3LocalContrast.h"
#include "plugin/keswick/engine/ksw3OutputSharpening.h"
#include "plugin/keswick/engine/ksw3RawPresharpening.h"
#include "plugin/keswick/tile/kswCopy.h"

namespace keswick {
namespace {

// Weight of the global setting against the points. It also keeps the total above 0, so a blend
// without points gives just the global value.
constexpr float kGlobalWeight = 4550.0f;

// Lets unique_ptr free library tiles, so that helper tiles go on each return path; a null pointer
// is not passed to the deleter.
struct TileDeleter {
    void operator()(lbTile* t) const { lbDestroyTile(t); }
};
using OwnedTile = std::unique_ptr<lbTile, TileDeleter>;

// NaN fails both comparisons and so counts as outside.
bool inUnit(float v) {
    return v >= 0.0f && v <= 1.0f;
}
// 0.5 is the neutral setting, with a tolerance of 0.001: 0.5005 still counts as unchanged.
bool differs(float v) {
    return std::fabs(v - 0.5f) > 0.001f;
}

// Up to three float channels of an optional input: 0 everywhere without a tile.
struct Input {
    const lbTile* tile;
    lbPixel pixel;
    int32_t offset[3];
    // Without a tile `pixel` and `offset` stay unset; at() tests `tile` before it touches them.
    explicit Input(const lbTile* t) : tile(t) {
        if (t) {
            keswick::lbPixelInitByTile(&pixel, t);
            offset[0] = pixel.channel1Offset;
            offset[1] = pixel.channel2Offset;
            offset[2] = pixel.channel3Offset;
        }
    }
    float at(int x, int y, int c) const {
        return tile ? loadSample<float>(lbPixelAddressClamped(&pixel, x, y) + offset[c]) : 0.0f;
    }
};

// The points of a record prepared for the pixel loops, and the weights at a pixel.
class PointWeights {
public:
    PointWeights(const ksw3_CSParams* params, double scale)
        : count_(ksw3_usablePointCount(params->pointCount)) {
        // The table has to be filled before it is fetched. Positions are multiplied by `scale` so
        // that they compare with tile coordinates. Elements of points_ from count_ on stay unset,
        // so loops have to stop at count_.
        ksw3_lookup_assertInitialized();
        table_ = ksw3_lookup_getDistanceTable();
        for (int i = 0; i < count_; ++i) {
            const ksw3_CSControlPoint& p = params->points[i];
            points_[i] = {(float)(p.x * scale),
                          (float)(p.y * scale),
                          ksw3_spatialFactor(1.536e9f, p.size, params->imageWidth,
                                             params->imageHeight, scale),
                          p.colourY,
                          p.colourCb,
                          p.colourCr};
        }
    }
    int count() const { return count_; }
    // The weights of every point at pixel (x, y) of colour (luma, cb, cr).
    void at(int x, int y, float luma, float cb, float cr, float* weights) const {
        for (int i = 0; i < count_; ++i) {
            // Colour counts as well as position: a luma difference of 0.1 alone adds 589815 to the
            // distance, which gives index 17 and so table entry 18.
            weights[i] = ksw3_lookup_weight(
                table_,
                ksw3_weightedDistance(points_[i], x, y, luma, cb, cr, 5898150.0, 11140950.0));
        }
    }
    // (4550 x global + sum of w x value) / (4550 + sum of w), in point order.
    float blend(float global, const float* values, const float* weights) const {
        // A point at distance 0 weighs 870600, table entry 1, and so takes 870600 / 875150 or
        // about 99.5 percent of the result. As no weight is negative, the result stays between the
        // smallest and the largest value put in; ksw3_getGlobalMaximalVBlurRadius depends on that.
        float sum = kGlobalWeight * global, total = kGlobalWeight;
        for (int i = 0; i < count_; ++i) {
            sum += weights[i] * values[i];
            total += weights[i];
        }
        return sum / total;
    }

private:
    int count_;
    const float* table_;
    ksw3_WeightedPoint points_[ksw3_maxPoints];
};

// Runs `op(x, y, weights)` over the destination's rectangle with the points' weights from
// the source colour at each pixel.
template <typename Op>
void weightedWalk(const PointWeights& points, const lbTile* source, const lbRect& rect, Op op) {
    const Input in(source);
    // One buffer serves the whole walk and is refilled at each pixel, so `op` has to use the
    // weights before it returns.
    float weights[ksw3_maxPoints];
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            points.at(x, y, in.at(x, y, 0), in.at(x, y, 1), in.at(x, y, 2), weights);
            op(x, y, weights);
        }
    }
}

// The size grows by twice `by` because the corner moves out too: a width of 10 at x 0 grown by 3
// becomes 16 at x -3.
lbRect grown(const lbRect& r, int by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// The borders of the recursive (BY) and the direct (BG) blur.
int recursiveBorder(double sigma) {
    int border = 0;
    // A sigma the blur refuses counts as border 0, so callers get no error from here.
    return ksw3_gaussianBlurGetRequiredBorderYoungVanVliet(sigma, &border) == LB_ERROR_NONE ? border
                                                                                            : 0;
}
lbError grownBy(const lbRect* in, lbRect* out, int border) {
    *out = grown(*in, border);
    return LB_ERROR_NONE;
}
lbError grownByDirect(const lbRect* in, lbRect* out, double sigma, int extra) {
    int border = 0;
    const lbError error = ::lbGaussianBlurGetRequiredBorder(&border, sigma);
    // `out` is written only on success; `extra` widens it beyond this blur's own border.
    if (error == LB_ERROR_NONE) {
        *out = grown(*in, border + extra);
    }
    return error;
}

lbError createFloat(const lbRect* rect, lbChannelDetails details, lbTile** out) {
    if (!rect) {
        return ksw3_errorNullArgument;
    }
    return keswick::lbCreateTile(rect, LB_SAMPLE_FLOAT32, details, LB_BITMAP_INTERLEAVED, out);
}

// The recursive blur from sigma 2 on, the direct one below.
lbError blurBySize(const lbTile* source, lbTile* destination, double sigma) {
    // For a sigma of 7.0 x scale the switch falls at a scale of about 0.29, for 20.0 x scale at
    // 0.1.
    return sigma >= 2.0 ? keswick::lbGaussianBlurTile2TileYoungVanVliet(source, destination, sigma)
                        : keswick::lbGaussianBlurTile2Tile(source, destination, sigma);
}

template <typename Rule>
lbError need(const ksw3_CSParams* params, int* result, Rule rule) {
    // Invalid settings leave `result` unwritten. The global values are asked first and then the
    // usable points, since a single point can call for an image that the global setting does not
    // need.
    const lbError error = ksw3_csCheckCSParams(params);
    if (error == LB_ERROR_NONE) {
        bool any = rule(params->focus, params->structure, params->diffusion);
        for (int i = 0; i < ksw3_usablePointCount(params->pointCount); ++i) {
            const ksw3_CSControlPoint& p = params->points[i];
            any = any || rule(p.focus, p.structure, p.diffusion);
        }
        *result = any;
    }
    return error;
}

// Channel `c` of a tile as a one-channel view.
lbError channelView(const lbTile* tile, int c, lbTile* view) {
    *view = *tile;
    // Narrows a copy of the tile's descriptor to one channel. The pixels stay shared, so writing
    // through the view changes `tile` although it is passed as const. The view owns nothing and
    // must not be destroyed.
    return keswick::lbGetTileChannel(tile, c, view);
}

// Fills the destination's Cb and Cr with 0.5.
lbError neutralColour(lbTile* destination, float y = -1.0f, float cb = 0.5f, float cr = 0.5f) {
    lbTile view;
    lbError error = LB_ERROR_NONE;
    const float values[3] = {y, cb, cr};
    // A negative y, the default, starts at channel 1 and leaves luma alone; showMaskChannel
    // depends on this, having just copied the mask there.
    for (int c = y < 0.0f ? 1 : 0; c < 3 && error == LB_ERROR_NONE; ++c) {
        error = channelView(destination, c, &view);
        if (error == LB_ERROR_NONE) {
            error = lbFillTileFloat32(&view, values[c]);
        }
    }
    return error;
}

// A mask channel mapped onto 0 .. 1 in place and copied into the destination's channel 0.
lbError showMaskChannel(lbTile* mask, int c, float x0, float x1, lbTile* destination) {
    lbTile view, target;
    lbError error = channelView(mask, c, &view);
    if (error == LB_ERROR_NONE) {
        // Overwrites the mask, which no longer holds its amounts afterwards. With x0 -1 and x1 1
        // an amount of 0 becomes 0.5, a middle grey.
        error = ksw3_pwLinearTrfoSingleChannel(&view, &view, x0, x1, 0.0f, 1.0f);
    }
    if (error == LB_ERROR_NONE) {
        error = channelView(destination, 0, &target);
    }
    if (error == LB_ERROR_NONE) {
        error = lbCopyTile2Tile(&view, nullptr, 0, 0, &target);
    }
    return error == LB_ERROR_NONE ? neutralColour(destination) : error;
}

// (v * v) * (v * v) of a run of samples; the SSE2 form four at a time, the rest (and the
// plain form) one by one, with the same single-precision products and so the same bits.
template <nvImplementation Form>
void powerFourRow(const float* s, float* d, int count) {
    int i = 0;
    // `Form` is fixed at compile time. Of 15 samples, a row of five pixels, this loop takes 12 and
    // leaves 3 to the plain loop. The loads and stores are the unaligned kind because a row need
    // not start on a 16-byte boundary.
    if (Form == nvImplementationSSE2) {
        for (; i + 4 <= count; i += 4) {
            const __m128 v = _mm_loadu_ps(s + i);
            const __m128 square = _mm_mul_ps(v, v);
            _mm_storeu_ps(d + i, _mm_mul_ps(square, square));
        }
    }
    for (; i < count; ++i) {
        const float v = s[i];
        d[i] = (v * v) * (v * v);
    }
}

}  // namespace

// Maps 0 .. 1 to -1 .. 0.75; both branches give 0 at 0.5, so there is no jump at neutral. The sign
// later selects the path in ksw3_csPerformBlendingWorker: negative mixes in a blur, positive
// sharpens.
float ksw3_csFocusAmount(float v) {
    return v > 0.5f ? 1.5f * v - 0.75f : 2.0f * v - 1.0f;
}
// Gives -1 at 0, 0 at 0.5 and 2 at 1, so raising the setting reaches twice as far as lowering it.
float ksw3_csStructureAmount(float v) {
    return v > 0.5f ? 4.0f * v - 2.0f : 2.0f * v - 1.0f;
}
// Gives -0.75 at 0, 0 at 0.5 and 0.5 at 1; here lowering reaches further than raising.
float ksw3_csContrastAmount(float v) {
    return v > 0.5f ? v - 0.5f : 1.5f * (v - 0.5f);
}

lbError ksw3_csCheckCSParams(const ksw3_CSParams* p) {
    if (!inUnit(p->focus) || !inUnit(p->structure) || !inUnit(p->diffusion) || !inUnit(p->debug)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    // Checks only the points ksw3_usablePointCount admits, the same ones the pixel loops use.
    // Records after them may hold anything.
    for (int i = 0; i < ksw3_usablePointCount(p->pointCount); ++i) {
        const ksw3_CSControlPoint& c = p->points[i];
        if (!inUnit(c.size) || !inUnit(c.focus) || !inUnit(c.structure) || !inUnit(c.diffusion)) {
            return LB_ERROR_INVALID_PARAMETER;
        }
    }
    return LB_ERROR_NONE;
}

lbError ksw3_csNeedCSImage(const ksw3_CSParams* params, int* result) {
    // A debug value away from 0.5 calls for the image even when all settings are neutral, since
    // there is then a mask or blurred image to show.
    const bool debug = differs(params->debug);
    return need(params, result, [debug](float f, float s, float d) {
        return debug || differs(f) || differs(s) || differs(d);
    });
}
lbError ksw3_csNeedVBlurImage(const ksw3_CSParams* params, int* result) {
    const bool enabled = !params->effectsDisabled;
    // A focus below 0.5, global or at a point, can make the blended amount negative, and only then
    // does the blending worker read this image. There is no tolerance, unlike with differs().
    return need(params, result, [enabled](float f, float, float) { return enabled && f < 0.5f; });
}
lbError ksw3_csNeedEPBlurImage(const ksw3_CSParams* params, int* result) {
    const bool enabled = !params->effectsDisabled;
    // The counterpart for positive amounts: with one point above 0.5 and another below, both
    // blurred images are needed.
    return need(params, result, [enabled](float f, float, float) { return enabled && f > 0.5f; });
}
lbError ksw3_csNeedLSCImage(const ksw3_CSParams* params, int* result) {
    const bool enabled = !params->effectsDisabled;
    return need(params, result, [enabled](float, float s, float) { return enabled && differs(s); });
}
lbError ksw3_csNeedHighPassImage(const ksw3_CSParams* params, int* result) {
    const bool enabled = !params->effectsDisabled;
    return need(params, result, [enabled](float, float, float d) { return enabled && differs(d); });
}
lbError ksw3_csNeedMicroImage(const ksw3_CSParams* params, int* result) {
    // Gives 1 for valid settings, also with the effects disabled; the call still reports invalid
    // ones.
    return need(params, result, [](float, float, float) { return true; });
}

double ksw3_getGlobalMaximalVBlurRadius(const ksw3_CSParams* params) {
    // Follows the radius formula of ksw3_csFillFMask at scale 1: focus 0 gives 5, while 0.45 and
    // above stop at 5 x 0.01 = 0.05. A blended amount cannot lie below its lowest input, so the
    // largest radius of the global value and the points bounds the whole mask.
    const double a = std::min(2.0 * params->focus - 1.0, -0.1);
    double maximum = 5.0 * a * a;
    for (int i = 0; i < ksw3_usablePointCount(params->pointCount); ++i) {
        const double amount = 2.0 * params->points[i].focus - 1.0;
        // Points with an amount of 0 or more are left out, as they cannot exceed the 0.05 that the
        // global term gives at least.
        if (amount < 0.0) {
            const double c = std::min(amount, -0.1);
            maximum = std::max(maximum, 5.0 * c * c);
        }
    }
    return maximum;
}

lbError ksw3_csGetRequiredFMaskRect(const ksw3_CSParams* params, const lbRect* in, lbRect* out,
                                    double scale) {
    return grownBy(in, out, recursiveBorder(ksw3_getGlobalMaximalVBlurRadius(params) * scale));
}
lbError ksw3_csGetRequiredRect4VBlur(const ksw3_CSParams* params, const lbRect* in, lbRect* out,
                                     double scale) {
    return ksw3_csGetRequiredFMaskRect(params, in, out, scale);
}
lbError ksw3_csGetRequiredRect4EPBlur(const lbRect* in, lbRect* out, double scale) {
    return grownBy(in, out, recursiveBorder(7.0 * scale) + 1);
}
lbError ksw3_csGetRequiredRect4LSC(const lbRect* in, lbRect* out, double scale) {
    return grownByDirect(in, out, 1.3 * scale, 0);
}
lbError ksw3_csGetRequiredMicroRect(const lbRect* in, lbRect* out, double scale) {
    return grownBy(in, out, recursiveBorder(7.0 * scale));
}
lbError ksw3_csGetRequiredRect4Micro(const lbRect* in, lbRect* out, double scale) {
    return grownByDirect(in, out, 1.2 * scale, 0);
}
lbError ksw3_csGetRequiredRect4HighPass(const lbRect* in, lbRect* out, double scale) {
    return grownBy(in, out, recursiveBorder(20.0 * scale));
}

lbError ksw3_csGetRequiredRect4Filter(const ksw3_CSParams* params, const lbRect* in, lbRect* out,
                                      double scale) {
    lbRect parts[5];
    lbError error = ksw3_csGetRequiredFMaskRect(params, in, &parts[0], scale);
    if (error == LB_ERROR_NONE) {
        error = ksw3_csGetRequiredRect4EPBlur(in, &parts[1], scale);
    }
    if (error == LB_ERROR_NONE) {
        error = ksw3_csGetRequiredRect4LSC(in, &parts[2], scale);
    }
    if (error == LB_ERROR_NONE) {
        // Two steps in a row: the micro image has to cover `in` plus the border of the 7.0 blur,
        // and making it with its own 1.2 blur needs a further border around that.
        error = grownByDirect(in, &parts[3], 1.2 * scale, recursiveBorder(7.0 * scale));
    }
    if (error == LB_ERROR_NONE) {
        error = ksw3_csGetRequiredRect4HighPass(in, &parts[4], scale);
    }
    if (error != LB_ERROR_NONE) {
        return error;
    }
    // Starting from `in` keeps the result at least that large. `out` is written last, so it may be
    // the same rectangle as `in`.
    lbRect united = *in;
    for (const lbRect& part : parts) {
        lbUnionTwoRects(&united, &part, &united);
    }
    *out = united;
    return LB_ERROR_NONE;
}

// Channel 0 holds the focus amount, channel 1 the blur radius in pixels at the working scale.
lbError ksw3_csCreateFMask(const lbRect* rect, lbTile** out) {
    return createFloat(rect, LB_CHANNELS_2, out);
}
// Channel 0 holds the structure amount, channel 1 the contrast amount.
lbError ksw3_csCreateBMask(const lbRect* rect, lbTile** out) {
    return createFloat(rect, LB_CHANNELS_2, out);
}
lbError ksw3_csCreateVBlurImage(const lbRect* rect, lbTile** out) {
    return createFloat(rect, LB_CHANNELS_YCBCR, out);
}
lbError ksw3_csCreateEPBlurImage(const lbRect* rect, lbTile** out) {
    return createFloat(rect, LB_CHANNELS_YCBCR, out);
}
lbError ksw3_csCreateHighPassImage(const lbRect* rect, lbTile** out) {
    return createFloat(rect, LB_CHANNELS_YCBCR, out);
}
lbError ksw3_csCreateMicroImage(const lbRect* rect, lbTile** out) {
    return createFloat(rect, LB_CHANNELS_YCBCR, out);
}
// One channel is enough, because the blending worker takes only luma from this image.
lbError ksw3_csCreateLSCImage(const lbRect* rect, lbTile** out) {
    return createFloat(rect, LB_CHANNELS_GREY, out);
}

lbError ksw3_csFillFMask(const ksw3_CSParams* params, const lbTile* source, lbTile* fmask,
                         float* maxRadius, double scale) {
    // The points' spatial factor divides by width plus height, so an empty image is refused before
    // the points are prepared.
    if (params->imageWidth < 1 || params->imageHeight < 1) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    if (fmask->sampleType != LB_SAMPLE_FLOAT32 || lbGetChannelCount(fmask->channelDetails) < 2) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    const PointWeights points(params, scale);
    float amounts[ksw3_maxPoints];
    for (int i = 0; i < points.count(); ++i) {
        amounts[i] = ksw3_csFocusAmount(params->points[i].focus);
    }
    const float global = ksw3_csFocusAmount(params->focus), s = (float)scale;
    const Input mask(fmask);
    float largest = 0.0f;
    weightedWalk(points, source, fmask->rect, [&](int x, int y, const float* w) {
        const float f = points.blend(global, amounts, w);
        // Only amounts below -0.1 widen the radius: -1 gives 5 x scale and -0.5 gives 1.25 x
        // scale, while -0.1 and above all give 0.05 x scale. The worker fades the blurred image in
        // between 0 and -0.1, so the radius can stay constant there.
        const float m = std::min(f, -0.1f);
        const float radius = 5.0f * s * m * m;
        unsigned char* p = lbGetPixelAddress(fmask, x, y);
        storeSample<float>(p + mask.offset[0], f);
        storeSample<float>(p + mask.offset[1], radius);
        largest = std::max(largest, radius);
    });
    // The radius channel blurred from a copy of itself.
    lbTile view;
    lbError error = channelView(fmask, 1, &view);
    lbTile* copy = nullptr;
    if (error == LB_ERROR_NONE) {
        // The blur reads neighbouring pixels while it writes the view, so its source needs storage
        // of its own.
        error = keswick::lbCreateTileCopy(&view, nullptr, LB_SAMPLE_FLOAT32, LB_CHANNELS_1,
                                          LB_BITMAP_INTERLEAVED, &copy);
    }
    OwnedTile owned(copy);
    if (error == LB_ERROR_NONE) {
        error = blurBySize(copy, &view, 7.0 * scale);
    }
    // The largest radius as computed, before the channel was blurred; it is handed out only on
    // success.
    if (error == LB_ERROR_NONE) {
        *maxRadius = largest;
    }
    return error;
}

lbError ksw3_csFillBMask(const ksw3_CSParams* params, const lbTile* source, lbTile* bmask,
                         double scale) {
    if (bmask->sampleType != LB_SAMPLE_FLOAT32 || lbGetChannelCount(bmask->channelDetails) < 2) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    const PointWeights points(params, scale);
    float structure[ksw3_maxPoints], contrast[ksw3_maxPoints];
    for (int i = 0; i < points.count(); ++i) {
        structure[i] = ksw3_csStructureAmount(params->points[i].structure);
        contrast[i] = ksw3_csContrastAmount(params->points[i].diffusion);
    }
    const float globalStructure = ksw3_csStructureAmount(params->structure);
    const float globalContrast = ksw3_csContrastAmount(params->diffusion);
    const Input mask(bmask);
    // Both amounts use the same weights, so one walk fills both channels. The contrast channel
    // comes from the diffusion setting.
    weightedWalk(points, source, bmask->rect, [&](int x, int y, const float* w) {
        unsigned char* p = lbGetPixelAddress(bmask, x, y);
        storeSample<float>(p + mask.offset[0], points.blend(globalStructure, structure, w));
        storeSample<float>(p + mask.offset[1], points.blend(globalContrast, contrast, w));
    });
    return LB_ERROR_NONE;
}

lbError ksw3_csPowerThreeChannelsGeneric(const lbTile* source, lbTile* destination) {
    // Takes any channel order and stride, since samples go through the tiles' own offsets, and a
    // source that does not cover the destination, through the clamped lookup.
    const Input in(source);
    const WorkingPixels out(destination);
    const lbRect& r = destination->rect;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            unsigned char* d = out.at(x, y);
            for (int c = 0; c < 3; ++c) {
                const float v = in.at(x, y, c);
                out.set(d, c, (v * v) * (v * v));
            }
        }
    }
    return LB_ERROR_NONE;
}

lbError ksw3_csPowerThreeChannels(const lbTile* source, lbTile* destination) {
    // Packed rows of three floats in plain order: whole rows as one run of samples.
    const auto packed = [](const lbTile* t) {
        return t->sampleType == LB_SAMPLE_FLOAT32 && lbGetChannelCount(t->channelDetails) == 3 &&
               t->channelStride == 4 && t->pixelStride == 12;
    };
    lbRect inside;
    lbIntersect2(&source->rect, &destination->rect, &inside);
    // The fast path steps through raw memory without clamping, so the source has to cover the
    // whole destination and both tiles have to be packed; anything else takes the generic form.
    if (!packed(source) || !packed(destination) || inside.width != destination->rect.width ||
        inside.height != destination->rect.height) {
        return ksw3_csPowerThreeChannelsGeneric(source, destination);
    }
    const bool sse2 = lumo_NVFunctions_GetImplementation() == lwave_SelectorSSE2;
    const lbRect& r = destination->rect;
    for (int y = r.y; y < r.y + r.height; ++y) {
        const float* s = reinterpret_cast<const float*>(lbGetPixelAddress(source, r.x, y));
        float* d = reinterpret_cast<float*>(lbGetPixelAddress(destination, r.x, y));
        if (sse2) {
            powerFourRow<nvImplementationSSE2>(s, d, 3 * r.width);
        } else {
            powerFourRow<nvImplementationANSIC>(s, d, 3 * r.width);
        }
    }
    return LB_ERROR_NONE;
}

lbError ksw3_csInversePowerThreeChannels(const lbTile* source, lbTile* destination) {
    const Input in(source);
    const WorkingPixels out(destination);
    const lbRect& r = destination->rect;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            float v[3];
            for (int c = 0; c < 3; ++c) {
                // Two square roots make a fourth root: 0.0625 gives 0.25 and then 0.5. Source and
                // destination may be the same tile, as in ksw3_csFillVBlurImage, because a pixel
                // is read whole before it is written.
                v[c] = (float)std::sqrt(std::sqrt((double)in.at(x, y, c)));
            }
            unsigned char* d = out.at(x, y);
            for (int c = 0; c < 3; ++c) {
                out.set(d, c, v[c]);
            }
        }
    }
    return LB_ERROR_NONE;
}

lbError ksw3_csLimitSingleChannel(const lbTile* source, float low, float high,
                                  lbTile* destination) {
    const Input in(source);
    const WorkingPixels out(destination);
    const lbRect& r = destination->rect;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            // The order of arguments matters for NaN: std::max(low, NaN) returns `low`, so NaN
            // leaves as the lower limit.
            out.set(out.at(x, y), 0, std::min(high, std::max(low, in.at(x, y, 0))));
        }
    }
    return LB_ERROR_NONE;
}

lbError ksw3_csFillVBlurImage(const ksw3_CSParams* params, const lbTile* source,
                              const lbTile* fmask, lbTile* vblur, double, float maxRadius) {
    OwnedTile powered;
    const lbTile* blurred = source;
    lbError error = LB_ERROR_NONE;
    // Blurs fourth powers and takes the root afterwards, which favours bright values: an even mix
    // of 0 and 1 gives 0.5 to the power 1/4, about 0.84, in place of 0.5.
    if (params->powerThreeBlur) {
        lbTile* temporary = nullptr;
        error = keswick::lbCreateTile(&fmask->rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_YCBCR,
                                      LB_BITMAP_INTERLEAVED, &temporary);
        powered.reset(temporary);
        if (error == LB_ERROR_NONE) {
            error = ksw3_csPowerThreeChannels(source, temporary);
            blurred = temporary;
        }
    }
    lbTile sigma;
    if (error == LB_ERROR_NONE) {
        // The mask's radius channel serves as sigma per pixel. It already includes the scale, so
        // the unnamed double parameter is not needed.
        error = channelView(fmask, 1, &sigma);
    }
    if (error == LB_ERROR_NONE) {
        error = ksw3_gaussianBlurTile2TileYoungVanVliet(blurred, &sigma, maxRadius, vblur);
    }
    if (error == LB_ERROR_NONE && params->powerThreeBlur) {
        error = ksw3_csInversePowerThreeChannels(vblur, vblur);
    }
    return error;
}

lbError ksw3_csFillERMask(const lbTile* edgeMask, double scale, lbTile* ermask, float* maxRadius) {
    // Sigma falls as the edge value rises, so flat areas blur widely and strong edges hardly. At
    // scale 1 the line runs from 12 at edge 0 through 9.6 at 57.337, 4.8 at 147.438 and 0.8 at
    // 344.022 to 0.1 at 8191.
    const float g = (float)(12.0 * scale);
    const float s08 = (float)(0.8 * scale), s01 = (float)(0.1 * scale);
    const float g08 = 0.8f * g, g04 = 0.4f * g;
    const float slope1 = (g08 - g) / 57.337f, slope2 = (g04 - g08) / 90.10098f;
    const float slope3 = (s08 - g04) / 196.58401f, slope4 = (s01 - s08) / 7846.978f;
    // Each start is its segment's line extended back to edge 0, so that the loop needs only slope
    // times p plus start.
    const float start2 = g08 - slope2 * 57.337f, start3 = g04 - slope3 * 147.43799f;
    const float start4 = s08 - slope4 * 344.022f;
    lbPixel edges;
    keswick::lbPixelInitByTile(&edges, edgeMask);
    const Input out(ermask);
    float largest = 0.0f;
    const lbRect& r = ermask->rect;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            const float p = loadSample<int16_t>(lbPixelAddressClamped(&edges, x, y));
            // At scale 1 an edge value of 100 falls in the second segment: 12.655 - 0.05327 x 100
            // gives a sigma of about 7.33.
            const float sigma = p <= 57.0f    ? slope1 * p + g
                                : p <= 147.0f ? slope2 * p + start2
                                : p <= 344.0f ? slope3 * p + start3
                                              : slope4 * p + start4;
            storeSample<float>(lbGetPixelAddress(ermask, x, y) + out.offset[0], sigma);
            largest = std::max(largest, sigma);
        }
    }
    *maxRadius = largest;
    return LB_ERROR_NONE;
}

lbError ksw3_csFillEPBlurImage(const ksw3_CSParams*, const lbTile* source, lbTile* epblur,
                               double scale) {
    // The widest sigma ksw3_csFillERMask gives is 12 x scale, at edge 0, so the helper tiles reach
    // that blur's border beyond the result, but not beyond the source.
    lbRect work = grown(epblur->rect, recursiveBorder(12.0 * scale));
    lbIntersect2(&work, &source->rect, &work);
    lbTile *ermask = nullptr, *edges = nullptr;
    lbError error =
        keswick::lbCreateTile(&work, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_PLANAR, &ermask);
    OwnedTile ownedErmask(ermask);
    // The order is fixed: edges from the source, radii from the edges, then the blur with those
    // radii. Each step runs only if the ones before it succeeded, and both helper tiles are freed
    // on return.
    if (error == LB_ERROR_NONE) {
        error = ksw3_createEdgeMask(&work, &edges);
    }
    OwnedTile ownedEdges(edges);
    if (error == LB_ERROR_NONE) {
        error = ksw3_fillEdgeMask(source, edges, scale, 7.0);
    }
    float maxRadius = 0.0f;
    if (error == LB_ERROR_NONE) {
        error = ksw3_csFillERMask(edges, scale, ermask, &maxRadius);
    }
    if (error == LB_ERROR_NONE) {
        error = ksw3_gaussianBlurTile2TileYoungVanVliet(source, ermask, maxRadius, epblur);
    }
    return error;
}

lbError ksw3_csFillHighPassImage(const lbTile* source, lbTile* highPass, double scale) {
    // The tile holds the wide blur itself and not a difference; the blending worker subtracts it
    // from the pixel.
    return blurBySize(source, highPass, 20.0 * scale);
}

lbError ksw3_csFillMicroImage(const lbTile* source, lbTile* micro, double scale) {
    return keswick::lbGaussianBlurTile2Tile(source, micro, 1.2 * scale);
}

lbError ksw3_csPostProcessLSCImage(const lbTile* unblurred, const lbTile* blurred, lbTile* out) {
    const Input u(unblurred), b(blurred);
    const WorkingPixels o(out);
    const lbRect& r = out->rect;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            const float base = u.at(x, y, 0);
            // Limits how far the blur may move a pixel, and less downwards than upwards: a base of
            // 0.5 blurred to 0.6 ends at about 0.534, one blurred to 0.45 at about 0.480.
            const float change =
                std::min(0.0341963843f, std::max(-0.0195407923f, b.at(x, y, 0) - base));
            o.set(o.at(x, y), 0, base + change);
        }
    }
    return LB_ERROR_NONE;
}

lbError ksw3_csFillLSCImage(const ksw3_CSLSCParams* lsc, const lbTile* source, lbTile* image,
                            double scale) {
    if (source->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    if (source->channelDetails != LB_CHANNELS_YCBCR) {
        return LB_ERROR_INVALID_CHANNEL_COUNT;
    }
    if (image->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    if (image->channelDetails != LB_CHANNELS_GREY) {
        return LB_ERROR_INVALID_CHANNEL_COUNT;
    }
    // The stored tile data are read only when they hold a usable grid and its functions.
    const auto* info = static_cast<const lbLSCTileInfo*>(lsc->tileInfo);
    // The order of the tests matters: the grid has to be found usable before
    // lbLSCTransferFunctionsSize works on it. The negated scale test also refuses NaN, and the
    // division by `scale` further down needs it above 0.
    if (!lbLSCTileInfoUsable(info, lsc->tileInfoSize) || !lsc->transferFunctions ||
        lsc->transferFunctionsSize < lbLSCTransferFunctionsSize(info) || !(scale > 0.0)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    lbRect work;
    lbError error = grownByDirect(&image->rect, &work, 1.3 * scale, 0);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    lbIntersect2(&work, &source->rect, &work);
    lbTile* temporary = nullptr;
    error = keswick::lbCreateTile(&work, LB_SAMPLE_FLOAT32, LB_CHANNELS_GREY, LB_BITMAP_INTERLEAVED,
                                  &temporary);
    OwnedTile owned(temporary);
    lbTile luminance;
    if (error == LB_ERROR_NONE) {
        error = channelView(source, 0, &luminance);
        // Relabels the luma view as grey, the layout that the temporary tile and the result have
        // too.
        luminance.channelDetails = LB_CHANNELS_GREY;
    }
    if (error == LB_ERROR_NONE) {
        // The whole number of full-size pixels per working pixel, at least 1: a scale of 0.25
        // gives 4, 0.4 gives 2 and 2.0 gives 1. The cap of 1e6 keeps the conversion to int in
        // range for tiny scales.
        const int factor = std::max(1, (int)std::min(1e6, 1.0 / scale));
        error = lbLSCFilter(info, static_cast<const uint16_t*>(lsc->transferFunctions), &luminance,
                            factor, temporary);
    }
    if (error == LB_ERROR_NONE) {
        error = keswick::lbGaussianBlurTile2Tile(temporary, image, 1.3 * scale);
    }
    if (error == LB_ERROR_NONE) {
        // `temporary` still holds the filter's unblurred result, against which the blur is
        // limited. `image` is input and output at once, which works because each pixel is read
        // before it is written.
        error = ksw3_csPostProcessLSCImage(temporary, image, image);
    }
    return error;
}

lbError ksw3_csPerformBlendingWorker(const lbTile* source, const lbTile* fmask, const lbTile* vblur,
                                     const lbTile* epblur, const lbTile* bmask,
                                     const lbTile* lscImage, const lbTile* highPass,
                                     lbTile* destination) {
    // A null tile reads as 0. Without a focus mask f is 0 and the source colour goes on unchanged;
    // another image may be left out only where its amount is 0, since its term would otherwise mix
    // in 0.
    const Input in(source), focus(fmask), v(vblur), e(epblur), b(bmask), l(lscImage), h(highPass);
    const WorkingPixels out(destination);
    const lbRect& r = destination->rect;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            const float luma = in.at(x, y, 0), cb = in.at(x, y, 1), cr = in.at(x, y, 2);
            const float f = focus.at(x, y, 0);
            float a = b.at(x, y, 0);
            const float c = b.at(x, y, 1);
            float ly, lcb, lcr;
            if (f >= 0.0f) {
                float t = 2.0f * (luma - e.at(x, y, 0));
                // Damps luma changes that push bright pixels brighter or dark ones darker. Luma
                // 0.8 over a blurred 0.7 gives t 0.2, damped to 0.14, and f 0.5 then gives 0.87.
                if ((t > 0.0f && luma > 0.7f) || (t <= 0.0f && luma < 0.3f)) {
                    t = 0.7f * t;
                }
                ly = luma + f * t;
                lcb = cb + f * (cb - e.at(x, y, 1));
                lcr = cr + f * (cr - e.at(x, y, 2));
            } else if (f > -0.1f) {
                // Fades from source to blur without a jump: k is 0 at f 0, 0.5 at f -0.05 and
                // reaches 1 at f -0.1, where the next branch takes over.
                const float k = -10.0f * f;
                ly = k * v.at(x, y, 0) + (1.0f - k) * luma;
                lcb = k * v.at(x, y, 1) + (1.0f - k) * cb;
                lcr = k * v.at(x, y, 2) + (1.0f - k) * cr;
            } else {
                ly = v.at(x, y, 0);
                lcb = v.at(x, y, 1);
                lcr = v.at(x, y, 2);
                // Where the pixel is fully blurred, a positive structure amount is dropped; a
                // negative one still applies.
                a = std::min(a, 0.0f);
            }
            unsigned char* d = out.at(x, y);
            // The same as ly + a(ly - lsc) + c(ly - highPass): the factors add up to 1, so flat
            // areas keep their level, and a = c = 0 gives ly alone. Chroma has no structure term.
            out.set(d, 0, (c + 1.0f + a) * ly - a * l.at(x, y, 0) - c * h.at(x, y, 0));
            out.set(d, 1, (c + 1.0f) * lcb - c * h.at(x, y, 1));
            out.set(d, 2, (c + 1.0f) * lcr - c * h.at(x, y, 2));
        }
    }
    return LB_ERROR_NONE;
}

lbError ksw3_csPerformBlending(const ksw3_CSParams* params, lbTile* fmask, const lbTile* vblur,
                               const lbTile* epblur, lbTile* bmask, const lbTile* lscImage,
                               double scale, const lbTile* highPass, const lbTile* source,
                               lbTile* destination) {
    const auto notFloat = [](const lbTile* t) { return t && t->sampleType != LB_SAMPLE_FLOAT32; };
    // Null tiles pass this test, as the worker takes missing images as 0.
    if (notFloat(source) || notFloat(destination) || notFloat(vblur) || notFloat(epblur) ||
        notFloat(lscImage) || notFloat(highPass) || notFloat(fmask) || notFloat(bmask)) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    lbError error = ksw3_csCheckCSParams(params);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    const float s7 = (float)(7.0 * scale);
    // Shows the focus mask in place of a filtered picture: amounts from -1 to 1 become 0 .. 1, so
    // untouched areas appear at 0.5.
    if (params->effectsDisabled) {
        return showMaskChannel(fmask, 0, -1.0f, 1.0f, destination);
    }
    const float d = params->debug;
    // Values from 0.25 to 0.9 blend normally, the neutral 0.5 among them. Above that the blurred
    // images are shown, below it the masks; the lower tests run upwards, so each band begins where
    // the one before it ends.
    if (d > 0.95f || (d > 0.9f && d <= 0.95f)) {
        const lbTile* shown = d > 0.95f ? epblur : vblur;
        // A blurred image that was not made shows as one flat tint instead of failing.
        return shown ? lbCopyTile2Tile(shown, nullptr, 0, 0, destination)
                     : neutralColour(destination, 0.5f, 0.3f, 0.7f);
    }
    if (d < 0.05f) {
        lbTile view;
        error = channelView(fmask, 0, &view);
        if (error == LB_ERROR_NONE) {
            // Reduces the focus amount to three levels: 1 for sharpening, 0.5 for the fade zone
            // and 0 for full blur. The results 0.5 and 0 lie inside 0 .. 1 themselves, so the map
            // of that range has to run first.
            ksw3_pwLinearTrfoSingleChannel(&view, &view, 0.0f, 1.0f, 1.0f, 1.0f);
            ksw3_pwLinearTrfoSingleChannel(&view, &view, -0.1f, 0.0f, 0.5f, 0.5f);
            ksw3_pwLinearTrfoSingleChannel(&view, &view, -1.0f, -0.1f, 0.0f, 0.0f);
            // Already mapped: the identity on 0 .. 1 copies it into channel 0.
            error = showMaskChannel(fmask, 0, 0.0f, 1.0f, destination);
        }
        return error;
    }
    if (d < 0.1f) {
        return showMaskChannel(fmask, 0, -1.0f, 1.0f, destination);
    }
    // The stored radii include the scale, so the range shown does too; the largest possible
    // radius, 5 x scale, appears as about 0.71.
    if (d < 0.15f) {
        return showMaskChannel(fmask, 1, 0.0f, s7, destination);
    }
    if (d < 0.2f) {
        return showMaskChannel(bmask, 0, 0.0f, s7, destination);
    }
    if (d < 0.25f) {
        return showMaskChannel(bmask, 1, 0.0f, s7, destination);
    }
    return ksw3_csPerformBlendingWorker(source, fmask, vblur, epblur, bmask, lscImage, highPass,
                                        destination);
}

lbError ksw3_csFilterInking(const ksw3_CSParams* params, const lbTile* source, lbTile* destination,
                            double scale) {
    if (source->sampleType != LB_SAMPLE_FLOAT32 || destination->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    const PointWeights points(params, scale);
    const int count = points.count();
    const WorkingPixels out(destination);
    weightedWalk(points, source, destination->rect, [&](int x, int y, const float* w) {
        float inking = 0.0f, total = kGlobalWeight;
        for (int i = 0; i < count; ++i) {
            // Points without inking add nothing here but still count in the total, so they push
            // the result down. One inking point and one other, each of weight 4550, give 4550 /
            // 13650, about 0.33.
            inking += params->points[i].inking ? w[i] : 0.0f;
            total += w[i];
        }
        unsigned char* p = out.at(x, y);
        // The result is a grey picture, with the inking share as luma. It stays below 1, because
        // the global weight is in the total and never in the share.
        out.set(p, 0, inking / total);
        out.set(p, 1, 0.5f);
        out.set(p, 2, 0.5f);
    });
    return LB_ERROR_NONE;
}

}  // namespace keswick
