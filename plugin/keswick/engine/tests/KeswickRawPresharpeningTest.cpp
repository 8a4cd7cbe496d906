// Raw pre-sharpening: the amount and gain curves, the edge mask against a scalar Sobel
// reference, the filter against its formulas in normal and high-ISO mode, the margins
// and the mask display.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "classic/blur/lbGaussianBlur.h"
#include "plugin/keswick/blur/kswGaussianBlur.h"
#include "plugin/keswick/engine/ksw3RawPresharpening.h"
#include "plugin/keswick/engine/tests/KeswickEngineTestSupport.h"

using namespace keswick;
using kswtest::get;
using kswtest::imageOf;
using kswtest::makeTile;
using kswtest::set;
using kswtest::workingTile;

namespace {

// Starts from a zeroed struct, so a field not set here is 0. The fixed 100 x 100 image size lets a
// test vary only the three arguments.
ksw3_RPSParams settings(float strength, float balance, bool highIso) {
    ksw3_RPSParams p = {};
    p.strength = strength;
    p.edgeBalance = balance;
    p.highIsoMode = highIso;
    p.imageWidth = 100;
    p.imageHeight = 100;
    return p;
}

// The unblurred edge value of the working tile's Y at (x, y), positions clamped.
int16_t sobel(const lbTile* t, int x, int y, bool firstColumn) {
    // Positions outside the tile read the nearest pixel inside it, so the Sobel needs no special
    // case at the borders.
    const auto luma = [t](int px, int py) {
        const lbRect& r = t->rect;
        px = std::min(std::max(px, r.x), r.x + r.width - 1);
        py = std::min(std::max(py, r.y), r.y + r.height - 1);
        return get<float>(t, px, py, 0);
    };
    // In the first column the pixel stands in for its own left neighbour, so gx becomes a
    // one-sided difference. In this test the work rectangle starts at the tile's own left edge,
    // where the clamp in luma gives the same result.
    const int l = firstColumn ? x : x - 1, r = x + 1;
    const float gy = (luma(l, y - 1) + 2.0f * luma(x, y - 1) + luma(r, y - 1)) -
                     (luma(l, y + 1) + 2.0f * luma(x, y + 1) + luma(r, y + 1));
    const float gx = (luma(l, y - 1) + 2.0f * luma(l, y) + luma(l, y + 1)) -
                     (luma(r, y - 1) + 2.0f * luma(r, y) + luma(r, y + 1));
    // The cast truncates toward zero. A full vertical step gives |gx| = 4 and gy = 0, so 4 x 0.375
    // x 8191 = 12286.5 becomes 12286. For luma within 0..1 the largest magnitude is sqrt(20),
    // about 13737 after scaling, which fits int16_t.
    return (int16_t)(std::sqrt(gx * gx + gy * gy) * 0.375f * 8191.0f);
}

}  // namespace

TEST(KeswickRawPresharpening, AmountAndGainCurves) {
    // The pairs are strength and expected amount. They fit three joined lines: 5 x strength up to
    // 0.05, then a slope of 5/9 up to 0.5, then the strength itself. For 0.3 that is 0.25 + 0.25 x
    // 5/9 = 0.3889.
    const double amounts[][2] = {{0.02, 0.1}, {0.05, 0.25}, {0.3, 0.3889}, {0.5, 0.5}, {0.8, 0.8}};
    for (const auto& a : amounts) {
        EXPECT_NEAR(ksw3_rpsAmount(a[0]), a[1], 1e-4) << a[0];
    }
    struct Case {
        const char* name;
        // The balance here is centred on 0, unlike the edgeBalance setting: the filter test below
        // maps it with 2 x edgeBalance - 1, so a setting of 0.5 is 0 here.
        float base, balance;
        bool highIso;
        // 204 and 205 lie on the two sides of a break in the curve. With "edges" the gain jumps
        // from -3.011 to 2.231 between them, so moving the break by one mask step would fail the
        // test. A negative gain reverses the difference from the blur and so softens weak edges
        // instead of sharpening them.
        int m[4];
        float gain[4];
        float tolerance;
    } cases[] = {
        {"default", 3.0f, 0.0f, false, {0, 204, 205, 8191}, {3, 3, 3, 3}, 1e-6f},
        {"high ISO",
         2.0f,
         0.0f,
         true,
         {0, 204, 205, 8191},
         {1.4167f, 1.6657f, 1.8804f, 3.2970f},
         2e-4f},
        {"edges", 3.0f, 1.0f, false, {0, 204, 205, 8191}, {-6.0f, -3.011f, 2.231f, 17.23f}, 2e-3f},
    };
    for (const Case& c : cases) {
        const ksw3_rpsGainCurve g = ksw3_rpsGetGainCurve(c.base, c.balance, c.highIso);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(g.at(c.m[i]), c.gain[i], c.tolerance) << c.name << " m " << c.m[i];
        }
    }
}

