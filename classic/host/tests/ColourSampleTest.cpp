/*
 * Checks that PSGetColourSample reads one pixel of the document through the host's advance-state
 * and returns it as 8-bit native and RGB values with a colour mode. FakeHost serves the samples
 * set by SetDocument. Failures are told apart by prefilled values that must survive and by the
 * count of advance calls.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "classic/host/ExtColour.h"
#include "classic/host/testing/FakeHost.h"

namespace {

// Copies the samples in the machine's own byte order, since SetDocument takes raw bytes at any
// depth.
std::vector<unsigned char> Samples16(const std::vector<uint16_t>& values) {
    std::vector<unsigned char> bytes(values.size() * 2);
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

TEST(ColourSampleTest, ReadsThePixelInEachDepth) {
    FakeHost host;
    // 2 x 1 RGB, 8 bits: the second pixel is (10, 20, 30).
    host.SetDocument(plugInModeRGBColor, 2, 1, 3, 1, {1, 2, 3, 10, 20, 30});
    stExtColourInfo info{};
    ASSERT_TRUE(PSGetColourSample(host.Record(), wxPoint(1, 0), &info));
    EXPECT_EQ(info.native[0], 10);
    EXPECT_EQ(info.native[2], 30);
    EXPECT_EQ(info.native[3], 0);
    EXPECT_EQ(info.rgb[1], 20);
    EXPECT_EQ(info.mode, ColourModeRGB);
    // Planes count from 0, so three channels end at plane 2.
    EXPECT_EQ(host.Record()->inHiPlane, 2);

    host.SetDocument(plugInModeGray16, 2, 1, 1, 2, Samples16({32768, 16384}));
    ASSERT_TRUE(PSGetColourSample(host.Record(), wxPoint(0, 0), &info));
    EXPECT_EQ(info.native[0], 255);
    EXPECT_EQ(info.mode, ColourModeGray);
    ASSERT_TRUE(PSGetColourSample(host.Record(), wxPoint(1, 0), &info));
    // 16384 * 255 / 32768 is 127.5 and truncates to 127.
    EXPECT_EQ(info.native[0], 127);
    EXPECT_EQ(info.rgb[2], 127);
}

TEST(ColourSampleTest, RefusedRequestOrUnsupportedModeAnswersFalse) {
    FakeHost host;
    host.SetDocument(plugInModeRGBColor, 1, 1, 3, 1, {1, 2, 3});
    stExtColourInfo info{{7, 7, 7, 7}, {7, 7, 7, 7}, 0};
    host.RefuseRequests(paramErr);
    EXPECT_FALSE(PSGetColourSample(host.Record(), wxPoint(0, 0), &info));
    EXPECT_EQ(info.native[0], 7) << "nothing is read when the host refuses";
    host.RefuseRequests(noErr);
    EXPECT_FALSE(PSGetColourSample(host.Record(), wxPoint(5, 5), &info))
        << "a point outside the image gets no data";
    EXPECT_EQ(info.native[0], 7);

    host.SetDocument(plugInModeIndexedColor, 1, 1, 1, 1, {1});
    // An unsupported mode must be turned down before the host is asked for pixels, so this count
    // may not move.
    const int calls = host.AdvanceCalls();
    EXPECT_FALSE(PSGetColourSample(host.Record(), wxPoint(0, 0), &info));
    EXPECT_EQ(host.AdvanceCalls(), calls);
    EXPECT_FALSE(PSGetColourSample(nullptr, wxPoint(0, 0), &info));
}

}  // namespace
