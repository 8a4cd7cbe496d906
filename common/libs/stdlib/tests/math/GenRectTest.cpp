/*
 * Pins down the conventions of rectangles kept as a mins and a maxs corner, of small vectors and
 * of floor_div. Rectangles are half-open, so maxs lies just outside. Four numbers mean position
 * and size, whereas two vectors mean the two corners.
 */
#include <gtest/gtest.h>

#include "common/libs/stdlib/math/GenRect.h"

using namespace lumo::math;

TEST(GenRect, HalfOpenExtents) {
    const Recti r(0, 0, 512, 512);
    EXPECT_EQ(r.maxs, Vec2i(512, 512));
    EXPECT_EQ(r.width(), 512);
    EXPECT_TRUE(r.contains(Vec2i(511, 511)));
    EXPECT_FALSE(r.contains(Vec2i(512, 0)));
    // 10 + 502 = 512 just fits, while 10 + 503 = 513 sticks out by one.
    EXPECT_TRUE(r.contains(Recti(10, 10, 502, 502)));
    EXPECT_FALSE(r.contains(Recti(10, 10, 503, 2)));
}

TEST(GenRect, IntersectionOfDisjointRectanglesIsEmptyAndNotNormalised) {
    const Recti a(Vec2i(0, 0), Vec2i(10, 10));
    const Recti b(Vec2i(20, 20), Vec2i(30, 30));
    // Intersecting takes the larger mins and the smaller maxs, which here leaves a width of 10 -
    // 20 = -10.
    const Recti i = a & b;
    EXPECT_EQ(i.mins, Vec2i(20, 20));
    EXPECT_EQ(i.maxs, Vec2i(10, 10));
    EXPECT_TRUE(i.empty());
}

TEST(GenRect, EmptyWhenEitherSizeIsNotPositive) {
    for (const Vec2i& size : {Vec2i(0, 5), Vec2i(5, 0), Vec2i(-1, 5), Vec2i(5, -3)}) {
        EXPECT_TRUE(Recti(size).empty());
    }
    EXPECT_FALSE(Recti(Vec2i(1, 1)).empty());
}

TEST(GenRect, MovingAndGrowing) {
    const Recti r(Vec2i(0, 0), Vec2i(64, 64));
    EXPECT_EQ(r.extendedBy(28), Recti(Vec2i(-28, -28), Vec2i(92, 92)));
    EXPECT_EQ(r + Vec2i(3, 4), Recti(3, 4, 64, 64));
    Recti m = r;
    m.moveTo(-5, 7);
    EXPECT_EQ(m, Recti(-5, 7, 64, 64));
    m -= Vec2i(1, 1);
    EXPECT_EQ(m.mins, Vec2i(-6, 6));
    EXPECT_EQ(GuiRect(Recti(1, 2, 3, 4)), GuiRect(1.0, 2.0, 3.0, 4.0));
    EXPECT_EQ(GuiRect(0, 0, 4, 2).center(), GuiVec2(2.0, 1.0));
}

TEST(GenVec, ComponentsShareTheArray) {
    Vec3f v;
    EXPECT_EQ(v, Vec3f(0, 0, 0));
    v.y = 2.5f;
    EXPECT_EQ(v.s[1], 2.5f);
    // The norm compares magnitudes, so -7 beats 3.
    EXPECT_EQ(Vec2i(-7, 3).maximumNorm(), 7);
    EXPECT_EQ((GenVec<float, 4>(1, -9, 2, 3)).maximumNorm(), 9.0f);
    EXPECT_EQ(Vec2i(1, 2) + Vec2i(3, 4), Vec2i(4, 6));
    EXPECT_NE(Vec2i(1, 2) - Vec2i(1, 1), Vec2i(0, 0));
}

TEST(MathUtils, FloorDivRoundsTowardMinusInfinity) {
    // Built-in division truncates toward zero and would give 0 here, and -1 for -257 / 256.
    EXPECT_EQ(floor_div(-1, 256), -1);
    EXPECT_EQ(floor_div(255, 256), 0);
    EXPECT_EQ(floor_div(-256, 256), -1);
    EXPECT_EQ(floor_div(-257, 256), -2);
    EXPECT_EQ(floor_div(512, 256), 2);
    EXPECT_TRUE(isNaN(std::nan("")));
    EXPECT_FALSE(isNaN(1.0f));
}
