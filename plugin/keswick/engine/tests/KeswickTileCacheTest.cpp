// The tile cache: storing by containment, lookups of smaller regions, revisions and lazy
// invalidation, locks, the capacity and the read-only state the applications keep.
#include <gtest/gtest.h>

#include "plugin/keswick/engine/TileCache.h"
#include "plugin/keswick/engine/tests/KeswickEngineTestSupport.h"

using keswick::TileCache;
using keswick::tileID;

namespace {

lbTile* newTile(lbRect r) {
    return kswtest::workingTile(r).release();  // 12 bytes a pixel
}

}  // namespace

TEST(KeswickTileCache, StoresLooksUpAndInvalidates) {
    TileCache cache(512000);
    EXPECT_EQ(cache.getCurrentRevision(), 1);
    EXPECT_FALSE(cache.isReadOnly());
    lbTile* big = newTile({0, 0, 64, 64});
    ASSERT_EQ(cache.add(1, 1, {0, 0, 64, 64}, big), 0);
    EXPECT_EQ(cache.getCurrentRevision(), 2);
    EXPECT_EQ(cache.usedKiB(), 64u * 64 * 12 / 1024);
    lbTile* found = nullptr;
    ASSERT_EQ(cache.lock(1, 1, {16, 16, 32, 32}, &found), 0);
    EXPECT_EQ(found, big);
    EXPECT_EQ(cache.lock(1, 0, {16, 16, 32, 32}, &found), 513);
    EXPECT_EQ(cache.lock(2, 1, {16, 16, 32, 32}, &found), 515);
    EXPECT_EQ(cache.lock(1, 1, {60, 60, 32, 32}, &found), 515);

    // A region inside a valid stored tile: refused, the caller keeps its tile.
    kswtest::TilePtr inner(newTile({8, 8, 8, 8}));
    EXPECT_EQ(cache.add(1, 1, {8, 8, 8, 8}, inner.get()), 1);
    EXPECT_EQ(cache.add(0, 1, {8, 8, 8, 8}, inner.get()), 513);
    EXPECT_EQ(cache.add(9, 1, {8, 8, 8, 8}, inner.get()), 513);

    // Removing a locked entry leaves it; unlocking what was never stored is 515.
    EXPECT_EQ(cache.remove(tileID{1, 1, {0, 0, 64, 64}}), 0);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.unlock(inner.get()), 515);
    ASSERT_EQ(cache.unlock(big), 0);
    EXPECT_EQ(cache.unlock(big), 515);

    // Invalidation waits for the next collection; locked tiles outlive it.
    lbTile* other = newTile({100, 0, 16, 16});
    ASSERT_EQ(cache.add(1, 1, {100, 0, 16, 16}, other), 0);
    ASSERT_EQ(cache.lock(1, 1, {100, 0, 8, 8}, &found), 0);
    ASSERT_EQ(cache.invalidate(1), 0);
    lbTile* still = nullptr;
    EXPECT_EQ(cache.lock(1, 1, {0, 0, 8, 8}, &still), 0);
    ASSERT_EQ(cache.unlock(still), 0);  // its collection removes the big tile
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.lock(1, 1, {100, 0, 8, 8}, &still), 515);  // stale now
    ASSERT_EQ(cache.unlock(other), 0);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.usedKiB(), 0u);

    // A tile computed from data of a revision since invalidated is refused.
    kswtest::TilePtr late(newTile({0, 0, 4, 4}));
    EXPECT_EQ(cache.add(tileID{1, 1, {0, 0, 4, 4}}, late.get(), 2u), 1);
    // A larger new tile replaces the unlocked smaller ones it covers.
    ASSERT_EQ(cache.add(tileID{2, 1, {0, 0, 8, 8}}, newTile({0, 0, 8, 8})), 0);
    ASSERT_EQ(cache.add(tileID{2, 1, {0, 0, 32, 32}}, newTile({0, 0, 32, 32})), 0);
    EXPECT_EQ(cache.size(), 1u);
}

TEST(KeswickTileCache, CapacityAndReadOnly) {
    TileCache small(20);                             // KiB
    kswtest::TilePtr huge(newTile({0, 0, 64, 64}));  // 48 KiB
    EXPECT_EQ(small.add(1, 1, {0, 0, 64, 64}, huge.get()), 4);
    EXPECT_EQ(small.size(), 0u);
    ASSERT_EQ(small.add(1, 1, {0, 0, 32, 32}, newTile({0, 0, 32, 32})), 0);  // 12 KiB
    kswtest::TilePtr more(newTile({100, 0, 32, 32}));
    EXPECT_EQ(small.add(1, 1, {100, 0, 32, 32}, more.get()), 4);  // nothing evicted
    EXPECT_EQ(small.size(), 1u);

    TileCache cache(512000);
    cache.setReadOnly(true);
    kswtest::TilePtr tile(newTile({0, 0, 8, 8}));
    EXPECT_EQ(cache.add(1, 1, {0, 0, 8, 8}, tile.get()), 1);
    EXPECT_EQ(cache.remove(tileID{1, 1, {0, 0, 8, 8}}), 1);
    EXPECT_EQ(cache.remove(1), 1);
    EXPECT_EQ(cache.invalidate(1), 1);
    lbTile* found = nullptr;
    EXPECT_EQ(cache.lock(1, 1, {0, 0, 8, 8}, &found), 515);
    EXPECT_EQ(cache.open(), 0);
    EXPECT_TRUE(cache.isReadOnly());

    // Closing drops unlocked entries and keeps locked ones.
    TileCache closing(512000);
    lbTile* kept = newTile({0, 0, 8, 8});
    ASSERT_EQ(closing.add(1, 1, {0, 0, 8, 8}, kept), 0);
    ASSERT_EQ(closing.add(3, 1, {0, 0, 8, 8}, newTile({0, 0, 8, 8})), 0);
    ASSERT_EQ(closing.lock(1, 1, {0, 0, 8, 8}, &found), 0);
    EXPECT_EQ(closing.close(), 0);
    EXPECT_EQ(closing.size(), 1u);
    EXPECT_TRUE(closing.isReadOnly());
    closing.unlock(kept);  // collected only when stale: it stays for the destructor
    closing.close();
    EXPECT_EQ(closing.size(), 0u);
}
