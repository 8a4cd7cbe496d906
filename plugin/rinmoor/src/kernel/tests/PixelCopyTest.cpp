/*
 * Checks copying between pixel blocks: whole copies with or without a change of colour space,
 * references to part of a block, tiles and enlargement. Source bytes count up from 1, so a wrong
 * row, column or stride shows in the values themselves. Blocks that wrap a vector leave its memory
 * to the test, while the copies made here own theirs, and the host's buffer count shows that
 * deleting them frees it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

#include "plugin/rinmoor/src/kernel/TypedPixelBlocks.h"
#include "plugin/rinmoor/src/kernel/testing/MemoryHost.h"

using namespace KERNEL;
using LUMO_STD::cRect;

namespace {

std::vector<unsigned char> counting(size_t size) {
    std::vector<unsigned char> bytes(size);
    std::iota(bytes.begin(), bytes.end(), 1);
    return bytes;
}

}  // namespace

TEST(PixelCopyTest, CopiesKeepTheStrideOrConvert) {
    kernel_testing::MemoryHost host;
    cPixelBlock::host = &host;
    // 3 x 2 RGB pixels of 4 bytes with a padded stride of 16.
    std::vector<unsigned char> pixels = counting(32);
    cRGBPixelBlock wrapped(pixels.data(), 3, 2, 4, 0, 1, 16, 5, 7);
    cPixelBlock* copy = wrapped.Copy();
    EXPECT_NE(dynamic_cast<cRGBPixelBlock*>(copy), nullptr);
    EXPECT_EQ(copy->rowBytes, 16);
    EXPECT_EQ(copy->outerRect, wrapped.outerRect);
    // A new copy is unlocked, and its rows can't be read before this call.
    copy->Lock();
    for (int row = 0; row < 2; ++row) {
        // Three pixels of 4 bytes make 12; the 4 bytes of padding in each row are not compared.
        EXPECT_EQ(0, std::memcmp(copy->Row(row), wrapped.Row(row), 12));
    }

    cPixelBlock* wide = wrapped.Copy(17);
    EXPECT_EQ(wide->bytesPix, 12);
    // A converted copy doesn't take over the padding: 3 pixels x 12 bytes = 36.
    EXPECT_EQ(wide->rowBytes, 36);
    wide->Lock();
    std::uint32_t second[3];
    // The second pixel starts at byte 4 of the source, where the values are 5, 6 and 7; converting
    // to 4-byte samples multiplies them by 256.
    std::memcpy(second, wide->data + 12, 12);
    EXPECT_EQ(second[0], 5u * 256);
    EXPECT_EQ(second[2], 7u * 256);

    cPixelBlock* lab = wrapped.Clone(9);
    EXPECT_NE(dynamic_cast<cLABPixelBlock*>(lab), nullptr);
    EXPECT_EQ(lab->bytesPix, 3);
    EXPECT_EQ(lab->innerRect, wrapped.innerRect);
    delete lab;
    delete wide;
    delete copy;
    EXPECT_EQ(host.LiveBuffers(), 0u);
    cPixelBlock::host = nullptr;
}

TEST(PixelCopyTest, NarrowerPixelsKeepTheDestinationsExtraByte) {
    std::vector<unsigned char> from = counting(6), to(8, 0x99);
    cRGBPixelBlock narrow(from.data(), 2, 1, 3, 0, 1, 6, 0, 0);
    cRGBPixelBlock wide(to.data(), 2, 1, 4, 0, 1, 8, 0, 0);
    // Three bytes go into each 4-byte pixel and the fourth keeps its 0x99. Copying whole rows
    // would push the second pixel's first byte into that place.
    narrow.Copy(&wide);
    EXPECT_EQ(to, (std::vector<unsigned char>{1, 2, 3, 0x99, 4, 5, 6, 0x99}));
}

TEST(PixelCopyTest, SubBlocksClipAndTilesLeavingABlockCopyNothing) {
    std::vector<unsigned char> pixels = counting(5 * 3);
    cGRAYSCALEPixelBlock block(pixels.data(), 5, 3, 1, 0, 1, 5, 12, 0);
    // The block starts at x = 12 and is 5 wide, so the request from 10 to 20 shrinks to its full
    // width. The result has its origin at 0 and points into the same pixels, 5 bytes on at row 1.
    cPixelBlock* sub = block.SubBlockRef(10, 1, 10, 1);
    EXPECT_EQ(sub->outerRect, cRect(0, 5, 0, 1));
    EXPECT_EQ(sub->data, pixels.data() + 5);
    delete sub;

    for (short space : {short(1), short(3)}) {
        std::vector<unsigned char> target(4 * 3 * 3, 0);
        cPixelBlock small(target.data(), 4, 3, 1, space == 1 ? 1 : 3, 0, 1, space,
                          space == 1 ? 4 : 12, 0, 0);
        // The tile is 3 wide and starts at column 2 of a block 4 wide, so it would end at 5. It is
        // dropped as a whole instead of being clipped, with equal colour spaces as well as
        // different ones.
        block.CopyTile(&small, 2, 0, 12, 0, cRect(0, 3, 0, 2));
        EXPECT_EQ(target, std::vector<unsigned char>(target.size(), 0)) << space;
    }
    std::vector<unsigned char> target(4 * 3, 0);
    cGRAYSCALEPixelBlock fits(target.data(), 4, 3, 1, 0, 1, 4, 0, 0);
    // Position 13 is column 1 of the source, so the tile reads 2, 3, 4 and 7, 8, 9 and lands one
    // column and one row into the destination.
    block.CopyTile(&fits, 1, 1, 13, 0, cRect(0, 3, 0, 2));
    EXPECT_EQ(target, (std::vector<unsigned char>{0, 0, 0, 0, 0, 2, 3, 4, 0, 7, 8, 9}));
}

TEST(PixelCopyTest, ScaleUpRepeatsEveryPixelAndRow) {
    std::vector<unsigned char> from = {1, 2, 3, 4}, to(16, 0);
    cGRAYSCALEPixelBlock small(from.data(), 2, 2, 1, 0, 1, 2, 0, 0);
    cGRAYSCALEPixelBlock big(to.data(), 4, 4, 1, 0, 1, 4, 0, 0);
    small.ScaleUp(2, &big);
    EXPECT_EQ(to, (std::vector<unsigned char>{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4}));
    std::vector<unsigned char> tooSmall(8, 0);
    // Doubling needs 4 rows and this destination has 2, so nothing is written, not even the rows
    // that would fit.
    cGRAYSCALEPixelBlock half(tooSmall.data(), 4, 2, 1, 0, 1, 4, 0, 0);
    small.ScaleUp(2, &half);
    EXPECT_EQ(tooSmall, std::vector<unsigned char>(8, 0));
}
