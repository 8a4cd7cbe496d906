#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filters/GammaFilter.h"
#include "filters/ScalingOps.h"
#include "filters/testing/Samples.h"

// The shared filter-test samples under the names the scaling operations' tests use, and the
// gamma round trip of the scaling.
namespace lumo {
namespace filtering {
namespace scalingtest {

using lumo::imaging::Image;
using lumo::imaging::ImageTile;
using lumo::imaging::RawImageStorage;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

using kit::Flat;
using kit::kChannels;
using kit::randomFlat;
using kit::sameBits;
using kit::Sample;
using kit::toFlat;
using kit::toImage;
using kit::unitOf;

// 8-bit RGB samples linearised with the gamma filter's power, and linear floats encoded back
// with the reciprocal power, as the gamma paths of the scaling do.
inline Flat<lumo::imaging::PfRGB32F> linearise(const Flat<lumo::imaging::PfRGB8>& image,
                                               float gamma) {
    Flat<lumo::imaging::PfRGB32F> out(image.width, image.height);
    for (size_t i = 0; i < image.samples.size(); ++i) {
        out.samples[i] = approxPow(float(image.samples[i]) * 0.003921569f, gamma);
    }
    return out;
}
inline Flat<lumo::imaging::PfRGB8> encode(const Flat<lumo::imaging::PfRGB32F>& image, float gamma) {
    Flat<lumo::imaging::PfRGB8> out(image.width, image.height);
    for (size_t i = 0; i < image.samples.size(); ++i) {
        const float v = approxPow(image.samples[i], 1.0f / gamma) * 255.0f + 0.5f;
        out.samples[i] = uint8_t(std::min(v, 255.0f));
    }
    return out;
}

}  // namespace scalingtest
}  // namespace filtering
}  // namespace lumo
