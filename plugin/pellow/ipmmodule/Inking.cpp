/*
 * Renders the influence of the inked control points as a grey picture. filterInking fetches or
 * builds the prepared image, accumulates inverse-cube weights per pixel into plane 0 of a float
 * work image, and WriteMask then copies the requested part to the destination. The destination is
 * touched only in that last step, so a cancel or failure before it leaves the destination
 * unchanged.
 */
#include "plugin/pellow/ipmmodule/FourLanes.h"
#include "plugin/pellow/ipmmodule/ModuleSamples.h"
#include "plugin/pellow/ipmmodule/PixelVariants.h"
#include "plugin/pellow/ipmmodule/zuzTolvar.h"
#include "plugin/pellow/src/image/RectFunctions.h"

// The selection display: instead of the adjusted image a grey mask whose level at
// each pixel is the share the inked control points hold of the total control-point
// weight there, weighted as the adjustment weighs them.

namespace {

using namespace tolvar;

// The image given back to the host on every path out.
struct HostImage {
    // The host is held by reference and must outlive this object.
    const lumoHostInterface& host;
    _lumoImage* image;
    // The image must not be released elsewhere as well, since this runs on every return.
    ~HostImage() { host.imageRelease(image); }
};

// Writes `rect` of the work image's plane 0 into all three channels of the
// destination, each value truncated and limited to 0..M. kAborted when the host
// cancels between rows.
template <class Impl, class S>
int32_t WriteMask(const lumoHostInterface& host, _lumoImage* destination, const FloatPlanes& mask,
                  lumoRect rect) {
    // Must agree with the scale M in filterInking, which has already multiplied the shares by full
    // scale.
    constexpr float M = sizeof(S) == 1 ? 255.0f : 65535.0f;
    typename lumoPixel<Impl, S, 3, kRawBits<S>>::WriteCursor out(destination, &rect);
    for (int32_t y = rect.y; y < rect.y + rect.height; ++y) {
        if (host.checkAbort()) {
            return zuzTolvar::kAborted;
        }
        out.SetPosition(rect.x, y);
        const float* row = mask.Row(0, y);
        for (int32_t x = rect.x; x < rect.x + rect.width; ++x) {
            // The SSE2 reciprocal is an estimate, so a share near one can come out just above M;
            // converting that unclamped would exceed the sample range.
            const float v = std::clamp(row[x], 0.0f, M);
            for (int c = 0; c < 3; ++c) {
                out.Set(c, int32_t(v));
            }
            out.Advance();
        }
    }
    return 0;
}

}  // namespace

