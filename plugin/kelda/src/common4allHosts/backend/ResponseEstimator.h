#pragma once
// The camera response of 8-bit bracketed exposures, estimated from the exposures themselves
// by Robertson, Borman and Stevenson's iteration: sample radiances from the current curve,
// the curve from those radiances, with a Gaussian certainty weight and 0.18 at value 128;
// then slope limiting and piecewise smoothing. The green channel is estimated; all four
// tables of the result receive the curve.

#include <array>
#include <cstdint>
#include <vector>

#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrExposure.h"

namespace lumo::kelda {

class ResponseEstimator {
public:
    // What the curve is for. `Shaped`, the curve to show and keep: the update made rising by
    // dropping the peak and dip of every fall, then slope limiting and smoothing. `Consistent`,
    // the curve through which exposures are compared (the merge and its ghost detection): the
    // update made rising by the monotone fit that its samples weigh, and no final smoothing.
    // The shaped form evens out steps that the exposures' ratios require, so that on widely
    // bracketed linear exposures they disagree through it by up to a quarter of a stop, and a
    // few samples of an object that moved can flatten a dozen levels of its shadows.
    enum class Form { Shaped, Consistent };
    explicit ResponseEstimator(Form form = Form::Shaped) : _form(form) {}

    // `images`: 8-bit three-channel tiles of one size, darkest first; `factors`: their linear
    // exposure factors. Throws LBException(513), leaving `curves` as they were, for no image,
    // a factor count other than the image count, a factor not finite and above 0, images of
    // other formats or sizes, images without an interior pixel (under 3 x 3) and a curve
    // length other than 256 or 65,536.
    void estimate(const std::vector<lbwrap::TilePtr>& images, const std::vector<float>& factors,
                  hdrResponseCurves* curves);
    void clear();

    // What the last estimation used, for the callers' diagnostics.
    const std::vector<float>& relativeFactors() const { return _t; }
    int64_t sampleCount() const { return _sampleCount; }

    // The certainty of an 8-bit value: 1 at 127.5, 1e-7 at 0 and 255.
    static float certainty(int32_t z);

private:
    void copyGreenPlanes(const std::vector<lbwrap::TilePtr>& images);
    void selectSamplePixels();
    int64_t buildMask(bool withDipTest);
    void iterate();
    void shape();
    void writeResponseCurves(hdrResponseCurves* curves) const;

    Form _form;
    int32_t _n = 0;
    int32_t _width = 0;
    int32_t _height = 0;
    std::vector<float> _t;
    std::vector<std::vector<uint8_t>> _green;
    std::vector<float> _mask;
    std::vector<uint8_t> _samples;  // image l, sample j at l * _sampleCount + j
    int64_t _sampleCount = 0;
    std::array<int64_t, 256> _histogram{};
    std::array<float, 256> _curve{};
};

// Multiplies every entry by value / curve[index] (by 1 when that entry is 0).
void normalizeCurve(float* curve, int32_t n, int32_t index, float value);

// A 256-entry curve spread to 65,536 entries (straight segments, the tail holding the last
// entry) and scaled to 0.18 at entry 32,768.
void expandCurve(const float* curve, float* target);

}  // namespace lumo::kelda
