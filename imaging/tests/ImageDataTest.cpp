/*
 * Checks how an image lays out its rows, and how cropping, copying and borrowed memory behave.
 * Crops share the pixels of the original while copies get their own block. Rectangles that do not
 * fit are refused without touching a pixel, whereas impossible sizes make the constructor throw.
 * Where reports matter, a log capture is set up before the calls whose messages it counts.
 */
#include <gtest/gtest.h>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "imaging/ImageData.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::math::Recti;
using Vec2i = lumo::math::GenVec<int, 2>;

TEST(ImageData, RowStrides) {
    // The stride counts samples, not bytes. It is the smallest length that holds the row, is a
    // multiple of 32 bytes and also a whole number of pixels. For 10 pixels of three four-byte
    // samples, 30 samples are needed and 24 (96 bytes) is the step, so the stride is 48.
    struct Case {
        uint32_t bytes, channels, width;
        uint64_t stride;
    };
    const Case cases[] = {
        {1, 1, 1, 32},    {1, 1, 10, 32},   {1, 1, 33, 64},   {1, 1, 100, 128}, {1, 3, 1, 96},
        {1, 3, 10, 96},   {1, 3, 33, 192},  {1, 3, 100, 384}, {1, 4, 1, 32},    {1, 4, 10, 64},
        {1, 4, 33, 160},  {1, 4, 100, 416}, {2, 4, 1, 16},    {2, 4, 10, 48},   {2, 4, 33, 144},
        {2, 4, 100, 400}, {4, 3, 1, 24},    {4, 3, 10, 48},   {4, 3, 33, 120},  {4, 3, 100, 312},
        {4, 4, 1, 8},     {4, 4, 10, 40},   {4, 4, 33, 136},  {4, 4, 100, 400},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(computeRowStride(c.width, c.bytes, c.channels, 32), c.stride)
            << c.bytes << " bytes, " << c.channels << " channels, width " << c.width;
    }
    EXPECT_EQ((ImageData<uint8_t, 3>(1, 1).stride()), 96u);
    EXPECT_EQ((ImageData<float, 4>(1, 1).stride()), 8u);
    EXPECT_EQ(computeRowStride(0, 1, 4, 32), 0u);
}

TEST(ImageData, PixelsWithoutChannelsAreRefused) {
    LogCapture log;
    // A pixel without channels has no size to align to, so the result is 0 and each call leaves
    // one report.
    EXPECT_EQ(computeRowStride(10, 1, 0, 32), 0u);
    EXPECT_EQ(computeRowStride(10, 4, 0, 32), 0u);
    EXPECT_EQ(log.count("channels > 0"), 2);
}

TEST(ImageData, RowsAreAligned) {
    auto image = ImageData<half, 3>::create(33, 5);
    // The modulo is taken on byte addresses. It holds for the later rows only if both the start of
    // the block and the stride in bytes are multiples of 32.
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(image->line(y)) % 32, 0u);
    }
}

template <typename T, int N>
void fillCounting(ImageData<T, N>& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width() * N; ++x) {
            // The value encodes its position: row 3, sample 8 is 3008. This is unique while a row
            // has fewer than 1000 samples and the largest value fits into T.
            image.line(y)[x] = static_cast<T>(y * 1000 + x);
        }
    }
}

TEST(ImageData, CropIsAViewWithTheSameStride) {
    auto image = ImageData<uint16_t, 4>::create(10, 10);
    fillCounting(*image);
    // Taken before the crop, because afterwards coordinates count from the new corner.
    const uint16_t* corner = image->pixel(2, 3);
    image->crop(Recti(Vec2i(0, 0), Vec2i(10, 10)));
    EXPECT_EQ(image->width(), 10);
    // The second corner is exclusive, so the rectangle from 2,3 to 6,7 is 4 x 4.
    image->crop(Recti(Vec2i(2, 3), Vec2i(6, 7)));
    EXPECT_EQ(image->width(), 4);
    EXPECT_EQ(image->height(), 4);
    EXPECT_EQ(image->data(), corner);
    // The rows of a view are still as far apart as in the full image. The stride stays at 48
    // samples for 10 pixels; recomputing it for width 4 would give 16 and read the wrong rows.
    EXPECT_EQ(image->stride(), (ImageData<uint16_t, 4>::rowStride(10)));
}

