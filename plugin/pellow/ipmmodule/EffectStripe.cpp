/*
 * Turns one band of rows into finished destination pixels and, for thumbnails, into histogram
 * counts. effect_stripe picks the sample type, EffectRows walks the destination cursor and the
 * input planes in step, and EffectPixel does the arithmetic for one pixel on 16-bit values, ending
 * in an index into the levels-and-curves tables. The bands share the filter object's tables
 * read-only and write only their own rows; the histogram is the one shared thing they modify, and
 * it must be cleared before the first band starts.
 */
#include "plugin/pellow/ipmmodule/EffectStripe.h"

#include <cmath>

#include "plugin/pellow/ipmmodule/ModuleSamples.h"
#include "plugin/pellow/ipmmodule/PixelVariants.h"
#include "plugin/pellow/ipmmodule/SliderValues.h"
#include "plugin/pellow/ipmmodule/zuzTolvar.h"

// The last pass of a rendering: per pixel the shadow lift, the structure around the
// local luminance, the brightness surface, the brightness-coupled saturation, the
// point contrast, the shadow darkening, the global contrast curve and the
// levels-and-curves tables. Products are formed in 64 bits, so strong settings cannot
// overflow where 32 bits would.

namespace {

int64_t Clamp16(int64_t v) {
    return std::clamp<int64_t>(v, 0, 65535);
}

// Rounded half away from zero, in double precision.
int32_t RoundAway(double v) {
    return tolvar::TruncInt(v < 0 ? v - 0.5 : v + 0.5);
}

using PlaneCursor = lumoPixel<nvImplementationANSIC, unsigned short, 1, 16>::ReadCursor;
using ToneCursor = lumoPixel<nvImplementationANSIC, unsigned short, 3, 16>::ReadCursor;

}  // namespace

