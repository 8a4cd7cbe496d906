/*
 * Exercises the mask steps around exposure merging: feathering a mask inward or outward, finding
 * clipped shadows and highlights, cleaning up those masks, and measuring ghosts against a
 * reference exposure. Small synthetic tiles with known geometry or uniform colour make the results
 * predictable by hand. Output masks are often prefilled with 5 or 9, values outside 0..1, so that
 * a pixel that was written can be told from one that was left alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plugin/kelda/src/common4allHosts/backend/hdrClipGhostMasks.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrMaskFeather.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrMaskOps.h"
#include "plugin/kelda/src/common4allHosts/backend/tests/ResponseTestTiles.h"

using namespace lumo::kelda;
using kelda_test::floatAt;
using kelda_test::makeMask;
using kelda_test::makeTile;
using lumo::lbwrap::Rect;
using lumo::lbwrap::TilePtr;

namespace {

const Rect kMaskRect(0, 0, 40, 30);

// The radius is 10 with the border included, so the disc covers columns 10 to 30 on row 15 and
// rows 5 to 25 on column 20. The positions tested below are counted from these edges.
TilePtr disc() {
    return makeMask(kMaskRect, [](int32_t x, int32_t y) {
        return (x - 20) * (x - 20) + (y - 15) * (y - 15) <= 100 ? 1.0 : 0.0;
    });
}

TEST(MaskFeather, InnerBorderBecomesATransitionInsideTheMask) {
    const TilePtr m = disc();
    ASSERT_EQ(hdrMaskFeather(m.get(), nullptr, 4, 1000, 0.0f, 1e-5, 1.91), 0);
    EXPECT_EQ(floatAt(m, 20, 15), 1.0f);  // deep inside
    EXPECT_EQ(floatAt(m, 2, 2), 0.0f);    // outside
    // Along the radius the values rise monotonically through (0, 1) inside the band.
    float previous = 0.0f;
    // Column 10 is the outermost pixel of the disc and 16 lies beyond the band of 4, so the loop
    // walks through the whole transition.
    for (int32_t x = 10; x <= 16; ++x) {
        const float v = floatAt(m, x, 15);
        EXPECT_GE(v, previous) << x;
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f);
        previous = v;
    }
    EXPECT_GT(floatAt(m, 12, 15), 0.0f);
    EXPECT_LT(floatAt(m, 12, 15), 1.0f);

    // A band of 0 leaves everything, also values outside 0..1.
    const TilePtr raw = makeMask(kMaskRect, [](int32_t x, int32_t) { return x == 3 ? 7.0 : 0.0; });
    ASSERT_EQ(hdrMaskFeather(raw.get(), nullptr, 0, 1000, 2.0f, 1e-5, 1.91), 0);
    EXPECT_EQ(floatAt(raw, 3, 3), 7.0f);
    // No zero pixel: no unknowns; clamping applies (NaN becomes 0).
    const TilePtr noZero =
        makeMask(kMaskRect, [](int32_t x, int32_t) { return x == 5 ? NAN : 3.0; });
    ASSERT_EQ(hdrMaskFeather(noZero.get(), nullptr, 3, 1000, 0.0f, 1e-5, 1.91), 0);
    // The 3.0 comes out as 1, whereas with a band of 0 the 7.0 above was kept.
    EXPECT_EQ(floatAt(noZero, 6, 6), 1.0f);
    EXPECT_EQ(floatAt(noZero, 5, 6), 1.0f);  // NaN is non-zero, fixed at 1

    const TilePtr outside = disc();
    ASSERT_EQ(hdrMaskFeatherOutside(outside.get(), nullptr, 4, 1000, 1.0f, 1e-5, 1.91), 0);
    EXPECT_NEAR(floatAt(outside, 20, 15), 1.0f, 1e-5);
    // Column 8 is two pixels outside the disc, within the band of 4, so here the transition lies
    // beyond the border. The corner (0, 0) is 25 from the centre, 15 past the border, and stays at
    // about 0.
    EXPECT_GT(floatAt(outside, 8, 15), 0.0f);
    EXPECT_LT(floatAt(outside, 8, 15), 1.0f);
    EXPECT_NEAR(floatAt(outside, 0, 0), 0.0f, 1e-5);
}

TilePtr rgb16(uint16_t r, uint16_t g, uint16_t b) {
    return makeTile(Rect(0, 0, 4, 4), LB_SAMPLE_UINT16, LB_CHANNELS_RGB,
                    [=](int32_t, int32_t, int32_t k) { return k == 0 ? r : (k == 1 ? g : b); });
}

TEST(ClipMasks, ThresholdsAreStrictAndHighlightsWin) {
    // The thresholds as rounded 16-bit samples, 58982 and 6554. 58982 / 65535 is slightly above
    // 0.9 and still must not count as clipped, so the limit that matters is the rounded sample.
    const uint16_t high = uint16_t(0.9f * 65535.0f + 0.5f), low = uint16_t(0.1f * 65535.0f + 0.5f);
    // The third case shows that a highlight needs all three channels above the threshold: green
    // sits exactly on it, and the pixel stays unclipped although blue is 65535.
    const struct {
        uint16_t r, g, b;
        float under, over;
    } cases[] = {{high, high, high, 0, 0},
                 {uint16_t(high + 1), uint16_t(high + 1), uint16_t(high + 1), 0, 1},
                 {uint16_t(high + 1), high, 65535, 0, 0},
                 {low, low, low, 0, 0},
                 {uint16_t(low - 1), uint16_t(low - 1), uint16_t(low - 1), 1, 0}};
    for (const auto& c : cases) {
        const TilePtr e = rgb16(c.r, c.g, c.b);
        const TilePtr under = makeMask(Rect(0, 0, 4, 4), [](int32_t, int32_t) { return 5.0; });
        const TilePtr over = makeMask(Rect(0, 0, 4, 4), [](int32_t, int32_t) { return 5.0; });
        hdrClippingMasks(e.get(), under.get(), over.get(), 0.1f, 0.9f);
        EXPECT_EQ(floatAt(under, 2, 2), c.under) << c.r;
        EXPECT_EQ(floatAt(over, 2, 2), c.over) << c.r;
    }
    // Seven exposures: the two darkest decide highlights, the two brightest shadows.
    for (int32_t count : {6, 7}) {
        std::vector<TilePtr> stack;
        for (int32_t k = 0; k < count; ++k) {
            // With seven exposures, 1 is white and 5 is black, so both conditions hold and the
            // highlight mask wins. With six, exposures 1 and 4 are clipped in the same way but
            // both masks stay 0, because the second from each end no longer decides.
            const bool clippedBright = k == 1;        // second darkest is white
            const bool clippedDark = k == count - 2;  // second brightest is black
            stack.push_back(rgb16(clippedBright ? 65535 : (clippedDark ? 0 : 30000),
                                  clippedBright ? 65535 : (clippedDark ? 0 : 30000),
                                  clippedBright ? 65535 : (clippedDark ? 0 : 30000)));
        }
        // The call takes raw pointers; stack owns the tiles and has to outlive it.
        std::vector<lbTile*> ptrs;
        for (const TilePtr& t : stack) {
            ptrs.push_back(t.get());
        }
        const TilePtr shadows = makeMask(Rect(0, 0, 4, 4), [](int32_t, int32_t) { return 5.0; });
        const TilePtr highlights = makeMask(Rect(0, 0, 4, 4), [](int32_t, int32_t) { return 5.0; });
        hdrClippingMasksMulti(ptrs.data(), count, shadows.get(), highlights.get(), 0.1f, 0.9f);
        EXPECT_EQ(floatAt(highlights, 1, 1), count == 7 ? 1.0f : 0.0f) << count;
        EXPECT_EQ(floatAt(shadows, 1, 1), 0.0f) << count;  // highlights win when both hold
    }
}

TEST(ClipMasks, CleanupWithRadiusZeroClearsAndARadiusGrowsByADisc) {
    // The ones fill columns 15 to 24 and rows 10 to 19; the distances noted below are measured
    // from column 15 and from the corner (15, 10).
    auto block = [] {
        return makeMask(kMaskRect, [](int32_t x, int32_t y) {
            return x >= 15 && x < 25 && y >= 10 && y < 20 ? 1.0 : 0.0;
        });
    };
    const TilePtr s = block(), h = block(), u = block(), o = block();
    // The first radius, 0, goes with the first mask and clears it; the second, 3, goes with h and
    // grows it. Only these two results are checked.
    hdrClippingMasksCleanup(0, 3, 0, 0, s.get(), h.get(), u.get(), o.get());
    EXPECT_EQ(floatAt(s, 20, 15), 0.0f);
    EXPECT_EQ(floatAt(h, 20, 15), 1.0f);
    EXPECT_EQ(floatAt(h, 13, 15), 1.0f);  // 2 left of the block's edge column 15
    EXPECT_EQ(floatAt(h, 12, 15), 0.0f);  // distance 3 is not below the radius
    EXPECT_EQ(floatAt(h, 13, 8), 1.0f);   // distance sqrt(8) < 3 from the corner (15, 10)
    EXPECT_EQ(floatAt(h, 12, 7), 0.0f);   // sqrt(18) > 3
}

TEST(GhostMasks, MeasureSkipsClippingAndIsZeroForTheReferenceItself) {
    hdrResponseCurves* curves = nullptr;
    ASSERT_EQ(hdrResponseCurvesCreate(&curves, 65536), 0);
    for (int32_t k = 0; k < 65536; ++k) {
        // A linear response makes the linear values proportional to the samples, so doubling a
        // sample is exactly one stop.
        curves->red[k] = curves->green[k] = curves->blue[k] = float(k) / 65535.0f;
    }
    const TilePtr ref = rgb16(10000, 20000, 30000);
    const TilePtr same = rgb16(10000, 20000, 30000);
    const TilePtr twice = rgb16(20000, 40000, 60000);
    const TilePtr moved = rgb16(40000, 40000, 60000);
    const TilePtr clip =
        makeTile(Rect(0, 0, 4, 4), LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA,
                 [](int32_t x, int32_t, int32_t k) { return x == 0 && k == 2 ? 1.0 : 0.0; });
    const TilePtr measure = makeMask(Rect(0, 0, 4, 4), [](int32_t, int32_t) { return 9.0; });
    // The three detections share this tile. The moved exposure comes last, so its non-zero measure
    // cannot be in the tile when the two zero results are read.
    ASSERT_EQ(hdrMaskClear(measure.get()), 0);
    auto detect = [&](const TilePtr& e, int32_t index, float value) {
        hdrGhostMaskDetect(e.get(), index, ref.get(), 1, 3, clip.get(), 0, 0, value, 1.0f, 0.05f,
                           0.2f, 0.95f, 0.2f, curves, 0.1f, 0.9f, measure.get());
    };
    detect(same, 1, 1.0f);
    EXPECT_EQ(floatAt(measure, 2, 2), 0.0f);
    detect(twice, 2, 2.0f);  // consistent with the exposure difference
    EXPECT_NEAR(floatAt(measure, 2, 2), 0.0f, 1e-3);
    // Divided by the factor 2, green and blue give the reference's 20000 and 30000, but red gives
    // 20000 against 10000.
    detect(moved, 2, 2.0f);  // red disagrees by one stop
    EXPECT_NEAR(floatAt(measure, 2, 2), 0.67f, 0.02f);
    EXPECT_EQ(floatAt(measure, 0, 2), 0.0f);  // the reference is under-saturated there
    const TilePtr nan = makeMask(Rect(0, 0, 4, 4), [](int32_t, int32_t) { return 9.0; });
    // The tile holds 9 despite its name, and a refused call has to leave that value as it is.
    hdrGhostMaskDetect(moved.get(), 2, ref.get(), 1, 3, clip.get(), 0, 0, 0.0f, 1.0f, 0.05f, 0.2f,
                       0.95f, 0.2f, curves, 0.1f, 0.9f, nan.get());
    EXPECT_EQ(floatAt(nan, 2, 2), 9.0f);  // a factor of 0 is refused
    // The curves are freed by hand, so this must come after the last detection that reads them.
    hdrResponseCurvesDestroy(curves);

    // Post-processing with radius 0 does not shrink; its feathering keeps values in 0..1.
    const TilePtr mask = disc();
    const TilePtr info = makeTile(kMaskRect, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA,
                                  [](int32_t, int32_t, int32_t) { return 0.0; });
    // (20, 5) is the topmost pixel of the disc, the first to go if a radius of 0 shrank anything.
    hdrGhostMaskPostprocess(info.get(), 0, 0, mask.get());
    EXPECT_EQ(floatAt(mask, 20, 5), 1.0f);
    // This works on the result of the call before, which left the disc at its full size. The
    // centre is 10 rows from the border, more than the shrinking by 3 and the feathering by 2 can
    // reach.
    hdrGhostMaskPostprocess(info.get(), 3, 2, mask.get());
    EXPECT_EQ(floatAt(mask, 20, 6), 0.0f);  // shrunk by 3 from the border at row 5
    EXPECT_GT(floatAt(mask, 20, 15), 0.99f);
}

}  // namespace
