// Colour-managed bitmaps and the preview tiles that draw through them: the
// pixels of an image are shown in the installed colour space, converted once,
// and as an ordinary bitmap's without one.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <cstring>
#include <memory>
#include <vector>

#include "classic/controls/BitmapHelper.h"
#include "classic/preview/PreviewBuffer.h"
#include "classic/preview/control/PreviewTile.h"
#include "platform/hostapi/Types.h"
#include "plugin/keswick/builds/ColorManagedBitmap.h"
#include "plugin/keswick/builds/SharpeningBuilds.h"
#include "plugin/keswick/builds/tests/window/CommonForms.h"
#include "plugin/keswick/builds/tests/window/Profiles.h"

namespace keswick_builds_test {

// The sum is cut to its low 8 bits, so larger images repeat values: x 30, y 8, c 2 gives 334,
// stored as 78. Pattern and PatternBuffer both take their pixels from here, which is what lets a
// tile be compared with an image.
unsigned char SampleAt(int x, int y, int c) {
    return static_cast<unsigned char>(x * 7 + y * 3 + c * 50);
}

wxImage Pattern(int w, int h) {
    // The last argument leaves the new pixels uncleared, which is fine as the loops set each of
    // them.
    wxImage image(w, h, false);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.SetRGB(x, y, SampleAt(x, y, 0), SampleAt(x, y, 1), SampleAt(x, y, 2));
        }
    }
    return image;
}

std::vector<unsigned char> Rgb(const wxImage& image) {
    // The sizes are widened before they are multiplied, so the product is not formed in int.
    // wxImage keeps alpha in a separate array, so these three bytes per pixel are colour alone.
    const size_t n = size_t(image.GetWidth()) * size_t(image.GetHeight()) * 3;
    return std::vector<unsigned char>(image.GetData(), image.GetData() + n);
}

std::vector<unsigned char> Rgb(const wxBitmap& bitmap) {
    return Rgb(bitmap.ConvertToImage());
}

// Installs a space for one test and leaves none behind.
struct InstalledSpace {
    // The space is global to the process, and the destructor releases whichever one is installed
    // by then. A test may therefore replace the space while this object lives and still leave none
    // behind.
    explicit InstalledSpace(const ColourSpace& space) { SetGlobalColorSpace(space); }
    ~InstalledSpace() { ReleaseGlobalColorSpace(); }
};

TEST(ColorManagedBitmap, ShowsTheImageInTheInstalledSpaceOrAsAnOrdinaryBitmap) {
    wxImage image = Pattern(40, 9);
    image.InitAlpha();
    for (int x = 0; x < 40; ++x) {
        // Only row 4 varies, from 0 to 39 * 6 = 234, which fits a byte. The other rows keep the
        // full opacity that InitAlpha gives them.
        image.SetAlpha(x, 4, static_cast<unsigned char>(x * 6));
    }
    const std::vector<unsigned char> values = Rgb(image);

    // This sets the starting state explicitly, since a space left installed would change the
    // bitmap made next.
    ReleaseGlobalColorSpace();
    wxBitmap plain;
    ASSERT_TRUE(CreateColorManagedBitmap(plain, image, 32));
    EXPECT_EQ(Rgb(plain), Rgb(wxBitmap(image, 32))) << "no space: an ordinary bitmap";

    const ColourSpace wide = WideGamut();
    InstalledSpace installed(wide);
    wxBitmap managed;
    ASSERT_TRUE(CreateColorManagedBitmap(managed, image, 32));
    EXPECT_EQ(Rgb(image), values) << "the image itself is not changed";
    // Rgb drops alpha, so colour is compared here for all pixels, those of row 4 included, and
    // alpha separately below. Both conversions must not touch the transparency.
    EXPECT_EQ(Rgb(managed), Reference(wide, values));
    EXPECT_NE(Rgb(managed), values) << "the wide space shows other colours";
    const wxImage back = managed.ConvertToImage();
    ASSERT_TRUE(back.HasAlpha());
    for (int x = 0; x < 40; x += 7) {
        EXPECT_EQ(back.GetAlpha(x, 4), image.GetAlpha(x, 4)) << x;
    }

    // An sRGB image file shows its values (within lcms2's rounding).
    SetGlobalColorSpace(ProfileBytes(cmsCreate_sRGBProfile()));
    ASSERT_TRUE(CreateColorManagedBitmap(managed, image, 32));
    const std::vector<unsigned char> shown = Rgb(managed);
    for (size_t i = 0; i < shown.size(); ++i) {
        ASSERT_NEAR(shown[i], values[i], 1) << i;
    }
}

