/*
 * Blends the control points into brightness, structure, tone and colour maps over a band of rows.
 * BuildHandleVectors turns the records left by PreFilter into lane-wide values in the call's pixel
 * scale. velm_stripe takes these, handles a group of pixels at a time, and adds global brightness,
 * structure, shadow and the global matrix, so the maps hold local and global adjustment together.
 * It writes only rows first_row to last_row. An abort or an unusable plane ends it without a
 * status, leaving rows unwritten.
 */
#include "plugin/pellow/ipmmodule/VelmStripe.h"

#include <cmath>

#include "plugin/pellow/ipmmodule/ModuleSamples.h"
#include "plugin/pellow/ipmmodule/PixelVariants.h"
#include "plugin/pellow/ipmmodule/zuzTolvar.h"

// The weighting pass: for every pixel the weight of each active control point falls
// with the cube of a distance that adds the spatial distance and the differences of
// the pre-processed colour from the colour under the point; the weighted means of
// the points' values become the brightness, structure, tone and colour maps.

namespace {

using tolvar::Lanes;
using namespace tolvar;

}  // namespace

template <class V>
void zuzTolvar::BuildHandleVectors(const ZUZ_CALL_FILTER* call, vColorHandles<V>* out) const {
    const float mean = float((call->source->size.width + call->source->size.height) / 2);
    out->resize(handleParams.size());
    const V like{};
    // Inactive points get an entry too, so that index k matches handleParams in velm_stripe.
    for (size_t k = 0; k < handleParams.size(); ++k) {
        const handle_params& p = handleParams[k];
        vColorHandle<V>& v = (*out)[k];
        v.posX = Splat(float(double(p.posX) * call->scale), like);
        v.posY = Splat(float(double(p.posY) * call->scale), like);
        v.refLum = Splat(p.refLum, like);
        v.refChroma1 = Splat(p.refChroma1, like);
        v.refChroma2 = Splat(p.refChroma2, like);
        // Makes the distance relative to the image size: at size 50 and a mean side of 1000, each
        // pixel adds 5036066 / 1000 / 32768 = 0.154. The max keeps a tiny image from dividing by
        // zero.
        v.reach = Splat(p.reach / std::max(mean, 1.0f) / 32768, like);
        v.lumWeight = Splat(p.lumWeight / 32768, like);
        v.chromaWeight = Splat(p.chromaWeight / 32768, like);
        // At least 1, so that d in velm_stripe stays off zero and its reciprocal finite.
        v.distanceFloor = Splat(float(std::max(p.distanceFloor, 1)), like);
        v.contrast = Splat(float(p.contrast), like);
        v.structure = Splat(float(p.structure) * -20, like);
        v.shadow = Splat(float(p.shadow), like);
        v.brightness = Splat(p.brightness, like);
        for (int i = 0; i < 9; ++i) {
            v.matrix[i] = Splat(p.matrix[i] / 1024, like);
        }
    }
}