// S selects at most one of the two shadow branches: above 8192 the lift runs first, below it the
// darkening runs near the end, and at exactly 8192 neither does.
void zuzTolvar::EffectPixel(int64_t (&X)[3], int32_t C, int32_t S, int32_t T, int32_t L, float K,
                            float b0, float b1, int32_t (&out)[3]) const {
    // The weights add up to 2048, so shifting by 16 gives an 11-bit luminance and by 20 a 7-bit
    // one: white, 65535, gives 2047 and 127.
    auto luma = [&] { return 612 * X[0] + 1202 * X[1] + 234 * X[2]; };
    if (applyShadow && S > 8192) {
        const int32_t E = shadowExponentTable[std::clamp<int64_t>(luma() >> 20, 0, 127)][L >> 9];
        // The exponent splits into a table column and an 8-bit fraction. With q and h at most 255,
        // the neighbours q + 1 and h + 1 still lie inside the 257 by 257 power table.
        const int32_t q = std::min(E >> 8, 255), f = E & 255;
        for (int64_t& x : X) {
            const int32_t h = int32_t(x >> 8), l = int32_t(x & 255);
            const int64_t a0 =
                (int64_t(powerTable[h][q]) * (256 - l) + int64_t(powerTable[h + 1][q]) * l) >> 8;
            const int64_t a1 = (int64_t(powerTable[h][q + 1]) * (256 - l) +
                                int64_t(powerTable[h + 1][q + 1]) * l) >>
                               8;
            const int64_t t = (a0 * (256 - f) + a1 * f) >> 8;
            // The weights add up to 4096: S = 10240 mixes lifted and original value half and half,
            // 12288 takes the lifted one alone, and a larger S extrapolates, hence the clamp.
            x = Clamp16((t * (S - 8192) + x * (12288 - S)) >> 12);
        }
    }
    int64_t D = 0;
    if (K != 0) {
        const int64_t Y = luma() >> 16;
        const int32_t k = tolvar::TruncClamped(K, -4094, 4094);
        // The pivot P is the local luminance stretched by 1090/1024 around level 850: 850 stays
        // 850, while 0 would give -55 and 2047 would give 2124, so both ends need the clamp.
        const int64_t P = std::clamp<int64_t>(((((L >> 5) * 1090) - 926500) >> 10) + 850, 0, 2047);
        const bool below = Y < P;
        // Each side of the pivot is mapped to 0..2047, reaching its top at P. Neither division can
        // meet zero: P = 0 makes `below` false, and 2048 - P is at least 1.
        const int64_t u = below ? (Y * 2047) / P : 2047 - ((Y - P) * 2047) / (2048 - P);
        // k chooses the interval between two neighbouring curves and j the position in it. k =
        // 4094 gives curve 0, 2047 curve 1, 0 curve 2 (the identity), -2047 curve 3 and -4094
        // curve 4, so a + 1 never passes the last curve.
        const int a = k >= 2047 ? 0 : k >= 0 ? 1 : k >= -2047 ? 2 : 3;
        const int32_t j = k >= 2047 ? 4094 - k : k >= 0 ? 2047 - k : k >= -2047 ? -k : -k - 2047;
        const int64_t c = (int64_t(expTable[a][u]) * hermiteBasis[0][j] +
                           int64_t(expSlopeTable[a][u]) * hermiteBasis[1][j] +
                           int64_t(expTable[a + 1][u]) * hermiteBasis[2][j] +
                           int64_t(expSlopeTable[a + 1][u]) * hermiteBasis[3][j]) >>
                          11;
        // Undoes the mapping for the side Y came from. Positive k raises c and so draws the
        // luminance towards P; negative k pushes it away.
        int64_t Y2 = below ? (c * P) >> 11 : P + (((2047 - P) * (2047 - c)) >> 11);
        Y2 = std::clamp<int64_t>(Y2, 0, 2047);
        D = (Y2 - Y) * 32;
    }
    // The darker of the sharp and the blurred brightness wins, then the structure offset is added.
    // The limits match the edges of the surface: -98303 puts v just under 255 and 39321 puts it
    // just above 0.
    const int64_t b = std::clamp<int64_t>(tolvar::TruncInt(b1 < b0 ? b1 : b0) + D, -98303, 39321);

    // Row position for the exponent 1 - b / 30720, inverting the spacing used in
    // BuildBrightnessSurface. b = 0 means exponent 1 and v of about 72.86, which leaves the pixel
    // practically unchanged.
    const float v = ((float(b) / -30720.0f) + 1 + 0.28f) * 56.919643f;
    const float g = (float(b) + 76800) / (76800.0f * 65535.0f);
    // Subtracting almost one half before rounding gives the floor of a non-negative v. The cap of
    // 254 keeps row ri + 1 inside the table.
    const int32_t ri = std::clamp(RoundAway(double(v) - 0.499999985), 0, 254);
    const float fr = v - float(ri);
    for (int64_t& x : X) {
        // Below a brightness term of -76800 the base would turn negative: the surface
        // is 0 there, as at a base of 0.
        const float w = std::max((float(x) * g) * 83.994705f, 0.0f);
        const int32_t ci = std::clamp(RoundAway(double(w) - 0.499999985), 0, 126);
        const float fc = w - float(ci);
        const float lo = brightnessSurface[ri][ci] * (1 - fc) + brightnessSurface[ri][ci + 1] * fc;
        const float hi =
            brightnessSurface[ri + 1][ci] * (1 - fc) + brightnessSurface[ri + 1][ci + 1] * fc;
        x = RoundAway(double(hi * fr + lo * (1 - fr)));
    }
    // The surface can return more than 65535, so the mean is taken from unclamped channels; the
    // clamp follows in the saturation step.
    const int64_t m = (X[0] + X[1] + X[2]) / 3;
    const int64_t absB = b < 0 ? -b : b;
    for (int64_t& x : X) {
        // Distance from the mean grows with the size of b in either direction: b = 16384 or -16384
        // makes it 1.5 times as large.
        x = Clamp16(x + (((x - m) * absB) >> 15));
    }
    const int64_t F = C >> 2, Z = (2 * int64_t(T)) / 3;
    for (int64_t& x : X) {
        // C = 32768 gives F = 8192 and changes nothing, while C = 0 flattens every channel to Z,
        // two thirds of the target level.
        x = Clamp16(Z + (((x - Z) * F) >> 13));
    }
    if (applyShadow && S < 8192) {
        // Raises the black point while white nearly stays. At S = 0, a is -16384 and n is 5119, so
        // 65535 becomes 65518 and values up to about 13100 become 0.
        const int64_t a = 2 * (int64_t(S) - 8192);
        const int64_t n = (65535 - a) >> 4;
        for (int64_t& x : X) {
            x = Clamp16(((x * n) >> 12) + a);
        }
    }
    for (int c = 0; c < 3; ++c) {
        // Every channel has been clamped to 16 bits by now, which keeps the index within 0..2047.
        out[c] = contrastCurve[X[c] >> 5];
    }
}

