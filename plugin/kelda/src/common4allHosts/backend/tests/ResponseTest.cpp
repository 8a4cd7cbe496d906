/*
 * Checks the four-channel response table and the fixed display curve. Copying works on the shorter
 * of the two lengths, so a short table can be the source or the destination of a longer one. The
 * display curve is checked as a list of points and then through its evaluation between, on and
 * beyond them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plugin/kelda/src/common4allHosts/backend/response.h"

using namespace lumo::kelda;

namespace {

TEST(Response, CopyBetweenEqualLengthsAndUnequalLengthsStaysInside) {
    Response* src = nullptr;
    Response* dst = nullptr;
    ASSERT_EQ(createResponse(&src, 256), 0);
    ASSERT_EQ(createResponse(&dst, 256), 0);
    for (uint32_t i = 0; i < 256; ++i) {
        // A different multiple in each channel makes swapped or repeated channels visible, not
        // just missing ones.
        src->channel0[i] = float(i);
        src->channel1[i] = float(i) * 2;
        src->channel2[i] = float(i) * 3;
        src->channel3[i] = float(i) * 4;
    }
    copyResponse(src, dst);
    for (uint32_t i = 0; i < 256; ++i) {
        ASSERT_EQ(dst->channel0[i], float(i));
        ASSERT_EQ(dst->channel1[i], float(i) * 2);
        ASSERT_EQ(dst->channel2[i], float(i) * 3);
        ASSERT_EQ(dst->channel3[i], float(i) * 4);
    }
    EXPECT_EQ(src->channel3[255], 1020.0f);

    // Different lengths: reported, the shorter length copied, nothing outside touched (ASan).
    Response* small = nullptr;
    ASSERT_EQ(createResponse(&small, 16), 0);
    copyResponse(src, small);
    EXPECT_EQ(small->length, 16u);
    EXPECT_EQ(small->channel2[15], 45.0f);
    // Only the first 16 entries can be replaced here, so entry 200 must still hold the value from
    // the earlier full copy.
    copyResponse(small, dst);
    EXPECT_EQ(dst->channel0[200], 200.0f);
    freeResponse(small);
    freeResponse(src);
    freeResponse(dst);
    // A length of zero is refused with 513 instead of giving an empty table.
    EXPECT_EQ(createResponse(&small, 0), 513);
}

TEST(Response, DisplayCurvePointsAndEvaluation) {
    const DisplayCurvePoint* p = kDisplayResponseCurve;
    EXPECT_EQ(p[0].x, 0.0f);
    EXPECT_EQ(p[1].x, 0.00392157f);
    EXPECT_EQ(p[254].x, 0.996078f);
    EXPECT_EQ(p[255].x, 1.0f);
    EXPECT_EQ(p[255].y, 1.0f);
    // The points must rise strictly, with no flat stretch between neighbours.
    for (int i = 1; i < 256; ++i) {
        ASSERT_GT(p[i].y, p[i - 1].y) << i;
    }
    // For float, min() is the smallest positive normal number, not the most negative one. Inputs
    // at or below zero must give exactly this value, never 0.
    const float tiny = std::numeric_limits<float>::min();
    const struct {
        float v;
        float expected;
        float tolerance;
    } cases[] = {
        {-0.5f, tiny, 0.0f},
        {0.0f, tiny, 0.0f},
        {1.0f / 255.0f, 0.000340864f, 1e-9f},
        {127.5f / 255.0f, 0.5f * (0.80944f + 0.812646f), 1e-6f},
        {16.0f / 255.0f, 0.123137f, 1e-6f},
        {1.0f, 1.0f, 0.0f},
        {1.5f, 1.0016f, 1e-4f},
    };
    // The input 127.5 / 255 lies midway between points 127 and 128 and must give their mean, about
    // 0.811. The input 1.5 gives about 1.0016, so the curve goes on slowly past its last point
    // instead of stopping at 1.
    for (const auto& c : cases) {
        EXPECT_NEAR(evaluateDisplayCurve(c.v), c.expected, c.tolerance) << c.v;
    }
    EXPECT_FALSE(std::isnan(evaluateDisplayCurve(1e30f)));
}

}  // namespace
