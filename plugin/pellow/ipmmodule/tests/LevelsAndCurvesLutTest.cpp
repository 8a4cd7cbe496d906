/*
 * Checks the three 2048-entry tables that the filter builds from the levels-and-curves settings of
 * the host. A test stores settings in the host, calls CreateLevelsAndCurvesLut and reads the
 * tables back, so a setting has to be stored before the call that should use it. An entry takes
 * the input k / 2047 through the channel's own curve, then through the master curve, and scales
 * the result to 0..65535.
 */
#include <cmath>

#include "plugin/pellow/ipmmodule/tests/TolvarFixture.h"

namespace {

using tolvar_test::TolvarTest;

class LevelsAndCurvesLutTest : public TolvarTest {
protected:
    int32_t entry(int channel, int k) const { return filter->levelsCurvesLut[channel][k]; }
};

TEST_F(LevelsAndCurvesLutTest, DefaultSettingsGiveTheIdentity) {
    filter->CreateLevelsAndCurvesLut();
    // Entries are cut off, not rounded: 2046 gives 65502.98 and is stored as 65502.
    const std::pair<int, int32_t> known[] = {
        {0, 0}, {1, 32}, {2, 64}, {1023, 32751}, {1024, 32783}, {2046, 65502}, {2047, 65535}};
    for (int c = 0; c < 3; ++c) {
        for (auto [k, v] : known) {
            EXPECT_EQ(entry(c, k), v) << "channel " << c << " entry " << k;
        }
        for (int k = 0; k < 2048; ++k) {
            ASSERT_EQ(entry(c, k), int32_t(65535.0f * (float(k) / 2047.0f))) << k;
        }
    }
}

TEST_F(LevelsAndCurvesLutTest, ChannelCurveThenMasterCurve) {
    // The worked single node of the master curve.
    host.set("LevelsAndCurves.Number_CP_RGB", int32_t(1));
    host.set("LevelsAndCurves.CP_RGB[0]_x", 0.5);
    host.set("LevelsAndCurves.CP_RGB[0]_y", 0.75);
    filter->CreateLevelsAndCurvesLut();
    const float half = 1023 / 2047.0f;
    // No entry falls exactly on 0.5, as 1023 / 2047 is 0.49976. The second part of the tolerance
    // allows for that gap at the chord slope 0.75 / 0.5 = 1.5, which makes about 50 in all around
    // 49151.
    EXPECT_NEAR(entry(0, 1023), 65535 * 0.75, 65535 * 4e-4 + 65535 * 1.5 * (0.5 - half));
    EXPECT_NEAR(entry(1, 512), 65535 * 0.421875, 65535 * 2e-3);

    // A red curve that sends everything to 0, under an identity master.
    host.set("LevelsAndCurves.Number_CP_RGB", int32_t(0));
    host.set("LevelsAndCurves.CP_HI_R_y", 0.0);
    filter->CreateLevelsAndCurvesLut();
    for (int k = 0; k < 2048; k += 97) {
        EXPECT_EQ(entry(0, k), 0) << k;
        EXPECT_EQ(entry(1, k), int32_t(65535.0f * (float(k) / 2047.0f))) << k;
    }

    // A master low point at 0.5 holds the lower half at the low point's level.
    host.erase("LevelsAndCurves.CP_HI_R_y");
    host.set("LevelsAndCurves.CP_LO_RGB_x", 0.5);
    host.set("LevelsAndCurves.CP_LO_RGB_y", 0.25);
    filter->CreateLevelsAndCurvesLut();
    // Entry 1023 is the last input below 0.5. The expected level is 65535 * 0.25 = 16383.75, cut
    // off to 16383.
    for (int k = 0; k <= 1023; k += 31) {
        EXPECT_EQ(entry(2, k), int32_t(65535 * 0.25f)) << k;
    }
    EXPECT_EQ(entry(2, 2047), 65535);
}

TEST_F(LevelsAndCurvesLutTest, MissingMasterCountLeavesTheTables) {
    filter->CreateLevelsAndCurvesLut();
    host.erase("LevelsAndCurves.Number_CP_RGB");
    // A rebuild would turn the last blue entry into 0, so finding 65535 there shows that the call
    // did not write it.
    host.set("LevelsAndCurves.CP_HI_B_y", 0.0);
    filter->CreateLevelsAndCurvesLut();
    EXPECT_EQ(entry(2, 2047), 65535);
}

TEST_F(LevelsAndCurvesLutTest, CountsOutsideTheTenNodesAndBadValuesStayInTheRecord) {
    struct Case {
        int32_t count;
        int32_t reads;  // node coordinates read for the master curve
    };
    // A count of -3 reads no nodes, and both large counts stop at ten nodes with an x and a y
    // each, which makes 20 reads.
    for (const Case& c : {Case{-3, 0}, Case{11, 20}, Case{2000000000, 20}}) {
        host.set("LevelsAndCurves.Number_CP_RGB", c.count);
        // Every node on one x: the curve keeps one of them and stays finite.
        for (int k = 0; k < 12; ++k) {
            host.set("LevelsAndCurves.CP_RGB[" + std::to_string(k) + "]_x", 0.5);
            host.set("LevelsAndCurves.CP_RGB[" + std::to_string(k) + "]_y", k % 2 ? 0.9 : 0.1);
        }
        // A NaN must not reach the conversion to an integer, whose result would be undefined.
        host.set("LevelsAndCurves.gamma_G", std::nan(""));
        host.clearCalls();
        filter->CreateLevelsAndCurvesLut();
        int reads = 0;
        for (const std::string& call : host.calls()) {
            reads += call.rfind("getDouble LevelsAndCurves.CP_RGB[", 0) == 0;
        }
        EXPECT_EQ(reads, c.reads) << c.count;
        for (int ch = 0; ch < 3; ++ch) {
            for (int k = 0; k < 2048; ++k) {
                ASSERT_GE(entry(ch, k), 0);
                ASSERT_LE(entry(ch, k), 65535);
            }
        }
    }
}

}  // namespace
