/*
 * Checks the filter that maps a chosen channel of each pixel through the transfer curves of the
 * tiles around it, with an input that may be a reduced level of the full-resolution image.
 * forEachCase() walks the settings, and checkCase() makes an input and curves, computes the
 * expected values with reference() and compares them with what the given filter delivers through
 * samples(). Both sides use four doubles per pixel, and in mode 1 just the first carries a value.
 * The same path serves the CPU and the GPU filter with different tolerances; further tests cover
 * tiling, wide images, odd inputs and switching sides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/libs/stdlib/math/FastExp2.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filters/TileTransferFullResolutionFilter.h"
#include "filters/testing/Reference.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/GPUFilterFixture.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/ImageSource.h"

namespace lumo {
namespace filtering {
namespace transfertest {

using namespace scalingtest;
using lumo::imaging::PfR16;
using lumo::imaging::PfR32F;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::RawPixelFormat;
using String = FilterData::String;

// One computation: the full-resolution size, the level the input is at and the settings.
struct Case {
    // The tile grid and the curves are laid out for this size, whatever level is filtered.
    Vec2i original;
    Vec2i level;
    // 1 delivers the curve's output alone; 0 applies it to the pixel's colour.
    int mode;
    // Bit 2 turns on the structure step after the curves.
    uint32_t flags;
    // 1 is luminance, 2 and 3 are the two chroma values, 4 is a measure of saturation.
    int channel;
    RawPixelFormat format;
};

// Sets both the width of one tile's curve in the curve image and the filter's histogramWidth,
// which have to agree.
constexpr int kBins = 16;
// The GPU's exp2 and pow are exact where the tables are within 8.5e-5; the colour output
// amplifies that difference, and half floats round it.
constexpr double kGPUStructureTolerance = 3e-3;
constexpr float kTileSize = 0.1f;

// Returns the tile's size and, in `last`, the index of the last tile on each axis. For 61 x 43 the
// diagonal is 74.6, so tiles are 7 pixels and the last one is (8, 6), which makes 9 x 7 tiles. The
// arithmetic stays in single precision because the cut to an integer could otherwise fall on the
// other side of a whole number.
Vec2i tileGeometry(const Vec2i& original, Vec2i* last) {
    const float w = float(original.x);
    const float h = float(original.y);
    const float diag = std::sqrt(w * w + h * h);
    const Vec2i t(std::max(1, int(kTileSize * diag)), std::max(1, int(kTileSize * diag)));
    *last = Vec2i((original.x - 1) / t.x, (original.y - 1) / t.y);
    return t;
}

// Smooth, non-identity curves in 0 .. 1.
Flat<PfRGBA32F> curves(const Vec2i& original) {
    Vec2i last;
    tileGeometry(original, &last);
    Flat<PfRGBA32F> image((last.x + 1) * kBins, last.y + 1);
    for (int ty = 0; ty <= last.y; ++ty) {
        for (int x = 0; x < image.width; ++x) {
            const int tx = x / kBins;
            const int j = x % kBins;
            // A ramp from 0 to 1 with a wobble that differs from tile to tile, so that reading a
            // neighbour's curve by mistake changes the result.
            const double v = double(j) / (kBins - 1) + 0.15 * std::sin(tx * 1.3 + ty * 2.1 + j);
            // The curve lives in the first channel, the one reference() reads.
            image.at(x, ty, 0) = float(std::min(std::max(v, 0.0), 1.0));
        }
    }
    return image;
}

template <RawPixelFormat PF>
double normalisedAt(const Flat<PF>& image, int x, int y, int c) {
    const auto v = image.at(x, y, c);
    if constexpr (PF == PfRGB8) {
        return v / 255.0;
    } else if constexpr (PF == PfRGB16) {
        return v / 65535.0;
    } else {
        return v;
    }
}

template <RawPixelFormat PF>
Flat<PF> inputImage(const Vec2i& size, unsigned seed) {
    Flat<PF> image = randomFlat<PF>(size.x, size.y, seed);
    if constexpr (PF == PfRGBA32F) {
        for (float& s : image.samples) {
            // Folds the samples into 0 up to 1.2, so the float input can exceed 1 and reach the
            // clamping that integer formats never need.
            s = std::fabs(std::fmod(s, 1.2f));
        }
    }
    return image;
}

// NaN fails the comparison and becomes 0.
double clampUnit(double v) {
    return v > 0 ? std::min(v, 1.0) : 0.0;
}

// The filter's result in double precision, four values per pixel, transfer output in the first.
// The structure step goes through the table functions it is defined with, fed as the kernel
// feeds them: they are piecewise constant, so any other rounding of their input would jump.
template <RawPixelFormat PF>
std::vector<double> reference(const Flat<PF>& input, const Flat<PfRGBA32F>& curve, const Case& c) {
    Vec2i last;
    const Vec2i t = tileGeometry(c.original, &last);
    std::vector<double> out(size_t(input.width) * input.height * 4, 0.0);
    for (int y = 0; y < input.height; ++y) {
        for (int x = 0; x < input.width; ++x) {
            const double r = normalisedAt(input, x, y, 0);
            const double g = normalisedAt(input, x, y, 1);
            const double b = normalisedAt(input, x, y, 2);
            double h = 0;
            if (c.channel == 1) {
                h = clampUnit(0.299 * r + 0.587 * g + 0.114 * b);
            } else if (c.channel == 2) {
                h = clampUnit(-0.169 * r - 0.331 * g + 0.5 * b + 0.5);
            } else if (c.channel == 3) {
                h = clampUnit(0.5 * r - 0.419 * g - 0.081 * b + 0.5);
            } else {
                // Half the summed distance from the grey level: 0.6665 for pure red, and nearly 0
                // for greys (0.0015 for white, because 0.333 is not quite a third).
                const double m = 0.333 * (r + g + b);
                h = clampUnit(0.5 * (std::fabs(r - m) + std::fabs(g - m) + std::fabs(b - m)));
            }
            // Moves the pixel to its place in the full-resolution image, rounding down: at level
            // 31 of 61, column 30 becomes 30 * 61 / 31 = 59. The product is 64-bit because two
            // large sides overflow 32 bits.
            const int64_t fx = int64_t(x) * c.original.x / c.level.x;
            const int64_t fy = int64_t(y) * c.original.y / c.level.y;
            // Measured in tiles, with whole numbers at tile centres: with tiles of 7 pixels,
            // position 24.5 is the centre of tile 3 and gives 3.0.
            const double px = double(fx) / t.x - 0.5;
            const double py = double(fy) / t.y - 0.5;
            const int tx = int(fx / t.x);
            const int ty = int(fy / t.y);
            // The channel's value picks a place between two curve entries: 0.5 gives 7.5, halfway
            // between 7 and 8. On a whole number both entries are the same and `a` is 0, so the
            // curve's value is taken once.
            const double s = (kBins - 1) * h;
            const int lo = int(std::floor(s));
            const int hi = int(std::ceil(s));
            double weights = 0;
            double sum = 0;
            // Tiles beyond the grid are left out, not repeated, so fewer than nine take part at
            // the edges.
            for (int cy = std::max(0, ty - 1); cy <= std::min(ty + 1, last.y); ++cy) {
                for (int cx = std::max(0, tx - 1); cx <= std::min(tx + 1, last.x); ++cx) {
                    const double d2 = (px - cx) * (px - cx) + (py - cy) * (py - cy);
                    // Tiles count up to 1.5 tile widths away. The polynomial below falls from 1 at
                    // the centre to about 0 at that distance, so a tile fades out without a
                    // visible step.
                    if (d2 >= 2.25) {
                        continue;
                    }
                    const double w =
                        ((d2 * -0.105302788 + 0.656415045) * d2 - 1.3882829) * d2 + 1.0;
                    const double a = hi - s;
                    weights += w;
                    sum += w * (curve.at(cx * kBins + lo, cy, 0) * a +
                                curve.at(cx * kBins + hi, cy, 0) * (1 - a));
                }
            }
            // The sum of weights cannot be 0: the pixel's own tile is in the grid and at most half
            // a tile away on each axis, where its weight is still about 0.46.
            double v = sum / weights;
            if (c.flags & 2) {
                const auto gauss = [](double u) {
                    // Writes e to the power of -82 u^2 as a power of two, since 1.44269502 is
                    // log2(e); arguments below -127 count as 0.
                    const float z = float(-82.0 * u * u * 1.44269502);
                    return z < -127.0f ? 0.0 : double(lumo::math::fastExp2(z));
                };
                const auto power = [](double z, double e) {
                    // A base of 0 is answered here and does not reach fastPow().
                    return z == 0 ? (e == 0 ? 1.0 : 0.0)
                                  : double(lumo::math::fastPow(float(z), float(e)));
                };
                // The exponent is about 4 for mid-range v and falls to about 2 at v = 0 and v = 1,
                // so the contrast gain eases off near black and white.
                const double e = ((1 - gauss(v) - gauss(v - 1)) * 0.5 + 0.5) * 4.0;
                // Pushes the pixel further away from the curve's value v. With v = 0.5 and
                // exponent 4, h = 0.25 becomes 0.5 * 0.5^4 = 0.031 and h = 0.75 becomes 0.969.
                // Where v is within 1e-6 of 1 there is no room above it, and the division by 1 - v
                // is avoided by leaving v alone.
                if (v > h) {
                    v = v * power(h / v, e);
                } else if (1 - v >= 1e-6) {
                    v = v + (1 - v) * (1 - power(1 - (h - v) / (1 - v), e));
                }
            }
            double* o = &out[(size_t(y) * input.width + x) * 4];
            if (c.mode == 1) {
                o[0] = v;
                // The other three values stay 0, just as samples() fills them.
                continue;
            }
            const double rgb[3] = {r, g, b};
            for (int k = 0; k < 3; ++k) {
                // The ends need their own rules: log(h) goes to 0 near h = 1, and v / h grows
                // without bound near h = 0.
                if (h > 0.999) {
                    o[k] = rgb[k] * (v / h);
                } else if (h < 0.001) {
                    o[k] = v;
                } else {
                    // A mix of a gamma curve and plain scaling. A colour value equal to h gets
                    // exponent 1, so both parts agree: 0.3 v + 0.7 v = v. This branch is the one
                    // that clamps; the two above store their result as it is.
                    const double q = std::pow(v, std::log(rgb[k]) / std::log(h));
                    o[k] = clampUnit(0.3 * q + (0.7 * v / h) * rgb[k]);
                }
            }
            o[3] = 1.0;
        }
    }
    return out;
}

// Mode and flags are missing here because the filters take them in their constructors.
void configure(const SharedFilter& filter, const Case& c) {
    const auto locked = filter->writeLock();
    locked->setParameter(String("originalWidth"), float(c.original.x));
    locked->setParameter(String("originalHeight"), float(c.original.y));
    locked->setParameter(String("tileSize"), kTileSize, kTileSize);
    locked->setParameter(String("histogramWidth"), float(kBins));
    locked->setParameter(String("selectedChannel"), float(c.channel));
}

std::string describe(const Case& c) {
    return "level " + std::to_string(c.level.x) + "x" + std::to_string(c.level.y) + " mode " +
           std::to_string(c.mode) + " flags " + std::to_string(c.flags) + " channel " +
           std::to_string(c.channel) + " format " + std::to_string(c.format);
}

// The result as four doubles per pixel, read in the output's own format.
std::vector<double> samples(const ImagePtr& image, int mode) {
    std::vector<double> out;
    if (mode == 1) {
        // The CPU filter delivers 16-bit integers in this mode; other results are read as floats,
        // so one helper serves both sides.
        if (image->pixelFormat() == PfR16) {
            for (uint16_t s : toFlat<PfR16>(image).samples) {
                out.insert(out.end(), {s / 65535.0, 0, 0, 0});
            }
        } else {
            for (float s : toFlat<PfR32F>(image).samples) {
                out.insert(out.end(), {double(s), 0, 0, 0});
            }
        }
        return out;
    }
    for (float s : toFlat<PfRGBA32F>(image).samples) {
        out.push_back(s);
    }
    return out;
}

template <class Fn>
void forEachCase(const Fn& fn) {
    const Vec2i original(61, 43);
    // The full size, about a half and about an eighth. With two modes, two flag settings, four
    // channels and three formats, that makes 144 cases.
    for (const Vec2i level : {original, Vec2i(31, 22), Vec2i(8, 6)}) {
        for (int mode : {0, 1}) {
            for (uint32_t flags : {0u, 2u}) {
                for (int channel : {1, 2, 3, 4}) {
                    for (RawPixelFormat format : {PfRGB8, PfRGB16, PfRGBA32F}) {
                        fn(Case{original, level, mode, flags, channel, format});
                    }
                }
            }
        }
    }
}

// Runs `filter` on the case's input and compares with the reference.
template <class Compute>
void checkCase(const Case& c, double tolerance16, double toleranceFloat, double structureTolerance,
               const Compute& compute) {
    // The tag carries the pixel format as a compile-time constant, which turns the run-time
    // c.format into a template argument. An ASSERT in here leaves this lambda, not the caller's
    // loop.
    const auto run = [&](auto tag) {
        constexpr RawPixelFormat PF = decltype(tag)::value;
        // The seed depends on channel and level alone, so cases that differ in mode or flags share
        // their pixels.
        const Flat<PF> input = inputImage<PF>(c.level, unsigned(c.channel * 31 + c.level.x));
        const Flat<PfRGBA32F> curve = curves(c.original);
        const std::vector<double> want = reference(input, curve, c);
        const std::vector<double> got = compute(toImage(input, 16), toImage(curve, 32));
        ASSERT_EQ(got.size(), want.size()) << describe(c);
        // The looser of the two limits applies when the structure step is on.
        const double tolerance = std::max(c.mode == 1 ? tolerance16 : toleranceFloat,
                                          c.flags & 2 ? structureTolerance : 0.0);
        for (size_t i = 0; i < want.size(); ++i) {
            ASSERT_NEAR(got[i], want[i], tolerance) << describe(c) << " sample " << i;
        }
    };
    if (c.format == PfRGB8) {
        run(lumo::imaging::KernelFormatTag<PfRGB8>());
    } else if (c.format == PfRGB16) {
        run(lumo::imaging::KernelFormatTag<PfRGB16>());
    } else {
        run(lumo::imaging::KernelFormatTag<PfRGBA32F>());
    }
}

TEST(TileTransferFullResolutionFilterCPU, MatchesTheReferenceOverModesChannelsFormatsAndLevels) {
    lumo::testkit::usePool(4);
    forEachCase([](const Case& c) {
        // One 16-bit step for the transfer output and 1e-6 for colour. The structure step needs no
        // extra allowance, as the reference calls the same table functions.
        checkCase(c, 1.0 / 65535.0 + 1e-9, 1e-6, 0.0,
                  [&](const ImagePtr& input, const ImagePtr& tf) {
                      const SharedFilter filter = Filter::makeSharedFilter(
                          new TileTransferFullResolutionFilterCPU(c.flags, c.mode, false));
                      configure(filter, c);
                      return samples(filter->readLock()->createResultImage({input, tf}), c.mode);
                  });
    });
}

// A tolerance of 0.0 asks for identical results. The comparison base comes from one thread and a
// tile of 64 x 64, which holds the whole 61 x 43 image, so no tile border takes part in it.
TEST(TileTransferFullResolutionFilterCPU, TheSameBitsForEveryTileSizeAndThreadCount) {
    const Case c{Vec2i(61, 43), Vec2i(61, 43), 1, 2, 1, PfRGB16};
    const Flat<PfRGB16> input = inputImage<PfRGB16>(c.level, 5);
    const Flat<PfRGBA32F> curve = curves(c.original);
    const std::vector<ImagePtr> sources = {toImage(input, 13), toImage(curve, 32)};
    const auto filterOf = [&](const Vec2i& tile) {
        const SharedFilter filter =
            lumo::filtering::kit::withTileSize<TileTransferFullResolutionFilterCPU>(tile, c.flags,
                                                                                    c.mode, false);
        configure(filter, c);
        return filter;
    };
    lumo::testkit::usePool(1);
    std::vector<double> first;
    for (uint16_t s :
         toFlat<PfR16>(filterOf(Vec2i(64, 64))->readLock()->createResultImage(sources)).samples) {
        first.push_back(s / 65535.0);
    }
    lumo::filtering::kit::expectResultMatches<PfR16>(filterOf, sources, c.level, first, {0.0});
}

// Positions are scaled in 64 bits: sides above 46,340 pixels do not overflow.
TEST(TileTransferFullResolutionFilterCPU, WideImagesKeepTheirTilePositions) {
    lumo::testkit::usePool(4);
    // Column 49,999 times 50,000 is 2,499,950,000, above the 32-bit limit of 2,147,483,647. Tiles
    // are 5000 pixels wide, so the row crosses ten of them.
    const Case c{Vec2i(50000, 1), Vec2i(50000, 1), 1, 0, 1, PfRGB16};
    checkCase(c, 1.0 / 65535.0 + 1e-9, 1e-6, 0.0, [&](const ImagePtr& input, const ImagePtr& tf) {
        const SharedFilter filter =
            Filter::makeSharedFilter(new TileTransferFullResolutionFilterCPU(0, 1, false));
        configure(filter, c);
        return samples(filter->readLock()->createResultImage({input, tf}), 1);
    });
}

// NaN and values far above 1 are brought into the curves' range; a short transfer image is
// reported and the missing tiles are skipped.
TEST(TileTransferFullResolutionFilterCPU, OutOfRangeInputsAndShortCurvesAreSafe) {
    lumo::testkit::usePool(2);
    Flat<PfRGBA32F> input(9, 5);
    for (size_t i = 0; i < input.samples.size(); ++i) {
        // The pattern repeats every three samples while a pixel has four, so NaN, the huge value
        // and 0.5 move through the colour channels from pixel to pixel.
        input.samples[i] = i % 3 == 0 ? std::nanf("") : i % 3 == 1 ? 1e9f : 0.5f;
    }
    const Case c{Vec2i(9, 5), Vec2i(9, 5), 1, 2, 4, PfRGBA32F};
    // The tiles are one pixel here, so full curves would need 144 x 5 entries. The first size
    // covers just tile (0, 0), and the second not even one curve.
    for (const Vec2i curveSize : {Vec2i(kBins, 1), Vec2i(1, 1)}) {
        Flat<PfRGBA32F> curve(curveSize.x, curveSize.y);
        for (float& s : curve.samples) {
            s = 0.5f;
        }
        const SharedFilter filter =
            Filter::makeSharedFilter(new TileTransferFullResolutionFilterCPU(2, 1, false));
        configure(filter, c);
        // Opened before the pixels are computed, to catch what is logged then.
        LogCapture capture;
        const std::vector<double> out = samples(
            filter->readLock()->createResultImage({toImage(input, 4), toImage(curve, 4)}), 1);
        for (size_t i = 0; i < out.size(); i += 4) {
            // NaN would fail these comparisons too.
            ASSERT_GE(out[i], 0.0);
            ASSERT_LE(out[i], 1.0);
        }
        // One message for the whole image, although it is made of several tiles that all lack
        // curves.
        EXPECT_EQ(capture.count("do not cover"), 1);
    }
}

TEST(TileTransferFullResolutionFilter, TheSwitchFilterExposesBothHalvesParameters) {
    lumo::testkit::usePool(2);
    const SharedFilter filter =
        Filter::makeSharedFilter(new TileTransferFullResolutionFilter(0, 1, false));
    const auto locked = filter->readLock();
    EXPECT_EQ(locked->parameterCount(), 7);
    EXPECT_EQ(locked->sourceName(1), String("transferFunctions"));
    // The default bin count can be read without setting anything, as the switch filter passes on
    // its halves' parameters.
    EXPECT_EQ(locked->parameterValues(String("histogramWidth"))[0], 64.0f);
}

class TileTransferGPUTest : public gpufixture::GPUFilterTest {};

TEST_F(TileTransferGPUTest, MatchesTheReferenceOnTheGPU) {
    lumo::testkit::usePool(2);
    forEachCase([this](const Case& c) {
        // The smallest level is left to the CPU test, which leaves 96 cases.
        if (c.level.x == 8) {
            return;
        }
        checkCase(c, 1e-3, 1e-3, kGPUStructureTolerance,
                  [&](const ImagePtr& input, const ImagePtr& tf) {
                      const SharedFilter filter = Filter::makeSharedFilter(
                          new TileTransferFullResolutionFilterGPU(c.flags, c.mode, false));
                      configure(filter, c);
                      const ImagePtr result = filter->readLock()->createResultImage({input, tf});
                      std::vector<double> out;
                      // The pixels are read inside onWorker(), and `out` is returned right after,
                      // so the lambda must have finished when onWorker() returns.
                      onWorker([&] { out = samples(result, c.mode); });
                      return out;
                  });
    });
}

// The switch filter on a real renderer: the image handed out renders on the GPU, and after the
// switch to the CPU the same image shows the CPU's pixels, alike within the GPU's tolerance.
TEST_F(TileTransferGPUTest, TheSwitchFilterRendersAlikeOnBothSides) {
    lumo::testkit::usePool(2);
    const Case c{Vec2i(61, 43), Vec2i(31, 22), 1, 2, 1, PfRGB16};
    const SharedFilter filter =
        Filter::makeSharedFilter(new TileTransferFullResolutionFilter(2, 1, false));
    // The reference does not own the filter; `filter` has to stay in scope as long as it is used.
    auto& switching = *static_cast<GPUAutoSwitchFilter*>(filter->unsafeGet());
    ASSERT_TRUE(switching.usesGPUImplementation());
    configure(filter, c);
    const Flat<PfRGB16> input = inputImage<PfRGB16>(c.level, 11);
    const ImagePtr result = filter->readLock()->createResultImage(
        {toImage(input, 16), toImage(curves(c.original), 32)});
    ASSERT_TRUE(result);
    std::vector<double> onGPU;
    // This has to come before the switch: the same image is read again below, and by then it shows
    // the CPU's pixels.
    onWorker([&] { onGPU = samples(result, 1); });
    switching.setGPUFiltering(false);
    ASSERT_FALSE(switching.usesGPUImplementation());
    const std::vector<double> onCPU = samples(result, 1);
    ASSERT_EQ(onGPU.size(), onCPU.size());
    // Steps by four because mode 1 fills just the first value of each pixel.
    for (size_t i = 0; i < onCPU.size(); i += 4) {
        ASSERT_NEAR(onGPU[i], onCPU[i], kGPUStructureTolerance) << i / 4;
    }
}

}  // namespace transfertest
}  // namespace filtering
}  // namespace lumo
