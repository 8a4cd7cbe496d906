#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ControlPointMasks.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/TypedTiles.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrControlPoints.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"

namespace lumo::kelda {

using math::Recti;

float ControlPointMasks::weightAt(float index) {
    return weightAt(index, 0);
}

float ControlPointMasks::weightAt(float index, int32_t shift) {
    const float* table = hdrCpFalloffTable();
    constexpr int64_t last = kCpFalloffTableSize - 1;
    // NaN and anything at or past the end (infinities too) read the last entry.
    if (!(index < float(last + shift))) {
        return table[last];
    }
    const int64_t n = index > 0.0f ? int64_t(index) : 0;
    return table[std::min(std::max<int64_t>(n - shift, 0), last)];
}

namespace {

// Calls pixel(x, y, weights, wider) for every pixel of the rectangle with the falloff
// weights of every point (and their wider twins shifted by `shift`, when asked for).
template <class Pixel>
void forEveryPixel(const ControlPointMasks::Params& p, int32_t shift, const Pixel& pixel) {
    LUMO_ASSERT_MSG(p.cpParameterValues.size() == p.cpCommonValues.size(),
                    "p.cpParameterValues.size() == p.cpCommonValues.size()");
    const size_t points = std::min(p.cpParameterValues.size(), p.cpCommonValues.size());
    const Recti& rect = p.inputRect;
    const imaging::RowReader<float, 3> in(filtering::typedGrid<imaging::PfRGB32F>(p.inputTiles),
                                          rect);
    std::vector<float> buffer(size_t(rect.width()) * 3);
    std::vector<float> w(points), w2(points);
    const hdrSoftKneeCurve& knee = hdrCpSoftKnee();
    for (int32_t y = 0; y < rect.height(); ++y) {
        const float* row = in.row(y, 0, rect.width(), buffer.data());
        const float py = float(p.outputRect.mins.y + y);
        for (int32_t x = 0; x < rect.width(); ++x) {
            const float l = row[3 * x], a = row[3 * x + 1], b = row[3 * x + 2];
            const float g = knee.evaluate(l);
            // g / L tends to 1 as L goes to 0.
            const float r = l != 0.0f ? g / l : 1.0f;
            const float px = float(p.outputRect.mins.x + x);
            for (size_t k = 0; k < points; ++k) {
                const ControlPointMasks::CPCommonValues& cv = p.cpCommonValues[k];
                const float dl = std::fabs(g - cv.luminance);
                const float da = std::fabs(a * r - cv.chromaA);
                const float db = std::fabs(b * r - cv.chromaB);
                const float dy = py - cv.centerY, dx = px - cv.centerX;
                const float dist = std::sqrt(dy * dy + dx * dx);
                const float index = da * cv.chromaStrength +
                                    (db * cv.chromaStrength + cv.luminanceStrength * dl) +
                                    dist * cv.distanceFactor;
                w[k] = ControlPointMasks::weightAt(index);
                if (shift > 0) {
                    w2[k] = ControlPointMasks::weightAt(index, shift);
                }
            }
            pixel(x, y, w, w2);
        }
    }
}

// The byte of a mask value in 0 .. 1 times `scale`, rounded; values past the range (from
// stored sliders outside it) are held to 0 .. 255.
uint8_t maskByte(float v, float scale) {
    const float s = v * scale + 0.5f;
    return uint8_t(s > 0.0f ? (s < 255.0f ? s : 255.0f) : 0.0f);
}

template <bool Inking>
void byteMasks(const util::SharedPtr<imaging::ImageTile>& out, const ControlPointMasks::Params& p) {
    LUMO_ASSERT_MSG(p.cpParameterValues.empty() || p.cpParameterValues.front().size() == 4,
                    "p.cpParameterValues.empty() || p.cpParameterValues.front().size() == 4");
    const auto dst =
        out->getTargetStorage<imaging::RawImageStorage>()->getDataTarget<imaging::PfRGBA8>();
    const float G = p.globalWeight;
    forEveryPixel(
        p, 0, [&](int32_t x, int32_t y, const std::vector<float>& w, const std::vector<float>&) {
            float c[4] = {0.5f * G, 0.5f * G, 0.5f * G, Inking ? 0.0f : 0.5f * G};
            float sum = 0.0f;
            for (size_t k = 0; k < w.size(); ++k) {
                const std::vector<float>& pv = p.cpParameterValues[k];
                for (size_t j = 0; j < 4 && j < pv.size(); ++j) {
                    c[j] += w[k] * pv[j];
                }
                sum += w[k];
            }
            uint8_t* o = dst->pixel(x, y);
            for (int j = 0; j < 4; ++j) {
                o[j] = maskByte(c[j] / (sum + G), Inking && j == 3 ? 255.0f : 254.0f);
            }
        });
}

}  // namespace

imaging::RawPixelFormat ControlPointMasks0::pixelFormat() const {
    return imaging::PfRGBA8;
}

void ControlPointMasks0::computeMasks(const util::SharedPtr<imaging::ImageTile>& out,
                                      const Params& params) const {
    byteMasks<false>(out, params);
}

imaging::RawPixelFormat ControlPointMasks2::pixelFormat() const {
    return imaging::PfRGBA8;
}

void ControlPointMasks2::computeMasks(const util::SharedPtr<imaging::ImageTile>& out,
                                      const Params& params) const {
    byteMasks<true>(out, params);
}

imaging::RawPixelFormat ControlPointMasks1::pixelFormat() const {
    return imaging::PfRGBA32F;
}

void ControlPointMasks1::computeMasks(const util::SharedPtr<imaging::ImageTile>& out,
                                      const Params& p) const {
    LUMO_ASSERT_MSG(p.cpParameterValues.empty() || p.cpParameterValues.front().size() == 3,
                    "p.cpParameterValues.empty() || p.cpParameterValues.front().size() == 3");
    const auto dst =
        out->getTargetStorage<imaging::RawImageStorage>()->getDataTarget<imaging::PfRGBA32F>();
    const float G = p.globalWeight;
    forEveryPixel(
        p, 100,
        [&](int32_t x, int32_t y, const std::vector<float>& w, const std::vector<float>& w2) {
            float c0 = 0.5f * G, c1 = p.mii.avg * G * 0.2f, c2 = 0.5f * G, c3 = 0.5f * G;
            float sum = 0.0f, sum2 = 0.0f;
            for (size_t k = 0; k < w.size(); ++k) {
                const std::vector<float>& pv = p.cpParameterValues[k];
                if (pv.size() < 3) {
                    continue;
                }
                c0 += w[k] * pv[0];
                c1 += w2[k] * p.cpCommonValues[k].logLuminance;
                c2 += w[k] * pv[2];
                c3 += w[k] * pv[1];
                sum += w[k];
                sum2 += w2[k];
            }
            float* o = dst->pixel(x, y);
            o[0] = c0 / (sum + G);
            o[1] = c1 / (sum2 + 0.2f * G);
            o[2] = c2 / (sum + G);
            o[3] = c3 / (sum + G);
        });
}

}  // namespace lumo::kelda
