/*
 * Checks the separable Gaussian blur for float images and its 16-bit single-channel form, on both
 * implementations. Known kernel weights are compared with the response to a single bright sample,
 * then come the image edges, a radius that works out as zero and the rounding to integers. A
 * radius of -1 has the filter derive the radius from sigma: 3 for 1.0 and 1.3, and 0 for 0.25.
 */
#include <cmath>
#include <cstring>

#include "plugin/pellow/ipmmodule/tests/TolvarFixture.h"

namespace {

using pellow_test::ImagePtr;
using pellow_test::MakeImage;
using pellow_test::Sample;
using pellow_test::SampleAt;
using pellow_test::SetSample;
using tolvar_test::TolvarTest;

using BlurSSE = lumoPixel<nvImplementationSSE2, unsigned short, 3, 16>;
using BlurANSI = lumoPixel<nvImplementationANSIC, unsigned char, 3, 8>;

// The response to one sample of 1.0 in the middle of a zero image.
TEST_F(TolvarTest, BlurOfAnImpulseIsTheKernelsProducts) {
    struct Case {
        float sigma;
        int radius;
        std::vector<double> weights;
    };
    // Weights run from the outermost tap to the centre, so the radius is the list's length minus
    // one. Each kernel sums to 1 within 1e-6, for example 2 * (0.0544887 + 0.244201) + 0.40262.
    const Case cases[] = {
        {1.0f, 2, {0.0544887, 0.244201, 0.40262}},
        {1.0f, -1, {0.00443305, 0.0540056, 0.242036, 0.39905}},
        {1.3f, -1, {0.0215319, 0.0945214, 0.229614, 0.308665}},
    };
    for (const Case& c : cases) {
        ImagePtr out[2];
        for (int path = 0; path < 2; ++path) {
            auto in = MakeImage(21, 17, lumoColorModeRGB, 96, 0);
            tolvar_test::SetFloatSample(in, 10, 8, 0, 1.0f);
            out[path] = MakeImage(21, 17, lumoColorModeRGB, 96, 0x7F);
            lumoRect rect{1, 1, 19, 15};
            if (path == 0) {
                filter->gaussianBlur<BlurSSE>(in.get(), out[path].get(), &rect, c.sigma, c.radius);
            } else {
                filter->gaussianBlur<BlurANSI>(in.get(), out[path].get(), &rect, c.sigma, c.radius);
            }
        }
        const int r = int(c.weights.size()) - 1;
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                // The horizontal and vertical weights multiply: in the first case the centre is
                // 0.40262 * 0.40262 = 0.1621, and one step aside it is 0.244201 * 0.40262 =
                // 0.0983.
                const double want = c.weights[r - std::abs(dx)] * c.weights[r - std::abs(dy)];
                EXPECT_NEAR(tolvar_test::FloatSample(out[0], 10 + dx, 8 + dy, 0), want, 2e-6)
                    << c.sigma << " " << dx << dy;
            }
        }
        for (int y = 1; y < 16; ++y) {
            for (int x = 1; x < 20; ++x) {
                // Both paths must agree to the bit within the rectangle, columns 1 to 19 and rows
                // 1 to 15. The corners read afterwards lie outside it and must keep the 0x7F fill.
                ASSERT_EQ(std::memcmp(SampleAt(out[0], x, y, 0), SampleAt(out[1], x, y, 0), 4), 0);
            }
        }
        EXPECT_EQ(*SampleAt(out[0], 0, 0, 0), 0x7F);
        EXPECT_EQ(*SampleAt(out[1], 20, 16, 0), 0x7F);
    }
}

TEST_F(TolvarTest, BlurRepeatsTheEdgeAndCopiesAtRadiusZero) {
    auto in = MakeImage(9, 1, lumoColorModeRGB, 96, 0);
    for (int x = 0; x < 9; ++x) {
        tolvar_test::SetFloatSample(in, x, 0, 0, float(x * x));
    }
    auto out = MakeImage(9, 1, lumoColorModeRGB, 96, 0);
    lumoRect rect{0, 0, 9, 1};
    filter->gaussianBlur<BlurANSI>(in.get(), out.get(), &rect, 1.0f, 2);
    const float k0 = 0.0544887f, k1 = 0.244201f, k2 = 0.40262f;
    // Both taps left of the image read column 0; one row is filtered horizontally only.
    EXPECT_NEAR(tolvar_test::FloatSample(out, 0, 0, 0), k0 * 0 + k1 * 0 + k2 * 0 + k1 * 1 + k0 * 4,
                1e-5);
    // Both taps right of the image read column 8, which holds 64, and the sum comes to about
    // 58.81.
    EXPECT_NEAR(tolvar_test::FloatSample(out, 8, 0, 0),
                k0 * 36 + k1 * 49 + k2 * 64 + k1 * 64 + k0 * 64, 1e-3);

    filter->gaussianBlur<BlurSSE>(in.get(), out.get(), &rect, 0.25f, -1);
    for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(tolvar_test::FloatSample(out, x, 0, 0), float(x * x));
    }
}

TEST_F(TolvarTest, SixteenBitBlurRoundsPerPath) {
    for (int path = 0; path < 2; ++path) {
        auto in = MakeImage(12, 10, lumoColorModeGray, 16, 0);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 12; ++x) {
                SetSample(in, x, y, 0, 51);
            }
        }
        // The bright sample spreads three pixels each way, so the corner at 0, 0 still sees only
        // 51s. At 5, 5 it adds about 0.0953 * 65535, for a result near 6290.
        SetSample(in, 5, 5, 0, 65535);
        auto out = MakeImage(12, 10, lumoColorModeGray, 16, 0);
        // Width 11 leaves out the last column, which must stay 0.
        lumoRect rect{0, 0, 11, 10};
        if (path == 0) {
            filter->gaussianBlur_uint16_1ch<BlurSSE>(in.get(), out.get(), &rect, 1.3f, -1);
        } else {
            filter->gaussianBlur_uint16_1ch<BlurANSI>(in.get(), out.get(), &rect, 1.3f, -1);
        }
        // A flat 51 sums to 50.999996: the SSE2 path truncates, the portable one rounds.
        EXPECT_EQ(Sample(out, 0, 0, 0), path == 0 ? 50u : 51u);
        EXPECT_GT(Sample(out, 5, 5, 0), 51u);
        EXPECT_LE(Sample(out, 5, 5, 0), 65535u);
        EXPECT_EQ(Sample(out, 11, 3, 0), 0u);  // outside the rectangle
    }
}

}  // namespace
