#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterMixKernel.h"

namespace lsc_mix_kernel_test {
namespace {

using lumo::pluginfilter::LscMixSettings;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Channels at the kernel's turning points (the clamp to 1/255 and 254/255, the band peaks, the
// mid-point), beyond [0, 1] as float input gives them, tiny and subnormal ones whose powers
// fall below 2^-127, and not numbers at all.
const float kChannels[] = {0.0f,    1.0f,    0.5f,   1e-30f, 0.003921568f, 0.99607843f, 0.8305f,
                           0.1954f, 0.25f,   0.75f,  -0.5f,  1.5f,         kNaN,        kInf,
                           -kInf,   0.0001f, 0.333f, 0.666f, 1e-38f,       5e-39f};
const float kLanes[] = {0.0f, 1.0f, 0.5f, 1.0f / 65535.0f, 0.2f, 0.9f, 0.4999f};

// The row kernel (four pixels at a time where the machine has the lanes) against the pixel
// kernel, bit for bit, over widths that leave every tail of the lanes and a longer row.
void expectRowMatchesPixels(const LscMixSettings& s) {
    for (int width : {1, 2, 3, 4, 5, 6, 7, 9, 11, 13, 83}) {
        std::vector<float> planes(8 * size_t(width));
        float* const rgb[3] = {planes.data(), planes.data() + width, planes.data() + 2 * width};
        float* const lane0 = planes.data() + 3 * width;
        float* const lane1 = planes.data() + 4 * width;
        float* const out[3] = {planes.data() + 5 * width, planes.data() + 6 * width,
                               planes.data() + 7 * width};
        const int n = int(std::size(kChannels));
        const int m = int(std::size(kLanes));
        for (int i = 0; i < width; ++i) {
            rgb[0][i] = kChannels[(i + width) % n];
            rgb[1][i] = kChannels[(3 * i + 1) % n];
            rgb[2][i] = kChannels[(7 * i + width / 2) % n];
            if (i % 4 == 3) {
                // Greys, where the luminance itself takes every value.
                rgb[0][i] = rgb[1][i] = rgb[2][i] = kChannels[(i / 4) % n];
            }
            lane0[i] = kLanes[(i + width) % m];
            lane1[i] = kLanes[(5 * i + 2) % m];
        }
        lumo::pluginfilter::lscMixRow(s, rgb, lane0, lane1, out, width);
        for (int i = 0; i < width; ++i) {
            const float pixel[3] = {rgb[0][i], rgb[1][i], rgb[2][i]};
            float expected[3];
            lumo::pluginfilter::lscMixPixel(s, pixel, lane0[i], lane1[i], expected);
            for (int c = 0; c < 3; ++c) {
                const float got = out[c][i];
                EXPECT_EQ(std::memcmp(&got, &expected[c], sizeof got), 0)
                    << "width " << width << " pixel " << i << " channel " << c << ": " << got
                    << " against " << expected[c];
            }
        }
    }
}

LscMixSettings busySettings() {
    LscMixSettings s;
    s.total = 0.8f;
    s.strength[0] = 0.6f;
    s.strength[1] = 0.35f;
    s.bands[0][0] = 0.9f;
    s.bands[0][1] = 0.4f;
    s.bands[0][2] = 1.3f;
    s.bands[1][0] = 0.2f;
    s.bands[1][1] = 1.1f;
    s.bands[1][2] = 0.7f;
    s.brightness = 0.15f;
    s.contrastGamma = 1.7f;
    s.protectedGamma = 1.2f;
    s.saturation = 1.4f;
    s.protectShadows = 0.3f;
    s.protectHighlights = 0.6f;
    s.boostShadows = 0.05f;
    s.boostHighlights = 0.1f;
    return s;
}

// Every pairing of the lanes' modes and channels, on busy settings and on the edges of the
// ranges (no strength, gammas at their ends, full protection).
TEST(LscMixKernel, RowsGiveThePixelKernelsBits) {
    LscMixSettings edges;
    edges.total = 1.0f;
    edges.strength[0] = 1.0f;
    edges.strength[1] = 0.0f;
    edges.brightness = -1.0f;
    edges.contrastGamma = 8.0f;
    edges.protectedGamma = 0.125f;
    edges.saturation = 0.0f;
    edges.protectShadows = 1.0f;
    edges.protectHighlights = 1.0f;
    for (const LscMixSettings& base : {LscMixSettings(), busySettings(), edges}) {
        for (int mode0 : {1, 4, 5, 6, 7}) {
            for (int mode1 : {1, 4, 5, 6, 7}) {
                for (int channel0 : {1, 2, 3, 4}) {
                    for (int channel1 : {1, 2, 3, 4}) {
                        SCOPED_TRACE(::testing::Message()
                                     << "modes " << mode0 << ", " << mode1 << ", channels "
                                     << channel0 << ", " << channel1);
                        LscMixSettings s = base;
                        s.mode[0] = mode0;
                        s.mode[1] = mode1;
                        s.channel[0] = channel0;
                        s.channel[1] = channel1;
                        expectRowMatchesPixels(s);
                        if (::testing::Test::HasFailure()) {
                            return;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace lsc_mix_kernel_test
