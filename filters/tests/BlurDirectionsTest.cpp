/*
 * Checks two filters that paint a field of direction vectors, one driven by zoom, rotation and
 * translation strengths, the other by up to eight placed vectors. For each filter a function
 * returns a slow reference in double; expectField evaluates it at each pixel and has the result
 * compared with freshly configured filters. A vector component v is stored as kC * v + kC in the
 * first two channels and the third stays 0. directions() renders a field once, for checks on
 * single pixels or between two parameter sets. The input image matters for its size alone.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/DirectionsForBlurFilter.h"
#include "filters/DirectionsFromVectors.h"
#include "filters/testing/Reference.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/ScalingOpsSupport.h"

namespace blurdirectionstest {

using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::filtering::TileGrid;
using lumo::filtering::scalingtest::Flat;
using lumo::filtering::scalingtest::toFlat;
using lumo::math::Vec2i;
namespace im = lumo::imaging;

// Both the code of a zero component and the scale: -1 is stored as 0 and 1 as about 0.996. The
// float literal is widened afterwards, so the references in double keep its single-precision
// rounding.
const double kC = double(0.49803921580314636f);

// The pixels stay as Flat creates them, because neither reference reads them.
ImagePtr anyInput(const Vec2i& size) {
    return lumo::filtering::scalingtest::toImage<im::PfRGB8>(Flat<im::PfRGB8>(size.x, size.y), 32);
}

using Parameters = std::vector<std::pair<std::string, float>>;

// Hands `made` to a shared filter, so pass a newly allocated one and do not delete it. Parameters
// that are not listed keep the filter's defaults, which the calls with few or no entries rely on.
Flat<im::PfRGB32F> directions(Filter* made, const Vec2i& size, const Parameters& parameters) {
    const SharedFilter filter = Filter::makeSharedFilter(made);
    for (const auto& [name, value] : parameters) {
        filter->writeLock()->setParameter(Filter::String(name.c_str()), value);
    }
    const ImagePtr image = filter->writeLock()->createResultImage({anyInput(size)});
    return toFlat<im::PfRGB32F>(lumo::filtering::computeImage(image));
}

using Reference = std::function<void(int x, int y, double& r, double& g)>;

// The field of the filter `Kind` with `parameters` over an input of `size` must be `reference`
// within `tolerance`, with 0 in the third channel, for every tiling, thread count and code path.
template <class Kind>
void expectField(const Vec2i& size, const Parameters& parameters, const Reference& reference,
                 double tolerance, const std::string& what) {
    SCOPED_TRACE(what);
    // Three doubles per pixel, row by row, in the order r, g, 0. The loops must run y outside x to
    // keep that layout.
    std::vector<double> expected;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            double r = 0;
            double g = 0;
            reference(x, y, r, g);
            expected.insert(expected.end(), {r, g, 0.0});
        }
    }
    // The lambda runs once per tile size asked for and builds a new filter each time, so no state
    // carries over between tilings. The last tolerance of 0.0 demands an exact 0 in the third
    // channel.
    lumo::filtering::kit::expectResultMatches<im::PfRGB32F>(
        [&](const Vec2i& tile) {
            const SharedFilter filter = lumo::filtering::kit::withTileSize<Kind>(tile, false);
            for (const auto& [name, value] : parameters) {
                filter->writeLock()->setParameter(Filter::String(name.c_str()), value);
            }
            return filter;
        },
        {anyInput(size)}, size, expected, {tolerance, tolerance, 0.0});
}

// Zoom, rotation and translation around a centre, in double.
Reference strengthField(const Vec2i& size, double cx, double cy, double zoom, double rot, double tx,
                        double ty, double protect) {
    // Captures by value, since the returned function outlives the arguments of this call.
    return [=](int x, int y, double& r, double& g) {
        const double w = size.x;
        const double h = size.y;
        // The longer side counts as 1, so offsets keep the image's proportions: 200 x 100 gives sx
        // = 1 and sy = 0.5.
        const double sx = w / std::max(w, h);
        const double sy = h / std::max(w, h);
        // Positions are taken at x / w without half a pixel, unlike in vectorField, so pixel (100,
        // 50) of 200 x 100 lies exactly on a centre of 0.5.
        const double dx = x / w - cx;
        const double dy = y / h - cy;
        const double z = zoom / 100;
        const double rr = rot / 100;
        double vx = z * sx * dx - rr * sy * dy + tx / 100;
        double vy = rr * sx * dx + z * sy * dy + ty / 100;
        // Dividing by the summed strengths keeps components within -1 to 1 while the centre lies
        // in the image: translations of 50 and -50 give s = 1 and the vector (0.5, -0.5). With all
        // strengths 0 the division is skipped and the field is kC.
        const double s = z + std::fabs(rr) + std::fabs(tx / 100) + std::fabs(ty / 100);
        if (s != 0) {
            vx /= s;
            vy /= s;
        }
        r = kC * vx + kC;
        g = kC * vy + kC;
        // Protection pulls vectors near the centre towards zero. At 0 percent e is 0, so k is 1
        // and nothing changes; at 10 percent e is 0.5 and the centre keeps half its vector; from
        // 20 percent the centre is fully still.
        const double p = protect / 100;
        const double a = 0.2 * p;
        const double b = 1.6 * p * p + 0.4;
        const double e = std::min(1.0, 5 * p);
        const double d = std::hypot(sx * dx, sy * dy);
        if (d < a + b) {
            // t is 0 up to distance a and reaches 1 at a + b, where the smooth step makes k equal
            // 1. The field therefore joins the unprotected part without a jump.
            const double t = std::max(0.0, d - a) / b;
            const double k = (3 - 2 * t) * t * t * e + 1 - e;
            r = r * k + (1 - k) * kC;
            g = g * k + (1 - k) * kC;
        }
    };
}

TEST(DirectionsForBlur, FollowTheStrengthsAroundTheCentre) {
    struct Case {
        Vec2i size;
        double cx, cy, zoom, rot, tx, ty, protect;
    };
    // The first two cases have no strength at all and so take the branch without normalising, with
    // and without protection. The others mix wide, tall and square images with off-centre points.
    const Case cases[] = {
        {Vec2i(70, 50), 0.5, 0.5, 0, 0, 0, 0, 0},
        {Vec2i(70, 50), 0.5, 0.5, 0, 0, 0, 0, 60},
        {Vec2i(70, 50), 0.5, 0.5, 0, 0, 100, 0, 0},
        {Vec2i(70, 50), 0.5, 0.5, 0, 0, 50, -50, 0},
        {Vec2i(200, 100), 0.5, 0.5, 100, 0, 0, 0, 0},
        {Vec2i(90, 130), 0.3, 0.8, 0, -100, 0, 0, 0},
        {Vec2i(90, 130), 0.3, 0.8, 40, 70, -20, 10, 0},
        {Vec2i(80, 80), 0.5, 0.5, 0, 0, 100, 0, 100},
        {Vec2i(80, 80), 0.6, 0.4, 30, 20, 10, 5, 10},
    };
    for (const Case& c : cases) {
        const Parameters parameters = {
            {"centerX", float(c.cx)},           {"centerY", float(c.cy)},
            {"zoomStrength", float(c.zoom)},    {"rotateStrength", float(c.rot)},
            {"translateX", float(c.tx)},        {"translateY", float(c.ty)},
            {"protectCenter", float(c.protect)}};
        const std::string what = "zoom " + std::to_string(c.zoom) + " rotation " +
                                 std::to_string(c.rot) + " protect " + std::to_string(c.protect);
        expectField<lumo::filtering::DirectionsForBlurFilterCPU>(
            c.size, parameters,
            strengthField(c.size, c.cx, c.cy, c.zoom, c.rot, c.tx, c.ty, c.protect), 2e-6, what);
    }
    // The corner of a zoom on a 200 x 100 image points to (-0.5, -0.25).
    const Flat<im::PfRGB32F> zoom =
        directions(new lumo::filtering::DirectionsForBlurFilterCPU(false), Vec2i(200, 100),
                   {{"zoomStrength", 100.0f}});
    // Encoding gives kC * -0.5 + kC = kC * 0.5 in the first channel and kC * -0.25 + kC = kC *
    // 0.75 in the second.
    EXPECT_NEAR(zoom.at(0, 0, 0), kC * 0.5, 1e-6);
    EXPECT_NEAR(zoom.at(0, 0, 1), kC * 0.75, 1e-6);
    // This pixel sits on the default centre, so its vector is zero.
    EXPECT_FLOAT_EQ(zoom.at(100, 50, 0), float(kC));
}

// The input gives the size only: no tile of it is asked for.
TEST(DirectionsForBlur, AskForNoInputPixels) {
    const SharedFilter filter =
        Filter::makeSharedFilter(new lumo::filtering::DirectionsForBlurFilterCPU(false));
    const ImagePtr input = anyInput(Vec2i(100, 80));
    auto* made = new lumo::filtering::DirectionsForBlurFilterCPU::ImageSource(
        filter, Vec2i(100, 80), {input}, Vec2i(32, 32));
    // Holds a reference for the rest of the test, since `made` is a raw pointer.
    const auto keep = made->selfRef();
    const lumo::filtering::FilterDataPtr data = filter->readLock()->dataSnapshot();
    lumo::imaging::TileCoordinateSet tiles;
    // Requests could be reported through the returned value or through `tiles`, so both have to be
    // empty.
    EXPECT_TRUE(
        made->inputTiles(data, {Vec2i(100, 80)}, 0, lumo::math::Recti(32, 32, 32, 32), tiles)
            .empty());
    EXPECT_TRUE(tiles.empty());
}

// Stored values outside the ranges act as the nearest value inside: a negative zoom no longer
// shrinks the normaliser and throws the vectors far beyond the encoding.
TEST(DirectionsForBlur, LimitStrengthsToTheirRanges) {
    const Vec2i size(60, 40);
    const Flat<im::PfRGB32F> limited =
        directions(new lumo::filtering::DirectionsForBlurFilterCPU(false), size,
                   {{"zoomStrength", 0.0f}, {"rotateStrength", 100.0f}, {"centerX", 1.0f}});
    const Flat<im::PfRGB32F> stored =
        directions(new lumo::filtering::DirectionsForBlurFilterCPU(false), size,
                   {{"zoomStrength", -99.0f}, {"rotateStrength", 400.0f}, {"centerX", 3.0f}});
    // Exact equality is right here: once limited, both sets hold the same numbers, 0, 100 and 1.
    EXPECT_EQ(stored.samples, limited.samples);
    // With -99 and a rotation of 100 used as they are, the sum of strengths would be -0.99 + 1 =
    // 0.01, and a component of 0.5 would grow to 50.
    for (float v : stored.samples) {
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << v;
    }
}

// Up to eight vectors blended by closeness, masked by the protected ellipse, in double.
struct VectorCase {
    Vec2i size;
    std::vector<std::array<double, 4>> vectors;  // centre x, centre y, angle, length
    // alpha is in degrees, the inner radii are fractions of the image diagonal and outer is a
    // multiple of the first inner radius. The ellipse is centred on vectors[0], so the list must
    // not be empty.
    double alpha, innerX, innerY, outer;
};

Reference vectorField(const VectorCase& v) {
    return [=](int x, int y, double& r, double& g) {
        const double w = v.size.x;
        const double h = v.size.y;
        const double px = x + 0.5;
        const double py = y + 0.5;
        double ax = 0;
        double ay = 0;
        double sum = 0;
        for (const auto& vec : v.vectors) {
            const double theta = vec[2] * M_PI / 180;
            const double d2 = std::pow(px - vec[0] * w, 2) + std::pow(py - vec[1] * h, 2);
            // The added 1 keeps the weight finite for a pixel right on a vector's centre.
            const double weight = 1 / (d2 + 1);
            ax += (kC * vec[3] * std::cos(theta) + kC) * weight;
            // The sine is negated because y grows downwards: an angle of 90 with length 1 points
            // up and gives 0 in the second channel.
            ay += (-kC * vec[3] * std::sin(theta) + kC) * weight;
            sum += weight;
        }
        ax /= sum;
        ay /= sum;
        const double diagonal = std::hypot(w, h);
        // If either inner radius is 0, both shrink to 0.01 pixels and practically nothing is
        // protected. Otherwise 300 x 400 has diagonal 500, and radii 0.2 and 0.1 become 52.5 and
        // 27.5 pixels.
        const double rx =
            (v.innerX == 0 || v.innerY == 0) ? 0.01 : diagonal * (v.innerX + 0.01) / 2;
        const double ry =
            (v.innerX == 0 || v.innerY == 0) ? 0.01 : diagonal * (v.innerY + 0.01) / 2;
        const double outer = v.outer * rx;
        const double ex = px - v.vectors[0][0] * w;
        const double ey = py - v.vectors[0][1] * h;
        const double beta = v.alpha * M_PI / 180;
        const double u = ex * std::cos(beta) - ey * std::sin(beta);
        // Scaling by rx / ry turns the ellipse into a circle of radius rx, so one distance, rho,
        // serves for both axes.
        const double across =
            (ex * std::cos(beta + M_PI / 2) - ey * std::sin(beta + M_PI / 2)) * rx / ry;
        const double rho = std::hypot(u, across);
        // The mask rises with the square of the way from rx to outer: with 52.5 and 105, a rho of
        // 78.75 is halfway and gives 0.25. Testing the two ends first also avoids a division by
        // zero when outer equals rx.
        const double mask = rx >= rho      ? 0
                            : rho >= outer ? 1
                                           : std::pow((rho - rx) / (outer - rx), 2);
        r = (ax - kC) * mask + kC;
        g = (ay - kC) * mask + kC;
    };
}

Parameters vectorParameters(const VectorCase& v, float switchValue) {
    Parameters p = {{"alpha", float(v.alpha)},
                    {"innerRadiusX", float(v.innerX)},
                    {"innerRadiusY", float(v.innerY)},
                    {"outerRadiusFactor", float(v.outer)}};
    for (size_t k = 0; k < v.vectors.size(); ++k) {
        const std::string n = std::to_string(k);
        p.push_back({"centerX" + n, float(v.vectors[k][0])});
        p.push_back({"centerY" + n, float(v.vectors[k][1])});
        p.push_back({"angle" + n, float(v.vectors[k][2])});
        p.push_back({"length" + n, float(v.vectors[k][3])});
        // Vector 0 has no switch and is in use throughout. Vectors beyond the list keep their
        // default switch, and the references expect those to be off.
        if (k > 0) {
            p.push_back({"onoff" + n, switchValue});
        }
    }
    return p;
}

TEST(DirectionsFromVectors, BlendTheVectorsOutsideTheProtectedEllipse) {
    // The second case has two opposite vectors that cancel midway between their centres; the last
    // has an inner radius of 0 and takes the tiny-ellipse branch.
    const VectorCase cases[] = {
        {Vec2i(300, 400), {{0.5, 0.5, 45, 0.5}}, 0, 0.2, 0.1, 2},
        {Vec2i(120, 80), {{0.25, 0.5, 0, 1}, {0.75, 0.5, 180, 1}}, 0, 0.1, 0.05, 1.5},
        {Vec2i(90, 90),
         {{0.2, 0.3, 90, 0.7}, {0.8, 0.1, 300, 0.4}, {0.5, 0.9, 200, 1}},
         90,
         0.3,
         0.1,
         3},
        {Vec2i(64, 48), {{0.5, 0.5, 10, 0.9}}, 30, 0, 0.1, 5},
    };
    for (const VectorCase& v : cases) {
        expectField<lumo::filtering::DirectionsFromVectors>(
            v.size, vectorParameters(v, 1.0f), vectorField(v), 2e-5,
            std::to_string(v.vectors.size()) + " vectors");
    }
    // The default vector around the centre of a 300 x 400 image is protected.
    const Flat<im::PfRGB32F> defaults =
        directions(new lumo::filtering::DirectionsFromVectors(false), Vec2i(300, 400), {});
    EXPECT_FLOAT_EQ(defaults.at(149, 199, 0), float(kC));
    // Far outside the ellipse the vector arrives whole. Length 0.5 at 45 degrees gives kC + kC *
    // 0.5 * 0.7071 = 0.674, and kC minus the same amount gives 0.322.
    EXPECT_NEAR(defaults.at(0, 0, 0), 0.674, 1e-3);
    EXPECT_NEAR(defaults.at(0, 0, 1), 0.322, 1e-3);
}

TEST(DirectionsFromVectors, TakeAVectorOnlyWhenSwitchedOnExactly) {
    const VectorCase two = {
        Vec2i(50, 40), {{0.3, 0.4, 0, 1}, {0.7, 0.6, 120, 0.8}}, 0, 0.05, 0.05, 2};
    VectorCase one = two;
    one.vectors.pop_back();
    // Values up to 0.999 must count as off, which rules out rounding or a threshold at one half.
    // The second vector's other parameters are still set, so the switch alone removes it.
    for (float off : {0.0f, 0.5f, 0.999f}) {
        expectField<lumo::filtering::DirectionsFromVectors>(two.size, vectorParameters(two, off),
                                                            vectorField(one), 2e-5,
                                                            "switch " + std::to_string(off));
    }
    // Parameters outside their ranges act as the nearest value inside.
    const Flat<im::PfRGB32F> limited =
        directions(new lumo::filtering::DirectionsFromVectors(false), two.size,
                   {{"length0", 1.0f}, {"outerRadiusFactor", 1.5f}, {"innerRadiusX", 1.0f}});
    const Flat<im::PfRGB32F> stored =
        directions(new lumo::filtering::DirectionsFromVectors(false), two.size,
                   {{"length0", 80.0f}, {"outerRadiusFactor", 0.0f}, {"innerRadiusX", 9.0f}});
    // 80, 0 and 9 have to act as 1, 1.5 and 1, and equal inputs give equal samples.
    EXPECT_EQ(stored.samples, limited.samples);
}

}  // namespace blurdirectionstest