TEST(ImageData, CopyAndCopyFrom) {
    auto image = ImageData<uint32_t, 3>::create(9, 6);
    fillCounting(*image);
    auto whole = image->copy(Recti(Vec2i(0, 0), Vec2i(9, 6)));
    ASSERT_TRUE(whole);
    EXPECT_NE(whole->data(), image->data());
    // The part gets coordinates of its own: its pixel 2,2 is pixel 3,4 of the source.
    auto part = image->copy(Recti(Vec2i(1, 2), Vec2i(4, 5)));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->width(), 3);
    EXPECT_EQ(part->pixel(0, 0)[0], image->pixel(1, 2)[0]);
    EXPECT_EQ(part->pixel(2, 2)[2], image->pixel(3, 4)[2]);

    auto target = ImageData<uint32_t, 3>::create(9, 6);
    std::fill(target->data(), target->data() + target->stride() * 6, 7u);
    // The block covers columns 5 to 8 and rows 1 to 2, so it ends exactly on the right edge of the
    // nine columns, the furthest position that is still accepted.
    target->copyFrom(Vec2i(5, 1), image, Recti(Vec2i(0, 0), Vec2i(4, 2)));
    EXPECT_EQ(target->pixel(5, 1)[0], image->pixel(0, 0)[0]);
    EXPECT_EQ(target->pixel(8, 2)[2], image->pixel(3, 1)[2]);
    // Column 4 and row 3 border on the copied block and must keep the fill value.
    EXPECT_EQ(target->pixel(4, 1)[2], 7u);
    EXPECT_EQ(target->pixel(5, 3)[0], 7u);
}

// Rectangles that do not fit are reported and nothing is read or written; the
// sanitizers would catch any access past the blocks.
TEST(ImageData, RectanglesOutsideTheImageTouchNothing) {
    auto image = ImageData<uint8_t, 4>::create(8, 4);
    auto small = ImageData<uint8_t, 4>::create(3, 3);
    // The two images get different fills so that a single copied byte would show. The fill and the
    // check below run over the full stride and thus include the padding.
    std::fill(image->data(), image->data() + image->stride() * 4, 1);
    std::fill(small->data(), small->data() + small->stride() * 3, 2);
    const std::pair<Vec2i, Recti> copies[] = {
        {Vec2i(6, 0), Recti(Vec2i(0, 0), Vec2i(3, 3))},   // past the right edge
        {Vec2i(0, 2), Recti(Vec2i(0, 0), Vec2i(3, 3))},   // past the bottom
        {Vec2i(-1, 0), Recti(Vec2i(0, 0), Vec2i(2, 2))},  // before the left edge
        {Vec2i(0, 0), Recti(Vec2i(1, 1), Vec2i(4, 2))},   // source rectangle too wide
        {Vec2i(0, 0), Recti(Vec2i(-1, 0), Vec2i(2, 2))},  // source rectangle before the image
    };
    for (const auto& c : copies) {
        image->copyFrom(c.first, small, c.second);
    }
    image->copyFrom(Vec2i(100, 100), small, Recti(Vec2i(5, 5), Vec2i(5, 9)));  // empty: silent
    for (uint64_t i = 0; i < image->stride() * 4; ++i) {
        ASSERT_EQ(image->data()[i], 1);
    }
    // Nine columns from an image of eight, then a rectangle starting above the first row: both
    // give a null pointer rather than a smaller copy.
    EXPECT_FALSE(image->copy(Recti(Vec2i(0, 0), Vec2i(9, 4))));
    EXPECT_FALSE(image->copy(Recti(Vec2i(0, -1), Vec2i(8, 4))));
    // A crop that is carried out at another corner moves the data pointer, so an unchanged pointer
    // and width show that both crops were refused, including the one whose second corner lies
    // before its first.
    uint8_t* before = image->data();
    image->crop(Recti(Vec2i(2, 0), Vec2i(9, 4)));
    image->crop(Recti(Vec2i(0, 0), Vec2i(-3, -2)));
    EXPECT_EQ(image->data(), before);
    EXPECT_EQ(image->width(), 8);
}

TEST(ImageData, BadSizesThrow) {
    EXPECT_THROW((ImageData<float, 1>(0, 5)), ImagingException);
    EXPECT_THROW((ImageData<float, 1>(5, -1)), ImagingException);
    // The size is valid here; the null memory pointer is what makes the constructor throw.
    EXPECT_THROW((ImageData<float, 1>(5, 5, nullptr, 0, false)), ImagingException);
}

TEST(ImageData, BorrowedMemoryIsLeftToItsOwner) {
    std::vector<uint8_t> memory(64 * 4, 9);
    {
        // A stride of 0 asks for the computed one, and the final false leaves the memory with the
        // vector.
        auto view = ImageData<uint8_t, 1>::create(64, 4, memory.data(), 0, false);
        EXPECT_EQ(view->stride(), 64u);
        view->crop(Recti(Vec2i(1, 1), Vec2i(3, 3)));
        view->line(0)[0] = 5;
    }
    // After the crop to 1,1 the first sample of the view is byte 1 * 64 + 1 = 65 of the vector,
    // which is still valid once the view is gone.
    EXPECT_EQ(memory[65], 5);
    // A stride that is given is used as it is, even though 10 is no multiple of 32. The final true
    // hands the array of 4 * 10 bytes to the image, so the test does not delete it.
    auto owned = ImageData<uint8_t, 1>::create(4, 4, new uint8_t[40], 10, true);
    EXPECT_EQ(owned->stride(), 10u);
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