TEST(ColorManagedBitmap, KeepsTheMaskAndRefusesEmptySizes) {
    const ColourSpace wide = WideGamut();
    InstalledSpace installed(wide);
    wxImage image = Pattern(8, 8);
    // One pixel gets the mask colour. Conversion may change that colour, so the mask has to follow
    // the image's own values: (3, 3) must come back transparent and its neighbour, which keeps its
    // pattern colour, must not.
    image.SetRGB(3, 3, 255, 0, 255);
    image.SetMaskColour(255, 0, 255);
    wxBitmap bitmap;
    ASSERT_TRUE(CreateColorManagedBitmap(bitmap, image, -1));
    ASSERT_NE(bitmap.GetMask(), nullptr);
    const wxImage back = bitmap.ConvertToImage();
    EXPECT_TRUE(back.IsTransparent(3, 3));
    EXPECT_FALSE(back.IsTransparent(4, 3));

    // The 2 x 2 bitmap shows that a refusal leaves the target alone: after an invalid image, a
    // zero width and a negative height it still has its size. The same object then takes a valid 7
    // x 3.
    wxBitmap untouched(2, 2, 32);
    EXPECT_FALSE(CreateColorManagedBitmap(untouched, wxImage(), -1));
    EXPECT_FALSE(CreateColorManagedBitmap(untouched, 0, 5, 32));
    EXPECT_FALSE(CreateColorManagedBitmap(untouched, 5, -1, 32));
    EXPECT_EQ(untouched.GetSize(), wxSize(2, 2));
    ASSERT_TRUE(CreateColorManagedBitmap(untouched, 7, 3, 32));
    EXPECT_EQ(untouched.GetSize(), wxSize(7, 3));
}

TEST(ColorManagedBitmap, BandsOnThePoolGiveTheSingleCallsBits) {
    const ColourSpace wide = WideGamut();
    const wxImage image = Pattern(1500, 300);
    const std::vector<unsigned char> values = Rgb(image);
    std::vector<unsigned char> banded(values.size());
    // The count is in pixels, not bytes, hence the division by 3. At 450,000 pixels the image is
    // far larger than the others here, and the result must equal the reference byte for byte, so
    // no seam may show where one band meets the next.
    ConvertToDisplay(DisplayTransformFor(wide, 1), values.data(), banded.data(), values.size() / 3);
    EXPECT_EQ(banded, Reference(wide, values));
    // In place, as well.
    std::vector<unsigned char> inPlace = values;
    // Source and destination are the same memory, so each pixel has to be read before it is
    // overwritten and must be converted by one band only.
    ConvertToDisplay(DisplayTransformFor(wide, 1), inPlace.data(), inPlace.data(),
                     inPlace.size() / 3);
    EXPECT_EQ(inPlace, banded);
}

// An 8-bit RGB buffer holding the pattern once loaded.
class PatternBuffer : public PreviewBuffer {
public:
    explicit PatternBuffer(const wxRect& rect)
        : PreviewBuffer(rect, 1, LayoutInterleaved, plugInModeRGBColor) {
        // Update is called from this constructor and not from the base's, because only here do
        // virtual calls reach the overrides below.
        Update(true);
    }

protected:
    bool DoLoad() override {
        if (data == nullptr) {
            allocateBuffer();
        }
        if (data == nullptr) {
            return false;
        }
        for (int y = 0; y < scaledRect.height; ++y) {
            for (int x = 0; x < scaledRect.width; ++x) {
                for (int c = 0; c < 3; ++c) {
                    // The buffer's own strides are used, since a row may be longer than width * 3.
                    // x and y count from the buffer's corner, which matches Pattern because the
                    // test's rectangle starts at (0, 0).
                    data[y * rowBytes + x * colBytes + c * planeBytes] = SampleAt(x, y, c);
                }
            }
        }
        return true;
    }
    void DoParams() override {}
    void EstimateUpdateTime() override { updateTime = 1; }
};