TEST(KeswickRawPresharpening, EdgeMaskIsTheBlurredSobelMagnitude) {
    // A vertical step from 0 to 1 and seeded noise on the right.
    const lbRect area = {-4, -4, 29, 21};
    // The area is the mask rectangle below grown by 4 on each side, so the source holds just the
    // pixels that the mask needs.
    auto working = workingTile(area, 0.0f);
    kswtest::fillRandom(working.get(), 115);
    for (int y = area.y; y < area.y + area.height; ++y) {
        // Overwrites the noise in luma for columns -4 to 9. The step lies between x = 4 and x = 5,
        // and the noise remains from x = 10 on.
        for (int x = area.x; x < 10; ++x) {
            set<float>(working.get(), x, y, 0, x < 5 ? 0.0f : 1.0f);
        }
    }
    const lbRect maskRect = {0, 0, 21, 13};
    lbTile* raw = nullptr;
    ASSERT_EQ(ksw3_createEdgeMask(&maskRect, &raw), LB_ERROR_NONE);
    // The created tile belongs to the caller. Wrapping it at once releases it even when a later
    // ASSERT leaves the test early.
    kswtest::TilePtr mask(raw);
    ASSERT_EQ(ksw3_fillEdgeMask(working.get(), mask.get(), 1.0, 1.0), LB_ERROR_NONE);

    // A blurred value reads gradients up to 3 pixels away, and the outermost of those needs one
    // more pixel for its own Sobel neighbours.
    const lbRect work = {maskRect.x - 4, maskRect.y - 4, maskRect.width + 8, maskRect.height + 8};
    int border = 0;
    ASSERT_EQ(lbGaussianBlurGetRequiredBorder(&border, 1.0), LB_ERROR_NONE);
    ASSERT_EQ(border, 3);  // the work rectangle above is the mask grown by border + 1
    auto gradient = makeTile(work, LB_SAMPLE_INT16, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    for (int y = work.y; y < work.y + work.height; ++y) {
        for (int x = work.x; x < work.x + work.width; ++x) {
            set<int16_t>(gradient.get(), x, y, 0, sobel(working.get(), x, y, x == work.x));
        }
    }
    EXPECT_EQ(get<int16_t>(gradient.get(), 4, 5), 12286);  // beside the step, before the blur
    auto expected = makeTile(maskRect, LB_SAMPLE_INT16, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    // The reference goes through the plugin's own blur, so a mismatch below points to the gradient
    // or the margins rather than to the blur kernel.
    ASSERT_EQ(keswick::lbGaussianBlurTile2Tile(gradient.get(), expected.get(), 1.0), LB_ERROR_NONE);
    // The comparison is exact, so the fast form has to truncate to int16_t before the blur, as
    // sobel does.
    EXPECT_TRUE(kswtest::sameSamples(mask.get(), expected.get()));

    // The reference form finds the step where the fast one does and nothing on a flat area.
    auto flat = workingTile(area, 0.3f);
    // Filled with 0x55 so that the zeros expected below must have been written by the call.
    auto generic = makeTile(maskRect, LB_SAMPLE_INT16, LB_CHANNELS_1, LB_BITMAP_PLANAR, 0x55);
    ASSERT_EQ(ksw3_fillEdgeMask_generic(flat.get(), 1.0, 1.0, generic.get()), LB_ERROR_NONE);
    EXPECT_TRUE(kswtest::allBytes(generic.get(), 0));
    // The mask still holds the step from above, so this also shows that old values are overwritten
    // on a flat source.
    ASSERT_EQ(ksw3_fillEdgeMask(flat.get(), mask.get(), 0.5, 1.0), LB_ERROR_NONE);
    EXPECT_TRUE(kswtest::allBytes(mask.get(), 0));
    ASSERT_EQ(ksw3_fillEdgeMask_generic(working.get(), 1.0, 1.0, generic.get()), LB_ERROR_NONE);
    // Only the ratio is checked, not equality with the fast form: x = 4 touches the step, while x
    // = 0 lies five columns from it in the flat part.
    EXPECT_GT(get<int16_t>(generic.get(), 4, 5), 4 * get<int16_t>(generic.get(), 0, 5));

    // The status tells the refusals apart: 513 for a number outside its range, here 0 and 1.5, 33
    // for a tile of the wrong format, here a working tile as the mask, and 512 for a null
    // rectangle.
    EXPECT_EQ(ksw3_fillEdgeMask(working.get(), mask.get(), 0.0, 1.0), 513);
    EXPECT_EQ(ksw3_fillEdgeMask(working.get(), mask.get(), 1.5, 1.0), 513);
    EXPECT_EQ(ksw3_fillEdgeMask(working.get(), working.get(), 1.0, 1.0), 33);
    EXPECT_EQ(ksw3_createEdgeMask(nullptr, &raw), 512);
}

// Every pixel of the filter against the formulas on the test's own blur, both modes.
TEST(KeswickRawPresharpening, FilterFollowsItsGainCurve) {
    // The origin is not 0, so mixing up tile positions and buffer offsets would show. The source
    // has no margin around this rectangle, so the filter's blur must also treat the borders as the
    // test's blur does.
    const lbRect rect = {2, 3, 19, 15};
    auto source = workingTile(rect);
    kswtest::fillRandom(source.get(), 1150);
    lbTile* raw = nullptr;
    ASSERT_EQ(ksw3_createEdgeMask(&rect, &raw), LB_ERROR_NONE);
    kswtest::TilePtr mask(raw);
    // One mask serves all the cases below. The filter only reads it, and the noise in the source
    // spreads its values over the gain curve.
    ASSERT_EQ(ksw3_fillEdgeMask(source.get(), mask.get(), 0.5, 1.0), LB_ERROR_NONE);
    struct Case {
        const char* name;
        ksw3_RPSParams params;
        double scale;
    } cases[] = {
        {"default", settings(0.5f, 0.5f, false), 1.0},
        {"areas", settings(0.3f, 0.0f, false), 0.5},
        {"edges", settings(0.9f, 1.0f, false), 1.0},
        {"high ISO", settings(0.5f, 0.5f, true), 1.0},
        {"high ISO areas", settings(0.8f, 0.1f, true), 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ksw3_RPSParams& p = c.params;
        // The blur depends on both strength and scale. Strength 0.3 at scale 0.5 has the amount
        // 0.3889, so sigma is (2.5 - 0.75) x 0.3889 x 0.5, about 0.34. At scale 1 the sigma is the
        // amount itself.
        const double sigma = (2.5 - 1.5 * c.scale) * ksw3_rpsAmount(p.strength) * c.scale;
        auto blurred = workingTile(rect);
        ASSERT_EQ(keswick::lbGaussianBlurTile2Tile(source.get(), blurred.get(), sigma),
                  LB_ERROR_NONE);
        const float w = p.strength;
        // The base gain rises from 1 and levels off at strength 0.5, at 3 normally and at 2 in
        // high-ISO mode. Strength 0.3 in normal mode gives 4 x 0.3 + 1 = 2.2.
        const float base =
            p.highIsoMode ? (w <= 0.5f ? 2 * w + 1 : 2.0f) : (w <= 0.5f ? 4 * w + 1 : 3.0f);
        const ksw3_rpsGainCurve gain =
            ksw3_rpsGetGainCurve(base, 2 * p.edgeBalance - 1, p.highIsoMode);
        auto result = workingTile(rect);
        ASSERT_EQ(ksw3_rpsFilter(&p, mask.get(), source.get(), result.get(), c.scale),
                  LB_ERROR_NONE);
        const auto unit = [](float v) { return v < 0 ? 0.0f : v > 1 ? 1.0f : v; };
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            for (int x = rect.x; x < rect.x + rect.width; ++x) {
                const float g = gain.at(get<int16_t>(mask.get(), x, y));
                const float luma = get<float>(source.get(), x, y, 0);
                float d = luma - get<float>(blurred.get(), x, y, 0);
                // Damps the difference where the pixel is already near the end of the range on the
                // side it leans to: luma 0.8 with d = 0.1 uses 0.07. The sign is that of d before
                // the gain, so a negative gain does not change which pixels are damped.
                if ((d > 0 && luma > 0.7f) || (d <= 0 && luma < 0.3f)) {
                    d *= 0.7f;
                }
                // Compared without tolerance, so the filter must do its float operations in an
                // order that rounds like this one, and clip only at the end.
                ASSERT_EQ(get<float>(result.get(), x, y, 0), unit(luma + g * d)) << x << "," << y;
                for (int ch = 1; ch < 3; ++ch) {
                    const float v = get<float>(source.get(), x, y, ch);
                    // Chroma takes half the difference with the gain of the same mask pixel and no
                    // damping. In high-ISO mode it is passed through unchanged.
                    const float expected =
                        p.highIsoMode
                            ? v
                            : unit(v + 0.5f * (v - get<float>(blurred.get(), x, y, ch)) * g);
                    ASSERT_EQ(get<float>(result.get(), x, y, ch), expected);
                }
            }
        }
    }

    // Strength 0 copies whatever the mask holds; refusals write nothing.
    auto copy = workingTile(rect, 0.9f);
    const ksw3_RPSParams off = settings(0.0f, 1.0f, false);
    ASSERT_EQ(ksw3_rpsFilter(&off, mask.get(), source.get(), copy.get(), 1.0), LB_ERROR_NONE);
    EXPECT_TRUE(kswtest::sameSamples(copy.get(), source.get()));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares false with every number, so a check written as v < 0 || v > 1 would let it
    // through. The two NaN rows require the range check to refuse it as well.
    struct Refusal {
        ksw3_RPSParams params;
        double scale;
    } refusals[] = {{settings(0.5f, 0.5f, false), 0.0}, {settings(0.5f, 0.5f, false), 1.5},
                    {settings(1.2f, 0.5f, false), 1.0}, {settings(0.5f, nan, false), 1.0},
                    {settings(nan, 0.5f, false), 1.0},  {settings(0.5f, -0.1f, true), 1.0}};
    for (const Refusal& r : refusals) {
        auto untouched = workingTile(rect, 0.9f);
        EXPECT_EQ(ksw3_rpsFilter(&r.params, mask.get(), source.get(), untouched.get(), r.scale),
                  513);
        EXPECT_TRUE(kswtest::sameSamples(untouched.get(), workingTile(rect, 0.9f).get()));
    }
    const ksw3_RPSParams fine = settings(0.5f, 0.5f, false);
    // The source stands in for the mask here. It is a float tile instead of an int16 one, hence
    // the format status 33.
    EXPECT_EQ(ksw3_rpsFilter(&fine, source.get(), source.get(), copy.get(), 1.0), 33);
}

TEST(KeswickRawPresharpening, MarginsAndMaskDisplay) {
    const lbRect wanted = {10, 10, 20, 20};
    lbRect needed;
    const ksw3_RPSParams strong = settings(1.0f, 0.5f, false);
    ASSERT_EQ(ksw3_rpsGetRequiredRect4Filter(&strong, &wanted, &needed, 1.0), LB_ERROR_NONE);
    EXPECT_EQ(needed.x, 10 - 5);  // sharpening sigma 1: 5 beats the edge's 3 + 1
    EXPECT_EQ(needed.width, 30);
    // Strength 0 needs no sharpening margin, but the edge mask's own margin of 4 is still asked
    // for.
    const ksw3_RPSParams off = settings(0.0f, 0.5f, false);
    ASSERT_EQ(ksw3_rpsGetRequiredRect4Filter(&off, &wanted, &needed, 1.0), LB_ERROR_NONE);
    EXPECT_EQ(needed.x, 10 - 4);
    EXPECT_EQ(ksw3_rpsGetRequiredRect4Filter(&off, &wanted, &needed, 0.0), 513);
    const ksw3_RPSParams over = settings(1.5f, 0.5f, false);
    EXPECT_EQ(ksw3_rpsGetRequiredRect4Filter(&over, &wanted, &needed, 1.0), 513);
    ASSERT_EQ(ksw3_getRequiredRect4EdgeMask(&wanted, &needed, 7.0, 1.0), LB_ERROR_NONE);
    EXPECT_LT(needed.x, 10 - 7);

    auto mask = makeTile({0, 0, 5, 1}, LB_SAMPLE_INT16, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    // The display multiplies by 24 and clips to 16 bits: 100 gives 2400, 2730 gives 65520, and
    // 2731 would give 65544 and stops at 65535. Negative values become 0. In 8 bits 2400 is shown
    // as 9.
    const int16_t values[] = {-11, 100, 2730, 2731, 30000};
    for (int x = 0; x < 5; ++x) {
        set<int16_t>(mask.get(), x, 0, 0, values[x]);
    }
    struct Display {
        lbSampleType type;
        int expected[5];
    } displays[] = {{LB_SAMPLE_UINT8, {0, 9, 255, 255, 255}},
                    {LB_SAMPLE_UINT16, {0, 2400, 65520, 65535, 65535}}};
    for (const Display& d : displays) {
        // One column wider than the mask, so the sixth pixel shows that the copy stops at the
        // mask's edge. It keeps its fill, 0x11 in bytes or 0x1111 in 16-bit samples.
        auto out = makeTile({0, 0, 6, 1}, d.type, LB_CHANNELS_RGB, 1, 0x11);
        lbImage image = imageOf(out.get());
        ASSERT_EQ(ksw3_copyEdgeMaskToOutput(mask.get(), &image), LB_ERROR_NONE);
        for (int x = 0; x < 5; ++x) {
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(kswtest::sampleAt(out.get(), x, 0, c), d.expected[x]) << x;
            }
        }
        EXPECT_EQ(kswtest::sampleAt(out.get(), 5, 0, 0), d.type == LB_SAMPLE_UINT8 ? 0x11 : 0x1111);
    }
    // The display accepts 8-bit and 16-bit destinations, as above. A float one is refused with 33.
    auto floats = makeTile({0, 0, 5, 1}, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB);
    lbImage image = imageOf(floats.get());
    EXPECT_EQ(ksw3_copyEdgeMaskToOutput(mask.get(), &image), 33);
}
