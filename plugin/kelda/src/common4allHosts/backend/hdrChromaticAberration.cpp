/*
 * Shifts colour fringes by adding a share of the local radial brightness gradient to each channel,
 * in integer arithmetic. The public functions for a tile and a tile set share dispatch, which
 * refuses other sample types and turns exceptions into codes. It calls run, which limits the work
 * to the overlap of source and destination, derives the settings and picks the instance of correct
 * for the pair of sample types.
 */
#include "plugin/kelda/src/common4allHosts/backend/hdrChromaticAberration.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "lbase/lbPixel.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"

namespace lumo::kelda {

namespace {

// kR and kB are signed channel gains, hw and hh half the scaled image size and also its centre,
// and step the neighbour distance in pixels.
struct Settings {
    int32_t kR;
    int32_t kB;
    int32_t hw;
    int32_t hh;
    int32_t step;
};

// A shift of 0.5 gives a gain of 0. At scale 1, a shift of 0.6 gives 20 x 10.24 = 204.8, truncated
// to 204.
Settings settingsFor(int32_t width, int32_t height, float rg, float by, double scale) {
    const float r = (rg - 0.5f) * 200.0f;
    const float b = (by - 0.5f) * 200.0f;
    Settings s{};
    s.kR = int32_t(double(r) * (10.24 * scale));
    s.kB = int32_t(double(b) * (10.24 * scale));
    s.hw = int32_t(double(width) * (0.5 * scale));
    s.hh = int32_t(double(height) * (0.5 * scale));
    // The comparisons are strict, so a scale of exactly 0.5 gives 1. At 0.3 or less the step is 0,
    // which makes correct copy the pixels.
    s.step = scale > 0.5 ? 2 : (scale > 0.3 ? 1 : 0);
    return s;
}

// Sums rather than averages; the division by 3 waits until the gradient is formed, so less is lost
// to truncation.
template <class S>
int32_t sampleSum(const lbPixel& p) {
    int32_t sum = 0;
    for (int k = 0; k < 3; ++k) {
        S v;
        std::memcpy(&v, p.current + p.channelOffset[k], sizeof(S));
        sum += int32_t(v);
    }
    return sum;
}

template <class S, class D>
void correct(lbPixel& src, lbTile* destination, const lbRect& work, const Settings& s) {
    lbPixel dst(destination, LB_LOCKMODE_WRITE, LB_PIXEL_LOCK_TILE);
    constexpr int32_t top = sizeof(D) == 1 ? 255 : 65535;
    // Besides skipping needless work, this keeps hw and hh from being divisors of 0 below.
    const bool copy = s.hw == 0 || s.hh == 0 || s.step == 0;
    for (int32_t y = work.y; y < work.y + work.height; ++y) {
        for (int32_t x = work.x; x < work.x + work.width; ++x) {
            lbPixelMoveTo(&src, x, y);
            int32_t c[3];
            for (int k = 0; k < 3; ++k) {
                S v;
                std::memcpy(&v, src.current + src.channelOffset[k], sizeof(S));
                c[k] = int32_t(v);
            }
            int32_t out[3] = {c[0], c[1], c[2]};
            if (!copy) {
                // The neighbours may lie up to step pixels outside the work rectangle, which
                // bounds only the centre pixel.
                lbPixelMoveTo(&src, x - s.step, y);
                const int32_t l = sampleSum<S>(src);
                lbPixelMoveTo(&src, x + s.step, y);
                const int32_t r = sampleSum<S>(src);
                lbPixelMoveTo(&src, x, y - s.step);
                const int32_t u = sampleSum<S>(src);
                lbPixelMoveTo(&src, x, y + s.step);
                const int32_t d = sampleSum<S>(src);
                const int32_t gx = r - l;
                const int32_t gy = d - u;
                // Weights each gradient by the signed distance from the centre, 0 there and about
                // 1 at the edge. With hw = 1000, x = 1500, gx = 3000 and gy = 0, g is 1500 / 3 =
                // 500.
                const int32_t g = (gx * (x - s.hw) / s.hw + gy * (y - s.hh) / s.hh) / 3;
                // Multiplying before dividing keeps small gains from vanishing. For g = 500 and kR
                // = 204, red loses 102000 / 4096 = 24 and green gains 49.
                out[0] = c[0] - g * s.kR / 4096;
                out[1] = c[1] + g * s.kR / 2048;
                out[2] = c[2] + g * s.kB / 1024;
            }
            lbPixelMoveTo(&dst, x, y);
            for (int k = 0; k < 3; ++k) {
                const D v = D(std::clamp(out[k], 0, top));
                std::memcpy(dst.current + dst.channelOffset[k], &v, sizeof(D));
            }
        }
    }
}

// Must pass before run is called, because run treats each type that is not 8-bit as 16-bit.
bool served(lbSampleType source, const lbTile* destination) {
    const auto ok = [](lbSampleType t) { return t == LB_SAMPLE_UINT8 || t == LB_SAMPLE_UINT16; };
    return ok(source) && ok(destination->sampleType);
}

template <class Source>
lbError run(Source* source, const lbRect& sourceRect, lbSampleType sourceType, int32_t width,
            int32_t height, lbTile* destination, float rg, float by, double scale) {
    const lbSampleType d = destination->sampleType;
    const lbwrap::Rect work = lbwrap::intersectRects(destination->rect, sourceRect);
    // Tiles that do not overlap count as success, and the destination stays untouched.
    if (work.empty()) {
        return LB_ERROR_NONE;
    }
    const Settings s = settingsFor(width, height, rg, by, scale);
    lbPixel src(source, LB_LOCKMODE_READ, LB_PIXEL_LOCK_ALL);
    lbwrap::check(src.error);
    if (sourceType == LB_SAMPLE_UINT8) {
        d == LB_SAMPLE_UINT8 ? correct<uint8_t, uint8_t>(src, destination, work, s)
                             : correct<uint8_t, uint16_t>(src, destination, work, s);
    } else {
        d == LB_SAMPLE_UINT8 ? correct<uint16_t, uint8_t>(src, destination, work, s)
                             : correct<uint16_t, uint16_t>(src, destination, work, s);
    }
    return LB_ERROR_NONE;
}

// The kernel over a tile or a tile set, its failures as codes.
template <class Source>
lbError dispatch(Source* source, int32_t width, int32_t height, lbTile* destination, float rg,
                 float by, double scale) {
    if (!served(source->sampleType, destination)) {
        return LB_ERROR_SAMPLE_TYPE_MISMATCH;
    }
    return lbwrap::runGuarded([&] {
        lbwrap::check(run(source, source->rect, source->sampleType, width, height, destination, rg,
                          by, scale));
    });
}

}  // namespace

lbError lbCorrectChromaticAberration(lbTile* source, int32_t width, int32_t height,
                                     lbTile* destination, float redGreenShift,
                                     float blueYellowShift, double scale) {
    return dispatch(source, width, height, destination, redGreenShift, blueYellowShift, scale);
}

lbError lbCorrectChromaticAberrationTileSet(lbTileSet* source, int32_t width, int32_t height,
                                            lbTile* destination, float redGreenShift,
                                            float blueYellowShift, double scale) {
    return dispatch(source, width, height, destination, redGreenShift, blueYellowShift, scale);
}

}  // namespace lumo::kelda
