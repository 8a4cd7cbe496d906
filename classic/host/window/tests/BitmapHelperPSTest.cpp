/*
 * Checks how images become bitmaps and how bitmaps are drawn through the host's displayPixels.
 * FakeDisplayPixels stands in for that callback and appends a copy of its arguments to the global
 * list drawn, which each test clears before its calls and then inspects. ImgToBmp is expected to
 * bypass the callback on a version 11 host and to use it for the region on version 12, while
 * PSDrawBitmap uses it at the fake host's default version too.
 */
#include "classic/host/BitmapHelperPS.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/rawbmp.h>

#include <vector>

#include "classic/host/testing/FakeHost.h"

namespace bitmap_helper_ps_test {

// What the fake displayPixels was handed.
struct Drawn {
    PSPixelMap map;
    VRect source;
    int32 row, column;
    void* context;
    PSDrawTarget target;
    unsigned char firstPixel[3];
};
std::vector<Drawn> drawn;

OSErr FakeDisplayPixels(const PSPixelMap* map, const VRect* source, int32 row, int32 column,
                        void* context) {
    Drawn d{*map, *source, row, column, context, {}, {}};
    // The last test passes the address of drawn as a plain marker. A context that is neither null
    // nor this marker is read as a PSDrawTarget, so new tests must keep to these three.
    if (context != nullptr && context != &drawn) {
        d.target = *static_cast<PSDrawTarget*>(context);
    }
    const unsigned char* first = static_cast<const unsigned char*>(map->baseAddr);
    // Copied during the call because the caller's pixels need not outlive it; baseAddr must hold
    // at least one RGB pixel.
    std::copy(first, first + 3, d.firstPixel);
    drawn.push_back(d);
    return noErr;
}

// An image of (x, y, 7) pixels with alpha 10 x + y.
wxImage Pattern(int width, int height) {
    wxImage image(width, height);
    image.InitAlpha();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.SetRGB(x, y, x, y, 7);
            // At most 10 * 11 + 7 = 117 for the 12 by 8 images, so it fits a byte.
            image.SetAlpha(x, y, static_cast<unsigned char>(10 * x + y));
        }
    }
    return image;
}

TEST(BitmapHelperPSTest, AnOlderHostGetsTheToolkitsConversion) {
    FakeHost host;  // answers version 11
    host.Record()->displayPixels = FakeDisplayPixels;
    drawn.clear();
    BitmapHelperPS helper(host.Record());
    wxImage image = Pattern(12, 8);
    image.ClearAlpha();
    wxBitmap bitmap;
    helper.ImgToBmp(&bitmap, &image, wxRect(4, 0, 4, 4));
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_EQ(bitmap.GetSize(), wxSize(12, 8));
    EXPECT_TRUE(drawn.empty());
    const wxImage back = bitmap.ConvertToImage();
    // Pixel (9, 5) lies outside the requested region (4, 0, 4, 4), so the whole image was
    // converted.
    EXPECT_EQ(back.GetRed(9, 5), 9);
    EXPECT_EQ(back.GetGreen(9, 5), 5);
    EXPECT_EQ(back.GetBlue(9, 5), 7);
}

TEST(BitmapHelperPSTest, AVersion12HostDrawsTheRegionAndTheAlphaFollowsTheImage) {
    FakeHost host;
    host.SetHostVersion(12, 1);
    host.Record()->displayPixels = FakeDisplayPixels;
    drawn.clear();
    BitmapHelperPS helper(host.Record());
    wxImage image = Pattern(12, 8);
    wxBitmap bitmap;
    // The region reaches past the image: only what the image holds is drawn.
    helper.ImgToBmp(&bitmap, &image, wxRect(4, 2, 20, 3));
    ASSERT_EQ(drawn.size(), 1u);
    const Drawn& d = drawn[0];
    EXPECT_EQ(d.map.version, 1);
    EXPECT_EQ(d.map.imageMode, plugInModeRGBColor);
    // The row step is that of the full image, 12 * 3, although the region drawn is eight columns
    // wide.
    EXPECT_EQ(d.map.rowBytes, 36);
    EXPECT_EQ(d.map.colBytes, 3);
    EXPECT_EQ(d.map.planeBytes, 1);
    EXPECT_EQ(d.map.masks, nullptr);
    EXPECT_EQ(d.map.bounds.top, 2);
    EXPECT_EQ(d.map.bounds.left, 4);
    EXPECT_EQ(d.map.bounds.bottom, 5);
    // 4 + 20 = 24 is cut to the image width 12.
    EXPECT_EQ(d.map.bounds.right, 12);
    EXPECT_EQ(d.row, 2);
    EXPECT_EQ(d.column, 4);
    EXPECT_EQ(d.firstPixel[0], 4) << "the region's first pixel";
    EXPECT_EQ(d.firstPixel[1], 2);
    EXPECT_EQ(d.target.top, 2);
    EXPECT_EQ(d.target.right, 12);
    EXPECT_NE(d.target.graphicsContext, nullptr);
    ASSERT_TRUE(bitmap.IsOk());
    ASSERT_EQ(bitmap.GetDepth(), 32);
    wxAlphaPixelData pixels(bitmap);
    ASSERT_TRUE(pixels);
    wxAlphaPixelData::Iterator it(pixels);
    it.MoveTo(pixels, 6, 3);
    EXPECT_EQ(it.Alpha(), 63) << "inside the region";
    it.MoveTo(pixels, 1, 1);
    EXPECT_EQ(it.Alpha(), 0) << "outside it the new bitmap stays transparent";
    helper.ImgToBmp(&bitmap, &image, wxRect(0, 0, 2, 2));
    EXPECT_EQ(drawn.size(), 2u) << "the version is asked once, the host draws again";
}

TEST(BitmapHelperPSTest, TheHostDrawsABitmapAtAPoint) {
    FakeHost host;
    host.Record()->displayPixels = FakeDisplayPixels;
    host.Record()->platformData = &drawn;
    drawn.clear();
    wxImage image = Pattern(5, 3);
    image.ClearAlpha();
    const wxBitmap bitmap(image, 24);
    wxBitmap target(10, 10, 24);
    wxMemoryDC dc(target);
    PSDrawBitmap(host.Record(), bitmap, dc, wxPoint(30, 40));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].map.bounds.bottom, 3);
    EXPECT_EQ(drawn[0].map.bounds.right, 5);
    // 5 * 3 with no padding, whereas a 24-bit Windows bitmap rounds its rows up to 16 bytes.
    EXPECT_EQ(drawn[0].map.rowBytes, 15);
    EXPECT_EQ(drawn[0].row, 40);
    EXPECT_EQ(drawn[0].column, 30);
    EXPECT_EQ(drawn[0].context, &drawn);

    // Without a callback or a record nothing is drawn, so the count stays at 1.
    host.Record()->displayPixels = nullptr;
    PSDrawBitmap(host.Record(), bitmap, dc, wxPoint(0, 0));
    PSDrawBitmap(nullptr, bitmap, dc, wxPoint(0, 0));
    EXPECT_EQ(drawn.size(), 1u);
}

}  // namespace bitmap_helper_ps_test
