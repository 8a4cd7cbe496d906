/*
 * Renders a synthetic 128 x 64 scene through the filter and judges the pixels against the scene,
 * another render or a picked colour. A test puts sliders and points into the host, lets
 * readParameters run the pre-filter cycle that carries them into the filter, and then renders; a
 * later change in the host needs another cycle before the next render. Exact comparison is used
 * where two renders must match bit for bit, and measured limits where rounding or the
 * implementation may differ.
 */
#include <cmath>
#include <random>

#include "plugin/pellow/ipmmodule/tests/TolvarFixture.h"

namespace {

using pellow_test::ImagePtr;
using pellow_test::MakeImage;
using pellow_test::Sample;
using pellow_test::SetSample;
using tolvar_test::ControlPoint;
using tolvar_test::TolvarTest;

// A test image: four patches of distinct colours on top, a smooth gradient below, and
// fine texture of a fixed seed over all of it.
ImagePtr Scene(int W, int H, int bits) {
    auto image = MakeImage(W, H, lumoColorModeRGB, bits);
    // Levels are on the 16-bit scale whatever the depth; the scaling at the end of the loop brings
    // them down. For 24 bits, 52000 becomes 202.3 before noise and is stored as 202, since the
    // cast truncates.
    const uint32_t patches[4][3] = {
        {52000, 12000, 9000}, {10000, 42000, 15000}, {9000, 14000, 50000}, {40000, 40000, 38000}};
    // The standard fixes this generator's sequence, so two calls with the same size and depth
    // build identical scenes, and renders made from separate calls stay comparable.
    std::mt19937 random(1234);
    const double full = bits == 24 ? 255 : 65535;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // The remainder is 0 to 1200, so the noise is -600 to 600. One draw serves all three
            // channels, which varies the lightness of a patch more than its hue.
            const int noise = int(random() % 1201) - 600;
            for (int c = 0; c < 3; ++c) {
                // Integer division picks the patch: with W = 128, x = 31 gives 124 / 128 = 0 and x
                // = 32 gives 1, so each patch is 32 pixels wide.
                double v = y < H / 2 ? patches[x * 4 / W][c]
                                     : 65535.0 * (0.1 + 0.8 * x / double(W)) * (0.6 + 0.1 * c);
                v = std::clamp(v + noise, 0.0, 65535.0) / 65535.0 * full;
                SetSample(image, x, y, c, uint32_t(v));
            }
        }
    }
    return image;
}

class RenderingTest : public TolvarTest {
protected:
    static constexpr int W = 128, H = 64;

    // Renders `rect` of the scene into `out` through the module's entry, after the host's
    // pre-filter cycle.
    void render(const ImagePtr& scene, const ImagePtr& out, lumoRect rect,
                int32_t mode = zuzModeFullSize) {
        // Goes through the module's entry table, not straight to the class. The parameters must
        // have been read first: without the whole-image pass a call paints its rectangle black and
        // still returns 0, so the status alone does not show a real rendering.
        ZUZ_CALL_FILTER call{scene.get(), out.get(), rect, 1, mode, 0, 1};
        ASSERT_EQ(filter->entry()->filter(filter->entry(), &call), 0);
    }

    // Signed mean of b minus a over half-open ranges, so rises and falls cancel and the scene's
    // own texture largely drops out. The ranges must not be empty, as their area is the divisor.
    double meanChange(const ImagePtr& a, const ImagePtr& b, int x0, int x1, int y0, int y1, int c) {
        double sum = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                sum += double(Sample(b, x, y, c)) - double(Sample(a, x, y, c));
            }
        }
        return sum / ((x1 - x0) * (y1 - y0));
    }
};

TEST_F(RenderingTest, NeutralSettingsKeepTheImage) {
    for (int bits : {24, 48}) {
        // Replaces the filter with a new one for each depth, so the 48-bit pass starts without
        // state from the 24-bit one.
        SetUp();
        auto scene = Scene(W, H, bits);
        readParameters(scene.get());
        auto out = MakeImage(W, H, lumoColorModeRGB, bits);
        render(scene, out, {0, 0, W, H});
        double worst = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                for (int c = 0; c < 3; ++c) {
                    worst = std::max(worst, std::fabs(double(Sample(out, x, y, c)) -
                                                      double(Sample(scene, x, y, c))));
                }
            }
        }
        // 16-bit output passes through the 11-bit tone levels.
        EXPECT_LE(worst, bits == 24 ? 0 : 32) << bits;
    }
}

