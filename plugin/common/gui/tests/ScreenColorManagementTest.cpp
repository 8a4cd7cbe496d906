#include "plugin/common/gui/ScreenColorManagement.h"

#include <gtest/gtest.h>

#include <cmath>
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
    const int width = int(rgb.size() / 3);
    auto data = ImageData<T, C>::create(width, 1);
    const double top = double((1u << (8 * sizeof(T))) - 1);
    for (int x = 0; x < width; ++x) {
        for (int c = 0; c < C; ++c) {
            const double value = c < 3 ? rgb[size_t(x) * 3 + size_t(c)] : 1.0;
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
        rgb.insert(rgb.end(), data->pixel(x, 0), data->pixel(x, 0) + 3);
    }
    return rgb;
}

// A display curve of pure gamma has an unbounded slope at black, which the colour cube's
// lattice cannot follow: where the reference is below kToe the bound is wider.
constexpr double kToe = 0.1;
constexpr double kToeTolerance = 0.06;

TEST(ScreenColorManagementTest, ConvertsToTheDisplayLikeLcmsWithSmallScreenTiles) {
    const lt::Bytes srgb = lt::lcmsSrgb(4.3);
    const lt::Bytes wide = lt::lcmsAdobeLike(4.3);
    const std::vector<float> colours = lt::rgbLattice(6);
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
        ASSERT_EQ(actual.size(), expected.size()) << c.name;
        for (size_t i = 0; i < actual.size(); ++i) {
            ASSERT_NEAR(actual[i], expected[i], expected[i] < kToe ? kToeTolerance : 2.0 / 255.0)
                << c.name << ", pixel " << i / 3 << ", channel " << i % 3;
        }
    }
}

TEST(ScreenColorManagementTest, NoDisplayProfileShowsTheImagesAsTheyAre) {
    EXPECT_FALSE(pc::screenColorManagementFilter(profileOf(lt::lcmsSrgb(4.3)), ColorProfile::Ptr(),
                                                 lumo::imaging::PfRGB16));
}

}  // namespace
