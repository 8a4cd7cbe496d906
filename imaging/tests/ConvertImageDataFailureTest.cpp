/*
 * Checks convertImageData at its edges: calls it must refuse, images without pixels, and copies
 * between equal formats, where the strides decide what is copied. The refusal and empty cases look
 * for the 0xCD fill that a fresh TestImage carries, so one stray byte fails them. The copy and
 * round-trip cases compare the destination with the source itself and do without the scalar
 * reference.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/ImageDataConversion.h"
#include "imaging/tests/ConversionTestImages.h"

namespace lumo {
namespace imaging {
namespace {

using testing::TestImage;

// Looks at the whole buffer, row slack and spare last byte included, and so works only for images
// built with the default fill.
bool untouched(const TestImage& image) {
    for (unsigned char byte : image.bytes) {
        if (byte != 0xCD) {
            return false;
        }
    }
    return true;
}

TEST(ConvertImageDataFailure, RefusedCallsReturnFalseAndWriteNothing) {
    // Filled with 0x11 so that any byte copied from it would differ from the 0xCD of the
    // destination.
    TestImage src(PfRGBA8, 4, 4, 0, 0x11);
    struct Case {
        const char* what;
        ImageDataDesc dst;
        bool nullDst;
        ImageDataDesc src;
        bool nullSrc;
    };
    // The fields are format, stride in samples, width and height: 4 pixels of 4 channels make a
    // stride of 16.
    const ImageDataDesc good{PfRGBA32F, 16, 4, 4};
    const Case cases[] = {
        {"wider destination", {PfRGBA32F, 20, 5, 4}, false, src.desc, false},
        {"taller destination, equal formats", {PfRGBA8, 16, 4, 5}, false, src.desc, false},
        {"null destination", good, true, src.desc, false},
        {"null source", good, false, src.desc, true},
        {"unknown destination format",
         {static_cast<RawPixelFormat>(0x7C301), 16, 4, 4},
         false,
         src.desc,
         false},
        {"unknown source format",
         good,
         false,
         {static_cast<RawPixelFormat>(0x1234), 16, 4, 4},
         false},
        {"invalid on both sides", {PfInvalid, 16, 4, 4}, false, {PfInvalid, 16, 4, 4}, false},
        {"the GPU-only format", good, false, {PfBGRA32F, 16, 4, 4}, false},
    };
    for (const Case& c : cases) {
        // Larger than the 4 x 4 source needs, so that the oversized descriptors still describe
        // memory that exists: this buffer has 24 * 5 samples of 4 bytes, 480 bytes, while the
        // wider destination describes 20 * 4 samples, 320 bytes.
        TestImage dst(PfRGBA32F, 5, 5, 4);
        EXPECT_FALSE(convertImageData(c.dst, c.nullDst ? nullptr : dst.data(), c.src,
                                      c.nullSrc ? nullptr : src.data()))
            << c.what;
        EXPECT_TRUE(untouched(dst)) << c.what;
    }
}

TEST(ConvertImageDataFailure, EmptyImagesWriteNothing) {
    TestImage src(PfRGB8, 3, 3, 0, 0x11);
    // Each axis is empty in turn, 0 x 3 and then 3 x 0. Unlike the refused calls, these must
    // report success.
    for (uint64_t width : {0u, 3u}) {
        const uint64_t height = width == 0 ? 3 : 0;
        TestImage dst(PfRGBA16F, 3, 3, 1);
        const ImageDataDesc srcDesc{PfRGB8, src.desc.stride, width, height};
        const ImageDataDesc dstDesc{PfRGBA16F, dst.desc.stride, width, height};
        EXPECT_TRUE(convertImageData(dstDesc, dst.data(), srcDesc, src.data()));
        EXPECT_TRUE(untouched(dst));
    }
}

// Equal formats at different strides go row by row: nothing is read past the
// smaller source (ASan sees the exact buffer) and the destination slack stays.
TEST(ConvertImageDataFailure, EqualFormatsAtDifferentStridesCopyRowByRow) {
    // Padding 0 gives the source the longer rows, 19 samples against 15; padding 9 gives a packed
    // source of 15 and a destination of 24.
    for (int64_t dstPadding : {0, 9}) {
        const uint64_t width = 5;
        const uint64_t height = 4;
        std::vector<uint16_t> src(width * 3 * height);
        for (size_t i = 0; i < src.size(); ++i) {
            src[i] = static_cast<uint16_t>(i * 77);
        }
        const ImageDataDesc srcDesc{PfRGB16, static_cast<int64_t>(width * 3) + (dstPadding ? 0 : 4),
                                    width, height};
        // Sized to exactly stride * height, without the spare byte of a TestImage, so that a read
        // past the last row leaves the allocation.
        std::vector<uint16_t> source(static_cast<size_t>(srcDesc.stride) * height);
        for (uint64_t y = 0; y < height; ++y) {
            std::copy(src.begin() + y * width * 3, src.begin() + (y + 1) * width * 3,
                      source.begin() + y * srcDesc.stride);
        }
        const ImageDataDesc dstDesc{PfRGB16, static_cast<int64_t>(width * 3) + dstPadding, width,
                                    height};
        std::vector<uint16_t> dst(static_cast<size_t>(dstDesc.stride) * height, 0xABCD);
        ASSERT_TRUE(convertImageData(dstDesc, dst.data(), srcDesc, source.data()));
        for (uint64_t y = 0; y < height; ++y) {
            for (uint64_t i = 0; i < static_cast<uint64_t>(dstDesc.stride); ++i) {
                // Samples 0 to 14 of a row come from the packed values; those after them, present
                // only with padding 9, must keep the fill.
                const uint16_t expected = i < width * 3 ? src[y * width * 3 + i] : 0xABCD;
                ASSERT_EQ(dst[y * dstDesc.stride + i], expected) << "row " << y << " sample " << i;
            }
        }
    }
}

// With the same format and stride on both sides the padding is expected to arrive too: 2 rows of 3
// + 5 samples of 2 bytes, 32 bytes in all. A caller cannot count on the destination's slack
// surviving such a call.
TEST(ConvertImageDataFailure, EqualFormatsAtOneStrideCopyTheRowSlackToo) {
    TestImage src(PfR16F, 3, 2, 5, 0x42);
    TestImage dst(PfR16F, 3, 2, 5);
    ASSERT_TRUE(convertImageData(dst.desc, dst.data(), src.desc, src.data()));
    // The last byte belongs to no row, and the two buffers were filled differently there.
    EXPECT_TRUE(std::equal(dst.bytes.begin(), dst.bytes.end() - 1, src.bytes.begin()));
}

TEST(ConvertImageDataFailure, RgbaToBgraAndBackIsLossless) {
    TestImage src(PfRGBA8, 9, 2, 0);
    for (size_t i = 0; i + 1 < src.bytes.size(); ++i) {
        // The factor is odd, so the 72 bytes of the image all differ and a moved or swapped
        // channel cannot go unnoticed.
        src.bytes[i] = static_cast<unsigned char>(i * 31 + 7);
    }
    TestImage bgra(PfBGRA8, 9, 2, 0);
    TestImage back(PfRGBA8, 9, 2, 0);
    ASSERT_TRUE(convertImageData(bgra.desc, bgra.data(), src.desc, src.data()));
    ASSERT_TRUE(convertImageData(back.desc, back.data(), bgra.desc, bgra.data()));
    EXPECT_TRUE(std::equal(back.bytes.begin(), back.bytes.end() - 1, src.bytes.begin()));
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