// Returns 0, kNoImage, kAborted, or the status that preprocess reported.
template <class P>
int32_t zuzTolvar::filterInking(ZUZ_CALL_FILTER* call) {
    using Impl = typename PixelVariant<P>::Impl;
    using V = LaneType<Impl>;
    constexpr int L = kLanes<Impl>;
    const lumoHostInterface& host = hostInterface();
    lumoRect conversion, first, second, output;
    BuildPreprocessRects(call, &conversion, &first, &second, &output);
    const _lumoImage* source = call->source;
    HostImage work{host, host.imageCreate4Params(source->size.width, source->size.height,
                                                 source->colorMode, 96, &output)};
    // The key is the reduction and the rectangle, as in render, and on a hit the image comes with
    // the entry.
    TileCacheEntryPrep entry(call->scaleDenominator, call->rect);
    if (!prepCache->find(entry)) {
        entry.image = host.imageCreate4Params(source->size.width, source->size.height,
                                              source->colorMode, 96, &second);
        const int32_t status =
            entry.image == nullptr
                ? kNoImage
                : preprocess<P>(call, entry.image, &conversion, &first, &second, &output);
        if (status != 0) {
            // A failed image never enters the cache, so it is released here; once inserted it is
            // not released by this function.
            host.imageRelease(entry.image);
            return status;
        }
        prepCache->insert(entry);
    }
    if (work.image == nullptr) {
        return kNoImage;
    }
    // The mask's full scale follows the destination's samples.
    const float M = LumoBytesPerSample(call->destination) == 1 ? 255.0f : 65535.0f;
    vColorHandles<V> points;
    BuildHandleVectors(call, &points);
    // The loop indexes both handleParams and points with k, so the smaller of the two counts
    // limits it.
    const int32_t count = std::min<int32_t>(handleParamsCount, int32_t(points.size()));
    {
        const FloatPlanes prepared(entry.image, output, lumoAccessRead);
        const FloatPlanes mask(work.image, output, lumoAccessReadWrite);
        if (!prepared.Ok() || !mask.Ok()) {
            return kNoImage;
        }
        const V like{};
        // Column offsets of the lanes within a group. With one lane only the leading 0 is loaded.
        alignas(16) const float laneOffsets[4] = {0, 1, 2, 3};
        const int32_t right = output.x + output.width - 1;
        for (int32_t y = output.y; y < output.y + output.height; ++y) {
            if (host.checkAbort()) {
                return kAborted;
            }
            const V yv = Splat(float(y), like);
            for (int32_t x = output.x; x <= right; x += L) {
                alignas(16) float pp[3][4];
                for (int i = 0; i < L; ++i) {
                    for (int c = 0; c < 3; ++c) {
                        // Lanes beyond the right edge repeat the last column, so nothing is read
                        // outside the rectangle. With columns 0 to 9 and four lanes, the last
                        // group reads 8, 9, 9, 9.
                        pp[c][i] = prepared.Row(c, y)[std::min(x + i, right)];
                    }
                }
                V pre[3];
                for (int c = 0; c < 3; ++c) {
                    pre[c] = LoadLanes<V>(pp[c]);
                }
                const V xv = Splat(float(x), like) + LoadLanes<V>(laneOffsets);
                // The tiny start value keeps the total above zero when no point is active; the
                // mask is then 0.
                V total = Splat(1e-6f, like), inked = Splat(0.0f, like);
                for (int32_t k = 0; k < count; ++k) {
                    if (!handleParams[k].active) {
                        // Inactive points add to neither sum, so they do not dilute the share of
                        // the others.
                        continue;
                    }
                    const vColorHandle<V>& h = points[k];
                    const V dx = xv - h.posX, dy = yv - h.posY;
                    // Position, luminance and the two colour differences add up to one distance,
                    // each with the point's own factor. The floor is part of that sum, so it
                    // limits the weight of a point that matches the pixel exactly.
                    const V d = Sqrt(dx * dx + dy * dy) * h.reach +
                                Abs(pre[0] - h.refLum) * h.lumWeight +
                                Abs(pre[1] - h.refChroma1) * h.chromaWeight +
                                Abs(pre[2] - h.refChroma2) * h.chromaWeight + h.distanceFloor;
                    // The weight falls with the cube of the distance. With points at distances 1
                    // and 2 and only the second inked, the weights are 1 and 0.125, so the share
                    // is 0.125 / 1.125, about 28 on an 8-bit mask.
                    const V w = Reciprocal((d * d) * d);
                    total = total + w;
                    if (handleParams[k].inking != 0) {
                        inked = inked + w * Splat(M, like);
                    }
                }
                alignas(16) float value[4];
                StoreLanes(value, Reciprocal(total) * inked);
                float* row = mask.Row(0, y);
                // Stores only the lanes inside the rectangle, dropping the repeated columns.
                for (int i = 0; i < std::min(L, right - x + 1); ++i) {
                    row[x + i] = value[i];
                }
            }
        }
        if (host.checkAbort()) {
            return kAborted;
        }
        lumoRect target = call->rect;
        // The mask holds values only within `output`, so the area to write is limited to it.
        imgFuncRectClip(target, output);
        if (LumoBytesPerSample(call->destination) == 1) {
            return WriteMask<Impl, unsigned char>(host, call->destination, mask, target);
        }
        return WriteMask<Impl, unsigned short>(host, call->destination, mask, target);
    }
}

#define TOLVAR_VARIANT(Impl, S, B) \
    template int32_t zuzTolvar::filterInking<lumoPixel<Impl, S, 3, B>>(ZUZ_CALL_FILTER*);
TOLVAR_FOR_EACH_VARIANT(TOLVAR_VARIANT)
#undef TOLVAR_VARIANT