template <class P>
void zuzTolvar::effect_stripe(effect_loop_params params) {
    using Impl = typename PixelVariant<P>::Impl;
    if (params.last_row < params.first_row) {
        return;
    }
    // The samples follow the destination's own depth.
    if (LumoBytesPerSample(params.filter_call->destination) == 1) {
        EffectRows<Impl, unsigned char>(params);
    } else {
        EffectRows<Impl, unsigned short>(params);
    }
}

template <class Impl, class S>
void zuzTolvar::EffectRows(const effect_loop_params& params) {
    const ZUZ_CALL_FILTER* call = params.filter_call;
    const lumoRect rect = call->rect;
    typename lumoPixel<Impl, S, 3, kRawBits<S>>::WriteCursor out(call->destination, &rect);
    const FloatPlanes brightness(params.brightness_map, rect, lumoAccessRead);
    const FloatPlanes structure(params.structure_map, rect, lumoAccessRead);
    const FloatPlanes blurred(params.blurred_brightness_map, rect, lumoAccessRead);
    PlaneCursor lsc(params.lsc_image, &rect);
    ToneCursor tone(params.tone_image, &rect);
    ToneCursor colour(params.color_image, &rect);
    if (!brightness.Ok() || !structure.Ok() || !blurred.Ok()) {
        return;
    }
    // Each band counts on its own and adds its counts once at the end, so that bands
    // running at the same time lose none.
    int32_t counts[3][256] = {};
    const bool thumbnail = call->mode == zuzModeThumbnail;
    for (int32_t y = params.first_row; y <= params.last_row; ++y) {
        if (hostInterface().checkAbort()) {
            // Leaves the loop rather than the function, so the rows already counted still reach
            // the histogram. The caller has to ask the host itself whether the pass was cancelled.
            break;
        }
        out.SetPosition(rect.x, y);
        lsc.SetPosition(rect.x, y);
        tone.SetPosition(rect.x, y);
        colour.SetPosition(rect.x, y);
        for (int32_t x = rect.x; x < rect.x + rect.width; ++x) {
            int64_t X[3] = {colour.Get(0), colour.Get(1), colour.Get(2)};
            int32_t level[3];
            EffectPixel(X, tone.Get(0), tone.Get(1), tone.Get(2), lsc.Get(0),
                        structure.Row(0, y)[x], brightness.Row(0, y)[x], blurred.Row(0, y)[x],
                        level);
            for (int c = 0; c < 3; ++c) {
                if (thumbnail) {
                    // The shift folds 2048 levels into 256 bins. The count is taken before the
                    // levels-and-curves table, so it does not depend on that table's contents.
                    ++counts[c][level[c] >> 3];
                }
                const int32_t entry = levelsCurvesLut[c][level[c]];
                out.Set(c, sizeof(S) == 1 ? (entry >> 8) & 255 : entry & 65535);
            }
            out.Advance();
            lsc.Advance();
            tone.Advance();
            colour.Advance();
        }
    }
    if (thumbnail) {
        for (int c = 0; c < 3; ++c) {
            for (int i = 0; i < 256; ++i) {
                if (counts[c][i] != 0) {
                    __atomic_fetch_add(&histogram[c][i], counts[c][i], __ATOMIC_RELAXED);
                }
            }
        }
    }
}

#define TOLVAR_VARIANT(Impl, S, B) \
    template void zuzTolvar::effect_stripe<lumoPixel<Impl, S, 3, B>>(effect_loop_params);
// The template bodies are defined here, so each pixel variant has to be instantiated here for
// callers elsewhere to link.
TOLVAR_FOR_EACH_VARIANT(TOLVAR_VARIANT)
#undef TOLVAR_VARIANT
