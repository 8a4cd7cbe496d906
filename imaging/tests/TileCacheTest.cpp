/*
 * Exercises the process-wide tile cache: lookup by source, rectangle and version, eviction under a
 * memory budget, disabling, removal by source and the warning for large tiles. The fixture shrinks
 * the budget so that two standard tiles fill it, and supplies two sources that serve as separate
 * keys. Because the cache outlives each test, TearDown() has to undo what a test stored or
 * switched.
 */
#include <gtest/gtest.h>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "imaging/TileCache.h"
#include "imaging/tests/PatternSource.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::util::SharedPtr;
using testing::PatternSource;

// 512 KiB tiles (256 x 512 RGBA8) under a 1 MiB budget.
class TileCacheTest : public ::testing::Test {
protected:
    void SetUp() override { TileCache::setMaxMemory(1 << 20); }
    void TearDown() override {
        // Entries are removed while both sources still exist, since their addresses are the keys:
        // a later source at a reused address could otherwise meet old tiles. Enabling matters
        // after the test that disables the cache, and the budget goes to 512 MiB.
        TileCache::removeTiles(source.get());
        TileCache::removeTiles(other.get());
        TileCache::enable();
        TileCache::setMaxMemory(536870912);
    }

    static SharedPtr<const ImageTile> tile(const Vec2i& size = Vec2i(256, 512)) {
        const SharedPtr<ImageTile> t = ImageTile::create(size, PfRGBA8, DrawParameters());
        testing::planeForWriting(t);
        return t;
    }
    // Rectangle of column i in the one-row grid of the sources; 2048 / 256 gives valid columns 0
    // to 7.
    static Recti at(int i) { return Recti(Vec2i(256 * i, 0), Vec2i(256 * i + 256, 512)); }

    SharedPtr<PatternSource> source = PatternSource::create(Vec2i(2048, 512), Vec2i(256, 512));
    SharedPtr<PatternSource> other = PatternSource::create(Vec2i(2048, 512), Vec2i(256, 512));
};

TEST_F(TileCacheTest, FindsExactlyTheStoredVersion) {
    const SharedPtr<const ImageTile> t = tile();
    TileCache::storeTile(t, source.get(), at(0), 3);
    EXPECT_EQ(TileCache::findTile(source.get(), at(0), 3), t);
    EXPECT_FALSE(TileCache::findTile(source.get(), at(0), 4));
    uint64_t version = 0;
    EXPECT_EQ(TileCache::findTileAnyVersion(source.get(), at(0), &version), t);
    EXPECT_EQ(version, 3u);
    EXPECT_FALSE(TileCache::findTile(other.get(), at(0), 3));

    const SharedPtr<const ImageTile> newer = tile();
    // Same source and rectangle, higher version: the lookup that accepts any version must now give
    // the new tile and report 4.
    TileCache::storeTile(newer, source.get(), at(0), 4);
    EXPECT_EQ(TileCache::findTileAnyVersion(source.get(), at(0), &version), newer);
    EXPECT_EQ(version, 4u);
}

TEST_F(TileCacheTest, EvictedTilesHeldElsewhereComeBack) {
    std::vector<SharedPtr<const ImageTile>> held;
    // Four tiles of 512 KiB pass through a budget of 1 MiB, so two have to leave the cache. `held`
    // keeps each of them alive regardless.
    for (int i = 0; i < 4; ++i) {
        held.push_back(tile());
        TileCache::storeTile(held.back(), source.get(), at(i), 1);
    }
    // The cache is the process's: only this test's source is counted.
    TileCacheStatistics stats;
    TileCache::statistics(stats);
    EXPECT_EQ(stats.cacheBySource[source.get()], uint64_t(1) << 20);
    // The weak count is 2 MiB, which is 4 * 512 KiB: it covers the tiles still cached as well as
    // the evicted ones.
    EXPECT_EQ(stats.weakBySource[source.get()], uint64_t(2) << 20);

    EXPECT_EQ(TileCache::findTile(source.get(), at(0), 1), held[0]);
    // This drops the last owner outside the cache, so the evicted tile is destroyed and can no
    // longer be found.
    held[1] = SharedPtr<const ImageTile>();
    EXPECT_FALSE(TileCache::findTile(source.get(), at(1), 1)) << "evicted and freed";
    TileCache::statistics(stats);
    EXPECT_EQ(stats.cacheBySource[source.get()], uint64_t(1) << 20);

    TileCache::release();
    // `held` still owns this tile after release(), so the lookup can succeed without the cache
    // keeping it alive.
    EXPECT_EQ(TileCache::findTile(source.get(), at(3), 1), held[3]);
}

TEST_F(TileCacheTest, DisabledCacheStoresNothingButStillAnswers) {
    const SharedPtr<const ImageTile> t = tile();
    TileCache::storeTile(t, source.get(), at(0), 1);
    TileCache::disable();
    // The tile is a temporary without another owner. The tile stored before disable() must remain
    // findable.
    TileCache::storeTile(tile(), source.get(), at(1), 1);
    EXPECT_FALSE(TileCache::findTileAnyVersion(source.get(), at(1)));
    EXPECT_EQ(TileCache::findTile(source.get(), at(0), 1), t);
}

TEST_F(TileCacheTest, RemovingOneSourceKeepsTheOthers) {
    const SharedPtr<const ImageTile> mine = tile();
    const SharedPtr<const ImageTile> theirs = tile();
    TileCache::storeTile(mine, source.get(), at(0), 1);
    TileCache::storeTile(theirs, other.get(), at(0), 1);
    TileCache::removeTiles(source.get());
    EXPECT_FALSE(TileCache::findTileAnyVersion(source.get(), at(0)));
    EXPECT_EQ(TileCache::findTile(other.get(), at(0), 1), theirs);
}

TEST_F(TileCacheTest, WarnsAboutTilesOf64MiBAndMore) {
    // A budget of 1 GiB leaves room for both big tiles, so the warning depends on tile size and
    // not on a full cache.
    TileCache::setMaxMemory(uint64_t(1) << 30);
    LogCapture log;
    // 4096 * 4095 * 4 bytes is 16 KiB short of 64 MiB and stays silent; one more row reaches 64
    // MiB exactly and warns, so the limit is inclusive.
    TileCache::storeTile(tile(Vec2i(4096, 4095)), source.get(), at(0), 1);
    EXPECT_EQ(log.count("Tile memory exceeds 64 MB."), 0);
    TileCache::storeTile(tile(Vec2i(4096, 4096)), source.get(), at(1), 1);
    EXPECT_EQ(log.count("Tile memory exceeds 64 MB."), 1);
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
