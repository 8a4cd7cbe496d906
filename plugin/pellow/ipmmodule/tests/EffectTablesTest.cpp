/*
 * Spot-checks the lookup tables the filter builds: fixed rows and corner entries, plus entries
 * recomputed from their power formulas.
 */
#include <cmath>

#include "plugin/pellow/ipmmodule/tests/TolvarFixture.h"

namespace {

using tolvar_test::TolvarTest;

TEST_F(TolvarTest, EffectTablesHoldTheirKnownValues) {
    const zuzTolvar& t = *filter;
    for (int j = 0; j < 256; ++j) {
        ASSERT_EQ(t.brightnessSurface[j][0], 0) << j;
    }
    EXPECT_FLOAT_EQ(
        t.brightnessSurface[255][127],
        float(std::pow(double(127 * 0.011905512f), double(255 * 0.017568627f - 0.28f)) * 65535));
    // The indices scale to a base of 127 * 0.0119 = 1.512 and an exponent of 255 * 0.01757 - 0.28
    // = 4.2. The entry is about 5.7 times 65535, so this table is not capped at 65535.
    EXPECT_NEAR(t.brightnessSurface[255][127], 65535 * std::pow(1.512, 4.2), 5);
    // Column 0 is the exponent zero, which gives 1.0 even for base zero; the row of zeros
    // therefore starts at k = 1.
    for (int k = 0; k <= 256; ++k) {
        ASSERT_EQ(t.powerTable[k][0], 65535) << k;
        if (k > 0) {
            ASSERT_EQ(t.powerTable[0][k], 0) << k;
        }
    }
    EXPECT_EQ(t.powerTable[256][256], int(65535 * std::pow(256 / 257.0, 256 / 257.0)));
    for (int c = 0; c < 128; ++c) {
        ASSERT_EQ(t.shadowExponentTable[0][c], 65535) << c;
    }
    EXPECT_NEAR(t.shadowExponentTable[1][0], 35124, 1);
    for (int r = 0; r < 128; ++r) {
        for (int c = 0; c < 128; ++c) {
            ASSERT_GE(t.shadowExponentTable[r][c], 0);
            ASSERT_LE(t.shadowExponentTable[r][c], 65535);
        }
    }
    for (int k = 0; k < 2048; ++k) {
        ASSERT_EQ(t.expTable[2][k], k) << k;
        for (int j = 0; j < 5; ++j) {
            ASSERT_LE(t.expSlopeTable[j][k], 0) << j << " " << k;
        }
    }
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(t.expSlopeTable[j][0], 0);
        EXPECT_EQ(t.expTable[j][2047], 2047);
    }
    // Row 4 is a 16th power, while row 2 is the identity. Here the product is about 0.03, cut to
    // 0.
    EXPECT_EQ(t.expTable[4][1023], int(std::pow(double(1023 / 2047.0f), 16.0) * 2047));
    EXPECT_EQ(t.hermiteBasis[0][0], 2047);
    EXPECT_EQ(t.hermiteBasis[2][2047], 2047);
    EXPECT_EQ(t.hermiteBasis[1][0], 0);
    EXPECT_EQ(t.hermiteBasis[3][2047], 0);
}

}  // namespace
