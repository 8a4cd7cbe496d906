/*
 * Compares image pyramids with a simple reference that halves a flat image again and again until
 * it is 1 x 1. The format check walks both chains in step and compares size, format and sample
 * bits at each level, for several tile sizes. The other tests cover odd edges, a format that falls
 * back to float RGB, the progress reports, and gamma pairs, where the reference halves linear
 * float values and encodes them only for the comparison.
 */
#include <gtest/gtest.h>

#include <vector>

#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/tests/ScalingReference.h"

namespace lumo {
namespace filtering {
namespace {

using namespace scalingtest;
using lumo::imaging::ImagePyramid;

// The next level of the reference: 2 x 2 means, the pixel past an odd edge read as the edge.
template <RawPixelFormat PF>
Flat<PF> halved(const Flat<PF>& src) {
    using Arithmetic = lumo::imaging::reference::Samples<Sample<PF>>;
    // Rounding up keeps the last odd column or row: 13 x 7 gives 7 x 4, then 4 x 2, 2 x 1 and 1 x
    // 1. A side of 1 stays 1.
    Flat<PF> out((src.width + 1) / 2, (src.height + 1) / 2);
    // Clamps to the last column and row. With a width of 3, output column 1 reads columns 2 and 3,
    // and 3 becomes 2.
    auto at = [&](int x, int y, int c) {
        return src.at(std::min(x, src.width - 1), std::min(y, src.height - 1), c);
    };
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            for (int c = 0; c < kChannels<PF>; ++c) {
                // The samples go in column by column. The results are compared bit for bit and
                // float sums can round differently in another order, so keep this one.
                out.at(x, y, c) =
                    Arithmetic::mean4(at(2 * x, 2 * y, c), at(2 * x, 2 * y + 1, c),
                                      at(2 * x + 1, 2 * y, c), at(2 * x + 1, 2 * y + 1, c));
            }
        }
    }
    return out;
}

// Every level in the image's own format, the same for every tile size.
template <RawPixelFormat PF>
void checkPyramid(int w, int h) {
    const Flat<PF> source = randomFlat<PF>(w, h, 23);
    // Tiles of 4 and 5 put seams inside most of the images, while 64 holds each of them in a
    // single tile.
    for (int tile : {4, 5, 64}) {
        const ImagePyramid::Ptr pyramid =
            createImagePyramid(toImage<PF>(source, tile), Progress(), 1.0f, 1.0f);
        // Each expected level comes from the expected level before it and not from the pyramid's
        // output, so an error in one level can't carry over into the reference.
        Flat<PF> expected = source;
        int level = 0;
        for (;; ++level) {
            // Stops the test before a level past the end is asked for when the pyramid is too
            // short.
            ASSERT_LT(level, pyramid->levelCount());
            const Image::Ptr image = pyramid->level(level);
            ASSERT_EQ(image->size(), Vec2i(expected.width, expected.height));
            EXPECT_EQ(image->pixelFormat(), PF);
            EXPECT_TRUE(sameBits(toFlat<PF>(image).samples, expected.samples))
                << "format " << std::hex << PF << std::dec << " level " << level << " tile "
                << tile;
            // Leaving only after the comparison means the 1 x 1 level is checked too, and `level`
            // is then the index of the last one. For 13 x 7 that is 4, so the count must be 5.
            if (expected.width == 1 && expected.height == 1) {
                break;
            }
            expected = halved(expected);
        }
        EXPECT_EQ(pyramid->levelCount(), level + 1);
    }
}

TEST(ImagePyramid, LevelsMatchTheReferenceInEveryFormat) {
    using namespace lumo::imaging;
    checkPyramid<PfR8>(13, 7);
    checkPyramid<PfR16>(9, 9);
    checkPyramid<PfR16F>(6, 11);
    checkPyramid<PfR32F>(17, 3);
    checkPyramid<PfRGB8>(5, 3);
    checkPyramid<PfRGB16>(12, 10);
    checkPyramid<PfRGB16F>(7, 7);
    checkPyramid<PfRGB32>(11, 6);
    checkPyramid<PfRGB32F>(10, 13);
    checkPyramid<PfRGBA8>(9, 5);
    checkPyramid<PfRGBA16>(4, 4);
    checkPyramid<PfRGBA16F>(3, 8);
    checkPyramid<PfRGBA32>(15, 2);
    checkPyramid<PfRGBA32F>(8, 9);
    checkPyramid<PfBGRA8>(7, 6);
    checkPyramid<PfRGBA8>(1, 1);
}

TEST(ImagePyramid, OddEdgesAreAveragedWithThemselves) {
    using lumo::imaging::PfRGB8;
    Flat<PfRGB8> flat(3, 1);
    // Pixels 0 and 1 are equal, so their mean is the same colour. Pixel 2 has no right neighbour
    // and is averaged with itself, which must leave 200, 100, 50 as they are.
    flat.samples = {10, 20, 30, 10, 20, 30, 200, 100, 50};
    const auto pyramid = createImagePyramid(toImage<PfRGB8>(flat, 64), Progress(), 1.0f, 1.0f);
    ASSERT_EQ(pyramid->levelCount(), 3);
    const Flat<PfRGB8> level1 = toFlat<PfRGB8>(pyramid->level(1));
    EXPECT_EQ(level1.samples, (std::vector<uint8_t>{10, 20, 30, 200, 100, 50}));
}

TEST(ImagePyramid, UnhandledFormatsGoThroughRgbFloat) {
    using namespace lumo::imaging;
    Flat<PfR32> flat(5, 3);
    for (size_t i = 0; i < flat.samples.size(); ++i) {
        flat.samples[i] = uint32_t(i * 1000);
    }
    // The capture has to exist before the pyramid is made, or the report would be missed.
    LogCapture log;
    const auto pyramid = createImagePyramid(toImage<PfR32>(flat, 64), Progress(), 1.0f, 1.0f);
    EXPECT_TRUE(
        log.contains("Pixel format not handled! Defaulting to PfRGB32F", lumo::debug::CRITICAL));
    // 5 x 3 goes to 3 x 2, 2 x 1 and 1 x 1. Level 0 keeps the source's format; only the halved
    // levels are float RGB.
    ASSERT_EQ(pyramid->levelCount(), 4);
    EXPECT_EQ(pyramid->level(0)->pixelFormat(), PfR32);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(pyramid->level(i)->pixelFormat(), PfRGB32F) << i;
    }
    EXPECT_EQ(pyramid->level(1)->size(), Vec2i(3, 2));
    EXPECT_EQ(pyramid->level(2)->size(), Vec2i(2, 1));
}

