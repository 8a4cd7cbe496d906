/*
 * Checks that vectors written as colon-separated numbers parse back to the same components, and
 * that short, long or unreadable lists still yield a complete vector.
 */
#include <gtest/gtest.h>

#include "common/libs/stdlib/text/convertUtils.h"

using namespace lumo::text;
using lumo::math::GenVec;
using lumo::math::Vec2f;
using lumo::math::Vec3f;

TEST(ConvertUtils, VectorsRoundTripThroughText) {
    EXPECT_EQ(toString(Vec3f(1.5f, -2, 0.25f), LsCLocale), "1.5:-2:0.25");
    EXPECT_EQ(toString(GenVec<float, 4>(1, 2, 3, 4), LsCLocale), "1:2:3:4");
    EXPECT_EQ(fromString<Vec3f>(FastString<char>("1.5:-2:0.25", MrmStatic)),
              Vec3f(1.5f, -2, 0.25f));
}

TEST(ConvertUtils, MissingComponentsAreZeroAndSurplusOnesIgnored) {
    EXPECT_EQ(fromString<Vec3f>(FastString<char>("7", MrmStatic)), Vec3f(7, 0, 0));
    EXPECT_EQ(fromString<Vec2f>(FastString<char>("1:2:3:4", MrmStatic)), Vec2f(1, 2));
    EXPECT_EQ(fromString<Vec2f>(FastString<char>("", MrmStatic)), Vec2f(0, 0));
    // Text that is no number gives 0 for its own component only; parsing goes on after the colon
    // and still finds 3.
    EXPECT_EQ(fromString<Vec2f>(FastString<char>("x:3", MrmStatic)), Vec2f(0, 3));
}
