/*
 * Compares the image reductions with plain reference implementations, sample by sample. Sources
 * are cut into tiled grids, reduced, and joined again to flat images, so errors at tile borders
 * show up as wrong pixels. The typed tests do this for each sample format over a range of sizes,
 * with the rectangles set off from the image corner. The remaining tests use tiny inputs whose
 * results can be worked out by hand, and check rounding, overflow and refused arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>

#include "imaging/ImageScalingOps.h"
#include "imaging/tests/ScalingReference.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::math::Recti;
using reference::Flat;
using reference::Samples;

// Cuts a flat image into tiles of the given edge length. The counts are rounded up and the last
// tiles hold only what is left: 33 columns in tiles of 16 give three tiles, the last one pixel
// wide.
template <typename T, int N>
ImageGrid<T, N> toGrid(const Flat<T, N>& image, int tile) {
    const int columns = (image.width + tile - 1) / tile;
    const int rows = (image.height + tile - 1) / tile;
    ImageGrid<T, N> grid(static_cast<uint64_t>(columns), static_cast<uint64_t>(rows));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int w = std::min(tile, image.width - c * tile);
            const int h = std::min(tile, image.height - r * tile);
            auto data = ImageData<T, N>::create(w, h);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    for (int k = 0; k < N; ++k) {
                        data->pixel(x, y)[k] = image.at(c * tile + x, r * tile + y, k);
                    }
                }
            }
            grid(static_cast<uint64_t>(c), static_cast<uint64_t>(r)) = data;
        }
    }
    return grid;
}

// The inverse of toGrid, which must be given the same tile size. Column 35 with tiles of 16 is
// found in tile 35 / 16 = 2 at offset 35 % 16 = 3.
template <typename T, int N>
Flat<T, N> fromGrid(const ImageGrid<T, N>& grid, int width, int height, int tile) {
    Flat<T, N> image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto& data =
                grid(static_cast<uint64_t>(x / tile), static_cast<uint64_t>(y / tile));
            for (int k = 0; k < N; ++k) {
                image.at(x, y, k) = data->pixel(x % tile, y % tile)[k];
            }
        }
    }
    return image;
}

// Nothing is checked against the image bounds, so the rectangle has to lie inside.
template <typename T, int N>
Flat<T, N> crop(const Flat<T, N>& image, const Recti& rect) {
    Flat<T, N> out(rect.width(), rect.height());
    for (int y = 0; y < rect.height(); ++y) {
        for (int x = 0; x < rect.width(); ++x) {
            for (int k = 0; k < N; ++k) {
                out.at(x, y, k) = image.at(rect.mins.x + x, rect.mins.y + y, k);
            }
        }
    }
    return out;
}

// Runs `operation` from a rectangle inside a tiled source into a rectangle
// inside a tiled destination and checks the destination against `expected`
// inside the rectangle and against its former content outside it.
template <typename T, int N, typename Operation>
void checkReduction(const Flat<T, N>& expected, int srcW, int srcH, int tile, Operation operation) {
    // With four numbers the rectangle takes a position and a size, not two corners. The source is
    // larger by 5 and 3, which leaves 3 columns before the rectangle and 2 after it, 2 rows above
    // and 1 below. Reading beside the rectangle therefore picks up foreign samples instead of
    // leaving the image.
    const Recti srcRect(3, 2, srcW, srcH);
    const Flat<T, N> source = reference::randomImage<T, N>(srcW + 5, srcH + 3, 7);
    const ImageGrid<T, N> src = toGrid(source, tile);
    // The destination has a border too: one column on either side, two rows above and one below.
    // Its offset differs from the source's, so mixing up the two is noticed.
    const Recti dstRect(1, 2, expected.width, expected.height);
    const Flat<T, N> before =
        reference::randomImage<T, N>(expected.width + 2, expected.height + 3, 9);
    ImageGrid<T, N> dst = toGrid(before, tile);
    operation(src, srcRect, dst, dstRect);
    const Flat<T, N> after = fromGrid(dst, before.width, before.height, tile);
    for (int y = 0; y < before.height; ++y) {
        for (int x = 0; x < before.width; ++x) {
            const bool inside = x >= dstRect.mins.x && x < dstRect.maxs.x && y >= dstRect.mins.y &&
                                y < dstRect.maxs.y;
            for (int k = 0; k < N; ++k) {
                // Inside, the expected image is addressed relative to the rectangle at 1,2.
                // Outside, the destination must still hold what it held before.
                const T want = inside ? expected.at(x - 1, y - 2, k) : before.at(x, y, k);
                // A failed ASSERT leaves only this function, so the caller goes on with its next
                // size and reports that as well.
                ASSERT_TRUE(Samples<T>::same(after.at(x, y, k), want))
                    << "pixel " << x << ", " << y << " channel " << k << " inside " << inside
                    << " from " << srcW << " x " << srcH << " tile " << tile;
            }
        }
    }
}

// The reference result of the reduction of the source that checkReduction builds.
template <typename T, int N>
Flat<T, N> sourceOf(int srcW, int srcH) {
    // Size, seed 7 and rectangle must be the same as in checkReduction; otherwise the expected
    // values would be computed from other pixels than the ones reduced there.
    return crop(reference::randomImage<T, N>(srcW + 5, srcH + 3, 7), Recti(3, 2, srcW, srcH));
}

// Holds no state; it only gives the typed tests a suite to be registered under.
template <typename Format>
class ImageScalingOps : public ::testing::Test {};

// Packs sample type and channel count into one type, because a typed test takes a single type
// parameter.
template <typename T, int N>
struct Format {
    using Sample = T;
    static constexpr int kChannels = N;
};

using Formats = ::testing::Types<Format<uint8_t, 1>, Format<uint8_t, 3>, Format<uint8_t, 4>,
                                 Format<uint16_t, 1>, Format<uint16_t, 3>, Format<uint16_t, 4>,
                                 Format<uint32_t, 1>, Format<uint32_t, 3>, Format<uint32_t, 4>,
                                 Format<half, 1>, Format<half, 3>, Format<half, 4>,
                                 Format<float, 1>, Format<float, 3>, Format<float, 4>>;
// Each typed test runs once for each of the fifteen formats.
TYPED_TEST_SUITE(ImageScalingOps, Formats);

// Source sizes, odd and even, below and across one tile of 16 pixels.
const std::pair<int, int> kSizes[] = {{1, 1}, {2, 3}, {7, 5}, {16, 16}, {33, 21}, {40, 17}};
// With the border the widest source has 45 columns. Tiles of 16 split it into three, whereas tiles
// of 64 keep each source whole, so a failure with 16 alone points to the tile borders.
const int kTiles[] = {16, 64};

// Calls `check` with every source size and tile size and the source itself.
template <typename T, int N, typename Check>
void forEachSource(Check check) {
    for (const auto& [w, h] : kSizes) {
        for (int tile : kTiles) {
            check(sourceOf<T, N>(w, h), w, h, tile);
        }
    }
}

TYPED_TEST(ImageScalingOps, HalvingsMatchTheReference) {
    using T = typename TypeParam::Sample;
    constexpr int N = TypeParam::kChannels;
    forEachSource<T, N>([](const Flat<T, N>& source, int w, int h, int tile) {
        // Halving a side of one pixel would leave nothing, so such sizes are skipped, separately
        // for each direction. The two template flags choose horizontal and vertical halving.
        if (w >= 2 && h >= 2) {
            checkReduction(reference::halve(source, true, true), w, h, tile,
                           reduceByHalf<T, N, true, true>);
        }
        if (w >= 2) {
            checkReduction(reference::halve(source, true, false), w, h, tile,
                           reduceByHalf<T, N, true, false>);
        }
        if (h >= 2) {
            checkReduction(reference::halve(source, false, true), w, h, tile,
                           reduceByHalf<T, N, false, true>);
        }
    });
}

TYPED_TEST(ImageScalingOps, FractionalReductionMatchesTheReference) {
    using T = typename TypeParam::Sample;
    constexpr int N = TypeParam::kChannels;
    forEachSource<T, N>([](const Flat<T, N>& source, int w, int h, int tile) {
        // The targets range from the full size down to just over half: 40 x 17 gives 40 x 17, 21 x
        // 9, 40 x 9 and 31 x 17. No target is larger than its source, even for 1 x 1, where 1 / 2
        // + 1 is 1 again.
        for (const auto& [dw, dh] : {std::pair(w, h), std::pair(w / 2 + 1, h / 2 + 1),
                                     std::pair(w, h / 2 + 1), std::pair(w * 3 / 4 + 1, h)}) {
            checkReduction(reference::interpolate(source, dw, dh), w, h, tile,
                           reduceFractional<T, N>);
        }
    });
}

TYPED_TEST(ImageScalingOps, ReduceImageMatchesTheReference) {
    using T = typename TypeParam::Sample;
    constexpr int N = TypeParam::kChannels;
    // Each case is a source size followed by a target size. They cover the unchanged size, widths
    // of 40, 41 and 39 reduced to 20 and so at and on either side of an exact half, reductions in
    // one direction only, and strong ones that take several steps.
    const std::tuple<int, int, int, int> cases[] = {
        {40, 17, 40, 17}, {40, 17, 20, 8}, {41, 17, 20, 9}, {39, 17, 20, 9},
        {40, 17, 3, 2},   {40, 17, 7, 17}, {33, 21, 33, 4}, {100, 30, 10, 10},
        {33, 21, 1, 1},   {7, 5, 2, 5},    {16, 16, 5, 3},  {1, 1, 1, 1},
    };
    for (const auto& [w, h, dw, dh] : cases) {
        for (int tile : kTiles) {
            checkReduction(reference::reduce(sourceOf<T, N>(w, h), dw, dh), w, h, tile,
                           reduceImage<T, N>);
        }
    }
}

TYPED_TEST(ImageScalingOps, BoxReductionMatchesTheReference) {
    using T = typename TypeParam::Sample;
    constexpr int N = TypeParam::kChannels;
    forEachSource<T, N>([](const Flat<T, N>& source, int w, int h, int tile) {
        for (int factor : {3, 4, 5}) {
            // A source smaller than one block has no complete mean to give.
            if (w < factor || h < factor) {
                continue;
            }
            // The lambda binds the factor, because checkReduction calls each operation with just
            // the two grids and their rectangles.
            checkReduction(
                reference::box(source, factor), w, h, tile,
                [factor](const auto& src, const Recti& srcRect, auto& dst, const Recti& dstRect) {
                    reduceByFactor<T, N>(src, srcRect, dst, dstRect, factor);
                });
        }
    });
}

// A single-row or single-column grid of the given samples in one tile.
template <typename T>
ImageGrid<T, 1> row(std::initializer_list<T> samples, bool vertical = false) {
    // All samples must fit into one tile of 64, since samplesOf reads back only the first tile.
    const int n = static_cast<int>(samples.size());
    Flat<T, 1> image(vertical ? 1 : n, vertical ? n : 1);
    // Replaces the whole sample vector. Its length matches the image because one side is n and the
    // other is 1.
    image.samples.assign(samples);
    return toGrid(image, 64);
}

template <typename T>
std::vector<T> samplesOf(const ImageGrid<T, 1>& grid) {
    const auto& data = grid(0, 0);
    // The size is taken from tile 0,0, which is the whole image for grids made by row and blank as
    // long as neither side exceeds 64.
    const Flat<T, 1> image = fromGrid(grid, data->width(), data->height(), 64);
    return image.samples;
}

template <typename T>
ImageGrid<T, 1> blank(int width, int height) {
    // The samples start at zero, which the tests of refused arguments rely on.
    return toGrid(Flat<T, 1>(width, height), 64);
}

TEST(ImageScalingTable, PositionsAndWeights) {
    // Step n lies at n * size / count. The whole part is the index and the rest is counted in
    // 256ths, rounded down: for 3 from 4, step 2 is at 2.667, so index 2 and weight 170. For 3
    // from 2 the last step, at 1.333, would need a sample beyond the end, so it takes index 0 with
    // the full weight 255.
    struct Case {
        uint64_t count, size;
        std::vector<uint64_t> indices, fractions;
    };
    const Case cases[] = {
        {2, 3, {0, 1}, {0, 128}},
        {4, 5, {0, 1, 2, 3}, {0, 64, 128, 192}},
        {3, 4, {0, 1, 2}, {0, 85, 170}},
        {3, 2, {0, 0, 0}, {0, 170, 255}},
    };
    for (const Case& c : cases) {
        std::vector<InterpolationStep<uint8_t>> bytes;
        std::vector<InterpolationStep<uint16_t>> words;
        std::vector<InterpolationStep<uint32_t>> longs;
        std::vector<InterpolationStep<float>> floats;
        buildInterpolationTable(bytes, c.count, c.size);
        buildInterpolationTable(words, c.count, c.size);
        buildInterpolationTable(longs, c.count, c.size);
        buildInterpolationTable(floats, c.count, c.size);
        ASSERT_EQ(bytes.size(), c.count);
        for (size_t n = 0; n < c.count; ++n) {
            EXPECT_EQ(bytes[n].index, c.indices[n]) << c.count << " from " << c.size;
            EXPECT_EQ(bytes[n].weight, c.fractions[n]);
            // The other formats scale the same eight-bit fraction. The factor 257 maps 255 to
            // 65535, and dividing by 255 maps it to exactly 1, so a full weight stays full in each
            // format.
            EXPECT_EQ(words[n].weight, 257 * c.fractions[n]);
            EXPECT_EQ(floats[n].weight, static_cast<float>(c.fractions[n]) / 255.0f);
        }
        if (c.fractions.back() == 255) {
            // The full weight has to reach the largest 32-bit value; anything less would not yield
            // the right sample exactly.
            EXPECT_EQ(longs.back().weight, 4294967295u);
        }
    }
}

TEST(ImageScalingPasses, ThreeSamplesToTwo) {
    const ImageGrid<uint8_t, 1> src = row<uint8_t>({0, 100, 200});
    ImageGrid<uint8_t, 1> dst = blank<uint8_t>(2, 1);
    // The second output lies at 1.5, between 100 and 200 with weight 128: 100 + 100 * 128 / 255 is
    // 150.2, stored as 150. The vertical pass must give the same for a column.
    interpolateHorizontally(src, Recti(0, 0, 3, 1), dst, Recti(0, 0, 2, 1));
    EXPECT_EQ(samplesOf(dst), (std::vector<uint8_t>{0, 150}));

    const ImageGrid<uint8_t, 1> column = row<uint8_t>({0, 100, 200}, true);
    ImageGrid<uint8_t, 1> out = blank<uint8_t>(1, 2);
    interpolateVertically(column, Recti(0, 0, 1, 3), out, Recti(0, 0, 1, 2));
    EXPECT_EQ(samplesOf(out), (std::vector<uint8_t>{0, 150}));
}

TEST(ImageScalingPasses, EnlargementEndsOnTheLastSample) {
    const ImageGrid<uint16_t, 1> src = row<uint16_t>({1000, 4000});
    ImageGrid<uint16_t, 1> dst = blank<uint16_t>(3, 1);
    interpolateHorizontally(src, Recti(0, 0, 2, 1), dst, Recti(0, 0, 3, 1));
    const std::vector<uint16_t> out = samplesOf(dst);
    EXPECT_EQ(out[0], 1000);
    // Weight 170 becomes 43690 in 16 bits, and 3000 * 43690 / 65535 is exactly 2000, so the middle
    // sample is 3000.
    EXPECT_EQ(out[1], (1000 * 65535 + 3000 * (170 * 257)) / 65535);
    // The full weight makes the last output equal to the last source sample, without reading past
    // it.
    EXPECT_EQ(out[2], 4000);
}

TEST(ImageScalingPasses, EqualSizesCopyBitForBit) {
    // A NaN with extra bits and a negative zero could both be altered by interpolation, even with
    // weight 0. An equal size must therefore be copied without arithmetic.
    const float payload = bitsToFloat(0x7FC01234u);
    const ImageGrid<float, 1> src = row<float>({1.5f, payload, -0.0f});
    ImageGrid<float, 1> dst = blank<float>(3, 1);
    interpolateHorizontally(src, Recti(0, 0, 3, 1), dst, Recti(0, 0, 3, 1));
    const std::vector<float> out = samplesOf(dst);
    // The bits are compared because a NaN is unequal to itself and -0.0 equals 0.0, so comparing
    // the floats would prove nothing.
    EXPECT_EQ(floatBits(out[1]), 0x7FC01234u);
    EXPECT_EQ(floatBits(out[2]), 0x80000000u);
}

TEST(ImageScalingHalving, TruncatesAndKeepsRange) {
    ImageGrid<uint8_t, 1> byte = blank<uint8_t>(1, 1);
    reduceByHalf<uint8_t, 1, true, false>(row<uint8_t>({3, 4}), Recti(0, 0, 2, 1), byte,
                                          Recti(0, 0, 1, 1));
    // The mean of 3 and 4 is 3.5 and is cut to 3, not rounded.
    EXPECT_EQ(samplesOf(byte)[0], 3);

    Flat<uint8_t, 1> square(2, 2);
    square.samples = {1, 2, 2, 2};
    reduceByHalf<uint8_t, 1, true, true>(toGrid(square, 64), Recti(0, 0, 2, 2), byte,
                                         Recti(0, 0, 1, 1));
    // All four samples are added before the division: 7 / 4 is cut to 1.
    EXPECT_EQ(samplesOf(byte)[0], 1);

    ImageGrid<uint32_t, 1> large = blank<uint32_t>(1, 1);
    reduceByHalf<uint32_t, 1, true, false>(row<uint32_t>({4000000000u, 4000000000u}),
                                           Recti(0, 0, 2, 1), large, Recti(0, 0, 1, 1));
    // The sum of 8000000000 exceeds 32 bits. Added in 32 bits it would wrap to 3705032704 and give
    // 1852516352, so a wider sum is needed.
    EXPECT_EQ(samplesOf(large)[0], 4000000000u);

    ImageGrid<float, 1> single = blank<float>(1, 1);
    reduceByHalf<float, 1, true, false>(row<float>({40000.0f, 40000.0f}), Recti(0, 0, 2, 1), single,
                                        Recti(0, 0, 1, 1));
    // The same sum of 80000 that is too large for a half below is no problem for a float.
    EXPECT_EQ(samplesOf(single)[0], 40000.0f);

    // The half sum overflows before it is halved.
    ImageGrid<half, 1> halves = blank<half>(1, 1);
    // The largest finite half is 65504: 40000 fits, but the sum 80000 turns into infinity and
    // stays infinite when halved. The test pins this result.
    const half big = floatToHalf(40000.0f);
    reduceByHalf<half, 1, true, false>(row<half>({big, big}), Recti(0, 0, 2, 1), halves,
                                       Recti(0, 0, 1, 1));
    EXPECT_TRUE(std::isinf(halfToFloat(samplesOf(halves)[0])));
}

TEST(ImageScalingBox, BlockMeans) {
    Flat<float, 1> nine(9, 9);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            // Only the top left block is filled, with 1 to 9, whose mean is 45 / 9 = 5. The zeros
            // around it would pull the mean down if a neighbouring block leaked in.
            nine.at(x, y, 0) = x < 3 && y < 3 ? static_cast<float>(1 + x + 3 * y) : 0.0f;
        }
    }
    ImageGrid<float, 1> out = blank<float>(3, 3);
    reduceByFactor<float, 1>(toGrid(nine, 64), Recti(0, 0, 9, 9), out, Recti(0, 0, 3, 3), 3);
    EXPECT_EQ(samplesOf(out)[0], 5.0f);

    Flat<uint32_t, 1> top(3, 3);
    // Nine times the largest value is 38654705655, far beyond 32 bits, yet the mean must come back
    // as exactly that value.
    top.samples.assign(9, 4294967295u);
    ImageGrid<uint32_t, 1> large = blank<uint32_t>(1, 1);
    reduceByFactor<uint32_t, 1>(toGrid(top, 64), Recti(0, 0, 3, 3), large, Recti(0, 0, 1, 1), 3);
    EXPECT_EQ(samplesOf(large)[0], 4294967295u);

    Flat<uint8_t, 1> bytes(3, 3);
    bytes.samples = {255, 255, 255, 255, 255, 255, 255, 255, 250};  // 2290 in all
    ImageGrid<uint8_t, 1> byte = blank<uint8_t>(1, 1);
    reduceByFactor<uint8_t, 1>(toGrid(bytes, 64), Recti(0, 0, 3, 3), byte, Recti(0, 0, 1, 1), 3);
    // 2290 / 9 is 254.4, which is stored as 254.
    EXPECT_EQ(samplesOf(byte)[0], 254);
}

TEST(ImageScalingBox, FactorOutsideTheContractWritesNothing) {
    Flat<uint8_t, 1> bytes(3, 3);
    // The source is filled with 200, so that any write would stand out against the blank zero.
    bytes.samples.assign(9, 200);
    for (int factor : {0, -2}) {
        ImageGrid<uint8_t, 1> byte = blank<uint8_t>(1, 1);
        // Factors of zero and below describe no block to average, so the call has to return before
        // it divides or loops.
        reduceByFactor<uint8_t, 1>(toGrid(bytes, 64), Recti(0, 0, 3, 3), byte, Recti(0, 0, 1, 1),
                                   factor);
        EXPECT_EQ(samplesOf(byte)[0], 0) << factor;
    }
}

// An empty target would halve for ever and a larger one would be enlarged
// by steps made for reductions: both leave the destination alone.
TEST(ImageScalingDriver, TargetsOutsideTheContractWriteNothing) {
    const Flat<uint8_t, 1> source = reference::randomImage<uint8_t, 1>(8, 8, 5);
    // The source is 8 x 8. The first two targets have an empty side, and the last two exceed the
    // source by one column or one row.
    for (const Recti& dstRect :
         {Recti(0, 0, 0, 4), Recti(0, 0, 4, 0), Recti(0, 0, 9, 4), Recti(0, 0, 4, 9)}) {
        // At 10 x 10 the destination has room for each of the rectangles, so it is their size
        // compared with the source that prevents the write, not a lack of space.
        ImageGrid<uint8_t, 1> dst = blank<uint8_t>(10, 10);
        reduceImage<uint8_t, 1>(toGrid(source, 64), Recti(0, 0, 8, 8), dst, dstRect);
        EXPECT_EQ(samplesOf(dst), std::vector<uint8_t>(100, 0))
            << dstRect.width() << " x " << dstRect.height();
    }
}

TEST(ImageScalingDriver, LargeWorkingImagesAreTiled) {
    // The first halving gives 2100 x 130 pixels of 16 bytes, 4.4 MB: beyond
    // the scratch buffer, so the working image is cut into 1024-pixel tiles.
    using T = float;
    constexpr int N = 4;
    const int w = 4200;
    const int h = 260;
    const Flat<T, N> source = reference::randomImage<T, N>(w, h, 3);
    // Source tiles of 512 and a destination in one tile of 2048 both differ from the 1024 of the
    // working image, so the three layouts never line up.
    const ImageGrid<T, N> src = toGrid(source, 512);
    ImageGrid<T, N> dst = toGrid(Flat<T, N>(1500, 100), 2048);
    // After one halving to 2100 x 130 the rest is a fractional step by 1.4 and 1.3, which reads
    // the tiled working image across its borders at 1024 and 2048.
    reduceImage<T, N>(src, Recti(0, 0, w, h), dst, Recti(0, 0, 1500, 100));
    const Flat<T, N> expected = reference::reduce(source, 1500, 100);
    const Flat<T, N> out = fromGrid(dst, 1500, 100, 2048);
    // All 600000 samples must be equal without any tolerance, so splitting the working image into
    // tiles may not change the arithmetic.
    EXPECT_TRUE(out.samples == expected.samples);
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