TEST(ImagePyramid, ProgressRunsFromZeroToTheFirstShare) {
    using lumo::imaging::PfRGBA8;
    std::vector<double> reports;
    const Progress progress([&reports](double x) { reports.push_back(x); });
    createImagePyramid(toImage<PfRGBA8>(randomFlat<PfRGBA8>(2, 2, 1), 64), progress, 1.0f, 1.0f);
    // A 2 x 2 image needs one halving, hence one report at the start and one after it. Both are
    // compared exactly.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], 0.0);
    EXPECT_EQ(reports[1], 0.7500075000750008);

    std::vector<double> nested;
    const Progress inner =
        mapProgressRange(Progress([&nested](double x) { nested.push_back(x); }), 0.2, 0.8);
    inner(0.5);
    // The expected value is written as the mapping's own formula, because the comparison allows no
    // rounding difference.
    EXPECT_EQ(nested, std::vector<double>{0.2 + (0.8 - 0.2) * 0.5});
    // Mapping an empty callback must give an empty one, so that a test for "no progress wanted"
    // still works on the mapped one.
    EXPECT_FALSE(static_cast<bool>(mapProgressRange(Progress(), 0.0, 1.0)));
}

// With a gamma pair the levels are halved in linear float and every level, level 0 too, is
// re-encoded into the image's format; the progress runs inside 0.2 to 0.8 and ends at 1.
TEST(ImagePyramid, GammaPairsHalveLinearValues) {
    using lumo::imaging::PfRGB32F;
    using lumo::imaging::PfRGB8;
    const Flat<PfRGB8> source = randomFlat<PfRGB8>(7, 5, 3);
    const Flat<PfRGB32F> linear = linearise(source, 2.2f);
    std::vector<double> reports;
    const Progress progress([&reports](double x) { reports.push_back(x); });
    const auto pyramid = createImagePyramid(toImage<PfRGB8>(source, 4), progress, 2.2f, 2.2f);
    // 7 x 5, 4 x 3, 2 x 2 and 1 x 1.
    ASSERT_EQ(pyramid->levelCount(), 4);
    Flat<PfRGB32F> level = linear;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pyramid->level(i)->pixelFormat(), PfRGB8);
        EXPECT_EQ(toFlat<PfRGB8>(pyramid->level(i)).samples, encode(level, 2.2f).samples) << i;
        if (i < 3) {
            level = halved(level);
        }
    }
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), 1.0);
    // The bound leaves out the last report, which is 1 and so lies outside the mapped range.
    for (size_t i = 0; i + 1 < reports.size(); ++i) {
        EXPECT_GE(reports[i], 0.2);
        EXPECT_LE(reports[i], 0.8);
    }
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
