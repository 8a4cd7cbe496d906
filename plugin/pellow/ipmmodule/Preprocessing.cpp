/*
 * Turns a source tile into a smoothed image in the comparison space. BuildPreprocessRects works
 * backwards from the requested rectangle to the larger areas that the earlier stages must fill,
 * and preprocess takes these rectangles, converts the source to float YCrCb, runs three smoothing
 * steps and converts the last one to pseudo-LAB. Each step reads the image of the step before and
 * is split into row bands on the thread pool. An SSE2 and a portable kernel do the averaging, and
 * they treat neighbours outside the source rectangle differently.
 */
#include <atomic>
#include <cmath>
#include <random>

#include "common/libs/stdlib-classic/thread/Thread.h"
#include "plugin/pellow/ipmmodule/ModuleSamples.h"
#include "plugin/pellow/ipmmodule/PixelVariants.h"
#include "plugin/pellow/ipmmodule/SliderValues.h"
#include "plugin/pellow/ipmmodule/Stripes.h"
#include "plugin/pellow/ipmmodule/zuzTolvar.h"
#include "plugin/pellow/src/image/RectFunctions.h"

// The pre-processed image of a tile: its colours in the comparison space after
// three passes of an edge-preserving smoothing, in which every pixel is averaged with
// 16 neighbours at fixed pseudo-random offsets, each pulling it towards its own colour
// the more the closer the two colours are and not at all beyond a fixed distance.

