/*
 * Checks the pixel operations on eight-bit RGBA and float images against values worked out in the
 * tests. Each test builds a small image with known samples, runs one operation and compares bytes
 * or sizes. Some operations change the image they are given, while others return a new one, so the
 * tests also look at what happens to the input. The tests share no state apart from the fill
 * helper.
 */
#include <gtest/gtest.h>

#include "imaging/ImageDataOps.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::util::SharedPtr;

// The loop runs over bytes, four per pixel, so neighbouring channels, pixels and rows differ and a
// shifted or swapped copy shows up. Values wrap at 256: byte 24 of row 0 is 264, stored as 8.
SharedPtr<ImageRGBA8> counting(int width, int height) {
    SharedPtr<ImageRGBA8> image = ImageRGBA8::create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width * 4; ++x) {
            image->line(y)[x] = static_cast<uint8_t>(y * 37 + x * 11);
        }
    }
    return image;
}

// The 256 x 256 image holds each pair of value (column) and alpha (row) once, so the rounding is
// checked exhaustively.
TEST(ImageDataOps, PremultiplyRoundsSoOpaquePixelsStay) {
    SharedPtr<ImageRGBA8> image = ImageRGBA8::create(256, 256);
    for (int a = 0; a < 256; ++a) {
        for (int v = 0; v < 256; ++v) {
            uint8_t* p = image->pixel(v, a);
            p[0] = p[1] = p[2] = static_cast<uint8_t>(v);
            p[3] = static_cast<uint8_t>(a);
        }
    }
    SharedPtr<ImageRGBA8> out = premultiplyAlpha(image);
    for (int a = 0; a < 256; ++a) {
        for (int v = 0; v < 256; ++v) {
            // Adding 127 before the division rounds to nearest. With alpha 255 the result is the
            // value itself, and alpha 100 with value 200 gives 20127 / 255 = 78.
            const int expected = (a * v + 127) / 255;
            ASSERT_EQ(out->pixel(v, a)[1], expected) << "alpha " << a << " value " << v;
            ASSERT_EQ(out->pixel(v, a)[3], a);
        }
    }
}

TEST(ImageDataOps, UnpremultiplyLeavesTransparentPixelsAndClamps) {
    SharedPtr<ImageRGBA8> image = ImageRGBA8::create(2, 1);
    // The first pixel has alpha 0 and must stay as it is, since there is nothing to divide by. The
    // second has alpha 100: 200 * 255 / 100 = 510 is clamped to 255, 100 becomes 255, and 50
    // becomes 127.5, rounded to 128.
    const uint8_t pixels[8] = {10, 20, 30, 0, 200, 100, 50, 100};
    std::memcpy(image->data(), pixels, 8);
    unpremultiplyAlpha(image, 3);
    const uint8_t expected[8] = {10, 20, 30, 0, 255, 255, 128, 100};
    EXPECT_EQ(std::memcmp(image->data(), expected, 8), 0);
}

TEST(ImageDataOps, ResizeLeavesTheCallersImage) {
    SharedPtr<ImageRGBA8> src = counting(1000, 500);
    SharedPtr<ImageRGBA8> before = src->copy(Recti(Vec2i(0, 0), Vec2i(1000, 500)));
    // With the last argument true the proportions are kept: 1000 x 500 fitted into 300 x 300 is
    // scaled by 0.3 and gives 300 x 150.
    SharedPtr<ImageRGBA8> small = resize(src, 300, 300, true);
    EXPECT_EQ(small->width(), 300);
    EXPECT_EQ(small->height(), 150);
    ASSERT_EQ(src->width(), 1000);
    ASSERT_EQ(src->height(), 500);
    for (int y = 0; y < 500; ++y) {
        ASSERT_EQ(std::memcmp(src->line(y), before->line(y), 4000), 0) << "row " << y;
    }
    EXPECT_EQ(resize(src, 300, 300, false)->width(), 300);
    // An unchanged size returns the very same object, not a copy, so writing to the result would
    // also change the source. A width of zero gives a null pointer.
    EXPECT_EQ(resize(src, 1000, 500, false).get(), src.get());
    EXPECT_FALSE(resize(src, 0, 10, false));
}

TEST(ImageDataOps, ResizeAveragesBeforeInterpolating) {
    SharedPtr<ImageRGBA8> src = ImageRGBA8::create(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 16; ++x) {
            // A checkerboard of 0 and 200, where x / 4 is the pixel column. Each 2 x 2 block holds
            // two of either value and averages to 100, whereas picking single pixels would give 0
            // or 200.
            src->line(y)[x] = static_cast<uint8_t>(((x / 4 + y) % 2) * 200);
        }
    }
    SharedPtr<ImageRGBA8> out = resize(src, 2, 2, false);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(out->line(y)[x], 100);
        }
    }
}