// The applications' forms of the tile and the helper, for one test.
struct SharpeningForms {
    SharpeningForms() { UseSharpeningBuilds(); }
    ~SharpeningForms() { UseCommonForms(); }
};

// CopyImgPart does one part of the work and returns true while more remains. The limit of 1000
// steps keeps a tile that does not finish from hanging the run.
void RunConversion(PreviewTile& tile) {
    for (int step = 0; step < 1000 && tile.CopyImgPart(); ++step) {
    }
}

TEST(ColorManagedBitmap, PreviewTilesShowTheirBuffersInTheInstalledSpaceOnce) {
    const ColourSpace wide = WideGamut();
    const wxRect rect(0, 0, 300, 40);
    const std::vector<unsigned char> values = Rgb(Pattern(300, 40));
    const std::vector<unsigned char> expected = Reference(wide, values);
    // Declared before the helper and the tiles, the forms are in place when those are built and
    // are put back only after they are gone. The helper in turn outlives both tiles, which hold
    // its address.
    SharpeningForms forms;
    BitmapHelper helper;
    {
        // Being first in the block, the space is released last, after the tile and its buffers.
        // Once the block ends none is installed, which the second tile relies on.
        InstalledSpace installed(wide);
        PatternBuffer original(rect);
        PatternBuffer filtered(rect);
        // All scales are 1, so the scaled bitmaps have the same 300 x 40 pixels as the others and
        // can be held against the same expected bytes.
        PreviewTile tile(nullptr, rect, 1, 1, 1.0, &original, &filtered, nullptr, nullptr, &helper,
                         ChannelModeAll);
        RunConversion(tile);
        ASSERT_NE(tile.GetTileBitmap(), nullptr);
        ASSERT_NE(tile.GetScaledTileBitmap(), nullptr);
        ASSERT_NE(tile.GetScaledFilteredBitmap(), nullptr);
        EXPECT_EQ(Rgb(*tile.GetTileBitmap()), expected);
        EXPECT_EQ(Rgb(*tile.GetFilteredBitmap()), expected);
        // The scaled copies come from the buffers' own pixels, not from the converted bitmaps.
        for (const wxBitmap* scaled :
             {tile.GetScaledTileBitmap(), tile.GetScaledFilteredBitmap()}) {
            const std::vector<unsigned char> shown = Rgb(*scaled);
            ASSERT_EQ(shown.size(), expected.size());
            int worst = 0;
            for (size_t i = 0; i < shown.size(); ++i) {
                // The largest difference over all channels is kept, so a failure reports how far
                // off the copy is. A copy taken from a bitmap already converted would have gone
                // through the transform twice.
                worst = std::max(worst, std::abs(int(shown[i]) - int(expected[i])));
            }
            EXPECT_LE(worst, 1);
        }
    }
    // A grey, CMYK or Lab file installs no space: the tile shows the values themselves.
    PatternBuffer original(rect);
    // There is no filtered buffer this time, so only the original's bitmaps are examined. Without
    // a transform there is no rounding, and the scaled copy must match exactly as well.
    PreviewTile tile(nullptr, rect, 1, 1, 1.0, &original, nullptr, nullptr, nullptr, &helper,
                     ChannelModeAll);
    RunConversion(tile);
    ASSERT_NE(tile.GetTileBitmap(), nullptr);
    EXPECT_EQ(Rgb(*tile.GetTileBitmap()), values);
    EXPECT_EQ(Rgb(*tile.GetScaledTileBitmap()), values);
}

}  // namespace keswick_builds_test
