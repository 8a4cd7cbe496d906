/*
 * Runs the weighting pass alone, feeding it hand-made point records in place of ones read from a
 * host, and inspects the four maps it writes: brightness, structure, tone and colour. Each run
 * fills the maps with a byte pattern first, so rows and columns the pass skipped can be
 * recognised. The same input goes through the SSE2 and the portable code where their agreement
 * matters. The pass blends the points with the global terms by weights that fall with distance and
 * colour difference.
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

// The weighting pass over a whole W x H image whose pre-processed colour is
// `prepared` everywhere, its source a grey ramp.
class VelmStripeTest : public TolvarTest {
protected:
    // 61 is no multiple of the four floats in an SSE2 register, so every full row ends in a
    // partial group.
    static constexpr int W = 61, H = 7;

    void SetUp() override {
        TolvarTest::SetUp();
        source = MakeImage(W, H, lumoColorModeRGB, 48);
        prepared = MakeImage(W, H, lumoColorModeRGB, 96);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                for (int c = 0; c < 3; ++c) {
                    // Largest value 60000 + 600 + 6 = 60606, which still fits 16 bits. The column,
                    // row and channel all enter, so a shifted read shows up.
                    SetSample(source, x, y, c, 1000 * x + 300 * c + y);
                    tolvar_test::SetFloatSample(prepared, x, y, c, kPrepared[c]);
                }
            }
        }
    }

    // A point at (px, py) whose reference colour is the prepared colour plus `offset`
    // in the first channel.
    handle_params Point(float px, float py, float brightness, float offset = 0) {
        handle_params p;
        p.active = true;
        p.posX = px;
        p.posY = py;
        p.refLum = kPrepared[0] + offset;
        p.refChroma1 = kPrepared[1];
        p.refChroma2 = kPrepared[2];
        // The reach a size of 30 gives, by the formula for sizes that are not faded out.
        p.reach = 1.536e9f / (6 * 30 + 5);
        p.distanceFloor = 1;
        p.brightness = brightness;
        return p;
    }

    struct Maps {
        ImagePtr brightness, structure, tone, colour;
    };

    template <class Impl>
    Maps run(lumoRect rect, int32_t first, int32_t last) {
        using V = tolvar::LaneType<Impl>;
        // The tests assign the vector of records directly, so the separate count must be brought
        // in line before the pass uses it.
        filter->handleParamsCount = int32_t(filter->handleParams.size());
        Maps m{MakeImage(W, H, lumoColorModeRGB, 96, 0x7F),
               MakeImage(W, H, lumoColorModeRGB, 96, 0x7F),
               MakeImage(W, H, lumoColorModeRGB, 48, 0x7F),
               MakeImage(W, H, lumoColorModeRGB, 48, 0x7F)};
        ZUZ_CALL_FILTER call{source.get(), source.get(), rect, 1, zuzModeFullSize, 0, 1};
        // Built from the records before the pass and handed over by address, so it has to live
        // until the pass returns.
        vColorHandles<V> vectors;
        filter->BuildHandleVectors(&call, &vectors);
        // Filled by position: tone and colour come before structure here, unlike the order in
        // Maps. The rows first to last are both included.
        velm_loop_params<V> params{first,          last,           m.brightness.get(),
                                   m.tone.get(),   m.colour.get(), m.structure.get(),
                                   prepared.get(), rect,           &call,
                                   &vectors};
        filter->velm_stripe<lumoPixel<Impl, unsigned short, 3, 16>, V>(params);
        return m;
    }

    static constexpr float kPrepared[3] = {30000, 2000, -1500};
    ImagePtr source, prepared;
};

TEST_F(VelmStripeTest, WithoutActivePointsTheGlobalTermsAndTheSourceRemain) {
    filter->globalBrightness = 512;
    filter->globalStructure = 3;
    // The brightness 9999 would stand out in the map if the inactive point had any weight.
    handle_params off = Point(10, 3, 9999);
    off.active = false;
    filter->handleParams = {off};
    const lumoRect rect{2, 1, 57, 5};
    Maps s = run<nvImplementationSSE2>(rect, rect.y, rect.y + rect.height - 1);
    Maps p = run<nvImplementationANSIC>(rect, rect.y, rect.y + rect.height - 1);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const bool inside =
                x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
            for (const Maps* m : {&s, &p}) {
                if (!inside) {
                    // Two fill bytes make 0x7F7F. The pass must leave everything outside the
                    // rectangle alone, also where a vector group reaches past its right edge at x
                    // = 58.
                    ASSERT_EQ(Sample(m->tone, x, y, 0), 0x7F7Fu) << x << "," << y;
                    ASSERT_EQ(*SampleAt(m->brightness, x, y, 0), 0x7F);
                    continue;
                }
                ASSERT_EQ(tolvar_test::FloatSample(m->brightness, x, y, 0), 512);
                // The structure map holds the global term times -20, so 3 becomes -60.
                ASSERT_EQ(tolvar_test::FloatSample(m->structure, x, y, 0), -60);
                ASSERT_EQ(Sample(m->tone, x, y, 0), 32768u);
                ASSERT_EQ(Sample(m->tone, x, y, 1), 8192u);
            }
            if (inside) {
                for (int c = 0; c < 3; ++c) {
                    // The portable code must return the source exactly, while the SSE2 conversion
                    // may be off by one step.
                    ASSERT_EQ(Sample(p.colour, x, y, c), Sample(source, x, y, c)) << x;
                    ASSERT_NEAR(double(Sample(s.colour, x, y, c)), double(Sample(source, x, y, c)),
                                1);
                }
            }
        }
    }
}

// At the point, in its colour, the point's brightness applies; it fades with the
// distance along the row and with the colour difference.
TEST_F(VelmStripeTest, WeightFallsWithDistanceAndColourDifference) {
    const lumoRect rect{0, 0, W, H};
    filter->handleParams = {Point(5, 3, 2560)};
    Maps near = run<nvImplementationANSIC>(rect, 0, H - 1);
    Maps nearSSE = run<nvImplementationSSE2>(rect, 0, H - 1);
    EXPECT_NEAR(tolvar_test::FloatSample(near.brightness, 5, 3, 0), 2560, 0.01);
    float previous = tolvar_test::FloatSample(near.brightness, 5, 3, 0);
    for (int x = 6; x < W; ++x) {
        const float b = tolvar_test::FloatSample(near.brightness, x, 3, 0);
        // Strictly falling: two equal neighbours would already fail, so the weight may not level
        // off within the row.
        ASSERT_LT(b, previous) << x;
        previous = b;
        // The SSE2 weights come from a 12-bit reciprocal estimate.
        ASSERT_NEAR(tolvar_test::FloatSample(nearSSE.brightness, x, 3, 0), b, 2560 * 1e-3) << x;
    }
    // Just above the point's full 2560, so the first round, without a colour difference, passes
    // the strict comparison.
    float last = 2561;
    for (float offset : {0.0f, 2000.0f, 8000.0f, 20000.0f, 60000.0f}) {
        filter->handleParams = {Point(5, 3, 2560, offset)};
        Maps m = run<nvImplementationANSIC>(rect, 0, H - 1);
        const float b = tolvar_test::FloatSample(m.brightness, 5, 3, 0);
        EXPECT_LT(b, last) << offset;
        last = b;
    }
    // Colour alone reaches about d = 110, where a point weighs as much as the background.
    EXPECT_LT(last, 2560 * 0.5);
    // Two equal points in the same place give their mean.
    filter->handleParams = {Point(20, 3, 1000), Point(20, 3, 3000)};
    Maps two = run<nvImplementationANSIC>(rect, 0, H - 1);
    // Equal weights give (1000 + 3000) / 2 = 2000, and the background's share is too small to
    // exceed the tolerance.
    EXPECT_NEAR(tolvar_test::FloatSample(two.brightness, 20, 3, 0), 2000, 0.01);
}

TEST_F(VelmStripeTest, EmptyBandsAndAbortsLeaveRowsUnwritten) {
    filter->handleParams = {Point(5, 3, 100)};
    const lumoRect rect{0, 0, W, H};
    // A first row after the last one is an empty band, which writes nothing, not even row 4.
    Maps none = run<nvImplementationSSE2>(rect, 4, 3);
    EXPECT_EQ(Sample(none.tone, 0, 4, 0), 0x7F7Fu);
    // Two rows are allowed, so rows 0 and 1 are finished and row 2 keeps the fill; the abort never
    // leaves the checked rows half done.
    host.abortAfter(2);
    Maps cut = run<nvImplementationANSIC>(rect, 0, H - 1);
    host.abortAfter(-1);
    EXPECT_EQ(Sample(cut.tone, 0, 1, 0), 32768u);
    EXPECT_EQ(Sample(cut.tone, 0, 2, 0), 0x7F7Fu);
}

}  // namespace
