/*
 * Tests four small CPU filters by feeding them tiny images with known samples and comparing the
 * pixels that come out. The helpers build flat sample buffers, turn them into tiled images, run a
 * filter through its shared holder and flatten the result again, so tile sizes can be varied
 * without touching the expected values. Half-float results are compared as raw bits. The
 * control-point tests use a subclass that writes only zeros, because what matters there is which
 * input tiles are asked for and what size the results have.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/ImagePyramid.h"
#include "imaging/SampleConversion.h"
#include "imaging/tests/TileInvariance.h"
#include "plugin/common/filtering/filters/ControlPointSetupFilter.h"
#include "plugin/common/filtering/filters/DummyCpuFilter.h"
#include "plugin/common/filtering/filters/MergeAlphaChannelFilter.h"
#include "plugin/common/filtering/filters/ShadowsHighlightsMarkerFilter.h"

namespace lumo {
namespace plugin_common {
namespace smallfilterstest {

using namespace lumo::filtering::scalingtest;
using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::imaging::half;
using lumo::imaging::PfBGRA8;
using lumo::imaging::PfR16;
using lumo::imaging::PfR8;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB16F;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::PfRGBA8;
using String = lumo::filtering::FilterData::String;

// The given vector replaces the buffer's samples outright, so it must hold exactly one value per
// channel of the format.
template <RawPixelFormat PF>
Flat<PF> onePixel(std::vector<Sample<PF>> samples) {
    Flat<PF> flat(1, 1);
    flat.samples = samples;
    return flat;
}

// Repeats the pixel's values in order over the buffer: {1, 2, 3} fills samples 0 to 5 with 1, 2,
// 3, 1, 2, 3. That gives one even colour only if there is one value per channel, and the vector
// must not be empty because its size is the divisor.
template <RawPixelFormat PF>
Flat<PF> uniform(int w, int h, std::vector<Sample<PF>> pixel) {
    Flat<PF> flat(w, h);
    for (size_t i = 0; i < flat.samples.size(); ++i) {
        flat.samples[i] = pixel[i % pixel.size()];
    }
    return flat;
}

// Comparing bits makes the match exact: it tells -0 from 0 and lets identical NaN patterns count
// as equal.
std::vector<uint16_t> halfBits(const Flat<PfRGBA16F>& flat) {
    std::vector<uint16_t> bits;
    for (const half& h : flat.samples) {
        bits.push_back(h.bits);
    }
    return bits;
}

// Expected values are rounded to half by the library's own conversion, since a value such as
// 128/255 has no exact half representation.
std::vector<uint16_t> halfBitsOf(std::vector<float> values) {
    std::vector<uint16_t> bits;
    for (float v : values) {
        bits.push_back(lumo::imaging::convertSample<half>(v).bits);
    }
    return bits;
}

// ---------------------------------------------------------------------------------------------
// The unfiltered image in RGBA 16-bit float

Flat<PfRGBA16F> normalised(const ImagePtr& input) {
    const SharedFilter filter = Filter::makeSharedFilter(new DummyCpuFilter(false));
    const ImagePtr result = filter->readLock()->createResultImage({input});
    EXPECT_EQ(result->pixelFormat(), PfRGBA16F);
    return toFlat<PfRGBA16F>(result);
}

TEST(DummyCpuFilter, NormalisesTheColourAndMakesTheResultOpaque) {
    EXPECT_EQ(halfBits(normalised(toImage(onePixel<PfRGB8>({255, 128, 0}), 4))),
              halfBitsOf({1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    // The source's own alpha never reaches the result.
    EXPECT_EQ(halfBits(normalised(toImage(onePixel<PfRGBA16>({65535, 0, 32768, 1000}), 4))),
              halfBitsOf({1.0f, 0.0f, 32768.0f / 65535.0f, 1.0f}));
    // Floats are copied, values outside 0 .. 1 included.
    EXPECT_EQ(halfBits(normalised(toImage(onePixel<PfRGB32F>({-0.5f, 2.0f, 0.25f}), 4))),
              halfBitsOf({-0.5f, 2.0f, 0.25f, 1.0f}));
}

TEST(DummyCpuFilter, ConvertedFormatsGiveTheSameColoursAsTheirOwn) {
    const Flat<PfRGB8> rgb = randomFlat<PfRGB8>(19, 13, 7);
    Flat<PfRGBA8> rgba(19, 13);
    // The alpha runs from 0 to 246 over the 247 pixels, so any influence of it on the result would
    // show against the RGB image, which has none. The two images are also cut into different tile
    // sizes.
    for (int i = 0; i < 19 * 13; ++i) {
        for (int c = 0; c < 3; ++c) {
            rgba.samples[size_t(4 * i + c)] = rgb.samples[size_t(3 * i + c)];
        }
        rgba.samples[size_t(4 * i + 3)] = uint8_t(i);
    }
    EXPECT_EQ(halfBits(normalised(toImage(rgba, 8))), halfBits(normalised(toImage(rgb, 5))));
}

// ---------------------------------------------------------------------------------------------
// The alpha merge

ImagePtr merged(const ImagePtr& color, const ImagePtr& alpha) {
    // The order of the sources matters: colour first, alpha second.
    const SharedFilter filter = Filter::makeSharedFilter(new MergeAlphaChannelFilter(false));
    return filter->readLock()->createResultImage({color, alpha});
}

TEST(MergeAlphaChannelFilter, PutsTheAlphaImageBesideTheColour) {
    const Flat<PfRGB16> color = randomFlat<PfRGB16>(37, 23, 1);
    const Flat<PfR16> alpha = randomFlat<PfR16>(37, 23, 2);
    // Tiles of 16 and 9 do not line up, and neither size divides 37 x 23, so result tiles have to
    // gather alpha from several source tiles and cope with cut-off ones at the edges.
    const ImagePtr result = merged(toImage(color, 16), toImage(alpha, 9));
    ASSERT_EQ(result->pixelFormat(), PfRGBA16);
    const Flat<PfRGBA16> out = toFlat<PfRGBA16>(result);
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 37; ++x) {
            for (int c = 0; c < 3; ++c) {
                ASSERT_EQ(out.at(x, y, c), color.at(x, y, c)) << x << "," << y;
            }
            ASSERT_EQ(out.at(x, y, 3), alpha.at(x, y, 0)) << x << "," << y;
        }
    }
}

TEST(MergeAlphaChannelFilter, TakesChannelsByTheirMeaning) {
    // The colour image's own alpha is replaced.
    const Flat<PfRGBA8> own =
        toFlat<PfRGBA8>(merged(toImage(uniform<PfRGBA8>(3, 2, {10, 20, 30, 128}), 2),
                               toImage(uniform<PfR8>(3, 2, {255}), 2)));
    EXPECT_EQ(own.samples, uniform<PfRGBA8>(3, 2, {10, 20, 30, 255}).samples);
    // BGRA keeps red as red and blue as blue.
    const ImagePtr fromBgra = merged(toImage(uniform<PfBGRA8>(3, 2, {30, 20, 10, 99}), 2),
                                     toImage(uniform<PfR8>(3, 2, {77}), 2));
    EXPECT_EQ(fromBgra->pixelFormat(), PfRGBA8);
    // The BGRA pixel {30, 20, 10, 99} means red 10, green 20 and blue 30. The result is stored red
    // first, and its 99 gives way to the 77 of the alpha image.
    EXPECT_EQ(toFlat<PfRGBA8>(fromBgra).samples, uniform<PfRGBA8>(3, 2, {10, 20, 30, 77}).samples);
    // An RGBA alpha source gives its red.
    const Flat<PfRGBA8> fromRed =
        toFlat<PfRGBA8>(merged(toImage(uniform<PfRGB8>(3, 2, {1, 2, 3}), 2),
                               toImage(uniform<PfRGBA8>(3, 2, {200, 100, 50, 25}), 2)));
    EXPECT_EQ(fromRed.samples, uniform<PfRGBA8>(3, 2, {1, 2, 3, 200}).samples);
}

TEST(MergeAlphaChannelFilter, RefusesImagesOfDifferentSizes) {
    LogCapture log;
    // Only the widths differ, 8 against 4. The refusal shows as an empty result and a log entry,
    // not as an exception.
    EXPECT_FALSE(Filter::makeSharedFilter(new MergeAlphaChannelFilterCPU(false))
                     ->readLock()
                     ->createResultImage({toImage(uniform<PfRGB8>(8, 8, {1, 2, 3}), 4),
                                          toImage(uniform<PfR8>(4, 8, {9}), 4)}));
    EXPECT_TRUE(log.contains("Alpha merge refused"));
}

TEST(MergeAlphaChannelFilter, TheSameBitsForEveryTileSizeAndThreadCount) {
    // The preferred tile size is a global setting, so it is saved here and put back at the end;
    // otherwise later tests would run with the last size tried.
    const Vec2i defaultTiles = lumo::imaging::preferredCPUTileSize();
    const Flat<PfRGBA16F> color = randomFlat<PfRGBA16F>(61, 45, 3);
    const Flat<PfR16> alpha = randomFlat<PfR16>(61, 45, 4);
    std::vector<uint16_t> first;
    lumo::imaging::testing::forEveryTilingAndThreadCount([&](const Vec2i& tileSize) {
        lumo::imaging::setPreferredCPUTileSize(tileSize);
        const std::vector<uint16_t> bits =
            halfBits(toFlat<PfRGBA16F>(merged(toImage(color, 16), toImage(alpha, 16))));
        // The first combination supplies the reference for all later ones, so this test proves
        // that the results agree with each other, not that they are right.
        if (first.empty()) {
            first = bits;
        }
        // Inside the lambda a failed ASSERT leaves only the lambda, so the tile size is still
        // restored below.
        ASSERT_EQ(bits, first);
    });
    lumo::imaging::setPreferredCPUTileSize(defaultTiles);
}

// ---------------------------------------------------------------------------------------------
// The clipping marker

SharedFilter marker(float highlights, float shadows) {
    const SharedFilter filter = Filter::makeSharedFilter(new ShadowsHighlightsMarkerFilter(false));
    // The write lock lasts until the function returns, so both values are set under one lock and
    // the caller can lock the filter again.
    auto locked = filter->writeLock();
    locked->setParameter(String("markHighlights"), highlights);
    locked->setParameter(String("markShadows"), shadows);
    return filter;
}

// Read is the format in which the result is flattened. It is given separately where the result has
// another layout than the input, as when RGB16 comes back with an alpha channel or BGRA8 comes
// back red first.
template <RawPixelFormat PF, RawPixelFormat Read = PF>
std::vector<Sample<Read>> markedPixel(const SharedFilter& filter, std::vector<Sample<PF>> pixel) {
    return toFlat<Read>(filter->readLock()->createResultImage({toImage(onePixel<PF>(pixel), 4)}))
        .samples;
}

// An index of 0 means the input itself serves as the result, and -1 means that no source does. The
// cast is unchecked and needs a filter made by marker().
int32_t referenceOf(const SharedFilter& filter) {
    return static_cast<ShadowsHighlightsMarkerFilter&>(*filter->readLock()).referenceSourceIndex();
}

TEST(ShadowsHighlightsMarkerFilter, MarksAtTheLimits) {
    const SharedFilter high = marker(1, 0);
    const SharedFilter shadow = marker(0, 1);
    struct Case {
        const SharedFilter& filter;
        std::vector<uint8_t> in;
        std::vector<uint8_t> out;
    };
    // The channel totals sit on either side of each limit. For highlights, 255 + 255 + 252 = 762
    // of 765 is marked green and 761 is left alone; for shadows, a total of 3 is marked red and 4
    // is not. The last two cases show that one marker ignores the other's range.
    const Case cases[] = {
        {high, {255, 255, 252}, {0, 255, 0}}, {high, {255, 255, 251}, {255, 255, 251}},
        {shadow, {1, 1, 1}, {255, 0, 0}},     {shadow, {1, 1, 2}, {1, 1, 2}},
        {high, {1, 1, 1}, {1, 1, 1}},         {shadow, {255, 255, 255}, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(markedPixel<PfRGB8>(c.filter, c.in), c.out)
            << int(c.in[0]) << "," << int(c.in[1]) << "," << int(c.in[2]);
    }
    // Meeting both limits ends red.
    const SharedFilter both = marker(1, 1);
    // A shadow limit of 1 and a highlight limit of 0 stretch both ranges over the whole scale, so
    // even the mid-tone {100, 50, 0} meets both.
    both->writeLock()->setParameter(String("thresholdShadows"), 1.0f);
    both->writeLock()->setParameter(String("threshold"), 0.0f);
    EXPECT_EQ(markedPixel<PfRGB8>(both, {100, 50, 0}), (std::vector<uint8_t>{255, 0, 0}));
}

TEST(ShadowsHighlightsMarkerFilter, KeepsAlphaAndReadsChannelsByMeaning) {
    const SharedFilter high = marker(1, 0);
    // An RGB input has no alpha to keep, so the result is given full opacity, 65535. The extra
    // parentheses stop the macro from splitting its arguments at the comma between the template
    // parameters.
    EXPECT_EQ((markedPixel<PfRGB16, PfRGBA16>(high, {10, 20, 30})),
              (std::vector<uint16_t>{10, 20, 30, 65535}));
    EXPECT_EQ((markedPixel<PfRGBA8>(high, {255, 255, 255, 77})),
              (std::vector<uint8_t>{0, 255, 0, 77}));
    // Stored blue first: only the true red is 0, so the sum stays below the limit.
    const SharedFilter shadow = marker(0, 1);
    EXPECT_EQ((markedPixel<PfBGRA8, PfRGBA8>(shadow, {3, 0, 0, 9})),
              (std::vector<uint8_t>{255, 0, 0, 9}));
    // The blue value 5 is stored first and must come back third, which shows that an unmarked BGRA
    // pixel is reordered as well.
    EXPECT_EQ((markedPixel<PfBGRA8, PfRGBA8>(shadow, {5, 0, 0, 9})),
              (std::vector<uint8_t>{0, 0, 5, 9}));
}

TEST(ShadowsHighlightsMarkerFilter, MarksFloatImages) {
    const SharedFilter both = marker(1, 1);
    const half one = lumo::imaging::fullSample<half>();
    const half zero{};
    EXPECT_EQ((markedPixel<PfRGB16F, PfRGBA32F>(both, {one, one, one})),
              (std::vector<float>{0, 1, 0, 1}));
    EXPECT_EQ((markedPixel<PfRGB16F, PfRGBA32F>(both, {zero, zero, zero})),
              (std::vector<float>{1, 0, 0, 1}));
    // Values above 1 count in full: 1.5 + 0.25 + 2.0 = 3.75 exceeds the 3 of plain white, so the
    // pixel is marked although its green is low.
    EXPECT_EQ((markedPixel<PfRGB32F, PfRGBA32F>(both, {1.5f, 0.25f, 2.0f})),
              (std::vector<float>{0, 1, 0, 1}));
    EXPECT_EQ((markedPixel<PfRGB32F, PfRGBA32F>(both, {0.5f, 0.25f, 0.125f})),
              (std::vector<float>{0.5f, 0.25f, 0.125f, 1}));
}

TEST(ShadowsHighlightsMarkerFilter, PassesTheInputThroughWhileNothingIsMarked) {
    const SharedFilter filter = marker(0, 0);
    EXPECT_EQ(referenceOf(filter), 0);
    filter->writeLock()->setParameter(String("markHighlights"), 0.5f);
    // The pass-through ends at any of these non-zero settings, while marking needs more than 0.5.
    // At exactly 0.5 the filter therefore computes a result that equals its input.
    EXPECT_EQ(referenceOf(filter), -1);
    // 0.5 is not on: nothing is marked.
    EXPECT_EQ(markedPixel<PfRGB8>(filter, {255, 255, 255}), (std::vector<uint8_t>{255, 255, 255}));
    filter->writeLock()->setParameter(String("markShadows"), 1.0f);
    filter->writeLock()->setParameter(String("markHighlights"), 0.0f);
    // Now only the shadow marker is on, which shows that either marker alone ends the
    // pass-through.
    EXPECT_EQ(referenceOf(filter), -1);
    filter->writeLock()->setParameter(String("markShadows"), 0.0f);
    EXPECT_EQ(referenceOf(filter), 0);
}

// ---------------------------------------------------------------------------------------------
// The control-point set-up base

// A set-up filter of 8 by 64 float pixels whose tiles are all zero.
class ZeroSetupFilter : public ControlPointSetupFilter {
public:
    // Supplies nothing but the task. The choice of input tiles, which the tests examine, is
    // inherited from the base.
    class Source : public ControlPointSetupFilter::ImageSource {
    public:
        using ControlPointSetupFilter::ImageSource::ImageSource;
        lumo::util::SharedPtr<lumo::filtering::FilterTask> createTask(
            const lumo::filtering::FilterTaskInfo& info) override {
            // The downcast holds only if the infos passed in are the generic CPU filter's own
            // kind.
            return lumo::util::SharedPtr<lumo::filtering::FilterTask>(new Task(
                this, static_cast<const lumo::filtering::GenericCPUFilter::TaskInfo&>(info)));
        }
    };
    class Task : public lumo::filtering::GenericCPUFilter::Task {
    public:
        using lumo::filtering::GenericCPUFilter::Task::Task;
        void computeTile(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                         const std::vector<lumo::filtering::InputTileMap>&,
                         const lumo::filtering::FilterDataPtr&,
                         const lumo::filtering::PreprocessDataPtr&, const std::vector<Recti>&,
                         const std::vector<Vec2i>&) override {
            // A write buffer comes uninitialised: the zeros are written, not assumed.
            const auto data =
                result->getTargetStorage<RawImageStorage>()->getDataTarget<PfRGBA32F>();
            // Rows are filled one by one through line(y), so nothing is assumed about how they
            // follow each other in memory. The factor 4 is the channel count: a tile 8 pixels wide
            // takes 32 floats per row.
            for (int32_t y = 0; y < data->height(); ++y) {
                std::fill_n(data->line(y), size_t(data->width()) * 4, 0.0f);
            }
        }
    };

    ZeroSetupFilter() : ControlPointSetupFilter(64, false) {}

    Vec2i resultSize(const std::vector<ImagePtr>&) const override { return Vec2i(8, 64); }
    lumo::util::SharedPtr<lumo::imaging::ImageSource> createImageSource(
        const SharedFilter& filter, const Vec2i& size, const std::vector<ImagePtr>& sources,
        const Vec2i& tileSize) override {
        return (new Source(filter, size, sources, tileSize, PfRGBA32F))->selfRef();
    }
};

// Centres are fractions of the image size, tiles are column and row indices, and the rectangle is
// x, y, width and height in pixels.
struct SetupCase {
    const char* what;
    std::vector<std::vector<float>> centers;
    std::vector<Vec2i> tiles;
    Recti rect;
};

TEST(ControlPointSetupFilter, ReadsTheTilesAroundEachCentre) {
    // 100 x 80 pixels in tiles of 16: 7 columns, 5 rows.
    const ImagePtr input = toImage(uniform<PfRGB8>(100, 80, {1, 2, 3}), 16);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A centre is scaled to pixels and then matched to tiles: {0.56, 0.5} lands at (56, 40), well
    // inside the tile covering 48 to 64 by 32 to 48. At 0.16 the x is 16, the border itself, so
    // the columns on both sides are read. Centres outside 0 to 1 are clamped, which takes {5, -3}
    // to the top right tile, only 100 - 96 = 4 pixels wide, and NaN counts as 0.
    const SetupCase cases[] = {
        {"no point", {}, {}, Recti(0, 0, 0, 0)},
        {"origin", {{0, 0}}, {Vec2i(0, 0)}, Recti(0, 0, 16, 16)},
        {"far corner", {{1, 1}}, {Vec2i(6, 4)}, Recti(96, 64, 4, 16)},
        {"on a column border", {{0.16f, 0.5f}}, {Vec2i(0, 2), Vec2i(1, 2)}, Recti(0, 32, 32, 16)},
        {"inside tile (3, 2)", {{0.56f, 0.5f}}, {Vec2i(3, 2)}, Recti(48, 32, 16, 16)},
        {"two in one tile", {{0.56f, 0.5f}, {0.6f, 0.55f}}, {Vec2i(3, 2)}, Recti(48, 32, 16, 16)},
        {"apart", {{0.56f, 0.5f}, {0.9f, 0.1f}}, {Vec2i(3, 2), Vec2i(5, 0)}, Recti(48, 0, 48, 48)},
        {"out of range", {{5.0f, -3.0f}}, {Vec2i(6, 0)}, Recti(96, 0, 4, 16)},
        {"not a number", {{nan, nan}}, {Vec2i(0, 0)}, Recti(0, 0, 16, 16)},
    };
    for (const SetupCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SharedFilter filter = Filter::makeSharedFilter(new ZeroSetupFilter());
        {
            // The inner scope ends the write lock before the read lock below is taken on the same
            // filter.
            auto locked = filter->writeLock();
            for (const std::vector<float>& center : c.centers) {
                const int64_t id = locked->addHandle();
                locked->setHandleParameter(id, String("center"), center[0], center[1]);
            }
        }
        const auto locked = filter->readLock();
        const lumo::filtering::FilterDataPtr data = locked->dataSnapshot();
        // Without a point the input is not needed at all, so the filter must report it as unused.
        EXPECT_EQ(locked->usesSource(data, {input->size()}, 0), !c.centers.empty());
        const ImagePtr result = locked->createResultImage({input});
        ASSERT_EQ(result->size(), Vec2i(8, 64));
        auto& source = static_cast<ControlPointSetupFilter::ImageSource&>(*result->source());
        lumo::imaging::TileCoordinateSet tiles;
        // The tiles come back through the last argument and their bounding box as the return
        // value. For "apart" the box spans x 48 to 96 and y 0 to 48, although only two of the
        // tiles inside it are wanted.
        const Recti rect = source.inputTiles(data, {input->size()}, 0, Recti(Vec2i(8, 64)), tiles);
        // The expected tiles must be listed in the set's own order, by column first: (3, 2) comes
        // before (5, 0).
        EXPECT_EQ(std::vector<Vec2i>(tiles.begin(), tiles.end()), c.tiles);
        EXPECT_EQ(rect, c.rect);
    }
}

TEST(ControlPointSetupFilter, GivesOneResultPerInputLevel) {
    std::vector<ImagePtr> levels;
    // Halving from 16 gives the sizes 16, 8, 4, 2 and 1, hence the five levels expected below.
    for (int size = 16; size >= 1; size /= 2) {
        levels.push_back(toImage(uniform<PfRGB8>(size, size, {1, 2, 3}), 8));
    }
    const SharedFilter filter = Filter::makeSharedFilter(new ZeroSetupFilter());
    const lumo::filtering::ImagePyramidPtr result =
        filter->readLock()->createResultImagePyramid({lumo::imaging::ImagePyramid::create(levels)});
    ASSERT_EQ(result->levelCount(), 5);
    for (int i = 0; i < 5; ++i) {
        // The result levels do not shrink with the input: each keeps the fixed set-up size.
        EXPECT_EQ(result->level(i)->size(), Vec2i(8, 64));
    }
    // Reading the pixels back makes the tiles be computed, so a middle level is shown to have a
    // working source and not just a size.
    EXPECT_EQ(toFlat<PfRGBA32F>(result->level(2)).samples, std::vector<float>(8 * 64 * 4, 0.0f));
}

}  // namespace smallfilterstest
}  // namespace plugin_common
}  // namespace lumo