TEST(ImageDataOps, RegionCopyFlags) {
    SharedPtr<ImageRGBA8> src = counting(4, 3);
    for (uint32_t flags : {0u, 2u, 4u, 6u}) {
        SharedPtr<ImageRGBA8> target = ImageRGBA8::create(6, 5);
        std::fill(target->data(), target->data() + target->stride() * 5, 0);
        // The 3 x 3 source block lands on columns 2 to 4 and rows 1 to 3 of the target.
        copyImageRegion(target, src, Recti(Vec2i(1, 0), Vec2i(4, 3)), Vec2i(2, 1), flags);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                // Bit 2 mirrors the columns and bit 4 the rows, both within the rectangle rather
                // than the whole image: target column 0 reads source column 3, the last one
                // inside.
                const int sx = (flags & 2) ? 3 - x : 1 + x;
                const int sy = (flags & 4) ? 2 - y : y;
                ASSERT_EQ(std::memcmp(target->pixel(2 + x, 1 + y), src->pixel(sx, sy), 4), 0)
                    << "flags " << flags << " at " << x << "," << y;
            }
        }
        // Columns 1 and 5 lie directly beside the block and must keep the zero fill.
        EXPECT_EQ(target->pixel(1, 1)[0], 0);
        EXPECT_EQ(target->pixel(5, 1)[0], 0);
    }
}

TEST(ImageDataOps, RegionCopyOutsideTheTargetTouchesNothing) {
    SharedPtr<ImageRGBA8> src = counting(4, 4);
    SharedPtr<ImageRGBA8> target = ImageRGBA8::create(4, 4);
    std::fill(target->data(), target->data() + target->stride() * 4, 9);
    // Four columns placed at column 1 would end at 5 in a target 4 wide, and the next rectangle
    // asks for a fifth source row. Such a copy is dropped as a whole, not clipped, which is why
    // even the pixels that would fit keep their 9.
    copyImageRegion(target, src, Recti(Vec2i(0, 0), Vec2i(4, 4)), Vec2i(1, 0), 6u);
    copyImageRegion(target, src, Recti(Vec2i(0, 0), Vec2i(4, 5)), Vec2i(0, 0), 0u);
    for (uint64_t i = 0; i < target->stride() * 4; ++i) {
        ASSERT_EQ(target->data()[i], 9);
    }
}

TEST(ImageDataOps, ReversedPixelsKeepTheirSamples) {
    const uint16_t src[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    uint16_t dst[12] = {};
    // The count is in samples, so 12 means four pixels of three samples. The pixels change places
    // but the order inside each one stays.
    copyPixelsReversed<uint16_t, 3>(dst, src, 12);
    const uint16_t expected[12] = {10, 11, 12, 7, 8, 9, 4, 5, 6, 1, 2, 3};
    EXPECT_EQ(std::memcmp(dst, expected, sizeof dst), 0);
}

TEST(ImageDataOps, HalvingAndTables) {
    SharedPtr<ImageRGBA8> src = counting(5, 3);
    // Halving rounds the size down, so the fifth column and third row of the source are dropped.
    SharedPtr<ImageRGBA8> half = halfSize(src);
    EXPECT_EQ(half->width(), 2);
    EXPECT_EQ(half->height(), 1);
    // The mean is truncated: the four samples are 99, 143, 136 and 180, together 558, and 558 >> 2
    // is 139 rather than 139.5 rounded up.
    EXPECT_EQ(half->pixel(1, 0)[1], (src->pixel(2, 0)[1] + src->pixel(3, 0)[1] +
                                     src->pixel(2, 1)[1] + src->pixel(3, 1)[1]) >>
                                        2);
    SharedPtr<ImageRGBA32F> floats = ImageRGBA32F::create(4, 2);
    for (int i = 0; i < 16; ++i) {
        floats->line(0)[i] = static_cast<float>(i);
        floats->line(1)[i] = 1.0f;
    }
    // The given image itself shrinks here. Its second pixel averages samples 8 and 12 of the first
    // row with two ones from the second, which gives 5.5.
    downsampleInPlace(floats);
    EXPECT_EQ(floats->width(), 2);
    EXPECT_FLOAT_EQ(floats->pixel(1, 0)[0], ((8.0f + 12.0f) + 1.0f + 1.0f) * 0.25f);
    const auto table = interpolationTable(4, 2);
    // Four positions over two samples lie at 0, 0.5, 1 and 1.5. The index stays at 0 so that a
    // right neighbour exists, and the weight stops at 255, which stands for the full right sample.
    const uint32_t weights[] = {0, 128, 255, 255};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(table[i].index, 0u);
        EXPECT_EQ(table[i].weight, weights[i]);
    }
    EXPECT_FLOAT_EQ(interpolationTableFloat(4, 2)[3].weight, 1.0f);
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