namespace {

constexpr float kDistanceScale = 1.27159e-4f;  // an L1 distance of about 7864 is "different"
// The SSE2 kernel's fixed divisor of 17 is this count plus the centre, so the two have to change
// together.
constexpr int kSamples = 16;

struct Offsets {
    int32_t dx[kSamples], dy[kSamples];
};

// The offsets of one step; every band draws them itself, so the result does not
// depend on how the rows are split.
Offsets OffsetsOfStep(int step) {
    // The standard fixes the sequence of this generator, so a seed gives the same offsets on each
    // platform. The step number in the seed gives the three passes different patterns.
    std::minstd_rand random(4223 + step);
    Offsets o;
    for (int k = 0; k < kSamples; ++k) {
        // Maps 0 to 56 onto 28 down to -28. This reach must stay within the margin that
        // BuildPreprocessRects adds per step, which is at least 32.
        o.dx[k] = 28 - int32_t(random() % 57);
        o.dy[k] = 28 - int32_t(random() % 57);
    }
    return o;
}

// Clips after growing, so at the image border the margin is narrower than k and the kernels meet
// neighbours that do not exist.
lumoRect Grow(lumoRect r, int32_t k, int32_t W, int32_t H) {
    imgFuncRectAddBounds(r, lumoSize{k, k});
    imgFuncRectClip(r, lumoSize{W, H});
    return r;
}

bool Holds(const lumoRect& r, int32_t x, int32_t y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

// The working images of one pre-processing, given back on every path out.
class WorkingImages {
public:
    explicit WorkingImages(const lumoHostInterface& host) : host_(host) {}
    // Runs on early returns too, so the error and abort paths of preprocess need no release calls.
    ~WorkingImages() {
        for (_lumoImage* image : images_) {
            host_.imageRelease(image);
        }
    }
    // A copy would release the same images a second time.
    WorkingImages(const WorkingImages&) = delete;
    WorkingImages& operator=(const WorkingImages&) = delete;

    _lumoImage* add(const _lumoImage* like, lumoRect rect) {
        _lumoImage* image = host_.imageCreate4Params(like->size.width, like->size.height,
                                                     like->colorMode, 96, &rect);
        // A failed creation is recorded and returned as null; the caller has to check before use.
        images_.push_back(image);
        return image;
    }

private:
    const lumoHostInterface& host_;
    std::vector<_lumoImage*> images_;
};

// One output pixel of the portable step.
void SmoothPixel(const FloatPlanes& src, const lumoRect& srcRect, const Offsets& o, int32_t x,
                 int32_t y, float* out) {
    float c[3], a[3];
    for (int ch = 0; ch < 3; ++ch) {
        // The sum starts with the centre itself, which is why M starts at 1.
        c[ch] = a[ch] = src.Row(ch, y)[x];
    }
    int M = 1;
    for (int k = 0; k < kSamples; ++k) {
        const int32_t sx = x - o.dx[k], sy = y - o.dy[k];
        // A neighbour outside the source is left out of both sum and count, so the average is
        // taken over fewer samples. The SSE2 kernel counts the centre in its place.
        if (!Holds(srcRect, sx, sy)) {
            continue;
        }
        float n[3];
        for (int ch = 0; ch < 3; ++ch) {
            n[ch] = src.Row(ch, sy)[sx];
        }
        // The distance is summed over all three channels, so one weight applies to the whole
        // colour and channels are not smoothed independently.
        const float d = float(((double(std::fabs(n[1] - c[1])) + double(std::fabs(n[0] - c[0]))) +
                               double(std::fabs(n[2] - c[2]))) *
                              double(kDistanceScale));
        for (int ch = 0; ch < 3; ++ch) {
            // A neighbour contributes c + (n - c) * (1 - d). With c = 1000, n = 3000 and the other
            // channels equal, d is about 0.254 and about 2491 is added; beyond d = 1 the centre is
            // added instead. Either way the sample counts in M.
            a[ch] = d > 1 ? a[ch] + c[ch] : a[ch] + (n[ch] - (n[ch] - c[ch]) * d);
        }
        ++M;
    }
    const float inv = 1.0f / float(M);
    for (int ch = 0; ch < 3; ++ch) {
        out[ch] = a[ch] * inv;
    }
}

#if defined(__SSE2__)
// Four output pixels x to x + 3 of the SSE2 step; `n` of them are stored. Samples
// outside the source rectangle count as the centre, positions past its right edge
// read its last column.
void SmoothFour(const FloatPlanes& src, const FloatPlanes& dst, const lumoRect& srcRect,
                const Offsets& o, int32_t x, int32_t y, int n) {
    const int32_t lastColumn = srcRect.x + srcRect.width - 1;
    const int32_t lastRow = srcRect.y + srcRect.height - 1;
    // Four consecutive columns from cx on; a run that leaves the source rectangle reads
    // its edge columns.
    auto gather = [&](int ch, int32_t row, int32_t cx) {
        // Clamping merely keeps the reads inside the source rectangle; lanes that needed it are
        // masked out further down.
        const float* r = src.Row(ch, std::clamp(row, srcRect.y, lastRow));
        if (cx >= srcRect.x && cx + 3 <= lastColumn) {
            return _mm_loadu_ps(r + cx);
        }
        auto at = [&](int32_t c) { return r[std::clamp(c, srcRect.x, lastColumn)]; };
        return _mm_setr_ps(at(cx), at(cx + 1), at(cx + 2), at(cx + 3));
    };
    // Only the sign bit is set, so the and-not below takes absolute values.
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 scale = _mm_set1_ps(kDistanceScale);
    __m128 c[3], a[3];
    for (int ch = 0; ch < 3; ++ch) {
        c[ch] = a[ch] = gather(ch, y, x);
    }
    for (int k = 0; k < kSamples; ++k) {
        const int32_t sx = x - o.dx[k], sy = y - o.dy[k];
        const bool rowInside = sy >= srcRect.y && sy <= lastRow;
        alignas(16) float insideLanes[4] = {1, 1, 1, 1};
        // The lanes are worked out singly only when the group of four crosses an edge of the
        // source; otherwise all of them count as inside.
        if (!rowInside || sx < srcRect.x || sx + 3 > lastColumn) {
            for (int i = 0; i < 4; ++i) {
                const bool in = rowInside && sx + i >= srcRect.x && sx + i <= lastColumn;
                insideLanes[i] = in ? 1.0f : 0.0f;
            }
        }
        __m128 nk[3], diff[3];
        for (int ch = 0; ch < 3; ++ch) {
            nk[ch] = gather(ch, sy, sx);
            diff[ch] = _mm_andnot_ps(sign, _mm_sub_ps(nk[ch], c[ch]));
        }
        const __m128 d = _mm_mul_ps(_mm_add_ps(_mm_add_ps(diff[1], diff[0]), diff[2]), scale);
        const __m128 inside = _mm_cmpgt_ps(_mm_load_ps(insideLanes), _mm_setzero_ps());
        const __m128 near = _mm_and_ps(inside, _mm_cmple_ps(d, one));
        // The weight is d for near samples inside the source and 1 for the rest. With weight 1 the
        // sum below gains n - (n - c), the centre, so each lane adds exactly 16 samples and needs
        // no count.
        const __m128 w = _mm_or_ps(_mm_and_ps(near, d), _mm_andnot_ps(near, one));
        for (int ch = 0; ch < 3; ++ch) {
            a[ch] = _mm_sub_ps(_mm_add_ps(a[ch], nk[ch]), _mm_mul_ps(_mm_sub_ps(nk[ch], c[ch]), w));
        }
    }
    // This is 1 / 17, for 16 samples and the centre.
    const __m128 seventeenth = _mm_set1_ps(0.05882353f);
    for (int ch = 0; ch < 3; ++ch) {
        alignas(16) float r[4];
        _mm_store_ps(r, _mm_mul_ps(a[ch], seventeenth));
        float* row = dst.Row(ch, y);
        // The last group can reach past the destination: a width of 10 is stored as 4, 4 and 2
        // pixels, and the surplus lanes are dropped.
        for (int i = 0; i < n; ++i) {
            row[x + i] = r[i];
        }
    }
}
#endif

}  // namespace

void zuzTolvar::BuildPreprocessRects(const ZUZ_CALL_FILTER* call, lumoRect* conversion,
                                     lumoRect* first, lumoRect* second, lumoRect* output) const {
    const int32_t W = call->source->size.width, H = call->source->size.height;
    const int32_t a = alignment;
    // Rounds the margin up to a multiple of the alignment, which must not be 0: with alignment 16
    // and a clamped value of 4, t is 19 and tile is 16.
    const int32_t t = a + tolvar::TruncClamped(4 * call->scale, 0, 1 << 20) - 1;
    const int32_t tile = t - t % a;
    // The smallest multiple of the alignment that is at least 32: 32 for an alignment of 16, 64
    // for 64. That covers the offsets of up to 28 pixels, so each step finds its neighbours except
    // at the image border.
    const int32_t smoothing = a + 31 - (a + 31) % a;
    *output = Grow(call->rect, tile, W, H);
    *second = Grow(*output, smoothing, W, H);
    *first = Grow(*second, smoothing, W, H);
    *conversion = Grow(*first, smoothing, W, H);
}

template <class Impl>
void zuzTolvar::preprocessSingleStep(ZUZ_CALL_FILTER*, _lumoImage* source, _lumoImage* destination,
                                     lumoRect* sourceRect, lumoRect* destinationRect, int32_t step,
                                     int32_t firstRow, int32_t lastRow) {
    const Offsets offsets = OffsetsOfStep(step);
    const FloatPlanes src(source, *sourceRect, lumoAccessRead);
    const FloatPlanes dst(destination, *destinationRect, lumoAccessWrite);
    // FloatPlanes::Row uses its tile without a check, so both images must have one that holds
    // their rectangle.
    if (!src.Ok() || !dst.Ok()) {
        return;
    }
    const lumoRect& r = *destinationRect;
    for (int32_t y = firstRow; y <= lastRow; ++y) {
        // Polled once per row, so a band can end partly written; preprocess asks again before it
        // uses the result.
        if (hostInterface().checkAbort()) {
            return;
        }
        if constexpr (lumo_cursor_detail::kSSE2<Impl>) {
#if defined(__SSE2__)
            for (int32_t x = r.x; x < r.x + r.width; x += 4) {
                SmoothFour(src, dst, *sourceRect, offsets, x, y, std::min(4, r.x + r.width - x));
            }
#endif
        } else {
            for (int32_t x = r.x; x < r.x + r.width; ++x) {
                float out[3];
                SmoothPixel(src, *sourceRect, offsets, x, y, out);
                for (int ch = 0; ch < 3; ++ch) {
                    dst.Row(ch, y)[x] = out[ch];
                }
            }
        }
    }
}

template <class P>
int32_t zuzTolvar::preprocess(ZUZ_CALL_FILTER* call, _lumoImage* prepImage, lumoRect* conversion,
                              lumoRect* first, lumoRect* second, lumoRect* output) {
    using Impl = typename PixelVariant<P>::Impl;
    WorkingImages images(hostInterface());
    _lumoImage* ycc = images.add(call->source, *conversion);
    _lumoImage* steps[3] = {images.add(call->source, *first), images.add(call->source, *second),
                            images.add(call->source, *output)};
    // Checked together before any work; the images that were created are given back by the
    // destructor of images.
    if (prepImage == nullptr || ycc == nullptr || steps[0] == nullptr || steps[1] == nullptr ||
        steps[2] == nullptr) {
        return kNoImage;
    }
    rgb2YCrCb<P>(call->source, ycc, conversion);
    const int32_t bands = lumo::thread::getNumberOfProcessors();
    // Step k reads from[k] over fromRect[k] and writes steps[k] over toRect[k], so each output
    // rectangle is the input rectangle of the next step. A step never writes the image it reads,
    // which keeps the bands independent of each other.
    _lumoImage* from[3] = {ycc, steps[0], steps[1]};
    lumoRect* fromRect[3] = {conversion, first, second};
    lumoRect* toRect[3] = {first, second, output};
    for (int32_t step = 0; step < 3; ++step) {
        if (hostInterface().checkAbort()) {
            return kAborted;
        }
        Stripes stripes(*threadPool);
        stripes.run(toRect[step]->y, toRect[step]->height, bands,
                    [=](int32_t firstRow, int32_t lastRow) {
                        preprocessSingleStep<Impl>(call, from[step], steps[step], fromRect[step],
                                                   toRect[step], step, firstRow, lastRow);
                    });
    }
    // The test in the loop runs before each step, so an abort during the third is caught here,
    // before an incomplete image is converted into prepImage.
    if (hostInterface().checkAbort()) {
        return kAborted;
    }
    YCrCb2pseudoLAB<P>(steps[2], prepImage, output);
    return 0;
}

// The definitions are in this source file, so the step is instantiated here for both
// implementations and preprocess for each pixel variant.
template void zuzTolvar::preprocessSingleStep<nvImplementationSSE2>(ZUZ_CALL_FILTER*, _lumoImage*,
                                                                    _lumoImage*, lumoRect*,
                                                                    lumoRect*, int32_t, int32_t,
                                                                    int32_t);
template void zuzTolvar::preprocessSingleStep<nvImplementationANSIC>(ZUZ_CALL_FILTER*, _lumoImage*,
                                                                     _lumoImage*, lumoRect*,
                                                                     lumoRect*, int32_t, int32_t,
                                                                     int32_t);
#define TOLVAR_VARIANT(Impl, S, B)                                    \
    template int32_t zuzTolvar::preprocess<lumoPixel<Impl, S, 3, B>>( \
        ZUZ_CALL_FILTER*, _lumoImage*, lumoRect*, lumoRect*, lumoRect*, lumoRect*);
TOLVAR_FOR_EACH_VARIANT(TOLVAR_VARIANT)
#undef TOLVAR_VARIANT
