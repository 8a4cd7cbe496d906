/*
 * Checks the multi-lens effect from the bottom up: the geometry that assigns pixels to lenses and
 * measures borders, the blend that merges four lens images, and the front that joins samplers and
 * blend. The blend tests feed synthetic lens images through the filter and compare each pixel with
 * the same formulas in double precision. The front tests render the whole effect and demand the
 * exact samples of a graph assembled by hand from the same filters. Parameters travel as lists of
 * names and values, and tests that change the thread pool do so before they render.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "common/libs/stdlib/math/FastExp2.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/BlendLenses.h"
#include "filters/LensLayout.h"
#include "filters/Multilens.h"
#include "filters/TextureSamplerMultiscaleFront.h"
#include "filters/testing/Reference.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/ImagePyramid.h"
#include "imaging/tests/TileInvariance.h"

namespace lumo {
namespace filtering {
namespace multilenstest {

using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using scalingtest::Flat;
using scalingtest::Sample;
namespace im = lumo::imaging;
using String = FilterData::String;
using lens::Rectf;
using lens::Vec2f;

struct Setting {
    std::string name;
    float value;
};
using Settings = std::vector<Setting>;

// One write lock is held for the whole list, and the entries are set in order, so a later entry
// with the same name wins.
void apply(const SharedFilter& filter, const Settings& settings) {
    const auto locked = filter->writeLock();
    for (const Setting& s : settings) {
        locked->setParameter(String(s.name.c_str()), s.value);
    }
}

// The layouts.

// Pixels on either side of each panel boundary.
TEST(LensLayout, PanelBoundariesBelongToTheHigherPanel) {
    struct Case {
        int type;
        int width;
        int x;
        int lens;
    };
    // A third of 3000 is 1000, so pixel 999 is the last of lens 0 and pixel 1000 the first of lens
    // 1; for four columns of 1000 the changes come at 250, 500 and 750.
    const Case cases[] = {{0, 3000, 0, 0},    {0, 3000, 999, 0},  {0, 3000, 1000, 1},
                          {0, 3000, 1999, 1}, {0, 3000, 2000, 2}, {0, 3000, 2999, 2},
                          {2, 1000, 249, 0},  {2, 1000, 250, 1},  {2, 1000, 499, 1},
                          {2, 1000, 500, 2},  {2, 1000, 749, 2},  {2, 1000, 750, 3},
                          {4, 1000, 499, 0},  {4, 1000, 500, 1}};
    for (const Case& c : cases) {
        const float inv = 1.0f / float(c.width);
        // Each case then runs along y as well: types 0 and 2 have their row layouts at 1 and 3.
        // The 2 x 2 cells are numbered row by row, so crossing the middle downwards leads from
        // lens 0 to lens 2, hence 2 * c.lens.
        EXPECT_EQ(lens::lensOfPixel(c.type, c.x, 0, inv, inv), c.lens) << c.type << " " << c.x;
        // Rows choose alike on y.
        EXPECT_EQ(lens::lensOfPixel(c.type == 4 ? 4 : c.type + 1, 0, c.x, inv, inv),
                  c.type == 4 ? 2 * c.lens : c.lens);
    }
    // A point on both middle lines goes to the higher cell on each axis, which is the lower right
    // one.
    EXPECT_EQ(lens::lensAt(4, 0.5f, 0.5f), 3);
    EXPECT_EQ(lens::lensAt(0, 0.666666f, 0.0f), 2);
    // The next float below the boundary still belongs to lens 1. This pins the boundary to the
    // constant 0.666666f itself rather than to two thirds.
    EXPECT_EQ(lens::lensAt(0, std::nextafter(0.666666f, 0.0f), 0.0f), 1);
    // The layouts are numbered 0 to 4; a type beyond them picks no lens.
    EXPECT_EQ(lens::lensAt(5, 0.1f, 0.1f), -1);
}

// Every pixel of every tile picks a lens its tile opened, for odd level sizes and tilings;
// tiles inside one cell open only that lens, a tile across the 2 x 2 centre opens all four.
TEST(LensLayout, LensSetsHoldEveryLensTheirPixelsPick) {
    for (int type = 0; type < 5; ++type) {
        for (const Vec2i size : {Vec2i(3000, 7), Vec2i(7, 3000), Vec2i(1001, 999), Vec2i(97, 61)}) {
            const float invW = 1.0f / float(size.x);
            const float invH = 1.0f / float(size.y);
            for (const Vec2i tile : {Vec2i(7, 5), Vec2i(64, 64), Vec2i(333, 1)}) {
                for (int ty = 0; ty < size.y; ty += tile.y) {
                    for (int tx = 0; tx < size.x; tx += tile.x) {
                        const Recti rect(Vec2i(tx, ty), Vec2i(std::min(tx + tile.x, size.x),
                                                              std::min(ty + tile.y, size.y)));
                        const auto flags = lens::lensesInRect(rect, type, size.x, size.y);
                        // A step of one less than the tile lands on the first and last row of a
                        // full tile, rows 0 and 4 for a height of 5. The max keeps the step at 1
                        // for tiles one pixel high, where a step of 0 would never end the loop.
                        for (int y = rect.mins.y; y < rect.maxs.y; y += std::max(1, tile.y - 1)) {
                            for (int x = rect.mins.x; x < rect.maxs.x;
                                 x += std::max(1, tile.x - 1)) {
                                const int k = lens::lensOfPixel(type, x, y, invW, invH);
                                // The test for k >= 0 has to come first: -1 cast to size_t would
                                // index far outside the four flags.
                                ASSERT_TRUE(k >= 0 && flags[size_t(k)])
                                    << "type " << type << " size " << size.x << "x" << size.y
                                    << " pixel " << x << "," << y;
                            }
                        }
                    }
                }
            }
        }
    }
    using Flags = std::array<bool, 4>;
    // Columns 1100 to 1200 of 3000 lie inside the middle third, which runs from 1000 to 2000.
    EXPECT_EQ(lens::lensesInRect(Recti(Vec2i(1100, 0), Vec2i(1200, 50)), 0, 3000, 100),
              (Flags{false, true, false, false}));
    // The rectangle spans 500 on both axes, so it has pixels in all four cells.
    EXPECT_EQ(lens::lensesInRect(Recti(Vec2i(450, 450), Vec2i(550, 550)), 4, 1000, 1000),
              (Flags{true, true, true, true}));
    EXPECT_EQ(lens::lensesInRect(Recti(Vec2i(0, 500), Vec2i(100, 600)), 4, 1000, 1000),
              (Flags{false, false, true, false}));
    // A tile ending on a boundary opens the next lens too.
    EXPECT_EQ(lens::lensesInRect(Recti(Vec2i(0, 0), Vec2i(250, 10)), 2, 1000, 100),
              (Flags{true, true, false, false}));
    // An unknown type opens no lens at all, in keeping with the -1 that lensAt gives for one.
    EXPECT_EQ(lens::lensesInRect(Recti(Vec2i(0, 0), Vec2i(10, 10)), 7, 1000, 100),
              (Flags{false, false, false, false}));
}

TEST(LensLayout, CoverageOfFrameAndSeparators) {
    const float bx = 0.01f;
    const float by = 0.015f;
    const auto frame = lens::frameBands(bx, by);
    // Adds up the area a square shares with the four frame bands and with the separators of its
    // layout. The sum is a true coverage only if bands and bars never overlap each other, since a
    // shared part would be counted twice; the scan below relies on that.
    const auto covered = [&](const Rectf& square, int type) {
        float sum = 0.0f;
        for (const Rectf& band : frame) {
            sum += lens::overlapArea(square, band);
        }
        switch (type) {
            case 0:
                return sum + lens::separatorCoverageThreeColumns(square, bx, by);
            case 1:
                return sum + lens::separatorCoverageThreeRows(square, bx, by);
            case 2:
                return sum + lens::separatorCoverageFourColumns(square, bx, by);
            case 3:
                return sum + lens::separatorCoverageFourRows(square, bx, by);
            default:
                return sum + lens::separatorCoverageCross(square, bx, by);
        }
    };
    // Area of one test square of side 0.001; dividing by it turns a shared area into a covered
    // fraction.
    const float area = 0.001f * 0.001f;
    // Wholly inside the top band, half inside the left band, only touching a bar.
    EXPECT_NEAR(covered(Rectf(Vec2f(0.5f, 0.005f), Vec2f(0.501f, 0.006f)), 0) / area, 1.0f, 1e-3);
    // The left band ends at bx = 0.01, the middle of a square from 0.0095 to 0.0105.
    EXPECT_NEAR(covered(Rectf(Vec2f(0.0095f, 0.5f), Vec2f(0.0105f, 0.501f)), 2) / area, 0.5f, 1e-3);
    // The first bar is centred on 0.25 and bx wide, so it starts at 0.245. The square ends on that
    // same value, and a shared edge must count as no area, hence the exact comparison with 0.
    const float barStart = 0.25f - bx / 2.0f;
    EXPECT_EQ(lens::separatorCoverageFourColumns(
                  Rectf(Vec2f(barStart - 0.001f, 0.5f), Vec2f(barStart, 0.501f)), bx, by),
              0.0f);
    // The middle of the cross is the horizontal bar's only.
    const Rectf centre(Vec2f(0.4995f, 0.4995f), Vec2f(0.5005f, 0.5005f));
    // Both bars of the cross pass through this square. A ratio of 1 instead of 2 shows that the
    // middle is counted once.
    EXPECT_NEAR(lens::separatorCoverageCross(centre, bx, by) / area, 1.0f, 1e-3);
    // Rows and columns with separators and frame never cover more than the square.
    for (int type = 0; type < 5; ++type) {
        // The strides are no multiples of the square's side, so the squares meet the band edges at
        // many different offsets. The limit of 1.001 leaves room for float rounding.
        for (float x = 0.0f; x < 1.0f; x += 0.00173f) {
            for (float y = 0.0f; y < 1.0f; y += 0.00191f) {
                ASSERT_LE(covered(Rectf(Vec2f(x, y), Vec2f(x + 0.001f, y + 0.001f)), type) / area,
                          1.001f)
                    << type << " " << x << "," << y;
            }
        }
    }
    // The distance is in pixels to the nearest edge: 0.1 * 300 = 30 to the left one here, and 0.05
    // * 200 = 10 to the bottom one in the next line.
    EXPECT_FLOAT_EQ(lens::edgeDistance(0.1f, 0.5f, 300, 200), 30.0f);
    EXPECT_FLOAT_EQ(lens::edgeDistance(0.5f, 0.95f, 300, 200), 10.0f);
    // The nearest separator is at 0.25, and 0.05 of a width of 100 is 5 pixels. A point on a
    // separator, as in the next line, has distance 0.
    EXPECT_FLOAT_EQ(lens::separatorDistanceFourColumns(0.3f, 100, 50), 5.0f);
    EXPECT_FLOAT_EQ(lens::separatorDistanceFourRows(0.5f, 100, 50), 0.0f);
}

// The blend.

template <RawPixelFormat PF>
using Lenses = std::array<Flat<PF>, 4>;

// Renders four lens images through a new BlendLenses with the given tile size, so no parameter is
// carried over from an earlier call. The position of an image in the array is its lens number.
template <RawPixelFormat PF>
Flat<PF> blend(const Lenses<PF>& lenses, const Settings& settings, Vec2i tile = Vec2i(16, 16)) {
    const SharedFilter filter =
        Filter::makeSharedFilter(new lumo::filtering::kit::WithTileSize<BlendLenses>(tile, false));
    apply(filter, settings);
    std::vector<ImagePtr> images;
    for (const Flat<PF>& l : lenses) {
        images.push_back(scalingtest::toImage(l, 10));
    }
    return scalingtest::toFlat<PF>(computeImage(filter->readLock()->createResultImage(images)));
}

// Four lens images of smooth patterns, each its own, with a fourth sample unlike the colours.
template <RawPixelFormat PF>
Lenses<PF> lensImages(int w, int h) {
    Lenses<PF> out = {Flat<PF>(w, h), Flat<PF>(w, h), Flat<PF>(w, h), Flat<PF>(w, h)};
    constexpr int kN = scalingtest::kChannels<PF>;
    for (int k = 0; k < 4; ++k) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                for (int c = 0; c < kN; ++c) {
                    // Colours stay within 0.05 and 0.95, so no format clips them, and k shifts the
                    // wave of each lens. The fourth sample is constant within a lens, 0.25, 0.35,
                    // 0.45 or 0.55, so a sample copied from the wrong lens shows up at once.
                    const double v = c == 3
                                         ? 0.25 + 0.1 * k
                                         : 0.5 + 0.45 * std::sin(0.21 * x + 0.13 * y + 1.7 * c + k);
                    using T = Sample<PF>;
                    // Integer formats store the unit value scaled to their maximum and rounded;
                    // half and float formats store it as it is.
                    if constexpr (std::is_same_v<T, uint8_t>) {
                        out[k].at(x, y, c) = uint8_t(std::lround(v * 255));
                    } else if constexpr (std::is_same_v<T, uint16_t>) {
                        out[k].at(x, y, c) = uint16_t(std::lround(v * 65535));
                    } else if constexpr (std::is_same_v<T, im::half>) {
                        out[k].at(x, y, c) = im::floatToHalf(float(v));
                    } else {
                        out[k].at(x, y, c) = float(v);
                    }
                }
            }
        }
    }
    return out;
}

// One set of blend settings for both sides of a comparison: blendRef reads the doubles directly,
// while settings() turns them into the filter's float parameters. Each array is indexed by lens
// number.
struct Params {
    int type = 0;
    int borderType = 0;
    double borderWidth = 0.008;
    double originalWidth = 0;
    double brightness[4] = {0, 0, 0, 0};
    double contrast[4] = {0, 0, 0, 0};
    double saturation[4] = {0, 0, 0, 0};
    double vignette[4] = {0, 0, 0, 0};

    Settings settings() const {
        Settings s = {{"type", float(type)},
                      {"borderType", float(borderType)},
                      {"borderWidth", float(borderWidth)},
                      {"originalWidth", float(originalWidth)}};
        // The filter names its parameters per lens, so the index is appended to give names such as
        // "brightness2".
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            s.push_back({"brightness" + n, float(brightness[i])});
            s.push_back({"contrast" + n, float(contrast[i])});
            s.push_back({"saturation" + n, float(saturation[i])});
            s.push_back({"vignette" + n, float(vignette[i])});
        }
        return s;
    }
};

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

double area(double x0, double y0, double x1, double y1, double sx0, double sy0, double sx1,
            double sy1) {
    // Without this test two rectangles apart on both axes would give two negative extents, whose
    // product is a positive area. The strict comparisons also give 0 for rectangles that only
    // touch.
    if (!(x0 < sx1 && sx0 < x1 && y0 < sy1 && sy0 < y1)) {
        return 0;
    }
    return (std::min(x1, sx1) - std::max(x0, sx0)) * (std::min(y1, sy1) - std::max(y0, sy0));
}

// The blend of one pixel in double; the fast exp2 and log2 are the filter's own.
void blendRef(const Params& p, double W, double H, int x, int y, int k, double c[3]) {
    // Cell centres as fractions of the image, by type and then lens. The last 0 in the rows of
    // three-lens layouts only fills the table.
    static const double kCx[5][4] = {{1 / 6.0, 0.5, 5 / 6.0, 0},
                                     {0.5, 0.5, 0.5, 0},
                                     {0.125, 0.375, 0.625, 0.875},
                                     {0.5, 0.5, 0.5, 0.5},
                                     {0.25, 0.75, 0.25, 0.75}};
    static const double kCy[5][4] = {{0.5, 0.5, 0.5, 0},
                                     {1 / 6.0, 0.5, 5 / 6.0, 0},
                                     {0.5, 0.5, 0.5, 0.5},
                                     {0.125, 0.375, 0.625, 0.875},
                                     {0.25, 0.25, 0.75, 0.75}};
    // Half the width and height of a cell in pixels. Their hypotenuse is the way from the centre
    // of a cell to its corner, which scales the vignette distance d to 1 there.
    const double halves[5][2] = {
        {W / 6, H / 2}, {W / 2, H / 6}, {W / 8, H / 2}, {W / 2, H / 8}, {W / 4, H / 4}};
    // A brightness of 100 gives a gain of 1.2, a saturation of 100 a factor of 1.3 and a vignette
    // of 100 a strength of 1.5; 0 leaves the factors at 1 and the vignette off.
    const double bri = 1 + p.brightness[k] * 0.002;
    const double con = 1 + p.contrast[k] * 0.002;
    const double sat = 1 + p.saturation[k] * 0.003;
    const double vig = p.vignette[k] * 0.015;
    for (int j = 0; j < 3; ++j) {
        // Contrast turns around 0.5, so a value that is 0.5 after the gain stays where it is.
        c[j] = (c[j] * bri - 0.5) * con + 0.5;
    }
    // The mean must be taken before the loop overwrites the channels. Saturation moves each
    // channel away from it: 0.6 with a mean of 0.5 and a factor of 1.3 becomes 0.78 - 0.15 = 0.63.
    const double m = (c[0] + c[1] + c[2]) / 3;
    for (int j = 0; j < 3; ++j) {
        c[j] = clamp01(c[j] * sat + (1 - sat) * m);
    }
    // Measured from the pixel's top-left corner, not its centre, so pixel (0, 0) is at exactly 1
    // and the vignette is at full strength there.
    const double d = std::hypot(x - kCx[p.type][k] * W, y - kCy[p.type][k] * H) /
                     std::hypot(halves[p.type][0], halves[p.type][1]);
    // The fourth power keeps the effect near the corners: halfway out only a sixteenth of the
    // strength is left.
    const double w = vig * d * d * d * d;
    const double l = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
    // The floor of 2e-5 keeps the logarithm finite for black. It also means that black does not
    // stay 0 but becomes 2e-5.
    const double t = std::clamp((1 - 0.1 * w) * l, 2e-5, 1.0);
    // The new luminance is t to the power g, with g = 2^(2w). At a corner with w = 1.5 and l =
    // 0.5, t is 0.425 and g is 8, which gives about 0.001. Without a vignette g is 1 and the
    // luminance stays, up to the error of the fast functions.
    const double g = lumo::math::fastExp2(float(2 * w));
    const double lv = lumo::math::fastExp2(float(g * lumo::math::fastLog2(float(t))));
    // Scales the colour's distance from its luminance to suit the new one. For l from 0 to 1 the
    // divisor is at least 0.275 - 0.25 = 0.025, so it never reaches 0. Without the cap, going from
    // l = 1 to 0.5 would give 11 instead of 5.
    const double r =
        std::min((0.275 - (lv - 0.5) * (lv - 0.5)) / (0.275 - (l - 0.5) * (l - 0.5)), 5.0);
    for (int j = 0; j < 3; ++j) {
        c[j] = clamp01(lv + r * (c[j] - l));
    }
    if (p.borderType <= 0) {
        return;
    }
    // Border type 1 is black; a higher one is white.
    const double B = p.borderType == 1 ? 0 : 1;
    // The soft edge is three pixels of the full-size image, scaled to this level: 61 pixels of an
    // original 122 give 1.5. With no original width it is 3 pixels.
    const double f = 3 * W / (p.originalWidth > 0 ? p.originalWidth : W);
    // The width comes from the diagonal in pixels and is divided by each side, so the border is
    // equally thick across and down although bx and by differ.
    const double bw = std::hypot(W, H) * p.borderWidth;
    const double bx = bw / W;
    const double by = bw / H;
    const double sx0 = x / W, sy0 = y / H, sx1 = sx0 + 1 / W, sy1 = sy0 + 1 / H;
    // The top and bottom bands take the full width and the side bands fit between them, so each
    // corner is counted once.
    double covered = area(0, 0, 1, by, sx0, sy0, sx1, sy1) +
                     area(0, 1 - by, 1, 1, sx0, sy0, sx1, sy1) +
                     area(0, by, bx, 1 - by, sx0, sy0, sx1, sy1) +
                     area(1 - bx, by, 1, 1 - by, sx0, sy0, sx1, sy1);
    std::vector<double> columns, rows;
    if (p.type == 0 || p.type == 2) {
        // The thirds are the rounded float constants, the upper one being the boundary lensAt
        // uses; exact thirds would shift the bars slightly.
        columns = p.type == 0 ? std::vector<double>{0.333333f, 0.666666f}
                              : std::vector<double>{0.25, 0.5, 0.75};
        for (double s : columns) {
            covered += area(s - bx / 2, by, s + bx / 2, 1 - by, sx0, sy0, sx1, sy1);
        }
    } else if (p.type == 1 || p.type == 3) {
        rows = p.type == 1 ? std::vector<double>{0.333333f, 0.666666f}
                           : std::vector<double>{0.25, 0.5, 0.75};
        for (double s : rows) {
            covered += area(bx, s - by / 2, 1 - bx, s + by / 2, sx0, sy0, sx1, sy1);
        }
    } else {
        columns = {0.5};
        rows = {0.5};
        // The upright bar is split into a part above and a part below the level one, so that their
        // crossing is not counted twice.
        covered += area(bx, 0.5 - by / 2, 1 - bx, 0.5 + by / 2, sx0, sy0, sx1, sy1) +
                   area(0.5 - bx / 2, by, 0.5 + bx / 2, 0.5 - by / 2, sx0, sy0, sx1, sy1) +
                   area(0.5 - bx / 2, 0.5 + by / 2, 0.5 + bx / 2, 1 - by, sx0, sy0, sx1, sy1);
    }
    // The covered area is a fraction of the image; one pixel is 1 / (W * H) of it, so this gives
    // the covered fraction of the pixel.
    const double a = covered * W * H;
    const double xc = (x + 0.5) / W;
    const double yc = (y + 0.5) / H;
    const double e = std::min({W + H, xc * W, (1 - xc) * W, yc * H, (1 - yc) * H});
    // Fully opaque up to the border's width, then falling in a straight line to 0 over f pixels.
    // With bw = 1 and f = 1.5, a centre 1.5 pixels from the edge gets 1 - 0.5 / 1.5, about 0.67.
    double alpha = e <= bw ? 1 : (e < bw + f ? 1 - (e - bw) / f : 0);
    // Starts larger than any distance within the image, so the first separator replaces it.
    double s = W + H;
    for (double col : columns) {
        s = std::min(s, std::fabs(xc - col) * W);
    }
    for (double row : rows) {
        s = std::min(s, std::fabs(yc - row) * H);
    }
    // A bar is centred on its separator, so only half its width lies on either side.
    if (s <= bw / 2) {
        alpha = 1;
    } else if (s < bw / 2 + f) {
        // Near both the frame and a bar the stronger of the two applies; adding them could go
        // beyond 1.
        alpha = std::max(alpha, 1 - (s - bw / 2) / f);
    }
    for (int j = 0; j < 3; ++j) {
        // The border is mixed in twice, first by the area it covers and then by the falloff with
        // distance, so a pixel it only partly covers can still end up wholly in its colour.
        c[j] = (c[j] * (1 - a) + a * B) * (1 - alpha) + alpha * B;
    }
}

// One step of the samples (for float samples that of 16-bit ones).
template <RawPixelFormat PF>
double step() {
    using T = Sample<PF>;
    if constexpr (std::is_same_v<T, uint8_t>) {
        return 1.0 / 255;
    } else if constexpr (std::is_same_v<T, im::half>) {
        // Half floats just below 1 are about 0.0005 apart, so this allows two of their steps.
        return 1e-3;
    } else {
        return 1.0 / 65535;
    }
}

// Samples finer than 8 bits may also differ by a step of the exp2 table: a float argument one
// ulp from the reference's may cross one, and a step of the exponent g moves the new
// luminance by up to 1e-3 of itself. That happens to few samples.
template <RawPixelFormat PF>
double tolerance() {
    // One 8-bit step is about 0.0039 and already larger than the extra 1e-3, so 8-bit formats get
    // no allowance beyond it.
    return std::is_same_v<Sample<PF>, uint8_t> ? step<PF>() : 2 * step<PF>() + 1e-3;
}

// Renders with the filter, then rebuilds every pixel from the one lens its position picks. No
// error may exceed the tolerance, and only one sample in a hundred may be more than a step off.
template <RawPixelFormat PF>
void checkAgainstReference(const Params& p) {
    SCOPED_TRACE(::testing::Message() << "format " << std::hex << PF << std::dec << " type "
                                      << p.type << " border " << p.borderType);
    constexpr int kN = scalingtest::kChannels<PF>;
    constexpr bool kBgra = PF == im::PfBGRA8;
    // Neither side is a multiple of the 13 x 9 tile, so the last column of tiles is 9 pixels wide
    // and the last row 7 high.
    const int w = 61;
    const int h = 43;
    const Lenses<PF> lenses = lensImages<PF>(w, h);
    const Flat<PF> out = blend(lenses, p.settings(), Vec2i(13, 9));
    int beyondOneStep = 0;
    int samples = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int k = lens::lensOfPixel(p.type, x, y, 1.0f / w, 1.0f / h);
            double c[3];
            for (int j = 0; j < 3; ++j) {
                // The reference works in red, green, blue order: BGRA swaps the outer channels,
                // and a one-channel format feeds its sample to all three.
                const int at = kN == 1 ? 0 : (kBgra ? 2 - j : j);
                c[j] = scalingtest::unitOf<PF>(lenses[k].at(x, y, at));
            }
            blendRef(p, w, h, x, y, k, c);
            for (int j = 0; j < std::min(kN, 3); ++j) {
                const int at = kBgra ? 2 - j : j;
                const double error = std::fabs(scalingtest::unitOf<PF>(out.at(x, y, at)) - c[j]);
                ASSERT_LE(error, tolerance<PF>()) << x << "," << y << " channel " << j;
                beyondOneStep += error > step<PF>();
                ++samples;
            }
            if (kN == 4) {
                // The fourth sample must come through untouched, even under the border, so it is
                // compared exactly.
                ASSERT_EQ(scalingtest::unitOf<PF>(out.at(x, y, 3)),
                          scalingtest::unitOf<PF>(lenses[k].at(x, y, 3)))
                    << x << "," << y;
            }
        }
    }
    // With three colours there are 61 * 43 * 3 = 7869 samples, so at most 78 may be beyond one
    // step. For 8-bit formats the assertion above already rules out any.
    EXPECT_LE(beyondOneStep * 100, samples) << beyondOneStep << " of " << samples;
}

// Every format against the formulas in double, over every layout, with the tone settings,
// the vignette and both borders.
TEST(BlendLenses, FollowsTheFormulasInEveryFormat) {
    lumo::testkit::usePool(3);
    std::vector<Params> cases;
    for (int type = 0; type < 5; ++type) {
        Params p;
        p.type = type;
        // Types 0 to 4 get border types 0, 1, 2, 0 and 1, so no border, a black one and a white
        // one all occur.
        p.borderType = type % 3;
        p.borderWidth = 0.013;
        p.originalWidth = 61 * 2;
        // Gives each lens its own tone, with both signs: brightness runs 30, 5, -20, -45 and
        // contrast -40, -10, 20, 50. Settings read from the wrong lens would therefore show.
        for (int i = 0; i < 4; ++i) {
            p.brightness[i] = 30 - 25 * i;
            p.contrast[i] = -40 + 30 * i;
            p.saturation[i] = 100 - 60 * i;
            p.vignette[i] = 25 * (i + 1);
        }
        cases.push_back(p);
    }
    // Adds the neutral case: three columns with no tone change, vignette or border.
    cases.push_back(Params{});
    for (const Params& p : cases) {
        checkAgainstReference<im::PfR8>(p);
        checkAgainstReference<im::PfR16>(p);
        checkAgainstReference<im::PfR16F>(p);
        checkAgainstReference<im::PfR32F>(p);
        checkAgainstReference<im::PfRGB8>(p);
        checkAgainstReference<im::PfRGB16>(p);
        checkAgainstReference<im::PfRGB16F>(p);
        checkAgainstReference<im::PfRGB32F>(p);
        checkAgainstReference<im::PfRGBA8>(p);
        checkAgainstReference<im::PfRGBA16>(p);
        checkAgainstReference<im::PfRGBA16F>(p);
        checkAgainstReference<im::PfRGBA32F>(p);
        checkAgainstReference<im::PfBGRA8>(p);
    }
    lumo::testkit::usePool(0);
}

// Neutral settings leave a grey almost as it was; a full vignette darkens the corners.
TEST(BlendLenses, KnownGreysAndVignette) {
    // Three pixels in three columns: each comes from a different lens, and they hold black, middle
    // grey and white.
    Lenses<im::PfRGB16> greys = {Flat<im::PfRGB16>(3, 1), Flat<im::PfRGB16>(3, 1),
                                 Flat<im::PfRGB16>(3, 1), Flat<im::PfRGB16>(3, 1)};
    for (auto& g : greys) {
        g.samples = {0, 0, 0, 32768, 32768, 32768, 65535, 65535, 65535};
    }
    // Black comes out as 1 because of the luminance floor: 2e-5 * 65535 is about 1.3. The three
    // steps that middle grey loses come from passing through the fast log2 and exp2.
    const Flat<im::PfRGB16> out = blend(greys, {{"type", 0}});
    EXPECT_EQ(out.samples,
              (std::vector<uint16_t>{1, 1, 1, 32765, 32765, 32765, 65535, 65535, 65535}));

    Lenses<im::PfRGB32F> mid = lensImages<im::PfRGB32F>(40, 40);
    for (auto& m : mid) {
        std::fill(m.samples.begin(), m.samples.end(), 0.5f);
    }
    // Only lenses 0 and 3 are darkened. At their corners 0.5 becomes 0.425 to the power of 8,
    // about 0.001.
    const Flat<im::PfRGB32F> dark =
        blend(mid, {{"type", 4}, {"vignette0", 100}, {"vignette3", 100}});
    EXPECT_NEAR(dark.at(0, 0, 0), 0.001, 0.001);
    // The top-left pixel of lens 3 is its cell's corner too.
    EXPECT_NEAR(dark.at(20, 20, 0), 0.001, 0.001);
    // Pixel (10, 10) is the centre of lens 0, where even a full vignette has no effect; (30, 10)
    // is the centre of lens 1, which has none set.
    EXPECT_NEAR(dark.at(10, 10, 1), 0.5, 0.001);
    EXPECT_NEAR(dark.at(30, 10, 1), 0.5, 0.001);
}

// A stored "originalWidth" of 0 means the level is the full image: the soft edge is three
// pixels wide instead of covering the whole picture with the border.
TEST(BlendLenses, UnsetOriginalWidthMeansTheLevelItself) {
    const Lenses<im::PfRGB8> lenses = lensImages<im::PfRGB8>(60, 40);
    const Flat<im::PfRGB8> plain = blend(lenses, {});
    const Flat<im::PfRGB8> framed = blend(lenses, {{"borderType", 1}});
    EXPECT_EQ(framed.samples, blend(lenses, {{"borderType", 1}, {"originalWidth", 60}}).samples);
    EXPECT_EQ(framed.at(0, 0, 0), 0);
    // The pixel's centre is 10.5 pixels from the nearest edge, well outside a soft edge of three
    // pixels, so it must match the render without a border.
    EXPECT_EQ(framed.at(10, 20, 0), plain.at(10, 20, 0));
}

// Stored values beyond the ranges act as their limits.
TEST(BlendLenses, OutOfRangeParametersAreLimited) {
    const Lenses<im::PfRGB16> lenses = lensImages<im::PfRGB16>(31, 23);
    // The limits have to be applied before the type reaches the layout functions: lensAt gives -1
    // for a type beyond 4, so no lens would be found for any pixel.
    EXPECT_EQ(blend(lenses, {{"type", 9},
                             {"borderType", 7},
                             {"borderWidth", 1},
                             {"vignette1", 300},
                             {"saturation2", -500}})
                  .samples,
              blend(lenses, {{"type", 4},
                             {"borderType", 2},
                             {"borderWidth", 0.013f},
                             {"vignette1", 100},
                             {"saturation2", -100}})
                  .samples);
}

// Lens 3 is no source of the three-lens layouts.
TEST(BlendLenses, UsesOnlyTheLayoutsLenses) {
    const SharedFilter filter = Filter::makeSharedFilter(new BlendLenses(false));
    for (int type = 0; type < 5; ++type) {
        apply(filter, {{"type", float(type)}});
        // Taken anew for each type, after the change, because usesSource answers from the snapshot
        // it is given.
        const FilterDataPtr data = filter->readLock()->dataSnapshot();
        for (uint32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(filter->readLock()->usesSource(data, {}, i), i < (type < 2 ? 3u : 4u))
                << type << " " << i;
        }
    }
}

// The baseline is one tile as large as the image on one thread. Every other tiling must give the
// same samples exactly, so nothing in a pixel may depend on where its tile starts.
TEST(BlendLenses, SamePixelsForEveryTilingAndThreadCount) {
    const Lenses<im::PfRGBA16> lenses = lensImages<im::PfRGBA16>(97, 61);
    Params p;
    p.type = 4;
    p.borderType = 2;
    p.originalWidth = 200;
    p.vignette[2] = 70;
    p.saturation[1] = 40;
    const Settings s = p.settings();
    lumo::testkit::usePool(1);
    const Flat<im::PfRGBA16> first = blend(lenses, s, Vec2i(97, 61));
    lumo::filtering::kit::forEveryPathTilingAndThreadCount(
        [&](Vec2i tile) { EXPECT_EQ(blend(lenses, s, tile).samples, first.samples); });
}

// The front.

TEST(Multilens, LayoutQueries) {
    LogCapture log;
    // These tables are indexed by layout type; columns times rows gives the lens count in each of
    // them.
    const int counts[] = {3, 3, 4, 4, 4};
    const int columns[] = {3, 1, 4, 1, 2};
    const int rows[] = {1, 3, 1, 4, 2};
    for (int t = 0; t < 5; ++t) {
        EXPECT_EQ(Multilens::lensCount(t), counts[t]);
        EXPECT_EQ(Multilens::columnCount(t), columns[t]);
        EXPECT_EQ(Multilens::rowCount(t), rows[t]);
        // The cells fill the picture without gaps: size times count is 1 on both axes.
        EXPECT_FLOAT_EQ(Multilens::lensSize(t).x * columns[t], 1.0f);
        EXPECT_FLOAT_EQ(Multilens::lensSize(t).y * rows[t], 1.0f);
    }
    // The last of three columns runs from 2/3 to 1, so its centre is at 5/6. In the 2 x 2 layout
    // lens 2 is the lower left cell.
    EXPECT_EQ(Multilens::lensCenter(0, 2), Vec2f(5.0f / 6.0f, 0.5f));
    EXPECT_EQ(Multilens::lensCenter(4, 2), Vec2f(0.25f, 0.75f));
    EXPECT_EQ(Multilens::lensCenter(3, 1), Vec2f(0.5f, 0.375f));
    EXPECT_EQ(log.count("false"), 0);
    // A type outside 0 to 4 gives 0 lenses and a zero size, but -1 columns or rows, so callers
    // cannot test all of them in one way.
    EXPECT_EQ(Multilens::lensCount(5), 0);
    EXPECT_EQ(Multilens::lensSize(-1), Vec2f(0.0f, 0.0f));
    EXPECT_EQ(Multilens::columnCount(5), -1);
    EXPECT_EQ(Multilens::rowCount(-1), -1);
    EXPECT_EQ(Multilens::lensCenter(7, 0), Vec2f(0.0f, 0.0f));
    // A lens beyond the layout's count is reported instead of read past its table.
    EXPECT_EQ(Multilens::lensCenter(0, 3), Vec2f(0.0f, 0.0f));
    EXPECT_EQ(Multilens::lensCenter(4, -1), Vec2f(0.0f, 0.0f));
    // Seven calls with a bad type or lens have been made by now, and five reports are expected
    // from them in total.
    EXPECT_EQ(log.count("false"), 5);
}

Flat<im::PfRGB8> picture(Vec2i size) {
    Flat<im::PfRGB8> flat(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            for (int c = 0; c < 3; ++c) {
                // The values stay between 18 and 238, so the picture itself has no pure black or
                // white that could pass for a border.
                flat.at(x, y, c) = uint8_t(128 + 110 * std::sin(0.29 * x - 0.41 * y + 1.3 * c));
            }
        }
    }
    return flat;
}

// Divides into whole pixels for the layouts rendered below: columns of 16 or 12 pixels, and 2 x 2
// cells of 24 x 15.
const Vec2i kFrame(48, 30);

// The front's graph built by hand: four samplers in position mode 4 over the input, placed
// for `type` with the given per-lens placements, and the blend.
Flat<im::PfRGB8> handBuilt(const Flat<im::PfRGB8>& input, int type, float borderMode,
                           const std::array<std::array<float, 4>, 4>& placement,
                           const Settings& blendSettings) {
    const ImagePyramidPtr in = im::ImagePyramid::createSingle(scalingtest::toImage(input, 8));
    std::vector<ImagePtr> images;
    for (int l = 0; l < 4; ++l) {
        const SharedFilter sampler = Filter::makeSharedFilter(new TextureSamplerMultiscale(false));
        apply(sampler, {{"borderMode", borderMode},
                        {"posMode", 4},
                        {"originalWidth", float(kFrame.x)},
                        {"originalHeight", float(kFrame.y)}});
        // The blend takes four images whatever the layout, so a lens beyond the layout's count is
        // still sampled, but without a cell or a placement of its own.
        if (l < lens::lensCount(type)) {
            const Vec2f c = lens::cellCentre(type, l);
            const Vec2f s = lens::cellSize(type);
            // A placement lists scale, angle, x and y, in that order.
            apply(sampler, {{"sub_center_x", c.x},
                            {"sub_center_y", c.y},
                            {"sub_size_x", s.x},
                            {"sub_size_y", s.y},
                            {"scaleFactor", placement[l][0]},
                            {"angle", placement[l][1]},
                            {"posX", placement[l][2]},
                            {"posY", placement[l][3]}});
        }
        images.push_back(
            computeImage(sampler->writeLock()->createResultImagePyramid({in, in})->level(0)));
    }
    const SharedFilter blendFilter = Filter::makeSharedFilter(new BlendLenses(false));
    apply(blendFilter, blendSettings);
    // Set after the caller's settings, so the type and original width given here win over any in
    // that list.
    apply(blendFilter, {{"type", float(type)}, {"originalWidth", float(kFrame.x)}});
    return scalingtest::toFlat<im::PfRGB8>(
        computeImage(blendFilter->readLock()->createResultImage(images)));
}

// Builds a new result from the front's current parameters on each call. The caller passes the same
// front again and again, so what it set earlier stays in force.
Flat<im::PfRGB8> renderFront(const SharedFilter& front, const Flat<im::PfRGB8>& input) {
    const ImagePyramidPtr result = front->writeLock()->createResultImagePyramid(
        {im::ImagePyramid::createSingle(scalingtest::toImage(input, 8))});
    return scalingtest::toFlat<im::PfRGB8>(computeImage(result->level(0)));
}

// The front equals its graph built by hand: the type 0 layout from the start, each type's
// own placements when it is chosen, changes to another type's placements kept for it, and
// the border's colour in the lenses' empty parts.
TEST(Multilens, PlacesEachLensForTheChosenLayout) {
    const Flat<im::PfRGB8> input = picture(kFrame);
    const SharedFilter front = Filter::makeSharedFilter(new Multilens(false));
    apply(front, {{"originalWidth", float(kFrame.x)}, {"originalHeight", float(kFrame.y)}});
    using Placement = std::array<std::array<float, 4>, 4>;
    // Lens 3 has no place in this layout; handBuilt skips its row, which only fills the array.
    const Placement type0 = {{{1, 0, 1, 0.5f}, {1, 0, 0.5f, 0.5f}, {1, 0, 0, 0.5f}, {1, 0, 0, 0}}};
    // Border mode 3 goes with a front that has no border; the last case below, with a white one,
    // expects mode 4.
    EXPECT_EQ(renderFront(front, input).samples, handBuilt(input, 0, 3, type0, {}).samples);

    apply(front, {{"type", 4}});
    const Placement type4 = {{{0.5f, 0, 0.5f, 0.5f},
                              {0.5f, 0, 0.5f, 0.5f},
                              {0.5f, 0, 0.5f, 0.5f},
                              {0.5f, 0, 0.5f, 0.5f}}};
    EXPECT_EQ(renderFront(front, input).samples, handBuilt(input, 4, 3, type4, {}).samples);

    // A placement of the current type reaches its lens at once; one of another type waits.
    apply(front, {{"angle3_4", 40}, {"posX1_2", 0.1f}, {"scaleFactor0_0", 2}});
    // The first number in a parameter's name is the lens and the second the type, so of the three
    // changes only the angle of lens 3 may show while type 4 is chosen.
    Placement type4b = type4;
    type4b[3][1] = 40;
    EXPECT_EQ(renderFront(front, input).samples, handBuilt(input, 4, 3, type4b, {}).samples);

    apply(front, {{"type", 0}});
    Placement type0b = type0;
    // The scale of lens 0 was set while type 4 was in use and must take effect now that its own
    // type is back.
    type0b[0][0] = 2;
    EXPECT_EQ(renderFront(front, input).samples, handBuilt(input, 0, 3, type0b, {}).samples);

    apply(front, {{"type", 2}, {"borderType", 2}, {"vignette1", 50}});
    // The 0.1 for lens 1 is the posX1_2 set earlier under type 4, which has waited through two
    // other renders.
    const Placement type2 = {
        {{1, 0, 1, 0.5f}, {1, 0, 0.1f, 0.5f}, {1, 0, 0.333333f, 0.5f}, {1, 0, 0, 0.5f}}};
    EXPECT_EQ(renderFront(front, input).samples,
              handBuilt(input, 2, 4, type2, {{"borderType", 2}, {"vignette1", 50}}).samples);
}

}  // namespace multilenstest
}  // namespace filtering
}  // namespace lumo
