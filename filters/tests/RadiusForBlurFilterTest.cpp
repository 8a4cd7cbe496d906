/*
 * Tests the filter that makes a map of blur strength, 0 for sharp and 1 for full blur, from an
 * ellipse, a band or a uniform setting. A Map holds one set of parameters; withMap stores it in a
 * filter, and reference works out the same map in double for each pixel. One test compares the two
 * across the shapes, the other checks that values out of range give the same map as the nearest
 * limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/RadiusForBlurFilter.h"
#include "filters/testing/Reference.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/ScalingOpsSupport.h"

namespace radiusmaptest {

using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;
using lumo::filtering::scalingtest::Flat;
using lumo::filtering::scalingtest::toFlat;
using lumo::filtering::scalingtest::toImage;
using lumo::math::Vec2i;
namespace im = lumo::imaging;
namespace kit = lumo::filtering::kit;

// Centres are fractions of the width and height, and alpha is in degrees. Inner radii and band
// distances are fractions of half the image diagonal, and outer multiplies the inner radius. The
// names ending in P and N belong to the two sides of the band.
struct Map {
    double mode = 0, cx = 0.5, cy = 0.5, alpha = 0, ix = 0.2, iy = 0.1, outer = 2;
    double upP = 0.2, lowP = 0.07, upN = 0.2, lowN = 0.07;
};

// `filter` with the settings `m`.
SharedFilter withMap(const SharedFilter& filter, const Map& m) {
    const std::vector<std::pair<const char*, double>> values = {{"radius_mode", m.mode},
                                                                {"centerX", m.cx},
                                                                {"centerY", m.cy},
                                                                {"alpha", m.alpha},
                                                                {"innerRadiusX", m.ix},
                                                                {"innerRadiusY", m.iy},
                                                                {"outerRadiusFactor", m.outer},
                                                                {"upperRadiusPositive", m.upP},
                                                                {"lowerRadiusPositive", m.lowP},
                                                                {"upperRadiusNegative", m.upN},
                                                                {"lowerRadiusNegative", m.lowN}};
    for (const auto& [name, value] : values) {
        // Each call takes the write lock for itself, so the settings go in one at a time. The
        // given filter is changed and then returned, not a copy.
        filter->writeLock()->setParameter(Filter::String(name), float(value));
    }
    return filter;
}

// The input only gives the map its size.
lumo::filtering::ImagePtr sizeImage(const Vec2i& size) {
    return toImage<im::PfRGB8>(Flat<im::PfRGB8>(size.x, size.y), 32);
}

Flat<im::PfR32F> radiusMap(const Vec2i& size, const Map& m) {
    const auto image = withMap(RadiusForBlurFilterCPU::create(false), m)
                           ->writeLock()
                           ->createResultImage({sizeImage(size)});
    return toFlat<im::PfR32F>(lumo::filtering::computeImage(image));
}

// The map in double.
double reference(const Vec2i& size, const Map& m, int x, int y) {
    // Half the diagonal is the unit of length, 75 for an image of 120 by 90. Pixel positions are
    // taken without a half-pixel offset, so x = 60 lies exactly on a centre of 0.5 there.
    const double half = 0.5 * std::hypot(size.x, size.y);
    const double a = m.alpha * M_PI / 180;
    const double ex = x - m.cx * size.x;
    const double ey = y - m.cy * size.y;
    // Zero up to low, one from high on, and a squared ramp between, so halfway gives 0.25. Testing
    // low first means that equal limits make a clean step and never reach the division by zero.
    const auto ramp = [](double t, double low, double high) {
        return low >= t ? 0.0 : t >= high ? 1.0 : std::pow((t - low) / (high - low), 2);
    };
    if (int(m.mode) == 0) {
        // The added 0.02 and 0.01 keep both radii above zero, even for settings of 0, so rx / ry
        // is defined. At 120 by 90 the defaults give rx = 16.51 and ry = 9.01.
        const double rx = (m.ix + 0.02) * half + 0.01;
        const double ry = (m.iy + 0.02) * half + 0.01;
        // Stretching one axis by rx / ry turns the ellipse into a circle of radius rx, so one
        // distance serves for the ramp. With alpha 0, a pixel 9.01 above the centre lands at
        // 16.51, just on the inner edge.
        const double u = (ex * std::cos(a + M_PI / 2) - ey * std::sin(a + M_PI / 2)) * rx / ry;
        const double v = std::cos(a) * ex - std::sin(a) * ey;
        return ramp(std::hypot(u, v), rx, m.outer * rx);
    }
    if (int(m.mode) == 1) {
        // The signed distance from the band's middle line. With alpha 0 it is -ey, so pixels
        // further down the image are on the negative side and use lowN and upN.
        const double s = ex * std::cos(a + M_PI / 2) - ey * std::sin(a + M_PI / 2);
        const double low = (s < 0 ? m.lowN : m.lowP) * half;
        // An upper distance below the lower one is raised to it. For upP 0.05 and lowP 0.07 with
        // half 75, 3.75 becomes 5.25, and the map jumps from 0 to 1 there.
        const double up = std::max((s < 0 ? m.upN : m.upP) * half, low);
        return ramp(std::fabs(s), low, up);
    }
    return 1.0;
}

TEST(RadiusForBlur, FollowsTheEllipseTheBandOrFullBlur) {
    Map ellipse;
    Map turned;
    turned.alpha = 30;
    turned.cx = 0.3;
    turned.ix = 0.4;
    turned.outer = 3.5;
    Map band;
    band.mode = 1;
    band.alpha = 120;
    band.upN = 0.35;
    band.lowN = 0.02;
    Map stepped;
    stepped.mode = 1;
    stepped.upP = 0.05;  // below its lower distance: a step with no ramp
    Map uniform;
    uniform.mode = 2;
    const Vec2i size(120, 90);
    for (const Map& m : {ellipse, turned, band, stepped, uniform}) {
        SCOPED_TRACE(::testing::Message() << "mode " << m.mode << " alpha " << m.alpha);
        std::vector<double> expected;
        // Row by row, the order in which the flat result is compared.
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                expected.push_back(reference(size, m, x, y));
            }
        }
        kit::expectResultMatches<im::PfR32F>(
            [&](const Vec2i& tile) {
                // The filter is made anew for the tile size passed in, since that is fixed when it
                // is constructed, and then gets the same settings.
                return withMap(kit::withTileSize<RadiusForBlurFilterCPU>(tile, false), m);
            },
            {sizeImage(size)}, size, expected, {2e-4});
    }
}

// Stored values outside the ranges act as the nearest value inside.
TEST(RadiusForBlur, LimitsItsParameters) {
    Map stored;
    stored.mode = 7;
    stored.outer = 0.5;
    stored.ix = 4;
    Map limited;
    limited.mode = 2;
    limited.outer = 1.5;
    limited.ix = 1;
    // Both act as mode 2, where the map is 1 everywhere whatever the radii are, so this line
    // checks the limit of the mode alone.
    EXPECT_EQ(radiusMap(Vec2i(50, 40), stored).samples, radiusMap(Vec2i(50, 40), limited).samples);
    // With mode 0 the ellipse depends on the radii, and only now do the limits of outer and ix
    // show in the pixels.
    stored.mode = 0;
    limited.mode = 0;
    EXPECT_EQ(radiusMap(Vec2i(50, 40), stored).samples, radiusMap(Vec2i(50, 40), limited).samples);
}

}  // namespace radiusmaptest
