/*
 * Blurs a tile with a recursive Gaussian whose strength changes from pixel to pixel as a sigma map
 * says. The entry point checks the tiles, the map and the maximum sigma, fills the coefficient
 * table and picks a worker by layout, selector and sample type. The worker picks the
 * intermediate's layout and a pair of sweeps, and runVariableBlur hands each pass the map mirrored
 * like its tiles. The table is shared by concurrent calls: it has to be filled through
 * assertInitialized() before a sweep looks up an entry, and it is not written afterwards.
 */
#include "plugin/keswick/blur/kswVariableRadius.h"

#include <pthread.h>

#include <cmath>

#include "classic/tile/lbTileSet.h"
#include "plugin/keswick/blur/kswRecursionPlan.h"
#include "plugin/keswick/blur/kswSigmaCoefficients.h"

namespace keswick {
namespace {

float table[4 * kCoefficientEntries];
pthread_once_t tableOnce = PTHREAD_ONCE_INIT;

// Entry i belongs to sigma i * 30/2047, so entry 0 has q = 0 and becomes (1, 0, 0, 0), and entry
// 2047 belongs to sigma 30.
void fillTable() {
    for (int i = 0; i < kCoefficientEntries; ++i) {
        const float s = (float)i * 30.0f / 2047.0f;
        double q;
        if (s >= 2.5f) {
            q = 0.98711 * s - 0.9633;
        } else if (s >= 0.5f) {
            // Fit for the middle range alone: the root's argument turns negative above a sigma of
            // about 3.72, while at 0.5 the result, about 0.1148, meets the straight line used
            // below it.
            q = 3.97156 - 4.14554 * std::sqrt(1.0 - 0.26891 * s);
        } else {
            q = 0.229541 * s;
        }
        const float fq = (float)q, q2 = fq * fq, q3 = fq * fq * fq;
        const float b0 = 1.57825f + 2.44413f * fq + 1.4281f * q2 + 0.422205f * q3;
        const float b1 = 2.44413f * fq + 2.85619f * q2 + 1.26661f * q3;
        const float b2 = -(1.4281f * q2 + 1.26661f * q3);
        const float b3 = 0.422205f * q3;
        float* entry = table + 4 * i;
        // The gain is what the three feedback weights leave of 1, so the four sum to 1 and a flat
        // area keeps its level, up to rounding.
        entry[0] = 1.0f - (b1 + b2 + b3) / b0;
        entry[1] = b1 / b0;
        entry[2] = b2 / b0;
        entry[3] = b3 / b0;
    }
}

// The border of a maximum sigma; false for NaN, infinities and borders beyond the range.
bool borderOf(double sigma, int* border) {
    // Compared before the conversion, so that the product fits an int when it is cast; sigma 2.5
    // gives 12.5 and thus a border of 12. The border is written only on success.
    if (sigma != sigma || sigma * 5.0 >= (double)kRecursionMaxBorder) {
        return false;
    }
    *border = sigma > 0.0 ? (int)(sigma * 5.0) : 0;
    return true;
}

// Decides whether the vector workers may be used. The channels have to lie 4 bytes apart because
// the SSE2 sweeps take a pixel's three floats from consecutive memory.
bool isPackedFloat3(const lbTile* tile) {
    return tile->sampleType == LB_SAMPLE_FLOAT32 &&
           keswick::lbGetBitmapFormat(tile) == LB_BITMAP_INTERLEAVED && tile->channelStride == 4 &&
           tile->pixelStride > 0 && lbIsPackedRowTile(tile) &&
           lbGetChannelCount(tile->channelDetails) == 3;
}

// The four sweeps, each with the sigma map seen the way its tiles are.
template <typename Horizontal, typename Vertical>
lbError runVariableBlur(const lbTile* source, const lbTile* sigmaMap, float maxSigma,
                        lbTile* destination, lbSampleType type, lbChannelDetails channels,
                        lbBitmapFormat layout, Horizontal horizontal, Vertical vertical) {
    // The entry point has refused bad maxima by now; a worker called directly with one keeps this
    // 0, and the working rectangle is then not grown.
    int border = 0;
    borderOf(maxSigma, &border);
    // Indexed by RecursionView, so the order has to follow the enumerators. In the backward row
    // pass, position -7 of the tile view and of maps[1] both show column 7, which keeps each pixel
    // with its own sigma.
    const lbTile maps[3] = {*sigmaMap, lbReversedView(sigmaMap, kColumnsReversed),
                            lbReversedView(sigmaMap, kRowsReversed)};
    // The wrappers hold the maps and the sweeps by reference, which works because the passes are
    // finished when lbRunRecursiveBlur returns.
    const auto h = [&](int a, int b, int s, int p, int e, const lbTile* in, lbTile* out,
                       RecursionView view) { horizontal(a, b, s, p, e, in, &maps[view], out); };
    const auto v = [&](int a, int b, int s, int p, int e, const lbTile* in, lbTile* out,
                       RecursionView view) { vertical(a, b, s, p, e, in, &maps[view], out); };
    return lbRunRecursiveBlur(source, destination, border, type, channels, layout, h, v);
}

}  // namespace

void assertInitialized() {
    // pthread_once holds concurrent callers back until the fill is complete, so readers need no
    // lock once this has returned.
    pthread_once(&tableOnce, fillTable);
}

// Does not trigger the fill: until assertInitialized() has run, the entries are all zero.
const float* coeffsTable() {
    return table;
}

int lbSigmaIndex(float sigma) {
    // Adding 0.5 makes the truncation pick the nearest entry: sigma 1.0 gives 68.73 and entry 68,
    // whose own sigma is about 0.997.
    const float position = sigma * 68.23333f + 0.5f;
    // The negated comparison is true for NaN as well, which a plain position <= 0 would let
    // through to the cast.
    if (!(position > 0.0f)) {
        return 0;
    }
    // Large values have to be caught before the cast, since converting a float beyond the range of
    // int is undefined.
    return position >= 2047.0f ? 2047 : (int)position;
}

// Binds a walk over lines to the table lookup. The map precedes the destination in a sweep's
// arguments but enters the walk last, as the coefficient source, which is built once per sweep.
#define KSW3_SCALAR_SWEEP(name, walk, N)                                                       \
    template <typename T>                                                                      \
    void name(int first, int last, int start, int firstWritten, int end, const lbTile* source, \
              const lbTile* sigmaMap, lbTile* destination) {                                   \
        walk<T, N>(first, last, start, firstWritten, end, source, destination,                 \
                   SigmaCoefficients(sigmaMap));                                               \
    }
KSW3_SCALAR_SWEEP(ksw3_gaussianBlurTile2TileYoungVanVlietHorizontalThreeChannels1, recursionRows, 3)
KSW3_SCALAR_SWEEP(ksw3_gaussianBlurTile2TileYoungVanVlietHorizontalSingleChannel1, recursionRows, 1)
KSW3_SCALAR_SWEEP(ksw3_gaussianBlurTile2TileYoungVanVlietVerticalThreeChannels1, recursionColumns,
                  3)
KSW3_SCALAR_SWEEP(ksw3_gaussianBlurTile2TileYoungVanVlietVerticalSingleChannel1, recursionColumns,
                  1)
#undef KSW3_SCALAR_SWEEP

// The portable vector sweeps are the scalar float sweeps over the tiles' own channel
// offsets: the intermediate's fourth float is neither read nor written.
template <>
void ksw3_gaussianBlurTile2TileYoungVanVlietHorizontalVThreeChannels1<nvImplementationANSIC>(
    int first, int last, int start, int firstWritten, int end, const lbTile* source,
    const lbTile* sigmaMap, lbTile* destination) {
    ksw3_gaussianBlurTile2TileYoungVanVlietHorizontalThreeChannels1<float>(
        first, last, start, firstWritten, end, source, sigmaMap, destination);
}

// Both specialisations stand ahead of the worker's instantiation for nvImplementationANSIC,
// because C++ requires them to be declared before it.
template <>
void ksw3_gaussianBlurTile2TileYoungVanVlietVerticalVThreeChannels1<nvImplementationANSIC>(
    int first, int last, int start, int firstWritten, int end, const lbTile* source,
    const lbTile* sigmaMap, lbTile* destination) {
    ksw3_gaussianBlurTile2TileYoungVanVlietVerticalThreeChannels1<float>(
        first, last, start, firstWritten, end, source, sigmaMap, destination);
}

// Expects tiles that passed isPackedFloat3 and does not test them itself. The intermediate has
// four channels so that a pixel fills 16 bytes, which the SSE2 column sweep loads whole.
template <nvImplementation I>
lbError ksw3_gaussianBlurTile2TileYoungVanVlietVWorker1(const lbTile* source,
                                                        const lbTile* sigmaMap, float maxSigma,
                                                        lbTile* destination) {
    return runVariableBlur(source, sigmaMap, maxSigma, destination, LB_SAMPLE_FLOAT32,
                           LB_CHANNELS_4, LB_BITMAP_INTERLEAVED,
                           ksw3_gaussianBlurTile2TileYoungVanVlietHorizontalVThreeChannels1<I>,
                           ksw3_gaussianBlurTile2TileYoungVanVlietVerticalVThreeChannels1<I>);
}

// T has to be the type that source->sampleType names; the switch in the entry point sees to that.
template <typename T>
lbError ksw3_gaussianBlurTile2TileYoungVanVlietWorker1(const lbTile* source, const lbTile* sigmaMap,
                                                       float maxSigma, lbTile* destination) {
    const int channels = lbGetChannelCount(source->channelDetails);
    if (channels > 3) {
        return LB_ERROR_INVALID_CHANNEL_COUNT;
    }
    // Two channels share the three-channel sweeps. The intermediate keeps the source's sample
    // type, so 8-bit data is stored as 8 bits between the passes.
    if (channels >= 2) {
        return runVariableBlur(source, sigmaMap, maxSigma, destination, source->sampleType,
                               source->channelDetails, LB_BITMAP_PLANAR,
                               ksw3_gaussianBlurTile2TileYoungVanVlietHorizontalThreeChannels1<T>,
                               ksw3_gaussianBlurTile2TileYoungVanVlietVerticalThreeChannels1<T>);
    }
    return runVariableBlur(source, sigmaMap, maxSigma, destination, source->sampleType,
                           source->channelDetails, LB_BITMAP_PLANAR,
                           ksw3_gaussianBlurTile2TileYoungVanVlietHorizontalSingleChannel1<T>,
                           ksw3_gaussianBlurTile2TileYoungVanVlietVerticalSingleChannel1<T>);
}

lbError ksw3_gaussianBlurTile2TileYoungVanVliet(const lbTile* source, const lbTile* sigmaMap,
                                                float maxSigma, lbTile* destination) {
    if (source->sampleType != destination->sampleType ||
        source->channelDetails != destination->channelDetails) {
        return LB_ERROR_UNSUPPORTED_COMBINATION;
    }
    if (sigmaMap->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    // Worked out here only to test maxSigma; runVariableBlur computes it again for the plan.
    int border;
    if (!borderOf(maxSigma, &border)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    assertInitialized();
    if (isPackedFloat3(source) && isPackedFloat3(destination)) {
        const int selector = lumo_NVFunctions_GetImplementation();
        if (selector == lwave_SelectorSSE2) {
            return ksw3_gaussianBlurTile2TileYoungVanVlietVWorker1<nvImplementationSSE2>(
                source, sigmaMap, maxSigma, destination);
        }
        // Other selectors fall through to the float case of the switch, which gives the same tiles
        // a planar intermediate instead of an interleaved one.
        if (selector == 2) {
            return ksw3_gaussianBlurTile2TileYoungVanVlietVWorker1<nvImplementationANSIC>(
                source, sigmaMap, maxSigma, destination);
        }
    }
    switch (source->sampleType) {
        case LB_SAMPLE_UINT8:
            return ksw3_gaussianBlurTile2TileYoungVanVlietWorker1<unsigned char>(
                source, sigmaMap, maxSigma, destination);
        case LB_SAMPLE_UINT16:
            return ksw3_gaussianBlurTile2TileYoungVanVlietWorker1<unsigned short>(
                source, sigmaMap, maxSigma, destination);
        case LB_SAMPLE_FLOAT32:
            return ksw3_gaussianBlurTile2TileYoungVanVlietWorker1<float>(source, sigmaMap, maxSigma,
                                                                         destination);
        case LB_SAMPLE_FLOAT64:
            return ksw3_gaussianBlurTile2TileYoungVanVlietWorker1<double>(source, sigmaMap,
                                                                          maxSigma, destination);
        default:
            return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
}

lbError ksw3_gaussianBlurGetRequiredBorderYoungVanVliet(double sigma, int* border) {
    return borderOf(sigma, border) ? LB_ERROR_NONE : LB_ERROR_INVALID_PARAMETER;
}

// The worker templates have their bodies in this file, so the instances that other files link to
// have to be named here.
#define KSW3_INSTANCES(T)                                               \
    template lbError ksw3_gaussianBlurTile2TileYoungVanVlietWorker1<T>( \
        const lbTile*, const lbTile*, float, lbTile*);
KSW3_INSTANCES(unsigned char)
KSW3_INSTANCES(unsigned short)
KSW3_INSTANCES(float)
KSW3_INSTANCES(double)
#undef KSW3_INSTANCES
template lbError ksw3_gaussianBlurTile2TileYoungVanVlietVWorker1<nvImplementationSSE2>(
    const lbTile*, const lbTile*, float, lbTile*);
template lbError ksw3_gaussianBlurTile2TileYoungVanVlietVWorker1<nvImplementationANSIC>(
    const lbTile*, const lbTile*, float, lbTile*);

}  // namespace keswick
