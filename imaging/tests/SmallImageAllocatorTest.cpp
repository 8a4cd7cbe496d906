#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "imaging/SmallImageAllocator.h"

namespace lumo {
namespace imaging {
namespace {

using Data = ImageData<uint8_t, 4>;
using lumo::util::SharedPtr;

// w x h pixels whose every sample is `value`.
SharedPtr<Data> filled(int w, int h, uint8_t value) {
    const SharedPtr<Data> data = Data::create(w, h);
    for (int y = 0; y < h; ++y) {
        std::fill(data->line(y), data->line(y) + 4 * w, value);
    }
    return data;
}

Recti rectOf(int x0, int y0, int x1, int y1) {
    return Recti(Vec2i(x0, y0), Vec2i(x1, y1));
}

TEST(SmallImageAllocatorTest, BlocksFillShelvesFirstFit) {
    SmallImageAllocator allocator(Vec2i(512, 512));
    SmallImageAllocator::Location at;
    const Image::Ptr a = allocator.allocate(filled(100, 20, 1), &at);
    EXPECT_EQ(at.rect, rectOf(0, 0, 100, 20));
    EXPECT_EQ(at.page, 1u);
    const Image::Ptr b = allocator.allocate(filled(100, 30, 2), &at);
    EXPECT_EQ(at.rect, rectOf(100, 0, 200, 30));
    // 312 pixels are left in row 0: a new row opens below its tallest block.
    const Image::Ptr c = allocator.allocate(filled(400, 10, 3), &at);
    EXPECT_EQ(at.rect, rectOf(0, 30, 400, 40));
    // Row 0 is frozen at 30 pixels; row 1, the last, may still grow.
    const Image::Ptr d = allocator.allocate(filled(50, 40, 4), &at);
    EXPECT_EQ(at.rect, rectOf(400, 30, 450, 70));

    EXPECT_EQ(b->subrect(), rectOf(100, 0, 200, 30));
    EXPECT_EQ(b->size(), Vec2i(100, 30));
    const SharedPtr<const ImageTile> page = allocator.images()[0]->getTile(0, 0, false);
    const SharedPtr<Data> pixels = page->getDataRGBA8();
    EXPECT_EQ(pixels->pixel(150, 29)[2], 2);
    EXPECT_EQ(pixels->pixel(399, 39)[0], 3);
    EXPECT_EQ(pixels->pixel(449, 69)[3], 4);
    EXPECT_EQ(pixels->pixel(450, 69)[3], 0);
}

TEST(SmallImageAllocatorTest, ReleasingBlocksRemovesOnlyTrailingEmptyRows) {
    SmallImageAllocator allocator(Vec2i(512, 512));
    SmallImageAllocator::Location at;
    Image::Ptr top = allocator.allocate(filled(500, 10, 1));
    Image::Ptr middle = allocator.allocate(filled(500, 10, 2));
    Image::Ptr bottom = allocator.allocate(filled(500, 10, 3), &at);
    ASSERT_EQ(at.rect, rectOf(0, 20, 500, 30));

    middle = Image::Ptr();
    // The empty middle row stays and takes a block that fits in it.
    const Image::Ptr refill = allocator.allocate(filled(200, 10, 4), &at);
    EXPECT_EQ(at.rect, rectOf(0, 10, 200, 20));
    bottom = Image::Ptr();
    // The last row went with its only block: the next row opens at y 20 again.
    const Image::Ptr next = allocator.allocate(filled(500, 12, 5), &at);
    EXPECT_EQ(at.rect, rectOf(0, 20, 500, 32));
}

TEST(SmallImageAllocatorTest, TheStartOfARowIsNotReusedWhileItHoldsBlocks) {
    SmallImageAllocator allocator(Vec2i(512, 512));
    SmallImageAllocator::Location at;
    Image::Ptr first = allocator.allocate(filled(100, 10, 1));
    const Image::Ptr second = allocator.allocate(filled(100, 10, 2));
    first = Image::Ptr();
    const Image::Ptr gapWide = allocator.allocate(filled(100, 10, 3), &at);
    EXPECT_EQ(at.rect, rectOf(200, 0, 300, 10));
}

TEST(SmallImageAllocatorTest, TooLargeImagesAreRefusedAndFullPagesAddANewOne) {
    SmallImageAllocator allocator(Vec2i(512, 512));
    SmallImageAllocator::Location at;
    {
        LogCapture log;
        EXPECT_FALSE(allocator.allocate(filled(513, 10, 1)));
        EXPECT_EQ(log.count("data->width() <= _imageSize.x && data->height() <= _imageSize.y"), 1);
    }
    const Image::Ptr whole = allocator.allocate(filled(512, 512, 1), &at);
    EXPECT_EQ(at.rect, rectOf(0, 0, 512, 512));
    EXPECT_EQ(at.page, 1u);
    const Image::Ptr second = allocator.allocate(filled(10, 10, 2), &at);
    EXPECT_EQ(at.page, 2u);
    EXPECT_EQ(allocator.images().size(), 2u);
    EXPECT_NE(second->source(), whole->source());
}

// Block images may outlive the allocator: each keeps its page, so its pixels and its release
// stay valid (checked under the address sanitizer).
TEST(SmallImageAllocatorTest, BlockImagesOutliveTheAllocator) {
    std::vector<Image::Ptr> images;
    {
        SmallImageAllocator allocator(Vec2i(64, 64));
        for (int i = 0; i < 6; ++i) {
            images.push_back(allocator.allocate(filled(40, 30, uint8_t(10 + i))));
        }
        images[1] = Image::Ptr();
    }
    for (size_t i = 0; i < images.size(); ++i) {
        if (!images[i]) {
            continue;
        }
        const SharedPtr<const ImageTile> region =
            images[i]->createTileFromRegion(Recti(images[i]->size()), false, HandleCallback());
        ASSERT_TRUE(region);
        EXPECT_EQ(region->getDataRGBA8()->pixel(39, 29)[0], uint8_t(10 + i)) << i;
    }
    images.clear();
}

// A block that takes the place of a freed one is read with its own pixels, not with those of a
// region of the page cached for the block before it.
TEST(SmallImageAllocatorTest, AReusedBlockIsNotReadFromTheCacheOfTheFreedOne) {
    SmallImageAllocator allocator(Vec2i(64, 64));
    SmallImageAllocator::Location first;
    Image::Ptr image = allocator.allocate(filled(16, 12, 7), &first);
    ASSERT_TRUE(image);
    const Recti whole(image->size());
    const SharedPtr<const ImageTile> before = image->createTileFromRegion(whole, false, {});
    ASSERT_TRUE(before);
    EXPECT_EQ(before->getDataRGBA8()->pixel(15, 11)[0], 7);
    EXPECT_EQ(image->createTileFromRegion(whole, false, {}), before) << "the region is cached";

    image = Image::Ptr();
    SmallImageAllocator::Location second;
    image = allocator.allocate(filled(16, 12, 99), &second);
    ASSERT_TRUE(image);
    ASSERT_EQ(second.rect, first.rect) << "the freed block is reused";
    ASSERT_EQ(second.page, first.page);
    const SharedPtr<const ImageTile> after = image->createTileFromRegion(whole, false, {});
    ASSERT_TRUE(after);
    EXPECT_EQ(after->getDataRGBA8()->pixel(0, 0)[0], 99);
    EXPECT_EQ(after->getDataRGBA8()->pixel(15, 11)[3], 99);
}

TEST(SmallImageAllocatorTest, DestroyingWithLiveBlocksIsReported) {
    LogCapture log;
    Image::Ptr kept;
    {
        SmallImageAllocator allocator(Vec2i(32, 32));
        kept = allocator.allocate(filled(4, 4, 1));
        allocator.dump(1);
        EXPECT_EQ(log.count("block (4x4): "), 1);
    }
    EXPECT_EQ(log.count("_images.empty()"), 1);
    kept = Image::Ptr();
    EXPECT_EQ(log.count("\"empty()\""), 0);
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