TEST_F(RenderingTest, APointMovesItsPatchAndLittleElse) {
    auto scene = Scene(W, H, 48);
    readParameters(scene.get());
    auto neutral = MakeImage(W, H, lumoColorModeRGB, 48);
    render(scene, neutral, {0, 0, W, H});

    // The point sits at (16, 16), the middle of the first patch, which spans 32 x 32 pixels.
    lumoVelmHandle point = ControlPoint(W / 8, H / 4, 30);
    point.handle.brightness = 50;
    setPoints({point});
    readParameters(scene.get());
    auto bright = MakeImage(W, H, lumoColorModeRGB, 48);
    render(scene, bright, {0, 0, W, H});
    // Both areas stay 4 pixels clear of the patch borders: x from 4 to 27 in the first patch and
    // 68 to 91 in the third. The baseline is a neutral render instead of the scene, so rounding
    // common to both renders does not count as change.
    const double own = meanChange(neutral, bright, 4, W / 4 - 4, 4, H / 2 - 4, 1);
    const double other = meanChange(neutral, bright, W / 2 + 4, 3 * W / 4 - 4, 4, H / 2 - 4, 1);
    EXPECT_GT(own, 3000);
    // The bound is relative: if the point's own patch rises by 5000, the other may move by less
    // than 100.
    EXPECT_LT(std::fabs(other), own * 0.02) << own << " " << other;
}

// The same pixels whatever the tiles a render is cut into.
TEST_F(RenderingTest, TilesGiveTheSameBitsAsOneRender) {
    auto scene = Scene(W, H, 48);
    // Only 10 pixels from the seams at x = 50 and y = 30, so the point's influence has to continue
    // across them without a step.
    lumoVelmHandle point = ControlPoint(40, 20, 40);
    point.handle.brightness = 30;
    point.handle.saturation = 40;
    setPoints({point});
    host.set("GlobalStructure", 40.0);
    host.set("GlobalContrast", 25.0);
    readParameters(scene.get());
    auto whole = MakeImage(W, H, lumoColorModeRGB, 48);
    render(scene, whole, {0, 0, W, H});
    auto tiled = MakeImage(W, H, lumoColorModeRGB, 48);
    // The four tiles cover the image once without overlap: 50 + 78 and 77 + 51 give 128, 30 + 34
    // gives 64. The widths are no multiples of 4 and the lower seam is offset from the upper one,
    // so vector groups start and end at different pixels than in the whole render.
    for (const lumoRect tile : {lumoRect{0, 0, 50, 30}, lumoRect{50, 0, 78, 30},
                                lumoRect{0, 30, 77, 34}, lumoRect{77, 30, 51, 34}}) {
        render(scene, tiled, tile);
    }
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            for (int c = 0; c < 3; ++c) {
                ASSERT_EQ(Sample(tiled, x, y, c), Sample(whole, x, y, c)) << x << "," << y;
            }
        }
    }
}

// The SSE2 rendering differs from the portable one by its reciprocal estimate, its
// truncating conversions and the smoothing's count of samples beyond the image
// border (measured: at most 289 steps of 65535, 31 on average).
TEST_F(RenderingTest, ImplementationsAgreeWithinTheirStatedDifferences) {
    auto scene = Scene(W, H, 48);
    lumoVelmHandle point = ControlPoint(70, 40, 35);
    point.handle.brightness = -25;
    point.handle.contrast = 30;
    setPoints({point});
    host.set("GlobalStructure", -30.0);
    readParameters(scene.get());
    auto sse = MakeImage(W, H, lumoColorModeRGB, 48);
    auto portable = MakeImage(W, H, lumoColorModeRGB, 48);
    ZUZ_CALL_FILTER call{scene.get(), sse.get(), {0, 0, W, H}, 1, zuzModeFullSize, 0, 1};
    // The extra parentheses keep the commas of the template arguments from being taken as
    // separators of the macro's arguments. Calling render directly fixes the implementation.
    ASSERT_EQ((filter->render<lumoPixel<nvImplementationSSE2, unsigned short, 3, 16>>(&call)), 0);
    call.destination = portable.get();
    // A reset and a fresh reading precede the second render, so it does not build on what the SSE2
    // one left in the filter.
    filter->ResetFilter();
    readParameters(scene.get());
    ASSERT_EQ((filter->render<lumoPixel<nvImplementationANSIC, unsigned short, 3, 16>>(&call)), 0);
    double worst = 0, sum = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            for (int c = 0; c < 3; ++c) {
                const double d =
                    std::fabs(double(Sample(sse, x, y, c)) - Sample(portable, x, y, c));
                worst = std::max(worst, d);
                sum += d;
            }
        }
    }
    EXPECT_LE(worst, 512);
    // The divisor is the sample count, 128 * 64 * 3 = 24576, so the mean is per channel value, not
    // per pixel.
    EXPECT_LE(sum / (W * H * 3), 64);
}

