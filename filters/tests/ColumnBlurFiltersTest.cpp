/*
 * Tests two filters that blur an image horizontally within columns of histogramWidth pixels,
 * without mixing neighbouring columns. referencePixel restates the kernels in double precision,
 * and the first test compares it with both filters for three kernel types over several widths,
 * sigmas and tile sizes. The second test uses blurColumns to compare out-of-range parameters with
 * the limits they should act as, and checks that unknown kernel types are refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/ColumnBlurFilters.h"
#include "filters/testing/Reference.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/ImagingException.h"

namespace columnblurtest {

using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;
using lumo::filtering::scalingtest::Flat;
using lumo::filtering::scalingtest::toFlat;
using lumo::filtering::scalingtest::toImage;
namespace im = lumo::imaging;
namespace kit = lumo::filtering::kit;

// A generator with a fixed seed, so each run sees the same noise. It relies on unsigned arithmetic
// wrapping around.
Flat<im::PfRGBA32F> histogramImage(int w, int h) {
    Flat<im::PfRGBA32F> image(w, h);
    uint32_t seed = 99;
    for (float& s : image.samples) {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly, which keeps the sample in [0, 1) with no rounding
        // up to 1.
        s = float(seed >> 8) / float(1 << 24);
    }
    return image;
}

Flat<im::PfRGBA32F> blurColumns(const Flat<im::PfRGBA32F>& input, bool left, int type, float width,
                                float sigma) {
    // One branch needs the cast because the two pointer types have no common type of their own.
    Filter* made =
        left ? static_cast<Filter*>(new lumo::filtering::ColumnLeftBlurFilterCPU(false, type))
             : new lumo::filtering::ColumnBlurFilterCPU(false, type);
    const SharedFilter filter = Filter::makeSharedFilter(made);
    // Both parameters are set before the result image is created from them.
    filter->writeLock()->setParameter(Filter::String("histogramWidth"), width);
    filter->writeLock()->setParameter(Filter::String("sigma2"), sigma);
    const auto image = filter->writeLock()->createResultImage({toImage<im::PfRGBA32F>(input, 48)});
    return toFlat<im::PfRGBA32F>(lumo::filtering::computeImage(image));
}

// The column kernels in double, with positions past the source outside every column.
double referencePixel(const Flat<im::PfRGBA32F>& input, bool left, int type, int w, double sigma,
                      int x, int y, int c) {
    // Integer division finds the column: with w = 64, x = 70 starts at 64, and in a 100 pixel
    // image that column ends at 100, not 128.
    const int start = x / w * w;
    const int end = std::min(start + w, input.width);
    // Type 2 is a box mean over the part of the window inside the column. With w = 10, sigma 3.7
    // and x = 11, r is 3 and the window is 10 to 14. The left variant adds only pixels 10 and 11
    // but still divides by 5.
    if (type == 2) {
        const int r = int(sigma);
        const int lo = std::max(x - r, start);
        const int hi = std::min(x + r, end - 1);
        double sum = 0;
        for (int p = lo; p <= hi; ++p) {
            sum += (left && p > x) ? 0.0 : input.at(p, y, c);
        }
        return sum / (hi - lo + 1);
    }
    // Position in the column, from 0 at its first pixel to 1 at the last of a full one; a cut-off
    // column stops short, at 35/63 for 36 pixels of 64. w must be at least 2.
    const double t = double(x - start) / (w - 1);
    const int first = int(std::floor(0.5 - 2 * sigma));
    // The upper end is exclusive, so the types can differ by a tap: for sigma 0.5, type 0 uses k =
    // -1 and 0, the other also 1.
    const double last = type == 0 ? 2 * sigma : 2 * sigma + 0.5;
    double acc = 0;
    double norm = 0;
    for (int k = first; k < last; ++k) {
        const int p = x + k;
        const bool inside = p >= start && p < end;
        // Type 0 slides the peak with the position, from one pixel to the left at the column's
        // start to the pixel itself at its end.
        const double d = type == 0 ? k + (1 - t) : k;
        const double weight = std::exp(-d * d / (sigma * sigma));
        // Type 0 also counts the taps outside the column, so its result gets darker near the
        // edges; type 1 renormalises to the taps that exist.
        if (type == 0 || inside) {
            norm += weight;
        }
        if (inside) {
            // For the left variant, taps left of x count fully, x itself by t, and those to the
            // right not at all. The norm keeps their full weight.
            acc += (left ? std::clamp(t - k, 0.0, 1.0) : 1.0) * weight * input.at(p, y, c);
        }
    }
    // Never a division by zero here, since k = 0 is in range and inside the column.
    return acc / norm;
}

TEST(ColumnBlurs, FollowTheirKernelsInsideEachColumn) {
    struct Case {
        int width;
        float sigma;
    };
    // The image is 100 pixels wide: a width of 64 leaves a last column of 36 pixels.
    const Case cases[] = {{64, 20.0f}, {4, 200.0f}, {16, 0.5f}, {10, 3.7f}, {64, 7.0f}};
    const Flat<im::PfRGBA32F> input = histogramImage(100, 5);
    const auto source = toImage<im::PfRGBA32F>(input, 48);
    for (const Case& k : cases) {
        for (int type : {0, 1, 2}) {
            for (bool left : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "type " << type << (left ? " left" : "")
                                                  << " width " << k.width << " sigma " << k.sigma);
                // Computed once per case, because the expected pixels must not depend on the tile
                // size.
                std::vector<double> expected;
                for (int y = 0; y < input.height; ++y) {
                    for (int x = 0; x < input.width; ++x) {
                        for (int c = 0; c < 3; ++c) {
                            expected.push_back(
                                referencePixel(input, left, type, k.width, k.sigma, x, y, c));
                        }
                        // The filters write an opaque alpha whatever the input held, and its
                        // tolerance below is 0.
                        expected.push_back(1.0);
                    }
                }
                kit::expectResultMatches<im::PfRGBA32F>(
                    [&](const lumo::math::Vec2i& tile) {
                        // Called with a tile size, this makes a new filter that must have its
                        // parameters set before it is handed back.
                        const SharedFilter filter =
                            left ? kit::withTileSize<lumo::filtering::ColumnLeftBlurFilterCPU>(
                                       tile, false, type)
                                 : kit::withTileSize<lumo::filtering::ColumnBlurFilterCPU>(
                                       tile, false, type);
                        filter->writeLock()->setParameter(Filter::String("histogramWidth"),
                                                          float(k.width));
                        filter->writeLock()->setParameter(Filter::String("sigma2"), k.sigma);
                        return filter;
                    },
                    {source}, lumo::math::Vec2i(input.width, input.height), expected,
                    {2e-3, 2e-3, 2e-3, 0.0});
            }
        }
    }
}

// Stored values outside the ranges act as the nearest value inside: a width of 0 no longer
// divides by zero, a huge sigma no longer runs an unbounded tap loop.
TEST(ColumnBlurs, LimitParametersAndRefuseUnknownKernels) {
    const Flat<im::PfRGBA32F> input = histogramImage(40, 3);
    for (int type : {0, 1, 2}) {
        // Width 0 acts as 4 and sigma 1e9 as 200, compared sample by sample for equality.
        EXPECT_EQ(blurColumns(input, true, type, 0.0f, 1.0e9f).samples,
                  blurColumns(input, true, type, 4.0f, 200.0f).samples)
            << type;
        // The opposite ends: width acts as 256, wider than the 40 pixel image, and sigma as 0.5.
        EXPECT_EQ(blurColumns(input, false, type, 1.0e6f, 0.0f).samples,
                  blurColumns(input, false, type, 256.0f, 0.5f).samples)
            << type;
    }
    // Types run from 0 to 2; the constructor itself throws for the values just outside.
    EXPECT_THROW(lumo::filtering::ColumnBlurFilterCPU(false, 3), im::ImagingException);
    EXPECT_THROW(lumo::filtering::ColumnLeftBlurFilterCPU(false, -1), im::ImagingException);
}

}  // namespace columnblurtest
