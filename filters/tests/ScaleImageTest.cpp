/*
 * Checks scaling, halving and tile reduction against plain scalar versions that work on whole
 * buffers. A test typically fills a Flat, cuts it into an Image with toImage, runs the operation
 * and turns the result back with toFlat. Float pixels from these references are compared bit for
 * bit, so bilinear and halveOnce must keep their order of arithmetic and rounding; a rewrite that
 * is equal only on paper can fail the tests.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/tests/ScalingReference.h"

namespace lumo {
namespace filtering {
namespace {

using namespace scalingtest;
using lumo::imaging::PfR32F;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGBA32F;

// Linear interpolation between the two pixels whose centres enclose each destination centre,
// first along the rows, then along the columns.
template <RawPixelFormat PF>
Flat<PF> bilinear(const Flat<PF>& src, int w, int h) {
    // Maps destination index i of m to c, its centre in source coordinates, then picks the
    // neighbours and their weights. For 9 pixels to 5, i = 0 gives c = 0.9, so l = 0, r = 1, wl =
    // 0.6 and wr = 0.4.
    auto pass = [](int n, int m, int i, int& l, int& r, float& wl, float& wr) {
        const float c = (float(i) + 0.5f) * float(n) / float(m);
        l = std::max(int(c - 0.5f), 0);
        r = std::min(int(c + 0.5f), n - 1);
        // At an edge both neighbours clamp to one pixel, where the distance formulas would cancel
        // out. For 3 pixels to 8, i = 0 gives c = 0.1875 and weights 0.3125 and -0.3125, so 0.5
        // each is used to return the pixel itself.
        wl = l == r ? 0.5f : (float(r) + 0.5f) - c;
        wr = l == r ? 0.5f : (c - float(l)) - 0.5f;
    };
    auto mix = [](float wl, float a, float wr, float b) {
        // The volatile products are each rounded to float before the addition, which keeps the
        // compiler from fusing them into a multiply-add whose last bit could differ.
        volatile float pa = wl * a;
        volatile float pb = wr * b;
        return pa + pb;
    };
    Flat<PF> rows(w, src.height);
    for (int y = 0; y < src.height; ++y) {
        for (int i = 0; i < w; ++i) {
            int l, r;
            float wl, wr;
            pass(src.width, w, i, l, r, wl, wr);
            for (int c = 0; c < kChannels<PF>; ++c) {
                rows.at(i, y, c) = mix(wl, src.at(l, y, c), wr, src.at(r, y, c));
            }
        }
    }
    Flat<PF> out(w, h);
    for (int i = 0; i < h; ++i) {
        int l, r;
        float wl, wr;
        pass(src.height, h, i, l, r, wl, wr);
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < kChannels<PF>; ++c) {
                out.at(x, i, c) = mix(wl, rows.at(x, l, c), wr, rows.at(x, r, c));
            }
        }
    }
    return out;
}

// Halvings in one direction, rounding up and reading the pixel past an odd edge as the edge.
template <RawPixelFormat PF>
Flat<PF> halveOnce(const Flat<PF>& src, bool horizontal) {
    Flat<PF> out(horizontal ? (src.width + 1) / 2 : src.width,
                 horizontal ? src.height : (src.height + 1) / 2);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            for (int c = 0; c < kChannels<PF>; ++c) {
                const int x0 = horizontal ? 2 * x : x;
                const int y0 = horizontal ? y : 2 * y;
                // Only the halved direction gets a second pixel. A width of 5 becomes 3, and x = 2
                // reads x0 = 4 and x1 = min(5, 4) = 4, so the edge pixel is averaged with itself.
                const int x1 = std::min(horizontal ? x0 + 1 : x0, src.width - 1);
                const int y1 = std::min(horizontal ? y0 : y0 + 1, src.height - 1);
                out.at(x, y, c) = (src.at(x0, y0, c) + src.at(x1, y1, c)) * 0.5f;
            }
        }
    }
    return out;
}

// Holds several tile sizes to one expected result, so tile borders must not show in the pixels. A
// failed ASSERT_EQ leaves only this helper; the calling test goes on.
template <RawPixelFormat PF>
void checkResampling(int w, int h, int dw, int dh) {
    const Flat<PF> source = randomFlat<PF>(w, h, unsigned(w * 31 + h));
    const Flat<PF> expected = bilinear(source, dw, dh);
    for (int tile : {4, 7, 64}) {
        constexpr int C = kChannels<PF>;
        const Image::Ptr result = resampleBilinear<C>(toImage<PF>(source, tile), Vec2i(dw, dh));
        ASSERT_EQ(result->size(), Vec2i(dw, dh));
        EXPECT_EQ(result->pixelFormat(), PF);
        EXPECT_TRUE(sameBits(toFlat<PF>(result).samples, expected.samples))
            << w << " x " << h << " -> " << dw << " x " << dh << " tile " << tile;
    }
}

TEST(ResampleBilinear, MatchesTheReferenceForEveryChannelCountAndTileSize) {
    // The pairs mix shrinking, enlarging, an unchanged width and one-pixel sides. For 13 to 1, c =
    // 6.5 gives l = 6 with weight 1 and r = 7 with weight 0, so pixel 6 alone makes the result.
    const std::pair<Vec2i, Vec2i> cases[] = {
        {{9, 7}, {5, 4}},  {{7, 5}, {7, 3}}, {{3, 2}, {8, 5}},     {{1, 1}, {3, 2}},
        {{13, 1}, {1, 1}}, {{1, 9}, {1, 4}}, {{20, 15}, {12, 10}}, {{5, 5}, {9, 3}},
    };
    for (const auto& [from, to] : cases) {
        checkResampling<PfR32F>(from.x, from.y, to.x, to.y);
        checkResampling<PfRGB32F>(from.x, from.y, to.x, to.y);
        checkResampling<PfRGBA32F>(from.x, from.y, to.x, to.y);
    }
}

TEST(ResampleBilinear, TheSameSizeReturnsTheInput) {
    const Image::Ptr image = toImage<PfRGB32F>(randomFlat<PfRGB32F>(6, 4, 2), 4);
    EXPECT_EQ(resampleBilinear<3>(image, Vec2i(6, 4)).get(), image.get());
}

// Halving stops before a side would fall below its target: 1000 stays at 500 since 250 is under
// 300, and 600 at 300 since 150 is under 200. For 600 x 400 the first halving would already
// undershoot, so the same object comes back.
TEST(HalveTowardsSize, HalvesTheWidthThenTheHeight) {
    const Image::Ptr image = toImage<PfRGBA32F>(Flat<PfRGBA32F>(1000, 600), 256);
    const Image::Ptr halved = halveTowardsSize(image, Vec2i(300, 200), 4);
    EXPECT_EQ(halved->size(), Vec2i(500, 300));
    EXPECT_EQ(halved->pixelFormat(), PfRGBA32F);
    EXPECT_EQ(halveTowardsSize(image, Vec2i(600, 400), 4).get(), image.get());
    // Targets below 2 stop where a size of 1 would no longer shrink.
    EXPECT_EQ(halveTowardsSize(image, Vec2i(0, 1), 4)->size(), Vec2i(2, 2));
}

TEST(ScaleImage, HalvesThenInterpolatesInFloat) {
    const Flat<PfRGB32F> source = randomFlat<PfRGB32F>(40, 30, 5);
    // One halving each way is expected, as 10 x 8 would be below the 12 x 10 target; interpolation
    // covers the rest.
    const Flat<PfRGB32F> halved = halveOnce(halveOnce(source, true), false);
    ASSERT_EQ(halved.width, 20);
    ASSERT_EQ(halved.height, 15);
    for (int tile : {8, 64}) {
        const Image::Ptr result =
            scaleImage(toImage<PfRGB32F>(source, tile), Vec2i(12, 10), 1.0f, 1.0f);
        ASSERT_EQ(result->size(), Vec2i(12, 10));
        EXPECT_EQ(result->pixelFormat(), PfRGB32F);
        EXPECT_TRUE(sameBits(toFlat<PfRGB32F>(result).samples, bilinear(halved, 12, 10).samples))
            << tile;
    }
    const Image::Ptr big = toImage<PfR32F>(Flat<PfR32F>(1000, 600), 256);
    EXPECT_EQ(scaleImage(big, Vec2i(300, 200), 1.0f, 1.0f)->size(), Vec2i(300, 200));
}

// A gamma pair scales linear float values and re-encodes them into the input's format;
// scaleImageLinear does the same without halving first.
TEST(ScaleImage, GammaPairsScaleLinearValues) {
    using lumo::imaging::PfRGB8;
    const Flat<PfRGB8> source = randomFlat<PfRGB8>(21, 16, 12);
    const Flat<PfRGB32F> linear = linearise(source, 2.2f);
    const Image::Ptr image = toImage<PfRGB8>(source, 8);
    const Image::Ptr scaled = scaleImage(image, Vec2i(9, 7), 2.2f, 2.2f);
    EXPECT_EQ(scaled->pixelFormat(), PfRGB8);
    // The reference averages linear values, since averaging encoded samples would give other
    // results. 21 x 16 becomes 11 x 8, and a further halving would undershoot 9 x 7.
    const Flat<PfRGB32F> halved = halveOnce(halveOnce(linear, true), false);
    EXPECT_EQ(toFlat<PfRGB8>(scaled).samples, encode(bilinear(halved, 9, 7), 2.2f).samples);

    const Image::Ptr direct = scaleImageLinear(image, Vec2i(9, 7), 2.2f, 2.2f);
    EXPECT_EQ(direct->pixelFormat(), PfRGB8);
    EXPECT_EQ(toFlat<PfRGB8>(direct).samples, encode(bilinear(linear, 9, 7), 2.2f).samples);
}

// Every factor code against the scalar reference; 0 leaves the new tiles as they were made.
TEST(ReduceTiles, FactorCodes) {
    using lumo::imaging::TileLayout;
    const Flat<PfRGB32F> source = randomFlat<PfRGB32F>(19, 14, 9);
    const Image::Ptr image = toImage<PfRGB32F>(source, 5);
    // The size passed in must fit the factor, since the layout is built from it: 19 halves to 10,
    // rounding up, while factor 3 gives 19 / 3 = 6 and 14 / 3 = 4, rounding down.
    auto reduce = [&](int factor, const Vec2i& size) {
        const TileLayout layout(size, Vec2i(5, 5), Vec2i(0, 0), size);
        const TileGrid grid = reduceTiles<3>(image, layout, factor, Progress());
        return toFlat<PfRGB32F>(Image::create(
            lumo::imaging::TilingImageSource::create(size, Vec2i(5, 5), grid, PfRGB32F)));
    };
    EXPECT_TRUE(sameBits(reduce(1, Vec2i(19, 14)).samples, source.samples));
    EXPECT_TRUE(sameBits(reduce(-1, Vec2i(10, 14)).samples, halveOnce(source, true).samples));
    EXPECT_TRUE(sameBits(reduce(-2, Vec2i(19, 7)).samples, halveOnce(source, false).samples));

    lumo::imaging::reference::Flat<float, 3> plain(19, 14);
    plain.samples = source.samples;
    EXPECT_TRUE(
        sameBits(reduce(3, Vec2i(6, 4)).samples, lumo::imaging::reference::box(plain, 3).samples));

    LogCapture log;
    const Flat<PfRGB32F> untouched = reduce(0, Vec2i(4, 4));
    EXPECT_TRUE(log.contains("false", lumo::debug::CRITICAL));
    EXPECT_TRUE(sameBits(untouched.samples, Flat<PfRGB32F>(4, 4).samples));
}

// The preview fits the preferred size at twice its resolution when the input allows it, else
// the preferred size itself, and is never larger than the input.
TEST(ScaleToPreferredSize, ChoosesTheScreenSize) {
    struct Case {
        Vec2i input, preferred, target;
    };
    // Twice 100 x 100 fits inside 400 x 300, so the first case fits 200 x 200 and gets 200 x 150.
    // The second input is narrower than 200, so it fits 100 x 80 itself: 100 * 100 / 150 = 66.7,
    // truncated to 66.
    const Case cases[] = {
        {{400, 300}, {100, 100}, {200, 150}},
        {{150, 100}, {100, 80}, {100, 66}},
        {{200, 100}, {100, 50}, {200, 100}},
    };
    for (const Case& c : cases) {
        std::vector<double> reports;
        const Image::Ptr image = toImage<PfRGB32F>(Flat<PfRGB32F>(c.input.x, c.input.y), 64);
        const Image::Ptr preview = scaleToPreferredSize(
            image, c.preferred, Progress([&reports](double x) { reports.push_back(x); }), 1, 1);
        EXPECT_EQ(preview->size(), c.target) << c.input.x << " x " << c.input.y;
        EXPECT_EQ(preview->pixelFormat(), PfRGB32F);
        EXPECT_EQ(reports, std::vector<double>{1.0});
    }
    // A flat image whose scaled height truncates to 0 keeps one row.
    const Image::Ptr flat = toImage<PfRGB32F>(Flat<PfRGB32F>(1000, 1), 256);
    // One row is less than twice the preferred height, so the expected width is 100 and not 200.
    EXPECT_EQ(scaleToPreferredSize(flat, Vec2i(100, 100), Progress(), 1, 1)->size(), Vec2i(100, 1));

    // An input already inside the preferred size comes back as the same object without a progress
    // report, while the cases above report 1.0 once, even the one that stays 200 x 100.
    const Image::Ptr small = toImage<PfRGB32F>(Flat<PfRGB32F>(80, 60), 64);
    int calls = 0;
    EXPECT_EQ(
        scaleToPreferredSize(small, Vec2i(100, 100), Progress([&calls](double) { ++calls; }), 1, 1)
            .get(),
        small.get());
    EXPECT_EQ(calls, 0);
}

// At the input's own size the bicubic step is the identity; with a gamma pair the result
// comes back in the input's format.
TEST(ScaleImageBicubic, KeepsFormatsAndTheIdentity) {
    const Flat<PfRGBA32F> floats = randomFlat<PfRGBA32F>(12, 9, 14);
    const Image::Ptr same = scaleImageBicubic(toImage<PfRGBA32F>(floats, 5), Vec2i(12, 9), 1, 1);
    EXPECT_TRUE(sameBits(toFlat<PfRGBA32F>(same).samples, floats.samples));
    const Image::Ptr smaller = scaleImageBicubic(toImage<PfRGBA32F>(floats, 5), Vec2i(5, 4), 1, 1);
    EXPECT_EQ(smaller->size(), Vec2i(5, 4));

    using lumo::imaging::PfRGB16;
    const Image::Ptr encoded = scaleImageBicubic(
        toImage<PfRGB16>(randomFlat<PfRGB16>(30, 20, 3), 8), Vec2i(7, 6), 2.2f, 2.2f);
    EXPECT_EQ(encoded->pixelFormat(), PfRGB16);
    EXPECT_EQ(encoded->size(), Vec2i(7, 6));
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
