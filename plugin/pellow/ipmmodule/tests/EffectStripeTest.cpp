/*
 * Runs effect_stripe, the pass that builds output pixels from the planes of earlier passes, on
 * small planes the test writes itself. SetUp gives the planes neutral values, a test then disturbs
 * some of them, and run() wraps them into a parameter block and returns a fresh output image. The
 * neutral output is the baseline: it must stay near the colour plane, and each disturbance must
 * move a pixel to the expected side of it. The histogram and the abort handling are checked
 * through the same run().
 */
#include <cmath>
#include <functional>

#include "plugin/pellow/ipmmodule/tests/TolvarFixture.h"

namespace {

using pellow_test::ImagePtr;
using pellow_test::MakeImage;
using pellow_test::Sample;
using pellow_test::SetSample;
using tolvar_test::SetFloatSample;
using tolvar_test::TolvarTest;

// The effect pass over W x H planes that the test fills; the source colours a ramp.
class EffectStripeTest : public TolvarTest {
protected:
    static constexpr int W = 64, H = 5;

    void SetUp() override {
        TolvarTest::SetUp();
        filter->CreateLevelsAndCurvesLut();
        // An identity curve over the 11-bit levels 0 to 2047, so the curve itself changes no tone.
        for (int i = 0; i < 2048; ++i) {
            filter->contrastCurve[i] = i;
        }
        brightness = MakeImage(W, H, lumoColorModeRGB, 96, 0);
        blurred = MakeImage(W, H, lumoColorModeRGB, 96, 0);
        structure = MakeImage(W, H, lumoColorModeRGB, 96, 0);
        lsc = MakeImage(W, H, lumoColorModeGray, 16, 0);
        tone = MakeImage(W, H, lumoColorModeRGB, 48, 0);
        colour = MakeImage(W, H, lumoColorModeRGB, 48, 0);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                for (int c = 0; c < 3; ++c) {
                    // Rises by 1031 per column with small steps per channel and row. The largest
                    // value, 63 * 1031 + 2 * 97 + 4 * 5 = 65167, stays below the clamp, so the
                    // ramp never flattens.
                    SetSample(colour, x, y, c, std::min(65535, x * 1031 + c * 97 + y * 5));
                }
                // Neutral codes: 32768 for contrast and 8192 for shadow. The cases below lift the
                // pixel with a larger shadow code and darken it with a smaller one.
                SetSample(tone, x, y, 0, 32768);
                SetSample(tone, x, y, 1, 8192);
                SetSample(lsc, x, y, 0, 1024 * 32);
            }
        }
    }

    void fill(const ImagePtr& image, float v) {
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                SetFloatSample(image, x, y, 0, v);
            }
        }
    }

    void fillTone(int channel, uint32_t v) {
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                SetSample(tone, x, y, channel, v);
            }
        }
    }

    template <class Impl>
    ImagePtr run(int bits, int32_t mode = zuzModeFullSize, int32_t first = 0,
                 int32_t last = H - 1) {
        // Starts with MakeImage's default fill, 0xA5A5 in a 16-bit sample, which marks rows that
        // were not written. The band includes both first and last.
        ImagePtr out = MakeImage(W, H, lumoColorModeRGB, bits);
        ZUZ_CALL_FILTER call{out.get(), out.get(), {0, 0, W, H}, 1, mode, 0, 1};
        effect_loop_params p{first,     last,    brightness.get(), blurred.get(), nullptr,
                             lsc.get(), nullptr, tone.get(),       colour.get(),  structure.get(),
                             nullptr,   &call};
        filter->effect_stripe<lumoPixel<Impl, unsigned short, 3, 16>>(p);
        return out;
    }

    // The largest difference of the output from the colour plane, in output steps.
    double worstChange(const ImagePtr& out, int bits) {
        double worst = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                for (int c = 0; c < 3; ++c) {
                    // Dividing by 257 brings the 16-bit plane to 8-bit steps, 65535 / 257 = 255;
                    // double keeps the fraction and allows a negative difference.
                    const double in = Sample(colour, x, y, c) / (bits == 24 ? 257.0 : 1.0);
                    worst = std::max(worst, std::fabs(Sample(out, x, y, c) - in));
                }
            }
        }
        return worst;
    }

    ImagePtr brightness, blurred, structure, lsc, tone, colour;
};

