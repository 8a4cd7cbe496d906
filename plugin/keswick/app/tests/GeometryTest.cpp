/*
 * Checks the conversions between wxWidgets sizes and rectangles and their lb counterparts, with
 * and without a scale factor, and the mapping from colour modes to channel descriptions. Each
 * geometry case is scaled down and then up again, which shows where rounding keeps the original
 * from coming back.
 */
#include <gtest/gtest.h>

#include "plugin/keswick/app/Geometry.h"

namespace {

TEST(Geometry, SizesScaleDownRoundingUpAndBackUp) {
    lbSize reduced;
    InitSizeScaleDown(&reduced, wxSize(1025, 768), 2);
    // 1025 / 2 = 512.5 rounds up to 513, so scaling back gives 1026 and not 1025.
    EXPECT_EQ(reduced.width, 513);
    EXPECT_EQ(reduced.height, 384);
    wxSize full;
    InitSizeScaleUp(&full, reduced, 2);
    EXPECT_EQ(full, wxSize(1026, 768));
    InitSize(&reduced, wxSize(7, 9));
    InitSize(&full, reduced);
    EXPECT_EQ(full, wxSize(7, 9));
}

// Origin and extent are scaled separately. At factor 4, x = 5 with width 10 becomes 1 and 3, then
// 4 and 12; x = -5 becomes -1, where rounding down would give -2.
TEST(Geometry, RectanglesTruncateOriginsTowardZeroAndRoundExtentsUp) {
    struct Case {
        wxRect in;
        int f;
        lbRect down;
        wxRect upAgain;
    } cases[] = {
        {wxRect(5, 7, 10, 3), 4, {1, 1, 3, 1}, wxRect(4, 4, 12, 4)},
        {wxRect(-5, -1, 1, 8), 4, {-1, 0, 1, 2}, wxRect(-4, 0, 4, 8)},
        {wxRect(3, 3, 3, 3), 1, {3, 3, 3, 3}, wxRect(3, 3, 3, 3)},
    };
    for (const Case& c : cases) {
        lbRect down;
        InitRectScaleDown(&down, c.in, c.f);
        EXPECT_EQ(down.x, c.down.x);
        EXPECT_EQ(down.y, c.down.y);
        EXPECT_EQ(down.width, c.down.width);
        EXPECT_EQ(down.height, c.down.height);
        wxRect up;
        InitRectScaleUp(&up, down, c.f);
        EXPECT_EQ(up, c.upAgain);
    }
    lbRect plain;
    InitRect(&plain, wxRect(1, 2, 3, 4));
    wxRect back;
    InitRect(&back, plain);
    EXPECT_EQ(back, wxRect(1, 2, 3, 4));
}

TEST(Geometry, ColourModesToChannelDescriptions) {
    struct Case {
        int mode;
        lbChannelDetails details;
    } cases[] = {{0, 0x30001}, {1, 0x40001}, {2, 0x10001}, {3, 0x30004}, {-1, 0}, {9, 0}};
    for (const Case& c : cases) {
        // The odd starting value proves that an unknown mode is written as 0 and not just left
        // alone.
        lbChannelDetails details = 0xDEAD;
        InitColorMode(&details, static_cast<ColourMode>(c.mode));
        EXPECT_EQ(details, c.details) << c.mode;
    }
    InitColorMode(nullptr, ColourModeRGB);
    lbTile* tile = nullptr;
    lbRect rect = {0, 0, 4, 4};
    lbChannelDetails none;
    InitColorMode(&none, static_cast<ColourMode>(-1));
    // A description of 0 is refused by lbCreateTile with a non-zero result, and the tile pointer
    // stays null.
    EXPECT_NE(lbCreateTile(&rect, LB_SAMPLE_UINT8, none, LB_BITMAP_INTERLEAVED, &tile), 0);
    EXPECT_EQ(tile, nullptr);
}

}  // namespace
