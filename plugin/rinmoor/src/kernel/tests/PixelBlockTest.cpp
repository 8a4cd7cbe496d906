#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "plugin/rinmoor/src/kernel/Exceptions.h"
#include "plugin/rinmoor/src/kernel/Memory.h"
#include "plugin/rinmoor/src/kernel/TypedPixelBlocks.h"
#include "plugin/rinmoor/src/kernel/testing/MemoryHost.h"

using namespace KERNEL;
using LUMO_STD::cRect;

TEST(PixelBlockTest, AllocationFollowsTheStrideAndIsUnlocked) {
    kernel_testing::MemoryHost host;
    cRGBPixelBlock block(10, 5, 3, 0, 1, 0, 0, 0);
    EXPECT_EQ(block.rowBytes, 30);
    // A stride of 0 is replaced by 10 x 3 = 30 bytes; five rows take 150, and the buffer has 2
    // more.
    EXPECT_EQ(block.Memory()->Size(), 152u);
    EXPECT_EQ(block.data, nullptr);
    EXPECT_FALSE(block.Locked());
    // The data pointer stays null until the block is locked, so pixels must not be touched before
    // this.
    block.Lock();
    EXPECT_NE(block.data, nullptr);
    EXPECT_TRUE(block.Locked());
    EXPECT_EQ(block.colorSpace, 3);
    EXPECT_EQ(block.bytesPlane, 1);

    int before = cPixelBlock::__counter__;
    host.RefuseAfter(0);
    try {
        cRGB32PixelBlock refused(10, 5, 12, 0, 1, 0, 0, 0);
        FAIL();
    } catch (cMEMException* e) {
        delete e;
    }
    // A constructor that fails must leave the count of blocks balanced.
    EXPECT_EQ(cPixelBlock::__counter__, before);
}

TEST(PixelBlockTest, CursorClampsToTheEdgesAndMapsScaledPositions) {
    unsigned char pixels[4 * 3] = {};
    cGRAYSCALEPixelBlock scaled(pixels, 8, 6, 1, 0, 2, 4, 0, 0);
    // At scale 2, positions are halved and rounded up: 3 goes to column 2, while 2 goes to column
    // 1.
    EXPECT_EQ(scaled.GetPixel(3, 0).x, 2);
    EXPECT_EQ(scaled.GetPixel(2, 0).x, 1);

    cGRAYSCALEPixelBlock block(pixels, 4, 3, 1, 0, 1, 4, 0, 0);
    cPixel left = block.GetPixel(-3, 1);
    EXPECT_EQ(left.clipLeft, 3);
    EXPECT_EQ(left.sample0, pixels + 4);
    // The cursor starts three columns left of the block. The first three steps use up that
    // distance while it stays on column 0; the fourth moves it to column 1.
    for (int step = 0; step < 3; ++step) {
        left.StepRight();
    }
    EXPECT_EQ(left.x, 0);
    left.StepRight();
    EXPECT_EQ(left.x, 1);

    // Position (9, 5) is 6 past the last column 3 and 3 past the last row 2, so the cursor rests
    // on the last sample, and stepping right keeps it there.
    cPixel right = block.GetPixel(9, 5);
    EXPECT_EQ(right.clipRight, 6);
    EXPECT_EQ(right.clipBottom, 3);
    EXPECT_EQ(right.columnsLeft, 1);
    EXPECT_EQ(right.sample0, pixels + 2 * 4 + 3);
    right.StepRight();
    EXPECT_EQ(right.sample0, pixels + 2 * 4 + 3);

    cGRAYSCALEPixelBlock empty;
    EXPECT_EQ(empty.GetPixel(0, 0).sample0, nullptr);
}

TEST(PixelBlockTest, MarginsAndMovesRebuildTheInnerRectangle) {
    unsigned char pixels[100];
    cRect outer(0, 10, 0, 10), inner(2, 9, 1, 7);
    cPixelBlock block(pixels, &outer, &inner, 1, 1, 1, 0, 10);
    block.AddPlus(tPlus{3, 1});
    // The margins aren't clipped to the outer rectangle: 2 - 3 gives -1 and 9 + 3 gives 12.
    EXPECT_EQ(block.innerRect, cRect(-1, 12, 0, 8));
    block.SubPlus(tPlus{3, 1});
    EXPECT_EQ(block.innerRect, inner);
    block.Move(5, 20);
    EXPECT_EQ(block.outerRect, cRect(5, 15, 20, 30));
    // The inner rectangle isn't shifted but rebuilt with the left margin of 2 on all four sides: 5
    // + 2, 15 - 2, 20 + 2 and 30 - 2. Shifting would have given 7, 14, 21, 27.
    EXPECT_EQ(block.innerRect, cRect(7, 13, 22, 28));
}

TEST(PixelBlockTest, FillWritesTheInnerRectangleOfRgbBlocksOnly) {
    std::vector<std::uint32_t> rgb32(4 * 3 * 3, 0);
    // The inset of 1 leaves columns 1 and 2 of row 1 as the inner rectangle.
    cRGB32PixelBlock wide(reinterpret_cast<unsigned char*>(rgb32.data()), 4, 3, 12, 1, 1, 48, 0, 0);
    wide.Fill(1, 2, 65535);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            bool inside = y == 1 && (x == 1 || x == 2);
            EXPECT_EQ(rgb32[(y * 4 + x) * 3 + 2], inside ? 65535u : 0u) << x << "," << y;
        }
    }
    std::vector<unsigned char> gray(12, 7);
    cGRAYSCALEPixelBlock(gray.data(), 4, 3, 1, 0, 1, 4, 0, 0).Fill(1, 2, 3);
    cCMYKPixelBlock(gray.data(), 1, 3, 4, 0, 1, 4, 0, 0).Fill(1, 2, 3);
    EXPECT_EQ(gray, std::vector<unsigned char>(12, 7));
}

TEST(PixelBlockTest, EmptyForgetsWithoutFreeingAndFactoriesPickTheClass) {
    kernel_testing::MemoryHost host;
    auto* owned = new cRGBPixelBlock(4, 4, 3, 0, 1, 0, 0, 0);
    // The pointer has to be fetched before Empty, which makes the block forget its memory;
    // deleting the block then frees nothing and the test has to do it.
    cMEM* memory = owned->Memory();
    owned->Empty();
    delete owned;
    EXPECT_EQ(host.LiveBuffers(), 1u);
    delete memory;
    EXPECT_EQ(host.LiveBuffers(), 0u);

    struct Case {
        short space;
        int bytesPlane;
    };
    // The call passes 2 bytes per sample throughout, yet the class chosen for the colour space
    // sets its own width: 1, 4 or 2.
    for (Case c : {Case{1, 1}, Case{3, 1}, Case{4, 1}, Case{9, 1}, Case{17, 4}, Case{11, 2}}) {
        cPixelBlock* block = cPixelBlock::Native(nullptr, 2, 2, 2, 6, 0, 1, c.space, 12, 0, 0);
        EXPECT_EQ(block->colorSpace, c.space);
        EXPECT_EQ(block->bytesPlane, c.bytesPlane);
        delete block;
    }
    cPixelBlock* blank = cPixelBlock::Native(17);
    EXPECT_NE(dynamic_cast<cRGB32PixelBlock*>(blank), nullptr);
    // Created from the number alone, the block has the right class but its colour space is still
    // 0.
    EXPECT_EQ(blank->colorSpace, 0);
    delete blank;
}
