/*
 * Tests drawing one image channel into a wxImage, either as grey or as a red tint over what the
 * picture already holds. Each case builds a small image with known samples, draws into a fresh
 * picture and compares its bytes. The cases cover the scales, 16-bit samples and requests that
 * must leave the picture as it was.
 */
#include "plugin/pellow/src/image/PreviewChannel.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <vector>

#include "plugin/pellow/src/image/tests/TestImages.h"

namespace {

using namespace pellow_test;

// A 4 x 3 RGB image whose plane 1 holds 10 x + 50 y + 1.
ImagePtr Planes(int bits) {
    ImagePtr image = MakeImage(4, 3, lumoColorModeRGB, bits, 0);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The 8-bit values run from 1 to 131, so they fit a byte and cannot be mistaken for
            // the zeros in the other planes.
            SetSample(image, x, y, 1, bits == 24 ? 10 * x + 50 * y + 1 : 0x80FF);
        }
    }
    return image;
}

// The picture's red values, row by row.
std::vector<int> Reds(const wxImage& picture) {
    std::vector<int> reds;
    for (int i = 0; i < picture.GetWidth() * picture.GetHeight(); ++i) {
        // wxImage packs its pixels as three bytes each with no row padding, so one running index
        // covers all rows.
        reds.push_back(picture.GetData()[3 * i]);
    }
    return reds;
}

TEST(PellowPreviewChannel, DrawsTheChannelAtEveryScale) {
    ImagePtr image = Planes(24);
    const wxRect all(0, 0, 4, 3);
    // An output scale of 2 picks every second sample instead of averaging: the first pixel is 1,
    // where the mean of 1, 11, 51 and 61 would be 31. Magnification 2 draws each sample as a 2 x 2
    // block.
    struct Case {
        const char* what;
        int imageScale, outScale, magnification;
        wxSize picture;
        std::vector<int> reds;
    } cases[] = {
        {"direct", 1, 1, 1, {4, 3}, {1, 11, 21, 31, 51, 61, 71, 81, 101, 111, 121, 131}},
        {"magnified",
         1,
         1,
         2,
         {4, 4},
         {1, 1, 11, 11, 1, 1, 11, 11, 51, 51, 61, 61, 51, 51, 61, 61}},
        {"reduced", 1, 2, 1, {2, 2}, {1, 21, 101, 121}},
        // each sample fills two columns and two rows
        {"enlarged", 2, 1, 1, {4, 2}, {1, 1, 11, 11, 1, 1, 11, 11}},
        // pictures larger than the region repeat its last samples
        {"past the region", 1, 1, 1, {5, 1}, {1, 11, 21, 31, 31}},
    };
    for (const Case& c : cases) {
        wxImage picture(c.picture.x, c.picture.y);
        // Both rectangles are in scaled coordinates: at image scale 2 the 4 x 3 image spans 8 x 6,
        // and picture columns 0 and 1 both show sample 0.
        copyChannelToImage(image.get(), wxRect(0, 0, 4 * c.imageScale, 3 * c.imageScale), 1,
                           c.imageScale, &picture, c.imageScale == 1 ? all : wxRect(0, 0, 8, 6),
                           c.magnification, c.outScale);
        EXPECT_EQ(Reds(picture), c.reds) << c.what;
        EXPECT_EQ(picture.GetData()[1], picture.GetData()[0]) << c.what;  // grey
    }
}

TEST(PellowPreviewChannel, OverlayTintsRedByTheChannel) {
    ImagePtr image = MakeImage(1, 1, lumoColorModeRGB, 24, 0);
    struct Case {
        unsigned v;
        unsigned char in[3], out[3];
    } cases[] = {{128, {200, 100, 50}, {227, 49, 24}},
                 {255, {10, 20, 30}, {255, 0, 0}},
                 {0, {10, 20, 30}, {10, 20, 30}}};
    // Red moves toward 255 and the others toward 0 by v / 255, rounded down: for v = 128, red is
    // 200 + 55 * 128 / 255 = 227, green 100 * 127 / 255 = 49 and blue 50 * 127 / 255 = 24.
    for (const Case& c : cases) {
        SetSample(image, 0, 0, 2, c.v);
        wxImage picture(1, 1);
        std::copy(c.in, c.in + 3, picture.GetData());
        addOverlayToImage(image.get(), wxRect(0, 0, 1, 1), 2, 1, &picture, wxRect(0, 0, 1, 1), 1,
                          1);
        EXPECT_EQ(std::vector<unsigned char>(picture.GetData(), picture.GetData() + 3),
                  std::vector<unsigned char>(c.out, c.out + 3))
            << c.v;
    }
}

TEST(PellowPreviewChannel, SixteenBitSamplesDrawTheirHighByte) {
    ImagePtr image = Planes(48);
    wxImage picture(4, 3);
    copyChannelToImage(image.get(), wxRect(0, 0, 4, 3), 1, 1, &picture, wxRect(0, 0, 4, 3), 1, 1);
    EXPECT_EQ(Reds(picture), std::vector<int>(12, 128));
}

TEST(PellowPreviewChannel, BadRequestsLeaveThePictureUnchanged) {
    ImagePtr image = Planes(24);
    ImagePtr partial = MakeImage(4, 3, lumoColorModeRGB, 24, lumoRect{2, 0, 2, 3});
    struct Case {
        const char* what;
        _lumoImage* image;
        int channel, imageScale, outScale, magnification;
        wxRect region;
    } cases[] = {
        {"null image", nullptr, 0, 1, 1, 1, {0, 0, 4, 3}},
        {"channel 3", image.get(), 3, 1, 1, 1, {0, 0, 4, 3}},
        {"one pixel outside", image.get(), 1, 1, 1, 1, {0, 0, 5, 3}},
        {"scale 0", image.get(), 1, 0, 1, 1, {0, 0, 4, 3}},
        {"no tile", partial.get(), 1, 1, 1, 1, {0, 0, 4, 3}},
    };
    // The region must lie inside the image and be held by a tile. The partial image stores columns
    // 2 and 3, yet not even those are drawn. The 7 matches no sample of these images, so a stray
    // store would show.
    for (const Case& c : cases) {
        wxImage picture(4, 3);
        std::fill(picture.GetData(), picture.GetData() + 36, 7);
        copyChannelToImage(c.image, wxRect(0, 0, 4, 3), c.channel, c.imageScale, &picture, c.region,
                           c.magnification, c.outScale);
        EXPECT_EQ(Reds(picture), std::vector<int>(12, 7)) << c.what;
    }
}

}  // namespace
