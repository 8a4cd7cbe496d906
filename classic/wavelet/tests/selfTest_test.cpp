// The library's own self-tests.
#include <gtest/gtest.h>

#include <cmath>

#include "TestTiles.h"
#include "classic/wavelet/lwave_selfTest.h"

using namespace wavelet_test;

namespace {

// Source coordinate that a reflecting border shows at u, for n > 0. The pattern repeats every 2n
// samples, and the edge sample appears twice. Since % keeps the sign of u, 2n is added before the
// second %: for n = 40, u = -1 becomes 79 and then 0, and u = 40 becomes 39.
int reflect(int u, int n) {
    const int m = ((u % (2 * n)) + 2 * n) % (2 * n);
    return m < n ? m : 2 * n - 1 - m;
}

TEST(SelfTest, AllPassOnAWorkingLibrary) {
    TestTile source({0, 0, 40, 30}, LB_SAMPLE_FLOAT32);
    TestTile result({0, 0, 40, 30}, LB_SAMPLE_FLOAT32);
    source.fill<float>(noise);
    // The self-tests report on standard output, so it is captured; the headings are matched to the
    // character, and the word "failed" must not occur.
    testing::internal::CaptureStdout();
    EXPECT_EQ(lwave_runTests(source.get(), result.get()), LB_ERROR_NONE);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Test 1D float32 ====================\n"), std::string::npos);
    EXPECT_NE(out.find("Test 1D float64 ===================\n"), std::string::npos);
    EXPECT_NE(out.find("Test 2D ==========================\n"), std::string::npos);
    EXPECT_NE(out.find("Actual and desired result: \n"), std::string::npos);
    EXPECT_EQ(out.find("failed"), std::string::npos);
    // The picture: the reflected copy seen from (300, 400) of the bordered copy.
    for (int y : {0, 13, 29}) {
        for (int x : {0, 17, 39}) {
            // For (0, 0), 300 % 80 = 60 gives column 79 - 60 = 19, and 400 % 60 = 40 gives row 59
            // - 40 = 19.
            EXPECT_EQ(result.at<float>(x, y),
                      source.at<float>(reflect(x + 300, 40), reflect(y + 400, 30)));
        }
    }
}

TEST(SelfTest, ReconstructionIsComparedWithTheSource) {
    TestTile source({0, 0, 72, 64}, LB_SAMPLE_FLOAT64);
    TestTile result({0, 0, 72, 64}, LB_SAMPLE_FLOAT64);
    source.fill<double>(noise);
    EXPECT_EQ(lwave_testForwardBackwardLevels(source.get(), result.get(), 3), LB_ERROR_NONE);
    EXPECT_NEAR(result.at<double>(36, 30), source.at<double>(36, 30), 1e-9);
    // A sample that cannot come back makes the test fail.
    source.at<double>(36, 30) = NAN;
    EXPECT_EQ(lwave_testForwardBackwardLevels(source.get(), result.get(), 3), LB_ERROR_FAILED);
}

TEST(SelfTest, BoundedCopyPictureOfALargerResult) {
    TestTile source({0, 0, 10, 8}, LB_SAMPLE_FLOAT32);
    TestTile result({0, 0, 40, 68}, LB_SAMPLE_FLOAT32);
    source.fill<float>(noise);
    ASSERT_EQ(lwave_testBoundedCopy(source.get(), result.get()), LB_ERROR_NONE);
    // Borders 20 left and 40 top: result (x, y) is bordered (x - 20, y - 40).
    for (int y : {0, 39, 40, 67}) {
        for (int x : {0, 19, 20, 39}) {
            // The borders are wider than the source, so the reflection has to repeat. Result (0,
            // 0) is u = -20 with n = 10, column 0, and u = -40 with n = 8, row 7.
            EXPECT_EQ(result.at<float>(x, y),
                      source.at<float>(reflect(x - 20, 10), reflect(y - 40, 8)))
                << x << ", " << y;
        }
    }
}

TEST(SelfTest, TwoDimensionalTestPasses) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(lwave_test2D(), 0);
    testing::internal::GetCapturedStdout();
}

}  // namespace
