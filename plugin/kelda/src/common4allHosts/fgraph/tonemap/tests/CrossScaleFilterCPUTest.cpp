/*
 * Checks the cross-scale filter in three ways: strength zero must hand the tone-mapped plane
 * through, a rendered result must equal a direct call of the kernel on whole-image tiles, and the
 * input area requested for an output tile must have the right border. The rendering tests build
 * their planes once and send them through a new filter for each tiling, comparing samples for
 * exact equality. The border test renders nothing and questions the image source of a single
 * filter while its parameters change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "imaging/tests/TileInvariance.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrCrossScale.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/CrossScaleFilterCPU.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapFixtures.h"

namespace {

using lumo::filtering::ImagePtr;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfR32F;
using lumo::imaging::PfRGBA32F;
using lumo::math::Recti;
using lumo::math::Vec2i;
using namespace lumo::kelda;
using namespace lumo::kelda::tonemap::testing;
namespace lbwrap = lumo::lbwrap;

struct CrossScaleInputs {
    Flat<PfR32F> lum, toneMapped;
    Flat<PfRGBA32F> mask;
    CrossScaleInputs(int w, int h)
        : lum(logLuminance(w, h, 41)), toneMapped(logLuminance(w, h, 42)), mask(w, h) {
        for (size_t i = 0; i < mask.samples.size(); ++i) {
            // The index runs over channels, four to a pixel, so a cycle of three shifts by one
            // channel per pixel. Red is 0.5 in pixel 0 (0 % 3) and 0.6 in pixel 1 (4 % 3 = 1).
            mask.samples[i] = 0.5f + 0.1f * float(i % 3);
        }
    }
    // The order is the filter's input order, and the border test relies on it: index 1 is the
    // statistics record, the others are image planes. The full size goes only into that record, so
    // it may differ from the planes or be 0.
    std::vector<ImagePtr> sources(int tile, int fullW, int fullH) const {
        return {toImage(lum, tile), statisticsImage(fullW, fullH, -12.0f, 4.0f),
                toImage(toneMapped, tile), toImage(mask, tile)};
    }
};

ImagePtr crossScale(const CrossScaleInputs& in, float strength, int tile, Vec2i full,
                    Vec2i declared) {
    const auto filter = CrossScaleFilterCPU::create(false);
    setValue(filter, "crossScaleStrength", strength);
    setValue(filter, "crossScaleOriginalWidth", float(declared.x));
    setValue(filter, "crossScaleOriginalHeight", float(declared.y));
    return resultOf(filter, in.sources(tile, full.x, full.y));
}

TEST(CrossScaleFilterCPU, NoStrengthPassesTheToneMappedLuminance) {
    const CrossScaleInputs in(83, 61);
    lumo::imaging::testing::forEveryTilingAndThreadCount([&](const Vec2i& tile) {
        EXPECT_EQ(toFlat<PfR32F>(crossScale(in, 0.0f, tile.x, {83, 61}, {83, 61})).samples,
                  in.toneMapped.samples);
    });
}

TEST(CrossScaleFilterCPU, WithTheBorderPastTheImageEveryTilingGivesTheWholeImageResult) {
    // 60 x 40 at full size and strength 0.5: a border of 81 covers the image from any tile.
    const CrossScaleInputs in(60, 40);
    hdrToneMapParams p;
    hdrToneMapParamsInit(&p);
    const lbwrap::TilePtr lum = wholeTile(toImage(in.lum, 64));
    const lbwrap::TilePtr tlum = wholeTile(toImage(in.toneMapped, 64));
    const lbwrap::TilePtr mask = wholeTile(toImage(in.mask, 64), PfRGBA32F);
    const lbwrap::TilePtr out = lbwrap::createTile(lum->rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY);
    ASSERT_EQ(crossScaleTransform(lum.get(), tlum.get(), mask.get(), nullptr, p, out.get(), 1.0),
              0);
    const std::vector<float> expected = samplesOf(out);
    // Without this check a filter that merely passed its input through could satisfy the
    // comparisons below.
    EXPECT_NE(expected, in.toneMapped.samples);
    lumo::imaging::testing::forEveryTilingAndThreadCount([&](const Vec2i& tile) {
        EXPECT_EQ(toFlat<PfR32F>(crossScale(in, 0.5f, tile.x, {60, 40}, {60, 40})).samples,
                  expected);
    });
    // No full size anywhere (0 in the parameters and the record): scale 1, no NaN border.
    EXPECT_EQ(toFlat<PfR32F>(crossScale(in, 0.5f, 32, {0, 0}, {0, 0})).samples, expected);
}

TEST(CrossScaleFilterCPU, TheBorderGrowsWithScaleAndStrengthAndIsClipped) {
    const CrossScaleInputs in(400, 300);
    const auto filter = CrossScaleFilterCPU::create(false);
    const ImagePtr result = filter->writeLock()->createResultImage(in.sources(64, 400, 300));
    // The source is kept while the loop below changes the filter's parameters, so filterData() has
    // to show the current values, not those at creation.
    auto& source = static_cast<lumo::filtering::CPUFilter::ImageSource&>(*result->source());
    const std::vector<Vec2i> sizes{Vec2i(400, 300), Vec2i(4, 1), Vec2i(400, 300), Vec2i(400, 300)};
    const Recti tile(Vec2i(192, 128), Vec2i(256, 192));
    struct Case {
        float strength;
        Vec2i full;
        int32_t border;
    };
    // Less the constant 1, the borders are 160 at strength 1, 80 at 0.5 and 20 when the full size
    // is also twice the plane. One missing dimension is enough to fall back to 81, the border at
    // scale 1. Only 161 reaches past the image: the tile grows to (31, -33)-(417, 353) and is cut
    // to (31, 0)-(400, 300).
    const Case cases[] = {
        {0.0f, {400, 300}, 0},  {1.0f, {400, 300}, 161}, {0.5f, {800, 600}, 21},
        {0.5f, {400, 300}, 81}, {0.5f, {0, 0}, 81},      {0.5f, {0, 300}, 81},
    };
    for (const Case& c : cases) {
        setValue(filter, "crossScaleStrength", c.strength);
        setValue(filter, "crossScaleOriginalWidth", float(c.full.x));
        setValue(filter, "crossScaleOriginalHeight", float(c.full.y));
        for (const uint32_t index : {0u, 2u, 3u}) {
            EXPECT_EQ(source.inputRect(source.filterData(), sizes, index, tile),
                      tile.extendedBy(c.border) & Recti(sizes[index]))
                << c.strength << " " << c.full.x;
        }
        // The statistics are needed whole for any tile. Cutting the extended tile to their 4 x 1
        // size would mostly leave nothing.
        EXPECT_EQ(source.inputRect(source.filterData(), sizes, 1, tile), Recti(sizes[1]));
    }
}

}  // namespace
