/*
 * Checks the 8-bit mask that PreviewBufferPS loads from a fake host: the reduced or copied
 * transparency plane, or plain 255 where the filter case has neither transparency nor selection. A
 * test sets up the document and record first, then constructs the buffer over that record, loads
 * it and reads samples back through MaskRow. One test looks instead at the request the load leaves
 * in the record.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "classic/host/PreviewBufferPS.h"
#include "classic/host/testing/FakeHost.h"
#include "classic/preview/HostCopy.h"
#include "platform/hostapi/Types.h"
#include "plugin/pellow/src/preview/PellowPreviewBuilds.h"

namespace pellow_host_buffer_test {

class PellowHostBufferTest : public ::testing::Test {
protected:
    void SetUp() override { pellow::UsePellowPreviewBuilds(); }

    // An RGB document with a transparency plane whose samples are `alpha`, one row.
    void MakeTransparentDocument(int depth, const std::vector<unsigned>& alpha) {
        const int width = static_cast<int>(alpha.size());
        // The samples are interleaved, four to a pixel, and the three colours stay 0. A mask read
        // from a wrong plane would therefore come out as 0.
        std::vector<unsigned char> samples(size_t(width) * 4 * depth, 0);
        for (int x = 0; x < width; ++x) {
            // For pixel 2 at depth 2 the transparency sample starts at byte (2 * 4 + 3) * 2 = 22.
            unsigned char* at = &samples[(size_t(x) * 4 + 3) * depth];
            if (depth == 2) {
                const uint16_t v = static_cast<uint16_t>(alpha[x]);
                std::memcpy(at, &v, 2);
            } else {
                *at = static_cast<unsigned char>(alpha[x]);
            }
        }
        const int16 mode = depth == 2 ? plugInModeRGB48 : plugInModeRGBColor;
        host.SetDocument(mode, width, 1, 4, depth, samples);
        FilterRecord* record = host.Record();
        record->imageMode = mode;
        record->filterCase = filterCaseEditableTransparencyNoSelection;
        record->inTransparencyMask = 1;
        record->haveMask = false;
        record->inLayerPlanes = 3;
    }

    // The first row of a mask buffer, `width` of its samples at the scale `scale`.
    std::vector<unsigned> MaskRow(PreviewBufferPS& buffer, int width, int scale = 1) {
        // Positions are given in image pixels, so sample x lies at x * scale: at scale 3, sample 2
        // is read at 6.
        std::vector<unsigned> row;
        for (int x = 0; x < width; ++x) {
            unsigned short values[4] = {};
            EXPECT_TRUE(buffer.GetPixelNative(wxPoint(x * scale, 0), values, false));
            row.push_back(values[0]);
        }
        return row;
    }

    FakeHost host;
};

TEST_F(PellowHostBufferTest, SixteenBitTransparencyUsesTheFullRange) {
    const std::vector<unsigned> alpha = {0, 1, 256, 257, 514, 32768, 65534, 65535};
    MakeTransparentDocument(2, alpha);
    PreviewBufferPS mask(wxRect(0, 0, 8, 1), 1, host.Record(), false);
    ASSERT_TRUE(mask.Load());
    // The reduction is a division by 257 without rounding: 256 gives 0, 514 gives 2, 32768 gives
    // 127, and 65535 alone reaches 255.
    EXPECT_EQ(MaskRow(mask, 8), (std::vector<unsigned>{0, 0, 0, 1, 2, 127, 254, 255}));

    // The integer quotient is the product with 1/257 truncated, for every sample.
    for (unsigned v = 0; v <= 65535; ++v) {
        // Checked over the whole range because a product falling just short of a whole number at a
        // multiple of 257 would truncate to one less.
        ASSERT_EQ(Reduce16to8(v), static_cast<unsigned>(v * 0.0038910505836575876)) << v;
    }
}

TEST_F(PellowHostBufferTest, EightBitTransparencyIsCopied) {
    const std::vector<unsigned> alpha = {0, 1, 127, 128, 200, 255};
    MakeTransparentDocument(1, alpha);
    PreviewBufferPS mask(wxRect(0, 0, 6, 1), 1, host.Record(), false);
    ASSERT_TRUE(mask.Load());
    EXPECT_EQ(MaskRow(mask, 6), alpha);
}

TEST_F(PellowHostBufferTest, AnUnscaledMaskReadsTheTransparencyOnceAtItsScale) {
    MakeTransparentDocument(1, std::vector<unsigned>(64, 9));
    PreviewBufferPS mask(wxRect(0, 0, 4, 1), 4, host.Record(), true);
    const int before = host.AdvanceCalls();
    mask.Load();
    EXPECT_EQ(host.AdvanceCalls() - before, 1);
    // The rates are 16.16 fixed-point numbers, so 0x40000 is 4, the buffer's scale. Plane 3 is the
    // transparency, after colour planes 0 to 2.
    EXPECT_EQ(host.Record()->inputRate, 0x40000);
    EXPECT_EQ(host.Record()->maskRate, 0x40000);
    EXPECT_EQ(host.Record()->inLoPlane, 3);
    EXPECT_EQ(host.Record()->inHiPlane, 3);
}

TEST_F(PellowHostBufferTest, WithoutTransparencyOrSelectionTheMaskIsOpaque) {
    for (int scale : {1, 3}) {
        for (bool unscaled : {false, true}) {
            MakeTransparentDocument(1, std::vector<unsigned>(12, 9));
            // The plane still holds 9, so an expected 255 cannot have come from reading it.
            host.Record()->filterCase = filterCaseFlatImageNoSelection;
            PreviewBufferPS mask(wxRect(0, 0, 12, 1), scale, host.Record(), unscaled);
            ASSERT_TRUE(mask.Load());
            EXPECT_EQ(MaskRow(mask, 12 / scale, scale), std::vector<unsigned>(12 / scale, 255))
                << scale << " " << unscaled;
        }
    }
}

}  // namespace pellow_host_buffer_test