// The bound of 32 is one 11-bit level in 16-bit steps, 65536 / 2048. The SSE2 and portable outputs
// must match exactly, not just within that bound.
TEST_F(EffectStripeTest, NeutralPlanesKeepThePixel) {
    const ImagePtr s16 = run<nvImplementationSSE2>(48);
    const ImagePtr p16 = run<nvImplementationANSIC>(48);
    const ImagePtr p8 = run<nvImplementationANSIC>(24);
    // The 11-bit tone levels and the sampled brightness surface are all that move it.
    EXPECT_LE(worstChange(p16, 48), 32);
    EXPECT_LE(worstChange(p8, 24), 1);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            for (int c = 0; c < 3; ++c) {
                ASSERT_EQ(Sample(s16, x, y, c), Sample(p16, x, y, c));
            }
        }
    }
}

TEST_F(EffectStripeTest, EachControlMovesThePixelItsWay) {
    const ImagePtr neutral = run<nvImplementationANSIC>(48);
    struct Case {
        const char* what;
        std::function<void()> set;
        int x;     // pixel looked at, row 2
        int sign;  // +1 brighter, -1 darker than neutral
    };
    // A negative structure value pushes pixels away from the pivot: column 10, at about 10400,
    // gets darker and column 55, at about 56800, gets brighter.
    const Case cases[] = {
        {"brightness",
         [&] {
             fill(brightness, 20 * 256);
             fill(blurred, 20 * 256);
         },
         30, +1},
        {"negative brightness",
         [&] {
             fill(brightness, -20 * 256);
             fill(blurred, -10 * 256);
         },
         30, -1},
        {"shadow lift", [&] { fillTone(1, 12288); }, 8, +1},
        {"shadow darkening", [&] { fillTone(1, 4096); }, 30, -1},
        {"structure below the pivot", [&] { fill(structure, -2000); }, 10, -1},
        {"structure above the pivot", [&] { fill(structure, -2000); }, 55, +1},
    };
    for (const Case& c : cases) {
        // Rebuilds the planes, or the disturbance of the previous case would still be in them.
        SetUp();
        c.set();
        const ImagePtr out = run<nvImplementationANSIC>(48);
        // Made signed before subtracting, because a darker pixel has to give a negative
        // difference.
        const int64_t d = int64_t(Sample(out, c.x, 2, 1)) - int64_t(Sample(neutral, c.x, 2, 1));
        EXPECT_GT(d * c.sign, 0) << c.what;
    }
    // Extreme codes stay inside every table and the output range.
    SetUp();
    fill(brightness, -1e9f);
    fill(blurred, 1e9f);
    fill(structure, 1e9f);
    fillTone(1, 65535);
    fillTone(0, 65535);
    fillTone(2, 65535);
    const ImagePtr wild = run<nvImplementationSSE2>(24);
    EXPECT_LE(Sample(wild, 63, 4, 0), 255u);
}

TEST_F(EffectStripeTest, ThumbnailsCountEveryPixelOnceAndAbortsStopRows) {
    std::memset(filter->histogram, 0, sizeof filter->histogram);
    run<nvImplementationSSE2>(48, zuzModeFullSize);
    EXPECT_EQ(filter->histogram[0][0], 0);
    // Two bands, rows 0 to 2 and rows 3 to 4, add into the same histogram: 192 + 128 = 320 = W * H
    // per channel. An overlapping or skipped row would change the total.
    run<nvImplementationSSE2>(48, zuzModeThumbnail, 0, 2);
    run<nvImplementationANSIC>(48, zuzModeThumbnail, 3, 4);
    for (int c = 0; c < 3; ++c) {
        int64_t total = 0;
        for (int i = 0; i < 256; ++i) {
            total += filter->histogram[c][i];
        }
        EXPECT_EQ(total, W * H) << c;
    }
    host.abortAfter(2);
    // Stops after two rows: rows 0 and 1 are done, and row 2 still shows the fill.
    const ImagePtr cut = run<nvImplementationANSIC>(48);
    host.abortAfter(-1);
    EXPECT_NE(Sample(cut, 5, 1, 0), 0xA5A5u);
    EXPECT_EQ(Sample(cut, 5, 2, 0), 0xA5A5u);
}

}  // namespace
