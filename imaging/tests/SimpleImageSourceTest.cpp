#include <gtest/gtest.h>

#include "imaging/SimpleImageSource.h"
#include "imaging/tests/PatternSource.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::util::SharedPtr;
using testing::patternAt;
using testing::PatternSource;
using testing::planeOf;

TEST(SimpleImageSourceTest, OneTileAnsweredAtOnceAndReadByRegions) {
    const SharedPtr<PatternSource> pattern =
        testing::PatternSource::create(Vec2i(40, 30), Vec2i(40, 30));
    const SharedPtr<const ImageTile> tile = pattern->getTile(0, 0, false);
    const SharedPtr<SimpleImageSource> source = SimpleImageSource::create(tile);
    EXPECT_EQ(source->size(), Vec2i(40, 30));
    EXPECT_EQ(source->tileLayout().tileCount, Vec2i(1, 1));
    uint64_t version = 7;
    EXPECT_EQ(source->getTile(0, 0, false, &version), tile);
    EXPECT_EQ(version, 0u);
    EXPECT_FALSE(source->getTile(1, 0, false));

    const SharedPtr<const ImageTile> region =
        source->createTileFromRegion(Recti(Vec2i(5, 6), Vec2i(12, 9)), false, HandleCallback());
    ASSERT_TRUE(region);
    EXPECT_EQ(planeOf(region)->row(2)[3], patternAt(8, 8));
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
