/*
 * Tests the detail filter ULFFilter and the PreULFFilter that makes a reduced luminance image.
 * ULFFilter is compared with one direct call of ulfDetail over the whole image, and the input
 * rectangles it requests are checked without rendering. PreULFFilter is compared with the same
 * chain assembled by hand from converter, table filter, worker and scaling filter. Filters are set
 * with parameter values while the library call takes converted numbers, so the expected
 * conversions are written out in the tests.
 */
#include <gtest/gtest.h>

#include "imaging/tests/TileInvariance.h"
#include "lbase/lbResample.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrUlfGradients.h"
#include "plugin/kelda/src/common4allHosts/fgraph/ScaleFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/HistogramConverter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/LSCFilters.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ULFFilters.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapFixtures.h"

namespace {

using lumo::filtering::ImagePtr;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfR32F;
using lumo::math::Recti;
using lumo::math::Vec2i;
using namespace lumo::kelda;
using namespace lumo::kelda::tonemap::testing;
namespace lbwrap = lumo::lbwrap;

// The combiner over the whole image: what every tile gives while the border reaches past the
// image on all sides.
std::vector<float> wholeImageDetail(const ImagePtr& image, int32_t iterations, float threshold,
                                    float strength) {
    // Takes values as the library wants them: a count of iterations, a scaled threshold and a
    // strength in the hundreds, not the 0 to 1 values of the filter.
    const lbwrap::TilePtr in = wholeTile(image);
    const lbwrap::TilePtr out = lbwrap::createTile(in->rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY);
    EXPECT_EQ(ulfDetail(in.get(), iterations, out.get(), threshold, strength), 0);
    return samplesOf(out);
}

// The threshold stays at the filter's default; the test matches it with 0.07f * 0.15f, about
// 0.0105.
ImagePtr ulf(const ImagePtr& luminance, const ImagePtr& mii, float strength, float iterations) {
    const auto filter = ULFFilter::create();
    setValue(filter, "crossScaleStrength", strength);
    setValue(filter, "crossScaleIterations", iterations);
    return resultOf(filter, {luminance, mii});
}

TEST(ULFFilter, WithTheBorderPastTheImageEveryTilingGivesTheWholeImageDetail) {
    // 100 x 80: at the default strength every tile's neighbourhood of 101 pixels covers it all.
    const Flat<PfR32F> lum = logLuminance(100, 80, 3);
    const auto stats = statisticsOf(toImage(lum, 64));
    struct Case {
        // The first two fields are parameter values, the last is the iteration count expected from
        // them. The three cases fit 1 + 10 x parameter, as in 1 + 10 x 0.6 = 7.
        float strength, iterations;
        int32_t count;
    };
    // 0.6 gives 7 iterations, 0 one and 1 eleven.
    const Case cases[] = {{1.0f, 0.6f, 7}, {1.0f, 0.0f, 1}, {1.0f, 1.0f, 11}};
    for (const Case& c : cases) {
        const std::vector<float> expected =
            wholeImageDetail(toImage(lum, 64), c.count, 0.07f * 0.15f, c.strength * 100.0f);
        EXPECT_NE(expected, lum.samples);
        lumo::imaging::testing::forEveryTilingAndThreadCount([&](const Vec2i& tile) {
            EXPECT_EQ(toFlat<PfR32F>(ulf(toImage(lum, tile.x), stats.at("miidataimg"), c.strength,
                                         c.iterations))
                          .samples,
                      expected);
        });
    }
}

TEST(ULFFilter, TheBorderFollowsTheStrengthAndStaysInsideTheImage) {
    const Flat<PfR32F> lum = logLuminance(300, 200, 4);
    const auto stats = statisticsOf(toImage(lum, 64));
    const auto filter = ULFFilter::create();
    const ImagePtr result =
        filter->writeLock()->createResultImage({toImage(lum, 64), stats.at("miidataimg")});
    // The image source is reached directly so that it can be asked which input an output rectangle
    // needs, without computing a pixel.
    auto& source = static_cast<lumo::filtering::CPUFilter::ImageSource&>(*result->source());
    // One size per input: the luminance first, then the 4 x 1 statistics.
    const std::vector<Vec2i> sizes{Vec2i(300, 200), Vec2i(4, 1)};
    struct Case {
        float strength;
        Recti output, expected;
    };
    // A strength parameter s asks for 100 x s + 1 pixels on each side, except that 0 asks for
    // none. For 0.2 that is 21, so 64 to 128 grows to 43 to 149. For 1 it is 101: the first corner
    // reaches 64 + 101 = 165 and is cut at 0, the last starts at 256 - 101 = 155 and 192 - 101 =
    // 91 and is cut at 300 x 200.
    const Case cases[] = {
        // No strength, no border: exactly the output rectangle.
        {0.0f, Recti(Vec2i(64, 64), Vec2i(128, 128)), Recti(Vec2i(64, 64), Vec2i(128, 128))},
        // 0.2: a strength of 20 reaches 21 pixels.
        {0.2f, Recti(Vec2i(64, 64), Vec2i(128, 128)), Recti(Vec2i(43, 43), Vec2i(149, 149))},
        // At the corners the request is clipped, never negative or past the image.
        {1.0f, Recti(Vec2i(0, 0), Vec2i(64, 64)), Recti(Vec2i(0, 0), Vec2i(165, 165))},
        {1.0f, Recti(Vec2i(256, 192), Vec2i(300, 200)), Recti(Vec2i(155, 91), Vec2i(300, 200))},
    };
    for (const Case& c : cases) {
        // The image already exists when the strength changes, so filterData() is fetched again for
        // each request below.
        setValue(filter, "crossScaleStrength", c.strength);
        EXPECT_EQ(source.inputRect(source.filterData(), sizes, 0, c.output), c.expected)
            << c.strength;
        // The statistics are requested whole.
        EXPECT_EQ(source.inputRect(source.filterData(), sizes, 1, c.output), Recti(sizes[1]));
    }
}

TEST(PreULFFilter, TheChainAtItsDefaultsScaledToTheTargetSize) {
    const Flat<PfR32F> lum = logLuminance(203, 151, 8);
    const ImagePtr image = toImage(lum, 64);
    const auto stats = statisticsOf(image);
    // The same chain built by hand: chunks of 2, the automatic floor, radius 0.5.
    const auto converter = HistogramConverter::create();
    // The chunk of 2 is set by hand because the converter's own default is 1. The table filter
    // keeps its defaults.
    setValue(converter, "tileChunkDim", 2.0f);
    const ImagePtr converted = converter->writeLock()->createResultImage({stats.at("histdataimg")});
    const ImagePtr transfer =
        LSCHist2TransferFilter::create()->writeLock()->createResultImage({converted});
    const ImagePtr mapped = LSCWorkerFilter::create()->writeLock()->createResultImage(
        {image, transfer, stats.at("miidataimg")});
    const auto scale = lumo::filtering::Filter::makeSharedFilter(
        new ScaleFilter1f(Vec2i(64, 64), Vec2i(102, 76), LB_FILTER_CATMULL_ROM));
    const std::vector<float> expected = toFlat<PfR32F>(resultOf(scale, {mapped})).samples;

    const auto pre = PreULFFilter::create(Vec2i(102, 76));
    const ImagePtr small = resultOf(pre, {image, stats.at("histdataimg"), stats.at("miidataimg")});
    EXPECT_EQ(small->size(), Vec2i(102, 76));
    EXPECT_EQ(toFlat<PfR32F>(small).samples, expected);

    // Its two outer parameters reach the converter and the tables.
    setValue(pre, "ulfTileChunkDim", 1.0f);
    // Becomes the baseline for the radius check: the chunk stays at 1 from here on, so the last
    // difference can come from the radius alone.
    const std::vector<float> chunkOfOne =
        toFlat<PfR32F>(resultOf(pre, {image, stats.at("histdataimg"), stats.at("miidataimg")}))
            .samples;
    EXPECT_NE(chunkOfOne, expected);
    setValue(pre, "ulfRadiusParam", 0.9f);
    EXPECT_NE(
        toFlat<PfR32F>(resultOf(pre, {image, stats.at("histdataimg"), stats.at("miidataimg")}))
            .samples,
        chunkOfOne);
}

}  // namespace
