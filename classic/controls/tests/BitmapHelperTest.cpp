// The blue key, premultiplication, bars and alpha planes of the bitmap helper.
#include <gtest/gtest.h>
#include <wx/rawbmp.h>

#include "classic/controls/BitmapHelper.h"
#include "classic/controls/testing/GuiTesting.h"

namespace bitmap_helper_test {

using Pixel = BitmapHelper::Pixel;
using lumo::guitest::RawAt;

// One row of four pixels: blue, white, #4040ff, #c8c8c8.
const char* const kGreyRow[] = {"4 1 4 1",     "a c #0000FF", "b c #FFFFFF",
                                "c c #4040FF", "d c #C8C8C8", "abcd"};

Pixel Stored(const wxBitmap& bitmap, int x, int y) {
    wxBitmap copy = bitmap;
    wxAlphaPixelData data(copy);
    wxAlphaPixelData::Iterator it(data);
    it.MoveTo(data, x, y);
    return BitmapHelper::LoadPixel(it);
}

TEST(BitmapHelper, BlueKeyOverATableOfPixels) {
    struct Case {
        int red, blue;
        double factor;
        Pixel expected;
    };
    const Case cases[] = {
        {0, 255, 1.0, {0, 0, 0, 0}},            // pure blue: transparent
        {255, 255, 1.0, {255, 255, 255, 255}},  // white: opaque
        {64, 255, 1.0, {64, 64, 64, 64}},       // anti-aliased edge over blue
        {200, 200, 0.6, {153, 120, 120, 120}},  // dimmed together
        {10, 0, 1.0, {255, 10, 10, 10}},        // blue below red: opaque
        {200, 200, 1.5, {255, 255, 255, 255}},  // saturates, never wraps
        {100, 255, 1.5, {150, 150, 150, 150}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BitmapHelper::BlueKey(c.red, c.blue, c.factor), c.expected)
            << c.red << "," << c.blue << " x" << c.factor;
    }
}

TEST(BitmapHelper, PremultipliesTruncatingTowardZero) {
    EXPECT_EQ(BitmapHelper::Premultiply(128, 255, 100, 1), (Pixel{128, 128, 50, 0}));
    EXPECT_EQ(BitmapHelper::Premultiply(0, 255, 255, 255), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(BitmapHelper::Premultiply(255, 7, 8, 9), (Pixel{255, 7, 8, 9}));
}

TEST(BitmapHelper, GreyIconDrawsAsThePremultipliedPixels) {
    wxBitmap bitmap;
    BitmapHelper::InitAlphaBmpGrey(&bitmap, kGreyRow, 1.0);
    ASSERT_EQ(bitmap.GetWidth(), 4);
    EXPECT_EQ(bitmap.GetDepth(), 32);
    EXPECT_EQ(RawAt(bitmap, 0, 0).alpha, 0);
    EXPECT_EQ(Stored(bitmap, 1, 0), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(RawAt(bitmap, 2, 0).alpha, 64);
    EXPECT_EQ(Stored(bitmap, 2, 0).red, 64);
    // Drawn over black, the edge pixel shows its premultiplied grey.
    const wxBitmap drawn = lumo::guitest::RenderToBitmap(
        4, 1, [&](wxDC& dc) { dc.DrawBitmap(bitmap, 0, 0, true); }, *wxBLACK);
    EXPECT_NEAR(lumo::guitest::PixelAt(drawn, 2, 0).Red(), 64, 1);
    EXPECT_EQ(lumo::guitest::PixelAt(drawn, 0, 0), *wxBLACK);

    BitmapHelper::InitAlphaBmpGrey(&bitmap, kGreyRow, 0.6);
    EXPECT_EQ(RawAt(bitmap, 3, 0).alpha, 153);
    EXPECT_NEAR(Stored(bitmap, 3, 0).red, 120, 1);
}

const char* const kCapL[] = {"2 2 2 1", "a c #0000FF", "b c #808080", "ab", "bb"};
const char* const kMid[] = {"1 2 2 1", "a c #FFFFFF", "b c #404040", "a", "b"};
const char* const kCapR[] = {"3 2 3 1", "a c #0000FF", "b c #808080", "c c #101010", "bca", "bcc"};
const char* const kShortCap[] = {"2 1 1 1", "b c #808080", "bb"};

TEST(BitmapHelper, BarsStretchTheMiddleAndClipNarrowWidths) {
    wxBitmap bar;
    BitmapHelper::InitAlphaBmpGrey(&bar, 8, kCapL, kMid, kCapR);
    ASSERT_EQ(bar.GetWidth(), 8);
    ASSERT_EQ(bar.GetHeight(), 2);
    EXPECT_EQ(RawAt(bar, 0, 0).alpha, 0);
    for (int x = 2; x < 5; ++x) {
        EXPECT_EQ(Stored(bar, x, 0).red, 255);
        EXPECT_EQ(Stored(bar, x, 1).red, 0x40);
    }
    EXPECT_EQ(Stored(bar, 6, 1).red, 0x10);
    EXPECT_EQ(RawAt(bar, 7, 0).alpha, 0);

    // Exactly the caps: no middle.
    BitmapHelper::InitAlphaBmpGrey(&bar, 5, kCapL, kMid, kCapR);
    EXPECT_EQ(Stored(bar, 2, 0).red, 0x80);
    // Narrower than the caps: the left cap and what fits of the right one, no overrun.
    BitmapHelper::InitAlphaBmpGrey(&bar, 3, kCapL, kMid, kCapR);
    EXPECT_EQ(bar.GetWidth(), 3);
    EXPECT_EQ(RawAt(bar, 2, 0).alpha, 0);  // last column of the right cap
    BitmapHelper::InitAlphaBmpGrey(&bar, -4, kCapL, kMid, kCapR);
    EXPECT_TRUE(bar.IsOk());
    // A cap shorter than the middle leaves its missing rows transparent.
    BitmapHelper::InitAlphaBmpGrey(&bar, 6, kShortCap, kMid, kShortCap);
    EXPECT_EQ(RawAt(bar, 0, 0).alpha, 255);
    EXPECT_EQ(RawAt(bar, 0, 1).alpha, 0);
    EXPECT_EQ(RawAt(bar, 2, 1).alpha, 255);
}

const char* const kColour[] = {"2 1 2 1", "a c #FF6402", "b c #FFFFFF", "ab"};
const char* const kAlpha[] = {"2 1 2 1", "a c #808080", "b c #000000", "ab"};

TEST(BitmapHelper, ColourPictureTakesAlphaFromTheRedOfTheSecond) {
    wxBitmap bitmap;
    BitmapHelper::InitAlphaBmpCol(&bitmap, kColour, kAlpha);
    EXPECT_EQ(RawAt(bitmap, 0, 0).alpha, 128);
    const Pixel p = Stored(bitmap, 0, 0);
    EXPECT_NEAR(p.red, 128, 1);
    EXPECT_NEAR(p.green, 50, 1);
    EXPECT_EQ(p.blue, 1);
    EXPECT_EQ(RawAt(bitmap, 1, 0).alpha, 0);
    // An alpha picture smaller than the colour one leaves the rest transparent.
    BitmapHelper::InitAlphaBmpCol(&bitmap, kCapR, kAlpha);
    EXPECT_EQ(RawAt(bitmap, 2, 1).alpha, 0);
}

TEST(BitmapHelper, AlphaPlanesWorkInsideTheClippedRectangleOnly) {
    wxBitmap bitmap;
    BitmapHelper::InitAlphaBmpGrey(&bitmap, kGreyRow, 1.0);
    BitmapHelper::InitBmpAlpha(&bitmap, nullptr, wxRect(2, 0, 1, 1), 0);
    EXPECT_EQ(RawAt(bitmap, 2, 0).alpha, 255);
    EXPECT_EQ(Stored(bitmap, 2, 0).red, 64);  // the colour stays
    EXPECT_EQ(RawAt(bitmap, 0, 0).alpha, 0);  // outside: untouched

    const unsigned char plane[] = {9, 9, 9, 128, 9, 9, 9, 9};
    BitmapHelper::InitBmpAlpha(&bitmap, plane, wxRect(3, 0, 1, 1), 4);
    EXPECT_EQ(RawAt(bitmap, 3, 0).alpha, 128);
    EXPECT_NEAR(Stored(bitmap, 3, 0).red, 100, 1);  // 200 x 128 / 255
    // A rectangle reaching past the bitmap is clipped to it.
    const unsigned char wide[40] = {};
    BitmapHelper::InitBmpAlpha(&bitmap, wide, wxRect(-5, -5, 50, 50), 10);
    EXPECT_EQ(RawAt(bitmap, 1, 0).alpha, 0);

    BitmapHelper::InitBmpTransparent(&bitmap);
    const lumo::guitest::RawPixel zero = RawAt(bitmap, 1, 0);
    EXPECT_EQ(zero.alpha + zero.red + zero.green + zero.blue, 0);
}

}  // namespace bitmap_helper_test
