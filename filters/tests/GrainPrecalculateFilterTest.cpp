/*
 * Checks how grain is drawn: a grain count from strength and level width, a 512 x 512 binomial
 * table built for that count, and a filter that copies the colour and writes one table sample per
 * pixel into alpha. The pixel's luminance picks the table row and a hash of its position the
 * column. Hash and counts are pinned first, then the statistics of the tables, and then the filter
 * is compared with tables built separately by binomialTable. The last test compares GPU with CPU.
 * Because the hash replaces a random generator, equal settings must give equal pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filters/GrainPrecalculateFilter.h"
#include "filters/testing/Reference.h"
#include "filters/tests/GPUFilterFixture.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/ImagePyramid.h"
#include "imaging/tests/TileInvariance.h"

namespace lumo {
namespace filtering {
namespace grainprecalctest {

using namespace scalingtest;
using lumo::imaging::PfBGRA8;
using lumo::imaging::PfR32F;
using lumo::imaging::PfR8;
using lumo::imaging::PfRGB16F;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::PfRGBA8;
using lumo::imaging::RawPixelFormat;
using String = FilterData::String;

// The binomial table of a level `levelWidth` wide, as 512 x 512 floats.
std::vector<float> binomialTable(float strength, int levelWidth, float originalWidth) {
    const SharedFilter filter = Filter::makeSharedFilter(new BinomialLookupTable(false));
    {
        auto locked = filter->writeLock();
        locked->setParameter(String("grainSliderStrength"), strength);
        locked->setParameter(String("originalWidth"), originalWidth);
    }
    // The level image supplies the width on which the grain count depends.
    const ImagePtr level = toImage(Flat<PfRGB8>(levelWidth, 3), 64);
    const Flat<PfRGBA32F> table = toFlat<PfRGBA32F>(filter->readLock()->createResultImage({level}));
    std::vector<float> red;
    // The table comes back as RGBA, of which only red is kept, so entry (row, column) sits at row
    // * 512 + column.
    for (size_t i = 0; i < table.samples.size(); i += 4) {
        red.push_back(table.samples[i]);
    }
    return red;
}

TEST(GrainLookupTables, HashAndGrainCounts) {
    EXPECT_EQ(grainHash(0, 0), 0u);
    // The row is the first argument. The two results differ, 157 against 179, so swapped arguments
    // would be noticed. The mask leaves a column within 0 .. 511.
    EXPECT_EQ(grainHash(0, 1) & 511u, 157u);
    EXPECT_EQ(grainHash(1, 0) & 511u, 179u);
    struct Row {
        int step;
        int32_t grains;
    };
    // The counts never rise with the step, from 117 grains at step 0 down to a single one at 99.
    const Row rows[] = {{0, 117}, {5, 117}, {6, 111}, {10, 90}, {20, 50}, {25, 37}, {26, 37},
                        {34, 30}, {50, 20}, {51, 20}, {75, 6},  {79, 6},  {96, 1},  {99, 1}};
    for (const Row& row : rows) {
        // Turns a step back into its slider value, such as 500 - 5 * 20 = 400. Level and original
        // are equally wide here, so no scaling enters.
        EXPECT_EQ(grainCount(500.0f - 5.0f * float(row.step), 1000, 1000.0f), row.grains)
            << "step " << row.step;
    }
    // Half the width, four times the grains; a tiny level is capped.
    EXPECT_EQ(grainCount(500.0f, 500, 1000.0f), 468);
    // Unlimited, the count would be 117 * 100000^2, about 1.2e12 and far beyond an int32_t.
    EXPECT_EQ(grainCount(500.0f, 1, 100000.0f), 1000000);
    // Without a full-resolution width the level is the full resolution, and a level wider
    // than the full resolution still draws one grain.
    EXPECT_EQ(grainCount(500.0f, 640, 0.0f), 117);
    // A level four times as wide would get a sixteenth of its one grain, so the count is held at
    // 1; zero would leave nothing to divide by.
    EXPECT_EQ(grainCount(1.0f, 4000, 1000.0f), 1);
    EXPECT_NEAR(grainFastLog(2.0f), std::log(2.0f), 1e-4);
    EXPECT_NEAR(grainFastLog(1000.0f), std::log(1000.0f), 1e-3);
}

// Row r holds Binomial(n, r / 511) / n: the mean and variance of its 512 samples, pooled over
// the rows whose expectation is not tiny, are within 2 % of r / 511 and p (1 - p) / n; each
// row's mean within five standard errors or 2 %.
void checkStatistics(const std::vector<float>& table, int32_t n) {
    double meanRatio = 0.0;
    double varianceRatio = 0.0;
    int rows = 0;
    // Rows 0 and 511 are left out because their variance is zero and would be a divisor below. The
    // table test checks them on their own.
    for (int r = 1; r < 511; ++r) {
        const double p = r / 511.0;
        double sum = 0.0;
        double squares = 0.0;
        for (int k = 0; k < 512; ++k) {
            const double g = table[size_t(r) * 512 + size_t(k)];
            ASSERT_GE(g, 0.0);
            ASSERT_LE(g, 1.0);
            sum += g;
            squares += g * g;
        }
        const double mean = sum / 512.0;
        // The sum of squared deviations over 512 - 1, the unbiased estimate for 512 samples.
        const double variance = (squares - sum * mean) / 511.0;
        // For n = 117 and p = 0.5 this is 0.25 / 117 = 0.00214. The standard error of the mean is
        // then 0.00204, so five of them, 0.0102, just exceed the 2 percent limit of 0.01. For n =
        // 119808 the 2 percent limit decides.
        const double expected = p * (1.0 - p) / n;
        // Many grains make the draws' noise smaller than the sampler's own 0.3 % bias.
        ASSERT_NEAR(mean, p, std::max(5.0 * std::sqrt(expected / 512.0), 0.02 * p)) << "row " << r;
        // Ratios are pooled only where at least five grains of each outcome are expected, as tiny
        // expectations would make them too noisy. For n = 30 that leaves rows 86 to 425, which is
        // 340 rows.
        if (p * n >= 5.0 && (1.0 - p) * n >= 5.0) {
            meanRatio += mean / p;
            varianceRatio += variance / expected;
            ++rows;
        }
    }
    // With few grains too few rows expect enough developed and undeveloped ones to pool.
    if (rows > 0) {
        EXPECT_NEAR(meanRatio / rows, 1.0, 0.02);
        EXPECT_NEAR(varianceRatio / rows, 1.0, 0.02);
    }
    // Guards against pooling nothing unnoticed: from 30 grains on, more than 300 rows must have
    // taken part.
    EXPECT_TRUE(n < 30 || rows > 300) << rows;
}

TEST(GrainLookupTables, BinomialRowsHaveTheirMeanAndVariance) {
    lumo::testkit::usePool(2);
    struct Case {
        float strength;
        int level;
        float original;
        int32_t n;
    };
    // Inversion search, ratio of uniforms with table factorials, and Stirling's series.
    for (const Case& c : {Case{500.0f, 1000, 1000.0f, 117}, Case{500.0f, 500, 1000.0f, 468},
                          Case{330.0f, 1000, 1000.0f, 30}, Case{500.0f, 1, 32.0f, 119808}}) {
        SCOPED_TRACE(::testing::Message() << "n " << c.n);
        // Makes sure that the case really has the count it was chosen for; otherwise the
        // statistics would be judged against the wrong n.
        ASSERT_EQ(grainCount(c.strength, c.level, c.original), c.n);
        const std::vector<float> table = binomialTable(c.strength, c.level, c.original);
        // With probability 0 or 1 there is nothing to draw, so the first and last rows must be
        // exact. The black and white pixels tested further down rely on that.
        for (int k = 0; k < 512; ++k) {
            ASSERT_EQ(table[size_t(k)], 0.0f);
            ASSERT_EQ(table[511 * 512 + size_t(k)], 1.0f);
        }
        checkStatistics(table, c.n);
        // A second filter with the same settings must produce the identical table.
        EXPECT_EQ(binomialTable(c.strength, c.level, c.original), table);
    }
    // One grain: every entry is 0 or 1, with the row's probability.
    const std::vector<float> single = binomialTable(1.0f, 1000, 1000.0f);
    for (float g : single) {
        ASSERT_TRUE(g == 0.0f || g == 1.0f) << g;
    }
    // With n = 1 no row expects five grains, so only the mean of each row is tested.
    checkStatistics(single, 1);
    lumo::testkit::usePool(0);
}

TEST(GrainLookupTables, OneTablePerLevelAndAUniformTableOfTheHash) {
    lumo::testkit::usePool(2);
    const SharedFilter filter = Filter::makeSharedFilter(new BinomialLookupTable(false));
    filter->writeLock()->setParameter(String("originalWidth"), 64.0f);
    // The widths 64, 32 and 16 against an original width of 64 stand for 117, 468 and 1872 grains,
    // so the tables have to differ.
    const auto input = lumo::imaging::ImagePyramid::create({toImage(Flat<PfRGB8>(64, 40), 32),
                                                            toImage(Flat<PfRGB8>(32, 20), 32),
                                                            toImage(Flat<PfRGB8>(16, 10), 32)});
    const ImagePyramidPtr tables = filter->readLock()->createResultImagePyramid({input});
    ASSERT_EQ(tables->levelCount(), 3);
    // The tables do not halve from level to level as an image pyramid does; level 1 is 512 x 512
    // too. The result is therefore marked as a list.
    EXPECT_TRUE(tables->isList());
    const auto first = toFlat<PfRGBA32F>(tables->level(0)).samples;
    const auto second = toFlat<PfRGBA32F>(tables->level(1)).samples;
    EXPECT_EQ(tables->level(1)->size(), Vec2i(512, 512));
    EXPECT_NE(first, second);

    const SharedFilter uniform = Filter::makeSharedFilter(new UniformNoiseLut(false));
    const Flat<PfR32F> lut = toFlat<PfR32F>(uniform->readLock()->createResultImage({}));
    ASSERT_EQ(lut.width, 256);
    ASSERT_EQ(lut.height, 256);
    // Every seventh row is tested over its full width. The table is addressed column first while
    // the hash takes the row first. The low 16 bits over 65535 give values from 0 to 1 inclusive.
    for (int r = 0; r < 256; r += 7) {
        for (int c = 0; c < 256; ++c) {
            ASSERT_EQ(lut.at(c, r, 0),
                      float(grainHash(uint32_t(r), uint32_t(c)) & 0xFFFF) / 65535.0f);
        }
    }
    EXPECT_EQ(lut.at(0, 0, 0), 0.0f);
    lumo::testkit::usePool(0);
}

// The callers below pass the width of their input as originalWidth, which makes that input full
// resolution.
SharedFilter precalculation(float strength, float originalWidth) {
    const SharedFilter filter = GrainPrecalculateFilter::create(false);
    auto locked = filter->writeLock();
    locked->setParameter(String("grainSliderStrength"), strength);
    locked->setParameter(String("originalWidth"), originalWidth);
    return filter;
}

// The grain image against the table it reads: colour copied, alpha the table's sample of the
// pixel's luminance row at its hashed column.
template <RawPixelFormat PF>
void checkGrainImage() {
    SCOPED_TRACE(lumo::imaging::pixelFormatToString(PF).c_str());
    // The output format is derived from the input format: the low twelve bits are kept and the
    // rest is replaced. The result must have a fourth channel, as the grain is read from it below.
    constexpr RawPixelFormat DF = RawPixelFormat((uint32_t(PF) & 0xFFFu) | 0x7C000u);
    constexpr int N = kChannels<PF>;
    Flat<PF> input = randomFlat<PF>(45, 31, 9);
    if constexpr (std::is_same_v<Sample<PF>, float>) {
        for (float& s : input.samples) {
            // Spreads finite samples over -0.2 .. 1.2, so that luminances below black and above
            // white reach the row clamp.
            s = std::fmod(std::fabs(s), 1.4f) - 0.2f;
        }
        // Sample 1 is the green of the first pixel. It makes that pixel's luminance NaN, which
        // must end in row 0.
        input.samples[1] = std::numeric_limits<float>::quiet_NaN();
    }
    const SharedFilter filter = precalculation(300.0f, 45.0f);
    const ImagePtr result = filter->readLock()->createResultImage({toImage(input, 16)});
    ASSERT_TRUE(result);
    ASSERT_EQ(result->pixelFormat(), DF);
    const Flat<DF> out = toFlat<DF>(result);
    // Built with the strength and widths the filter was given, since any other grain count would
    // fill the table differently.
    const std::vector<float> table = binomialTable(300.0f, 45, 45.0f);
    for (int y = 0; y < input.height; ++y) {
        for (int x = 0; x < input.width; ++x) {
            double c[3];
            for (int k = 0; k < 3; ++k) {
                // BGRA stores red third, so the index is mirrored to get c in red, green, blue
                // order. A one-channel image fills only red and leaves the others 0, so its
                // luminance is 0.299 times the sample.
                const int at = N == 1 ? 0 : (PF == PfBGRA8 ? 2 - k : k);
                c[k] = N == 1 && k > 0 ? 0.0 : unitOf<PF>(input.at(x, y, at));
            }
            // Single precision and this order of additions matter: a last-bit difference near a
            // rounding limit would select the neighbouring row and with it another sample.
            const float l =
                ((0.0f + float(c[0]) * 0.299f) + float(c[1]) * 0.587f) + float(c[2]) * 0.114f;
            const float scaled = std::floor(l * 511.0f + 0.5f);
            // The comparison is false for NaN and for negative values, which both go to row 0, and
            // anything above 1 ends in row 511. A luminance of 0.5 gives floor(255.5 + 0.5), row
            // 256.
            const int r = scaled > 0.0f ? int(std::min(scaled, 511.0f)) : 0;
            const int column = int(grainHash(uint32_t(y), uint32_t(x)) & 511u);
            const double g = table[size_t(r) * 512 + size_t(column)];
            // Eight-bit output may be off by half a step, the others by 1e-3. The same limit
            // serves colour and alpha.
            const double step = std::is_same_v<Sample<DF>, uint8_t> ? 0.5 / 255 : 1e-3;
            for (int k = 0; k < 3; ++k) {
                const double expected = std::isnan(c[k]) ? 0.0 : c[k];
                // Float colours have to come through exactly. NaN equals nothing, not even itself,
                // so it needs the second condition.
                if (std::is_same_v<Sample<DF>, float>) {
                    ASSERT_TRUE(unitOf<DF>(out.at(x, y, k)) == expected ||
                                (std::isnan(c[k]) && std::isnan(unitOf<DF>(out.at(x, y, k)))));
                } else {
                    ASSERT_NEAR(unitOf<DF>(out.at(x, y, k)), expected, step);
                }
            }
            ASSERT_NEAR(unitOf<DF>(out.at(x, y, 3)), g, step) << x << ", " << y;
        }
    }
}

TEST(GrainPrecalculateFilterCPU, AlphaIsTheTableSampleOfTheLuminanceRow) {
    lumo::testkit::usePool(3);
    // The formats cover 8 and 16 bits, half and float, inputs with and without alpha, the swapped
    // channel order and a single channel.
    checkGrainImage<PfRGB8>();
    checkGrainImage<PfRGBA16>();
    checkGrainImage<PfRGB16F>();
    checkGrainImage<PfRGBA32F>();
    checkGrainImage<PfBGRA8>();
    checkGrainImage<PfR8>();
    lumo::testkit::usePool(0);
}

TEST(GrainPrecalculateFilterCPU, BlackAndWhiteAndTheSameBitsForEveryTiling) {
    Flat<PfRGB8> input(67, 41);
    for (int y = 0; y < input.height; ++y) {
        for (int x = 0; x < input.width; ++x) {
            for (int k = 0; k < 3; ++k) {
                // Columns 0 to 2 are black and 3 to 5 white; the rest runs through a pattern of
                // all kinds of values. Black reads table row 0 and white row 511, so their alphas
                // must be exactly 0 and 255 whatever the hash.
                input.at(x, y, k) = uint8_t(x < 3 ? 0 : (x < 6 ? 255 : (x * 7 + y * 3) % 256));
            }
        }
    }
    std::vector<uint8_t> first;
    lumo::filtering::kit::forEveryPathTilingAndThreadCount([&](const Vec2i& tileSize) {
        lumo::imaging::setPreferredCPUTileSize(tileSize);
        // Made anew in each round, so that the output is computed under the tile size just set.
        const SharedFilter filter = precalculation(250.0f, 67.0f);
        const Flat<PfRGBA8> out =
            toFlat<PfRGBA8>(filter->readLock()->createResultImage({toImage(input, 32)}));
        for (int y = 0; y < input.height; ++y) {
            ASSERT_EQ(out.at(0, y, 3), 0);
            ASSERT_EQ(out.at(4, y, 3), 255);
        }
        if (first.empty()) {
            first = out.samples;
        }
        ASSERT_TRUE(sameBits(out.samples, first));
    });
    // The tile size is global, so the last one tried would otherwise stay in force for later
    // tests.
    lumo::imaging::setPreferredCPUTileSize(Vec2i(256, 256));
}

// Each level of an input pyramid draws from its own table: at half the width four times the
// grains, so its alphas are multiples of 1 / 468 where full resolution has 1 / 117.
TEST(GrainPrecalculateFilterCPU, EachPyramidLevelDrawsFromItsOwnTable) {
    lumo::testkit::usePool(2);
    // Uniform grey puts all pixels in one luminance row, leaving the hash and the level's table as
    // the only sources of variation.
    const auto grey = [](int w, int h) {
        Flat<PfRGBA32F> image(w, h);
        for (float& s : image.samples) {
            s = 0.5f;
        }
        return toImage(image, 32);
    };
    const auto input =
        lumo::imaging::ImagePyramid::create({grey(128, 64), grey(64, 32), grey(32, 16)});
    const SharedFilter filter = precalculation(500.0f, 128.0f);
    const ImagePyramidPtr result = filter->readLock()->createResultImagePyramid({input});
    ASSERT_GE(result->levelCount(), 2);
    // Starts at sample 3 to visit only alphas. An alpha is a number of grains over n, so times n
    // it must be close to an integer: 235 / 468 passes for 468 but gives 58.75 for 117.
    const auto multiplesOf = [](const Flat<PfRGBA32F>& image, double n) {
        for (size_t i = 3; i < image.samples.size(); i += 4) {
            const double k = image.samples[i] * n;
            if (std::fabs(k - std::round(k)) > 1e-3) {
                return false;
            }
        }
        return true;
    };
    const Flat<PfRGBA32F> full = toFlat<PfRGBA32F>(result->level(0));
    const Flat<PfRGBA32F> half = toFlat<PfRGBA32F>(result->level(1));
    EXPECT_EQ(half.width, 64);
    EXPECT_TRUE(multiplesOf(full, 117));
    EXPECT_TRUE(multiplesOf(half, 468));
    // Multiples of 1 / 117 are multiples of 1 / 468 as well, so the check before would also accept
    // the full-resolution table. This one rules it out.
    EXPECT_FALSE(multiplesOf(half, 117));
    lumo::testkit::usePool(0);
}

class GrainPrecalculateGPUTest : public gpufixture::GPUFilterTest {};

// The GPU picks the CPU's column in the first 256 rows and columns; beyond them its pattern
// repeats, with the same mean and spread.
TEST_F(GrainPrecalculateGPUTest, MatchesTheCPUPerPixelAndInMeanAndSpread) {
    lumo::testkit::usePool(2);
    // Larger than 256 in both directions, so the repeating part of the GPU pattern is included.
    Flat<PfRGBA16F> input(600, 300);
    for (int y = 0; y < input.height; ++y) {
        for (int x = 0; x < input.width; ++x) {
            // Bands 40 pixels wide step through eight greys from 0 to 1 and then start again.
            const float v = float((x / 40) % 8) / 7.0f;
            for (int k = 0; k < 4; ++k) {
                input.at(x, y, k) = lumo::imaging::floatToHalf(v);
            }
        }
    }
    const SharedFilter filter = precalculation(300.0f, 600.0f);
    // Reaches the stage inside the combined filter that chooses between GPU and CPU, so the test
    // can switch it between two reads.
    auto& switching = *static_cast<GPUAutoSwitchFilter*>(
        static_cast<CombinedFilter*>(filter->unsafeGet())->resultFilter()->unsafeGet());
    // Without this check a machine that fell back to the CPU would compare the CPU with itself.
    ASSERT_TRUE(switching.usesGPUImplementation());
    const ImagePtr result = filter->readLock()->createResultImage({toImage(input, 128)});
    Flat<PfRGBA32F> onGPU(1, 1);
    onWorker([&] { onGPU = toFlat<PfRGBA32F>(result); });
    // Both arrays are read from the same result image. The comparison relies on pixels being
    // computed when they are read, so the switch has to come after the GPU read and before the CPU
    // one.
    switching.setGPUFiltering(false);
    const Flat<PfRGBA32F> onCPU = toFlat<PfRGBA32F>(result);
    double sums[2][2] = {{0, 0}, {0, 0}};
    for (int y = 0; y < input.height; ++y) {
        for (int x = 0; x < input.width; ++x) {
            for (int k = 0; k < 3; ++k) {
                ASSERT_EQ(onGPU.at(x, y, k), onCPU.at(x, y, k));
            }
            const double g[2] = {onGPU.at(x, y, 3), onCPU.at(x, y, 3)};
            if (x < 256 && y < 256) {
                ASSERT_NEAR(g[0], g[1], 1e-3) << x << ", " << y;
            }
            // For each side the first entry sums the alphas and the second their squares.
            for (int side = 0; side < 2; ++side) {
                sums[side][0] += g[side];
                sums[side][1] += g[side] * g[side];
            }
        }
    }
    const double count = double(input.width) * input.height;
    const double mean[2] = {sums[0][0] / count, sums[1][0] / count};
    // The standard deviation as the root of the mean square less the squared mean. Comparing
    // ratios to within 1 percent covers the area where single pixels may differ.
    const double spread[2] = {std::sqrt(sums[0][1] / count - mean[0] * mean[0]),
                              std::sqrt(sums[1][1] / count - mean[1] * mean[1])};
    EXPECT_NEAR(mean[0] / mean[1], 1.0, 0.01);
    EXPECT_NEAR(spread[0] / spread[1], 1.0, 0.01);
    lumo::testkit::usePool(0);
}

}  // namespace grainprecalctest
}  // namespace filtering
}  // namespace lumo
