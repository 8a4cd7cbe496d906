/*
 * Pins down the separate steps of image reduction with small inputs worked out by hand: the
 * interpolation table, the two passes, halving and box means. The driver tests that follow cover
 * refused targets, tiled working images, rectangles past the image edge and missing tiles, mostly
 * by comparing with the scalar reference. Inputs become grids through row, blank or toGrid, and
 * results come back through samplesOf or fromGrid. Grids from blank are zero-filled, so zeros
 * after a refused call mean that nothing was written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "imaging/tests/ScalingTestSupport.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::math::Recti;
using reference::Flat;
using scalingtest::fromGrid;
using scalingtest::toGrid;

// A single-row or single-column grid of the given samples in one tile.
template <typename T>
ImageGrid<T, 1> row(std::initializer_list<T> samples, bool vertical = false) {
    const int n = static_cast<int>(samples.size());
    Flat<T, 1> image(vertical ? 1 : n, vertical ? n : 1);
    image.samples.assign(samples);
    return toGrid(image, 64);
}

template <typename T>
std::vector<T> samplesOf(const ImageGrid<T, 1>& grid) {
    // Takes the size from tile (0, 0), so the grid must consist of that single tile or the rest is
    // left out.
    const auto& data = grid(0, 0);
    const Flat<T, 1> image = fromGrid(grid, data->width(), data->height(), 64);
    return image.samples;
}

template <typename T>
ImageGrid<T, 1> blank(int width, int height) {
    return toGrid(Flat<T, 1>(width, height), 64);
}

TEST(ImageScalingTable, PositionsAndWeights) {
    struct Case {
        uint64_t count, size;
        std::vector<uint64_t> indices, fractions;
    };
    // For 3 from 4, n = 1 lies at 4 / 3: index 1, fraction 341 - 256 = 85. Enlarging 2 to 3 puts n
    // = 2 on the last sample, which is expressed as index 0 with full weight 255.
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
            EXPECT_EQ(words[n].weight, 257 * c.fractions[n]);
            EXPECT_EQ(floats[n].weight, static_cast<float>(c.fractions[n]) / 255.0f);
        }
        if (c.fractions.back() == 255) {
            EXPECT_EQ(longs.back().weight, 4294967295u);
        }
    }
}

TEST(ImageScalingPasses, ThreeSamplesToTwo) {
    // The second output sits at 1.5: index 1, weight 128 of 255, so 100 + 100 * 128 / 255 = 150.2
    // truncates to 150.
    const ImageGrid<uint8_t, 1> src = row<uint8_t>({0, 100, 200});
    ImageGrid<uint8_t, 1> dst = blank<uint8_t>(2, 1);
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
    // Fraction 170 widens to 43690, two thirds of 65535, so the value is 3000.
    EXPECT_EQ(out[1], (1000 * 65535 + 3000 * (170 * 257)) / 65535);
    EXPECT_EQ(out[2], 4000);
}

TEST(ImageScalingPasses, EqualSizesCopyBitForBit) {
    // Interpolating would spoil the last sample, as it would be paired with the NaN to its left,
    // so equal sizes must bypass the arithmetic. Bits are compared because a NaN never equals
    // itself and -0.0 equals 0.0.
    const float payload = bitsToFloat(0x7FC01234u);
    const ImageGrid<float, 1> src = row<float>({1.5f, payload, -0.0f});
    ImageGrid<float, 1> dst = blank<float>(3, 1);
    interpolateHorizontally(src, Recti(0, 0, 3, 1), dst, Recti(0, 0, 3, 1));
    const std::vector<float> out = samplesOf(dst);
    EXPECT_EQ(floatBits(out[1]), 0x7FC01234u);
    EXPECT_EQ(floatBits(out[2]), 0x80000000u);
}

TEST(ImageScalingHalving, TruncatesAndKeepsRange) {
    ImageGrid<uint8_t, 1> byte = blank<uint8_t>(1, 1);
    reduceByHalf<uint8_t, 1, true, false>(row<uint8_t>({3, 4}), Recti(0, 0, 2, 1), byte,
                                          Recti(0, 0, 1, 1));
    EXPECT_EQ(samplesOf(byte)[0], 3);

    Flat<uint8_t, 1> square(2, 2);
    // 1 + 2 + 2 + 2 = 7, and 7 / 4 truncates to 1, where rounding would give 2.
    square.samples = {1, 2, 2, 2};
    reduceByHalf<uint8_t, 1, true, true>(toGrid(square, 64), Recti(0, 0, 2, 2), byte,
                                         Recti(0, 0, 1, 1));
    EXPECT_EQ(samplesOf(byte)[0], 1);

    ImageGrid<uint32_t, 1> large = blank<uint32_t>(1, 1);
    // The sum, 8000000000, needs more than 32 bits; a wrapped one would halve to 1852516352.
    reduceByHalf<uint32_t, 1, true, false>(row<uint32_t>({4000000000u, 4000000000u}),
                                           Recti(0, 0, 2, 1), large, Recti(0, 0, 1, 1));
    EXPECT_EQ(samplesOf(large)[0], 4000000000u);

    ImageGrid<float, 1> single = blank<float>(1, 1);
    reduceByHalf<float, 1, true, false>(row<float>({40000.0f, 40000.0f}), Recti(0, 0, 2, 1), single,
                                        Recti(0, 0, 1, 1));
    EXPECT_EQ(samplesOf(single)[0], 40000.0f);

    // The half sum overflows before it is halved.
    ImageGrid<half, 1> halves = blank<half>(1, 1);
    // 40000 is exact in half, but 80000 exceeds its maximum of 65504 and becomes infinity, which
    // halving leaves infinite.
    const half big = floatToHalf(40000.0f);
    reduceByHalf<half, 1, true, false>(row<half>({big, big}), Recti(0, 0, 2, 1), halves,
                                       Recti(0, 0, 1, 1));
    EXPECT_TRUE(std::isinf(halfToFloat(samplesOf(halves)[0])));
}

TEST(ImageScalingBox, BlockMeans) {
    Flat<float, 1> nine(9, 9);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            // The first block holds 1 to 9, with sum 45 and mean 5; a zero taken from a
            // neighbouring block in place of one of them would lower the result.
            nine.at(x, y, 0) = x < 3 && y < 3 ? static_cast<float>(1 + x + 3 * y) : 0.0f;
        }
    }
    ImageGrid<float, 1> out = blank<float>(3, 3);
    reduceByFactor<float, 1>(toGrid(nine, 64), Recti(0, 0, 9, 9), out, Recti(0, 0, 3, 3), 3);
    EXPECT_EQ(samplesOf(out)[0], 5.0f);

    Flat<uint32_t, 1> top(3, 3);
    // As floats these samples round to 2^32, so a mean taken in float is one above the maximum and
    // has to saturate.
    top.samples.assign(9, 4294967295u);
    ImageGrid<uint32_t, 1> large = blank<uint32_t>(1, 1);
    reduceByFactor<uint32_t, 1>(toGrid(top, 64), Recti(0, 0, 3, 3), large, Recti(0, 0, 1, 1), 3);
    EXPECT_EQ(samplesOf(large)[0], 4294967295u);

    Flat<uint8_t, 1> bytes(3, 3);
    bytes.samples = {255, 255, 255, 255, 255, 255, 255, 255, 250};  // 2290 in all
    ImageGrid<uint8_t, 1> byte = blank<uint8_t>(1, 1);
    reduceByFactor<uint8_t, 1>(toGrid(bytes, 64), Recti(0, 0, 3, 3), byte, Recti(0, 0, 1, 1), 3);
    EXPECT_EQ(samplesOf(byte)[0], 254);
}

TEST(ImageScalingBox, FactorOutsideTheContractWritesNothing) {
    Flat<uint8_t, 1> bytes(3, 3);
    // Nonzero samples, so any mean written to the zeroed destination would show.
    bytes.samples.assign(9, 200);
    for (int factor : {0, -2}) {
        ImageGrid<uint8_t, 1> byte = blank<uint8_t>(1, 1);
        reduceByFactor<uint8_t, 1>(toGrid(bytes, 64), Recti(0, 0, 3, 3), byte, Recti(0, 0, 1, 1),
                                   factor);
        EXPECT_EQ(samplesOf(byte)[0], 0) << factor;
    }
}

// An empty target would halve for ever and a larger one would be enlarged
// by steps made for reductions: both leave the destination alone.
TEST(ImageScalingDriver, TargetsOutsideTheContractWriteNothing) {
    const Flat<uint8_t, 1> source = reference::randomImage<uint8_t, 1>(8, 8, 5);
    for (const Recti& dstRect :
         {Recti(0, 0, 0, 4), Recti(0, 0, 4, 0), Recti(0, 0, 9, 4), Recti(0, 0, 4, 9)}) {
        // Larger than the 8 x 8 source and than each dstRect, so a target 9 wide is refused for
        // its size and not for lack of room.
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
    const ImageGrid<T, N> src = toGrid(source, 512);
    // The destination is a single tile, since 2048 exceeds both sides. Because 2100 is below 2 *
    // 1500, one halving is followed directly by interpolation.
    ImageGrid<T, N> dst = toGrid(Flat<T, N>(1500, 100), 2048);
    reduceImage<T, N>(src, Recti(0, 0, w, h), dst, Recti(0, 0, 1500, 100));
    const Flat<T, N> expected = reference::reduce(source, 1500, 100);
    const Flat<T, N> out = fromGrid(dst, 1500, 100, 2048);
    EXPECT_TRUE(out.samples == expected.samples);
}

// Positions of the rectangle outside the grid read the image mirrored about
// its edges, the edge pixel repeating; rows crossing tiles and the image edge
// are gathered the same way.
TEST(ImageScalingDriver, RectanglesPastTheEdgeReadTheMirrorImage) {
    using T = uint16_t;
    constexpr int N = 3;
    const Flat<T, N> source = reference::randomImage<T, N>(10, 7, 11);
    // Covers x from -3 to 13 and y from -2 to 9, so it overhangs the 10 x 7 image on all four
    // sides.
    const Recti srcRect(-3, -2, 17, 12);
    const auto mirror = [](int v, int extent) {
        while (v < 0 || v >= extent) {
            // Reflects about the edge that was passed: -1 becomes 0, -3 becomes 2 and 13 becomes
            // 20 - 13 - 1 = 6. The loop repeats when one reflection is not enough.
            v = v < 0 ? -v - 1 : 2 * extent - v - 1;
        }
        return v;
    };
    Flat<T, N> seen(srcRect.width(), srcRect.height());
    for (int y = 0; y < seen.height; ++y) {
        for (int x = 0; x < seen.width; ++x) {
            for (int k = 0; k < N; ++k) {
                seen.at(x, y, k) =
                    source.at(mirror(x + srcRect.mins.x, 10), mirror(y + srcRect.mins.y, 7), k);
            }
        }
    }
    // Three paths: 17 x 12 is a plain copy, 8 x 6 a single halving in both directions, and 5 x 11
    // a halving of width to 8 followed by interpolation.
    for (const auto& [dw, dh] : {std::pair(17, 12), std::pair(8, 6), std::pair(5, 11)}) {
        ImageGrid<T, N> dst = toGrid(Flat<T, N>(dw, dh), 4);
        reduceImage<T, N>(toGrid(source, 4), srcRect, dst, Recti(0, 0, dw, dh));
        EXPECT_TRUE(fromGrid(dst, dw, dh, 4).samples == reference::reduce(seen, dw, dh).samples)
            << dw << " x " << dh;
    }
    // 17 / 3 and 12 / 3 give 5 x 4 whole blocks; the last two columns of the rectangle are not
    // used.
    ImageGrid<T, N> boxed = toGrid(Flat<T, N>(5, 4), 4);
    reduceByFactor<T, N>(toGrid(source, 4), srcRect, boxed, Recti(0, 0, 5, 4), 3);
    EXPECT_TRUE(fromGrid(boxed, 5, 4, 4).samples == reference::box(seen, 3).samples);
}

// A destination cell without a tile is reported and skipped; its pixels never land in the
// grid's other tiles.
TEST(ImageScalingDriver, MissingDestinationTilesAreSkipped) {
    const Flat<uint8_t, 1> source = reference::randomImage<uint8_t, 1>(8, 2, 13);
    // Two cells side by side, of which only the left gets a tile; columns 4 to 7 of the result
    // belong to the empty one.
    ImageGrid<uint8_t, 1> dst(2, 1);
    dst(0, 0) = ImageData<uint8_t, 1>::create(4, 2);
    std::memset(dst(0, 0)->data(), 0, dst(0, 0)->stride() * 2);
    // Equal sizes, so the result is a copy and the left tile can be compared with the source
    // directly.
    reduceImage<uint8_t, 1>(toGrid(source, 64), Recti(0, 0, 8, 2), dst, Recti(0, 0, 8, 2));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(dst(0, 0)->pixel(x, y)[0], source.at(x, y, 0)) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
