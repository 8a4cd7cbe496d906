/*
 * Blurs a tile with a recursive Gaussian of one fixed sigma. The sigma is turned into q and q into
 * four float coefficients once per blur, and runFixedBlur hands them to the four passes that
 * lbRunRecursiveBlur makes. The entry point checks that the tiles agree and that sigma is in
 * range, then sends packed four-channel float tiles to the interleaved worker and the rest to the
 * planar worker of their sample type. No state is kept between calls.
 */
#include "plugin/keswick/blur/kswYoungVanVliet.h"

#include <cmath>

#include "plugin/keswick/blur/kswRecursionLines.h"
#include "plugin/keswick/blur/kswRecursionPlan.h"

namespace keswick {
namespace {

// sigma >= 0.5 and a border that the rectangle arithmetic can take; false for NaN.
bool usableSigma(double sigma) {
    // NaN fails the first comparison. The second keeps sigma * 5 below 2^28, so that borderOf can
    // convert it to int.
    return sigma >= 0.5 && sigma * 5.0 < (double)kRecursionMaxBorder;
}

int borderOf(double sigma) {
    return (int)(sigma * 5.0);
}

FixedCoefficients coefficientsOf(double sigma) {
    FixedCoefficients c;
    lbYoungVanVlietKeswickCoefficients(sigma, c.c);
    return c;
}

// Floats 4 bytes apart in pixels of 16 bytes make one pixel exactly one vector of four floats,
// with no gap between neighbours.
bool isPackedFloat4(const lbTile* tile) {
    return tile->sampleType == LB_SAMPLE_FLOAT32 && lbGetChannelCount(tile->channelDetails) == 4 &&
           keswick::lbGetBitmapFormat(tile) == LB_BITMAP_INTERLEAVED && tile->channelStride == 4 &&
           tile->pixelStride == 16;
}

// The passes with the call's coefficients at every pixel.
template <typename Horizontal, typename Vertical>
lbError runFixedBlur(const lbTile* source, double sigma, lbTile* destination, lbBitmapFormat layout,
                     Horizontal horizontal, Vertical vertical) {
    // Both wrappers refer to c, which stays alive long enough because the passes run before
    // lbRunRecursiveBlur returns.
    const FixedCoefficients c = coefficientsOf(sigma);
    // The view argument is dropped: with the same coefficients at every pixel there is nothing to
    // mirror for the backward passes.
    const auto h = [&](int a, int b, int s, int p, int e, const lbTile* in, lbTile* out,
                       RecursionView) { horizontal(a, b, s, p, e, in, out, c); };
    const auto v = [&](int a, int b, int s, int p, int e, const lbTile* in, lbTile* out,
                       RecursionView) { vertical(a, b, s, p, e, in, out, c); };
    return lbRunRecursiveBlur(source, destination, borderOf(sigma), source->sampleType,
                              source->channelDetails, layout, h, v);
}

}  // namespace

// The root's argument is still about 0.33 at sigma 2.5 but negative above about 3.72, hence the
// straight line for larger sigmas. Sigma 1 gives a q of about 0.427 and sigma 3 about 1.998.
// Exactly 2.5 takes the root here, whereas fillTable of the variable-radius blur puts it on the
// line.
double lbYoungVanVlietKeswickQ(double sigma) {
    if (sigma <= 2.5) {
        return std::sqrt(1.0 + (-0.26891 * sigma)) * (-4.14554) + 3.97156;
    }
    return 0.98711 * sigma + (-0.9633);
}

// Coefficient 0 weighs the new sample, 1 to 3 the three previous outputs, nearest first. For sigma
// 3 they come to about 0.102, 1.699, -1.018 and 0.217.
void lbYoungVanVlietKeswickCoefficients(double sigma, float coefficients[4]) {
    const float q = (float)lbYoungVanVlietKeswickQ(sigma);
    // Float addition is not associative, so regrouping these sums can change the last bits of the
    // blurred samples.
    const float q2 = q * q, q3 = q * q2, t = q * 2.44413f;
    const float b0 = (1.4281f * q2 + (1.57825f + t)) + 0.422205f * q3;
    const float b1 = (2.85619f * q2 + t) + 1.26661f * q3;
    const float b2 = (-1.4281f * q2) - 1.26661f * q3;
    const float b3 = 0.422205f * q3;
    // The gain is the remainder to 1, about 1 - 0.898 for sigma 3, so the four sum to 1 and a flat
    // area keeps its level, up to rounding.
    coefficients[0] = 1.0f - ((b1 + b2) + b3) / b0;
    coefficients[1] = b1 / b0;
    coefficients[2] = b2 / b0;
    coefficients[3] = b3 / b0;
}

// These kernels take the coefficients as four loose floats and pack them in the order
// lbYoungVanVlietKeswickCoefficients writes them. The workers below do not go through them but
// pass the walks directly.
#define KSW_YVV_FIXED_KERNEL(name, walk, N)                                                  \
    template <typename T>                                                                    \
    void name(int first, int last, int start, int firstWritten, int end, const lbTile* read, \
              lbTile* written, float b, float a1, float a2, float a3) {                      \
        walk<T, N>(first, last, start, firstWritten, end, read, written,                     \
                   FixedCoefficients{{b, a1, a2, a3}});                                      \
    }
KSW_YVV_FIXED_KERNEL(lbGaussianBlurTile2TileYoungVanVlietHorizontalThreeChannels1, recursionRows, 3)
KSW_YVV_FIXED_KERNEL(lbGaussianBlurTile2TileYoungVanVlietHorizontalSingleChannel1, recursionRows, 1)
KSW_YVV_FIXED_KERNEL(lbGaussianBlurTile2TileYoungVanVlietVerticalThreeChannels1, recursionColumns,
                     3)
KSW_YVV_FIXED_KERNEL(lbGaussianBlurTile2TileYoungVanVlietVerticalSingleChannel1, recursionColumns,
                     1)
#undef KSW_YVV_FIXED_KERNEL

template <>
void lbGaussianBlurTile2TileYoungVanVlietHorizontalVectorized2<float, nvImplementationANSIC>(
    int first, int last, int start, int firstWritten, int end, const lbTile* read, lbTile* written,
    float b, float a1, float a2, float a3) {
    // The general row walk over four channels, the row counterpart of the column walk that the
    // interleaved worker uses.
    recursionRows<float, 4>(first, last, start, firstWritten, end, read, written,
                            FixedCoefficients{{b, a1, a2, a3}});
}

// T has to match source->sampleType, which also becomes the intermediate's type, so integer
// samples are stored as integers between the passes.
template <typename T>
lbError lbGaussianBlurTile2TileYoungVanVlietWorker1(const lbTile* source, double sigma,
                                                    lbTile* destination) {
    const int channels = lbGetChannelCount(source->channelDetails);
    if (channels > 3) {
        return LB_ERROR_INVALID_CHANNEL_COUNT;
    }
    // A direct call to the worker bypasses the entry point's test, so sigma is tested here as
    // well, before it reaches borderOf.
    if (!usableSigma(sigma)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    if (channels >= 2) {
        // Two channels take the three-channel walks too. The template arguments are written out in
        // full because runFixedBlur deduces its parameter types from these functions and needs one
        // definite instance.
        return runFixedBlur(source, sigma, destination, LB_BITMAP_PLANAR,
                            recursionRows<T, 3, FixedCoefficients>,
                            recursionColumns<T, 3, FixedCoefficients>);
    }
    return runFixedBlur(source, sigma, destination, LB_BITMAP_PLANAR,
                        recursionRows<T, 1, FixedCoefficients>,
                        recursionColumns<T, 1, FixedCoefficients>);
}

// Does not check the layout: the tiles have to satisfy isPackedFloat4, and T has to be their
// sample type.
template <typename T, nvImplementation I>
lbError lbGaussianBlurTile2TileYoungVanVlietVWorker2(const lbTile* source, double sigma,
                                                     lbTile* destination) {
    if (!usableSigma(sigma)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    const auto horizontal = [](int a, int b, int s, int p, int e, const lbTile* in, lbTile* out,
                               const FixedCoefficients& c) {
        lbGaussianBlurTile2TileYoungVanVlietHorizontalVectorized2<T, I>(
            a, b, s, p, e, in, out, c.c[0], c.c[1], c.c[2], c.c[3]);
    };
    // The column passes use the general four-channel walk whichever build is chosen. The
    // interleaved intermediate gives them and the row kernel the same pixel layout as the tiles.
    return runFixedBlur(source, sigma, destination, LB_BITMAP_INTERLEAVED, horizontal,
                        recursionColumns<T, 4, FixedCoefficients>);
}

lbError lbGaussianBlurTile2TileYoungVanVliet(const lbTile* source, lbTile* destination,
                                             double sigma) {
    if (source->channelDetails != destination->channelDetails ||
        source->sampleType != destination->sampleType) {
        return LB_ERROR_UNSUPPORTED_COMBINATION;
    }
    // Tested before the channel count, so a four-channel tile with a bad sigma gets the sigma
    // error. The workers take sigma before the destination, the reverse of this function's order.
    if (!usableSigma(sigma)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    // Four channels are blurred only when both tiles pass this test; otherwise they reach the
    // planar worker, which refuses more than three.
    if (isPackedFloat4(source) && isPackedFloat4(destination)) {
        if (lumo_NVFunctions_GetImplementation() == lwave_SelectorSSE2) {
            return lbGaussianBlurTile2TileYoungVanVlietVWorker2<float, nvImplementationSSE2>(
                source, sigma, destination);
        }
        // Unlike in the variable-radius blur, every selector other than SSE2 ends here, not in the
        // switch.
        return lbGaussianBlurTile2TileYoungVanVlietVWorker2<float, nvImplementationANSIC>(
            source, sigma, destination);
    }
    switch (source->sampleType) {
        case LB_SAMPLE_UINT8:
            return lbGaussianBlurTile2TileYoungVanVlietWorker1<unsigned char>(source, sigma,
                                                                              destination);
        case LB_SAMPLE_UINT16:
            return lbGaussianBlurTile2TileYoungVanVlietWorker1<unsigned short>(source, sigma,
                                                                               destination);
        case LB_SAMPLE_FLOAT32:
            return lbGaussianBlurTile2TileYoungVanVlietWorker1<float>(source, sigma, destination);
        case LB_SAMPLE_FLOAT64:
            return lbGaussianBlurTile2TileYoungVanVlietWorker1<double>(source, sigma, destination);
        default:
            return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
}

// A refused sigma leaves the border untouched. Values below 0.5 are refused rather than given a
// border of 0, so callers have to handle that error; sigma 3 gives 15.
lbError lbGaussianBlurGetRequiredBorderYoungVanVliet(double sigma, int* border) {
    if (!usableSigma(sigma)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    *border = borderOf(sigma);
    return LB_ERROR_NONE;
}

// The kernels have to be listed along with the worker, since instantiating the worker does not
// instantiate them.
#define KSW_YVV_INSTANCES(T)                                                          \
    template void lbGaussianBlurTile2TileYoungVanVlietHorizontalThreeChannels1<T>(    \
        int, int, int, int, int, const lbTile*, lbTile*, float, float, float, float); \
    template void lbGaussianBlurTile2TileYoungVanVlietHorizontalSingleChannel1<T>(    \
        int, int, int, int, int, const lbTile*, lbTile*, float, float, float, float); \
    template void lbGaussianBlurTile2TileYoungVanVlietVerticalThreeChannels1<T>(      \
        int, int, int, int, int, const lbTile*, lbTile*, float, float, float, float); \
    template void lbGaussianBlurTile2TileYoungVanVlietVerticalSingleChannel1<T>(      \
        int, int, int, int, int, const lbTile*, lbTile*, float, float, float, float); \
    template lbError lbGaussianBlurTile2TileYoungVanVlietWorker1<T>(const lbTile*, double, lbTile*);
KSW_YVV_INSTANCES(unsigned char)
KSW_YVV_INSTANCES(unsigned short)
KSW_YVV_INSTANCES(float)
KSW_YVV_INSTANCES(double)
#undef KSW_YVV_INSTANCES
template lbError lbGaussianBlurTile2TileYoungVanVlietVWorker2<float, nvImplementationSSE2>(
    const lbTile*, double, lbTile*);
template lbError lbGaussianBlurTile2TileYoungVanVlietVWorker2<float, nvImplementationANSIC>(
    const lbTile*, double, lbTile*);

}  // namespace keswick
