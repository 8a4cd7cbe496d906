/*
 * Compares the screen colour filter with a transform done by lcms2 on the same colours. A list of
 * RGB triples becomes a one-row image, goes through the filter and is read back as floats in the
 * same order, so both results can be compared index by index. The filter must also deliver 8-bit
 * pixels, log only the deep images, and not exist at all when there is no display profile.
 */
#include "plugin/common/gui/ScreenColorManagement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "icc/tests/LcmsProfiles.h"
#include "imaging/Image.h"
#include "imaging/ImageData.h"
#include "imaging/ImageTile.h"

namespace {

namespace pc = lumo::plugin_common;
namespace lt = lumo::icc::testing;
using lumo::icc::ColorProfile;
using lumo::imaging::Image;
using lumo::imaging::ImageData;
using lumo::math::Recti;

ColorProfile::Ptr profileOf(const lt::Bytes& bytes) {
    return ColorProfile::fromMemory(bytes.data(), bytes.size());
}

// A colour chart: one pixel per RGB triple, in a row, with opaque alpha for four channels.
template <typename T, int C>
Image::Ptr chart(const std::vector<float>& rgb) {
    // Three floats make one pixel, so the list's length should be a multiple of 3; a remainder
    // would be dropped.
    const int width = int(rgb.size() / 3);
    auto data = ImageData<T, C>::create(width, 1);
    // The largest value of the channel type: 255 for 8 bits and 65535 for 16. The shift is done on
    // an unsigned int, so T has to be narrower than that.
    const double top = double((1u << (8 * sizeof(T))) - 1);
    for (int x = 0; x < width; ++x) {
        for (int c = 0; c < C; ++c) {
            const double value = c < 3 ? rgb[size_t(x) * 3 + size_t(c)] : 1.0;
            // Rounds to the nearest step instead of cutting off: 0.5 in 8 bits is 127.5 and is
            // stored as 128.
            data->pixel(x, 0)[c] = T(std::lround(value * top));
        }
    }
    return Image::create(data);
}

std::vector<float> rgbOf(const Image::Ptr& image) {
    const int width = image->size().x;
    const auto tile =
        image->createTileFromRegion(Recti(0, 0, width, 1), false, lumo::imaging::HandleCallback());
    const auto data = tile->getDataRGBA32F();
    std::vector<float> rgb;
    for (int x = 0; x < width; ++x) {
        // Copies three of the four floats of each pixel. Alpha is left out, so images with and
        // without it give lists of equal length.
        rgb.insert(rgb.end(), data->pixel(x, 0), data->pixel(x, 0) + 3);
    }
    return rgb;
}

TEST(ScreenColorManagementTest, ConvertsToTheDisplayLikeLcmsWithSmallScreenTiles) {
    const lt::Bytes srgb = lt::lcmsSrgb(4.3);
    const lt::Bytes wide = lt::lcmsAdobeLike(4.3);
    // A chart over the whole cube and a finer one over the darks.
    std::vector<float> colours = lt::rgbLattice(6);
    const std::vector<float> darks = lt::rgbLattice(5, 0.0f, 0.12f);
    colours.insert(colours.end(), darks.begin(), darks.end());
    // One reference serves all cases, including the one without a source profile, which must come
    // out as if it were sRGB. It is computed from the unrounded floats, while the images hold them
    // rounded to 8 or 16 bits, so the tolerance below has to cover that rounding too.
    const std::vector<float> expected = lt::lcmsTransform(srgb, wide, colours);
    struct Case {
        const char* name;
        Image::Ptr image;
        ColorProfile::Ptr source;
        lumo::imaging::RawPixelFormat screenFormat;
        bool logged;
    };
    const Case cases[] = {
        {"8-bit RGB keeps its format", chart<uint8_t, 3>(colours), profileOf(srgb),
         lumo::imaging::PfRGB8, false},
        {"16-bit RGB becomes 8-bit RGB", chart<uint16_t, 3>(colours), profileOf(srgb),
         lumo::imaging::PfRGB8, true},
        {"16-bit RGBA becomes 8-bit RGBA", chart<uint16_t, 4>(colours), profileOf(srgb),
         lumo::imaging::PfRGBA8, true},
        {"no source profile is sRGB", chart<uint8_t, 4>(colours), ColorProfile::Ptr(),
         lumo::imaging::PfRGBA8, false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const lumo::filtering::SharedFilter filter =
            pc::screenColorManagementFilter(c.source, profileOf(wide), c.image->pixelFormat());
        ASSERT_TRUE(filter) << c.name;
        const Image::Ptr screen = filter->readLock()->createResultImage({c.image});
        ASSERT_TRUE(screen) << c.name;
        EXPECT_EQ(screen->pixelFormat(), c.screenFormat) << c.name;
        EXPECT_EQ(log.count("To be screen color managed image is"), c.logged ? 1 : 0) << c.name;
        const std::vector<float> actual = rgbOf(screen);
        // This has to stop the test on a mismatch, because the loop below uses the same index for
        // both lists.
        ASSERT_EQ(actual.size(), expected.size()) << c.name;
        // Dark colours too: the display's pure-gamma curve is steepest at black.
        double worst = 0.0;
        size_t worstAt = 0;
        for (size_t i = 0; i < actual.size(); ++i) {
            const double error = std::fabs(double(actual[i]) - double(expected[i]));
            if (error > worst) {
                worst = error;
                worstAt = i;
            }
        }
        // The limit is two steps of an 8-bit channel. The index is turned back into a place in the
        // chart: 7 is pixel 2, channel 1.
        EXPECT_LE(worst * 255.0, 2.0)
            << c.name << ", pixel " << worstAt / 3 << ", channel " << worstAt % 3 << ": "
            << actual[worstAt] << " for " << expected[worstAt];
        std::printf("%s: largest difference from lcms2 %.3f / 255\n", c.name, worst * 255.0);
    }
}

TEST(ScreenColorManagementTest, NoDisplayProfileShowsTheImagesAsTheyAre) {
    // The format is a 16-bit one on purpose: even an image that would otherwise be reduced to 8
    // bits gets no filter without a display profile.
    EXPECT_FALSE(pc::screenColorManagementFilter(profileOf(lt::lcmsSrgb(4.3)), ColorProfile::Ptr(),
                                                 lumo::imaging::PfRGB16));
}

}  // namespace