template <class P, class V>
void zuzTolvar::velm_stripe(velm_loop_params<V> params) {
    using Impl = typename PixelVariant<P>::Impl;
    using S = typename PixelVariant<P>::Storage;
    // The lane buffers below have four entries, so L must not exceed 4.
    constexpr int L = tolvar::kLanes<Impl>;
    static_assert(std::is_same_v<V, tolvar::LaneType<Impl>>, "lanes of the implementation");
    const lumoRect& rect = params.rect;
    if (params.last_row < params.first_row) {
        return;
    }
    const V like{};
    V g[9];
    for (int i = 0; i < 9; ++i) {
        g[i] = Splat(globalMatrix[i] * 0.0009765625f, like);
    }
    const V structureTerm = Splat(globalStructure * -20.0f, like);
    // 200 is neutral and lands on 200 * 40.96 = 8192 in the tone image; point and global sliders
    // both at 100 reach 16384.
    const V shadowTerm = Splat(globalShadow + 200.0f, like);
    const V brightnessTerm = Splat(globalBrightness, like);
    // The weight of leaving the pixel alone. A point at d = 100 weighs 1 / 100^3 = 1e-6, just as
    // much; beyond that the neutral values win.
    const V background = Splat(1e-6f, like);
    alignas(16) const float laneOffsets[4] = {0, 1, 2, 3};

    typename lumoPixel<Impl, S, 3, kRawBits<S>>::ReadCursor source(params.filter_call->source,
                                                                   &rect);
    const FloatPlanes prepared(params.prepared_image, rect, lumoAccessRead);
    const FloatPlanes brightness(params.brightness_map, rect, lumoAccessReadWrite);
    const FloatPlanes structure(params.structure_map, rect, lumoAccessReadWrite);
    typename lumoPixel<Impl, unsigned short, 3, 16>::WriteCursor tone(params.tone_image, &rect);
    typename lumoPixel<Impl, unsigned short, 3, 16>::WriteCursor colour(params.color_image, &rect);
    if (!prepared.Ok() || !brightness.Ok() || !structure.Ok()) {
        return;
    }
    const vColorHandles<V>& points = *params.handle_vectors;
    const int32_t count = std::min<int32_t>(handleParamsCount, int32_t(points.size()));
    const int32_t right = rect.x + rect.width - 1;

    for (int32_t y = params.first_row; y <= params.last_row; ++y) {
        if (hostInterface().checkAbort()) {
            return;
        }
        source.SetPosition(rect.x, y);
        tone.SetPosition(rect.x, y);
        colour.SetPosition(rect.x, y);
        const V yv = Splat(float(y), like);
        for (int32_t x = rect.x; x <= right; x += L) {
            const int n = std::min(L, right - x + 1);
            alignas(16) float s[3][4], pp[3][4];
            for (int i = 0; i < L; ++i) {
                // Lanes past the right edge repeat the last column of the planes, and only n lanes
                // are stored: with L = 4 and a width of 10 the third group has n = 2.
                const int32_t xc = std::min(x + i, right);
                for (int c = 0; c < 3; ++c) {
                    s[c][i] = float(To16<S>(source.Get(c)));
                    pp[c][i] = prepared.Row(c, y)[xc];
                }
                source.Advance();
            }
            V sv[3], pre[3];
            for (int c = 0; c < 3; ++c) {
                sv[c] = LoadLanes<V>(s[c]);
                pre[c] = LoadLanes<V>(pp[c]);
            }
            const V xv = Splat(float(x), like) + LoadLanes<V>(laneOffsets);

            V W = background;
            V bSum{}, stSum{}, cSum{}, shSum{}, tSum{};
            // The identity times the background weight, so that with no point nearby the
            // normalised matrix is the identity and the pixel reaches the global matrix unchanged.
            V a[9] = {background, V{}, V{}, V{}, background, V{}, V{}, V{}, background};
            for (int32_t k = 0; k < count; ++k) {
                if (!handleParams[k].active) {
                    continue;
                }
                const vColorHandle<V>& h = points[k];
                const V dx = xv - h.posX, dy = yv - h.posY;
                const V dist = Sqrt(dx * dx + dy * dy);
                // Spatial and colour distance add up, so a pixel close to the point but of another
                // colour loses weight like a remote one.
                const V d = dist * h.reach + Abs(pre[0] - h.refLum) * h.lumWeight +
                            Abs(pre[1] - h.refChroma1) * h.chromaWeight +
                            Abs(pre[2] - h.refChroma2) * h.chromaWeight + h.distanceFloor;
                // d = 10 gives 0.001 and d = 20 an eighth of that.
                const V w = Reciprocal((d * d) * d);
                W = W + w;
                bSum = bSum + w * h.brightness;
                stSum = stSum + w * h.structure;
                cSum = cSum + w * h.contrast;
                shSum = shSum + w * h.shadow;
                tSum = tSum + w * (h.brightness + h.refLum);
                for (int i = 0; i < 9; ++i) {
                    a[i] = a[i] + w * h.matrix[i];
                }
            }
            const V inv = Splat(1.0f, like) / W;
            const V bOut = bSum * inv + brightnessTerm;
            const V stOut = stSum * inv + structureTerm;
            uint16_t t0[4], t1[4], t2[4], c0[4], c1[4], c2[4];
            // Signed contrast is stored around 32768 in an unsigned sample: -12800 becomes 19968.
            ToSamples(cSum * inv + Splat(32768.0f, like), t0);
            ToSamples((shSum * inv + shadowTerm) * Splat(40.96f, like), t1);
            // tSum has no background share, so that weight is taken out of W again: this is the
            // mean over the points alone, while the other sums fade to neutral.
            ToSamples(tSum / (W + Splat(-1e-6f, like)), t2);
            V t[3];
            for (int i = 0; i < 3; ++i) {
                // Applying inv to the three results normalises all nine summed elements at once.
                t[i] = (a[i * 3] * sv[0] + a[i * 3 + 1] * sv[1] + a[i * 3 + 2] * sv[2]) * inv;
            }
            ToSamples(g[0] * t[0] + g[1] * t[1] + g[2] * t[2], c0);
            ToSamples(g[3] * t[0] + g[4] * t[1] + g[5] * t[2], c1);
            ToSamples(g[6] * t[0] + g[7] * t[1] + g[8] * t[2], c2);
            for (int i = 0; i < n; ++i) {
                brightness.Row(0, y)[x + i] = Lane(bOut, i);
                structure.Row(0, y)[x + i] = Lane(stOut, i);
                tone.Set(0, t0[i]);
                tone.Set(1, t1[i]);
                tone.Set(2, t2[i]);
                tone.Advance();
                colour.Set(0, c0[i]);
                colour.Set(1, c1[i]);
                colour.Set(2, c2[i]);
                colour.Advance();
            }
        }
    }
}

// The template bodies are in this file, so the lane types that other files use are instantiated
// here.
template void zuzTolvar::BuildHandleVectors<float>(const ZUZ_CALL_FILTER*,
                                                   vColorHandles<float>*) const;
#if defined(__SSE2__)
template void zuzTolvar::BuildHandleVectors<Lanes>(const ZUZ_CALL_FILTER*,
                                                   vColorHandles<Lanes>*) const;
#endif
#define TOLVAR_VARIANT(Impl, S, B)                                                          \
    template void zuzTolvar::velm_stripe<lumoPixel<Impl, S, 3, B>, tolvar::LaneType<Impl>>( \
        velm_loop_params<tolvar::LaneType<Impl>>);
TOLVAR_FOR_EACH_VARIANT(TOLVAR_VARIANT)
#undef TOLVAR_VARIANT
