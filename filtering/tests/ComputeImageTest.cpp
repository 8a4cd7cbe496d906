/*
 * Checks that computing an image or a pyramid gives a result with the same pixels that no longer
 * follows its source. Both sides are rendered to bytes and compared. For the failing case, a small
 * source returns from its tile request with one tile left out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtering/ComputeImage.h"
#include "filtering/tests/TestFilters.h"
#include "imaging/ImagePyramid.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace filtering {
namespace {

using lumo::imaging::ImagePyramid;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;
using testing::InvertFilter;
using testing::PatternImage;

// The pool is replaced before and after a test, so no image may outlive the test body.
class ComputeImageTest : public ::testing::Test {
protected:
    void SetUp() override { testing::usePool(4); }
    void TearDown() override { testing::usePool(0); }
};

// A source whose requests come back without one tile, as a cancelled or outdated one does.
class IncompleteSource : public lumo::imaging::ImageSource {
public:
    // 32 x 16 in tiles of 16 x 16 makes exactly two tiles, (0, 0) and (1, 0).
    IncompleteSource() : ImageSource(Vec2i(32, 16), lumo::imaging::PfRGBA8) {}
    lumo::imaging::TileLayout tileLayout() const override {
        return lumo::imaging::TileLayout(size(), Vec2i(16, 16), Vec2i(0, 0), size());
    }
    // Fills in (0, 0) and returns normally, so the caller has to find the empty slot (1, 0) by
    // itself.
    void getTiles(lumo::imaging::TileArray& tiles, const lumo::imaging::TileCoordinateSet&, bool,
                  lumo::imaging::VersionArray*, const lumo::imaging::HandleCallback&) override {
        const SharedPtr<lumo::imaging::ImageTile> tile =
            lumo::imaging::ImageTile::create(Vec2i(16, 16), pixelFormat(), drawParameters());
        // Gives this tile its pixel storage, so that (1, 0) is the one to be reported.
        tile->getDataTargetRGBA8();
        tiles(0, 0) = tile;
    }
};

TEST_F(ComputeImageTest, FreezesTheWholeSource) {
    const SharedFilter holder = InvertFilter::create();
    const ImagePtr output = holder->unsafeGet()->createResultImage(
        {PatternImage::create(Vec2i(100, 70), Vec2i(32, 32))});
    const std::vector<uint8_t> before = testing::render(output);
    // A 40 x 30 part of the output. computeImage() still freezes all 100 x 70 pixels, because it
    // works on the source behind the image and not on the part.
    const ImagePtr part = output->subImage(Recti(Vec2i(10, 10), Vec2i(50, 40)));
    const ImagePtr frozen = computeImage(part);
    ASSERT_TRUE(frozen);
    EXPECT_EQ(Vec2i(100, 70), frozen->size());
    holder->writeLock()->setParameter(testing::S("strength"), 0.0f);
    EXPECT_TRUE(testing::render(frozen) == before) << "the frozen image keeps its pixels";
    // Proves that the new strength does change the live output; otherwise the frozen image would
    // match without having been detached.
    EXPECT_FALSE(testing::render(output) == before);
}

TEST_F(ComputeImageTest, OneTileGivesAOneByOneGrid) {
    const ImagePtr frozen = computeImage(PatternImage::create(Vec2i(20, 20), Vec2i(32, 32)));
    ASSERT_TRUE(frozen);
    // The source tiles are 32 x 32, larger than the image, so the smallest possible grid has to
    // work as well.
    EXPECT_EQ(Vec2i(1, 1), frozen->source()->tileLayout().tileCount);
}

TEST_F(ComputeImageTest, PyramidsKeepTheirShape) {
    // The image has 3 x 3 tiles but one level, and must not turn into a pyramid of several levels.
    const ImagePyramidPtr single = computeImagePyramid(
        ImagePyramid::createSingle(PatternImage::create(Vec2i(20, 20), Vec2i(8, 8))));
    EXPECT_TRUE(single->isSingleImage());
    std::vector<ImagePtr> levels;
    // Sizes 16, 8, 4, 2 and 1, which makes five levels.
    for (int size = 16; size >= 1; size /= 2) {
        levels.push_back(PatternImage::create(Vec2i(size, size), Vec2i(8, 8)));
    }
    const ImagePyramidPtr five = computeImagePyramid(ImagePyramid::create(levels));
    ASSERT_EQ(5, five->levelCount());
    for (int i = 0; i < 5; ++i) {
        // The levels must be new images, even though their pixels equal those of the originals.
        EXPECT_NE(levels[i], five->level(i));
        EXPECT_TRUE(testing::render(levels[i]) == testing::render(five->level(i)));
    }
}

// Building a tiling source over a grid with holes would leave readers with missing tiles.
TEST_F(ComputeImageTest, AMissingTileFailsTheComputation) {
    const ImagePtr image = lumo::imaging::Image::create((new IncompleteSource())->selfRef());
    LogCapture log;
    EXPECT_THROW(computeImage(image), lumo::imaging::ImagingException);
    bool logged = false;
    for (const LogCapture::Line& line : log.lines) {
        // Level and text must match on the same log line; the text names the slot that was left
        // empty.
        logged = logged || (line.level == lumo::debug::ERROR &&
                            line.text.find("tile (1, 0) was not computed") != std::string::npos);
    }
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
