/*
 * Checks how lists of images become pyramids, single images or plain lists, and which image a
 * level number yields. Broken input is reported in the log but still gives an object, so the tests
 * count log messages instead of expecting exceptions. Each capture is therefore created before the
 * calls it watches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "imaging/ImagePyramid.h"
#include "imaging/tests/PatternSource.h"

namespace lumo {
namespace imaging {
namespace {

using testing::PatternSource;

// Only the image size matters to these tests; no tile is ever requested.
Image::Ptr imageOf(const Vec2i& size) {
    return Image::create(PatternSource::create(size, Vec2i(64, 64)).static_cast_to<ImageSource>());
}

std::vector<Image::Ptr> imagesOf(const std::vector<Vec2i>& sizes) {
    std::vector<Image::Ptr> images;
    for (const Vec2i& size : sizes) {
        images.push_back(imageOf(size));
    }
    return images;
}

TEST(ImagePyramidTest, SizeChainIsCheckedButThePyramidIsMadeInAnyCase) {
    // Each level is half of the one before, rounded up and never below 1, and the chain ends with
    // exactly one 1 x 1 image: 5 x 3, 3 x 2, 2 x 1, 1 x 1. A null failure marks a valid chain. The
    // broken ones repeat the 1 x 1 level, go from 3 to 1 instead of 2, or stop at 2 x 2.
    struct Case {
        std::vector<Vec2i> sizes;
        const char* failure;
    } cases[] = {
        {{Vec2i(5, 3), Vec2i(3, 2), Vec2i(2, 1), Vec2i(1, 1)}, nullptr},
        {{Vec2i(1, 1)}, nullptr},
        {{Vec2i(4, 4), Vec2i(2, 2), Vec2i(1, 1), Vec2i(1, 1)},
         "images[images.size() - 2]->size() != Vec2i(1, 1)"},
        {{Vec2i(6, 6), Vec2i(3, 3), Vec2i(1, 1)}, "images[i]->size() == size"},
        {{Vec2i(4, 4), Vec2i(2, 2)}, "images.back()->size() == Vec2i(1, 1)"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const ImagePyramid::Ptr pyramid = ImagePyramid::create(imagesOf(c.sizes));
        ASSERT_TRUE(pyramid);
        EXPECT_TRUE(pyramid->isPyramid());
        EXPECT_EQ(pyramid->levelCount(), int(c.sizes.size()));
        // The total is compared as well, so a broken chain may trigger its own report and no
        // second one.
        EXPECT_EQ(log.count("assertion failed"), c.failure ? 1 : 0) << c.sizes.size();
        if (c.failure) {
            EXPECT_EQ(log.count(c.failure), 1) << c.failure;
        }
    }
}

TEST(ImagePyramidTest, LevelsBeyondTheLastGiveTheSmallest) {
    const std::vector<Image::Ptr> images =
        imagesOf({Vec2i(8, 8), Vec2i(4, 4), Vec2i(2, 2), Vec2i(1, 1)});
    const ImagePyramid::Ptr pyramid = ImagePyramid::create(images);
    EXPECT_EQ(pyramid->level(1), images[1]);
    // Index 10 is beyond the four levels and is limited to the last. A negative index yields the
    // smallest image too, but is also reported.
    EXPECT_EQ(pyramid->level(10), images[3]);
    LogCapture log;
    EXPECT_EQ(pyramid->level(-1), images[3]);
    EXPECT_EQ(log.count("i >= 0"), 1);

    const Image::Ptr picture = imageOf(Vec2i(800, 600));
    const ImagePyramid::Ptr single = ImagePyramid::createSingle(picture);
    EXPECT_EQ(single->levelCount(), 1);
    EXPECT_TRUE(single->isSingleImage());
    // A single image serves every requested level, here level 3 of 1.
    EXPECT_EQ(single->level(3), picture);

    // A list has no size chain, so two images of equal size are fine.
    const ImagePyramid::Ptr list = ImagePyramid::createList(imagesOf({Vec2i(9, 9), Vec2i(9, 9)}));
    EXPECT_TRUE(list->isList());
    EXPECT_EQ(list->kind(), ImagePyramid::List);
}

TEST(ImagePyramidTest, NullEntriesAreReportedAndLevelsOfAMissingFirstImageAreNull) {
    LogCapture log;
    const ImagePyramid::Ptr pyramid =
        ImagePyramid::create(std::vector<Image::Ptr>{Image::Ptr(), imageOf(Vec2i(1, 1))});
    EXPECT_EQ(log.count("images[i]"), 1);
    // Level 1 is null although the second entry is a valid image, because the missing first one
    // decides.
    EXPECT_FALSE(pyramid->level(1));
    ImagePyramid::create(std::vector<Image::Ptr>());
    EXPECT_EQ(log.count("images.size() >= 1"), 1);
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