// A picked colour sets the point's sliders; the rendered colour under the point then
// lies near the picked one (the search models a point at full strength).
TEST_F(RenderingTest, PickedColourIsRenderedUnderThePoint) {
    auto scene = Scene(W, H, 48);
    // x = 48, y = 16 is the middle of the second, green patch.
    setPoints({ControlPoint(W / 8 + W / 4, H / 4, 20)});
    readParameters(scene.get());
    lumoColor picked{{0.25, 0.75, 0.35}};
    char name[] = "UserColor[0]";
    ZUZ_CALL_UPDATEPARAMETER update{name, nullptr, reinterpret_cast<lumoParValue*>(&picked)};
    filter->UpdateParameter(&update);
    // The update changes slider values in the host; only this second reading brings them into the
    // point's record for the render.
    readParameters(scene.get());
    auto out = MakeImage(W, H, lumoColorModeRGB, 48);
    render(scene, out, {0, 0, W, H});
    // The post-filter writes the colour found under the point back to the host. It has to come
    // from the render: the scene's green there is about 42000 / 65535 = 0.64, too far from the
    // picked 0.75 to pass.
    ZUZ_CALL_POSTFILTER post{scene.get(), out.get(), 1};
    ASSERT_EQ(filter->PostFilter(&post), 0);
    const lumoColor rendered = host.get<lumoColor>("UserColor[0]");
    double error = 0;
    for (int c = 0; c < 3; ++c) {
        error = std::max(error, std::fabs(rendered.c[c] - picked.c[c]));
    }
    // Measured: 0.013 in the green channel.
    EXPECT_LT(error, 0.03);
}

TEST_F(RenderingTest, ThumbnailsReportTheirHistogramAndFailuresComeFirst) {
    auto scene = Scene(W, H, 24);
    readParameters(scene.get());
    auto out = MakeImage(W, H, lumoColorModeRGB, 24);
    render(scene, out, {10, 5, 40, 30}, zuzModeThumbnail);
    const auto& h = host.get<pellow_test::TestHost::Histogram>("LevelsAndCurves.histogram");
    ASSERT_EQ(h.channels, 3);
    for (int c = 0; c < 3; ++c) {
        double total = 0;
        for (double v : h.values[c]) {
            total += v;
        }
        // Every pixel of the rectangle counts once per channel, 1200 in all, and pixels outside it
        // do not count.
        EXPECT_EQ(total, 40 * 30);
    }
    filter->ResetFilter();
    readParameters(scene.get());
    auto untouched = MakeImage(W, H, lumoColorModeRGB, 24);
    // Images are refused only after the parameters are read, so the failure falls into the render
    // itself. The sample checked next still holds the fill, which shows that nothing was written
    // there.
    host.refuseImages(true);
    ZUZ_CALL_FILTER call{scene.get(), untouched.get(), {0, 0, W, H}, 1, zuzModeFullSize, 0, 1};
    EXPECT_EQ(filter->Filter(&call), zuzTolvar::kNoImage);
    host.refuseImages(false);
    EXPECT_EQ(Sample(untouched, 5, 5, 0), 0xA5u);
    host.abortAfter(0);
    EXPECT_EQ(filter->Filter(&call), zuzTolvar::kAborted);
    host.abortAfter(-1);
}

}  // namespace
