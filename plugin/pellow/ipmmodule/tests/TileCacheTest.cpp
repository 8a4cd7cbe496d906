/*
 * Exercises the tile cache through entries keyed by rectangle and reduction, watching both its
 * size and the number of images alive in the test host. The two must move together, because the
 * cache takes over an inserted entry's image and releases it on eviction, reset or destruction. A
 * successful lookup renews an entry's age, so the order of the checks is itself part of a test.
 */
#include <gtest/gtest.h>

#include "plugin/pellow/ipmmodule/TileCache.h"
#include "plugin/pellow/src/filtermodule/testing/TestHost.h"

namespace {

using pellow_test::TestHost;

class TileCacheTest : public ::testing::Test {
protected:
    // Inserts the entry of row `y` at 1:`denominator` with a fresh image.
    void add(int y, int denominator = 1) {
        lumoRect r{0, y, 4, 4};
        TileCacheEntryPrep e(denominator, r);
        e.image = wrap.imageCreate4Params(4, 4, lumoColorModeRGB, 48, &r);
        cache.insert(e);
    }
    // Not a pure query: a hit makes the entry the most recently used and so changes what the next
    // trimming drops.
    bool has(int y, int denominator = 1) {
        TileCacheEntryPrep key(denominator, lumoRect{0, y, 4, 4});
        return cache.find(key);
    }

    // Declaration order matters: members are destroyed in reverse, so the cache releases its
    // images while the wrapper and host still exist.
    TestHost host;
    lumoHostInterface wrap{host.record()};
    TileCache<TileCacheEntryPrep> cache{&wrap};
};

TEST_F(TileCacheTest, FullCacheKeepsTheThirtyMostRecentlyUsed) {
    for (int i = 0; i < 40; ++i) {
        add(i);
    }
    EXPECT_EQ(cache.size(), 40);
    EXPECT_EQ(host.liveImages(), 40);
    ASSERT_TRUE(has(0));  // now the newest
    // At the limit of 40, the insertion first trims to the 30 most recently used, then adds the
    // new one, giving 31. Kept are row 0, renewed above, and rows 11 to 39; rows 1 to 10 go.
    add(100);
    EXPECT_EQ(cache.size(), 31);
    EXPECT_EQ(host.liveImages(), 31);
    EXPECT_TRUE(has(0));
    EXPECT_FALSE(has(1));
    EXPECT_FALSE(has(10));
    EXPECT_TRUE(has(11));
    EXPECT_TRUE(has(100));
}

TEST_F(TileCacheTest, FindFillsHitsOnlyAndKeysIncludeTheReduction) {
    add(5, 1);
    add(5, 2);
    EXPECT_EQ(cache.size(), 2);
    TileCacheEntryPrep miss(1, lumoRect{0, 6, 4, 4});
    // A marker value: a failed lookup must leave the caller's entry as it was.
    miss.lastUse = 77;
    EXPECT_FALSE(cache.find(miss));
    EXPECT_EQ(miss.image, nullptr);
    EXPECT_EQ(miss.lastUse, 77);
    TileCacheEntryPrep hit(2, lumoRect{0, 5, 4, 4});
    EXPECT_TRUE(cache.find(hit));
    EXPECT_NE(hit.image, nullptr);
}

TEST_F(TileCacheTest, LimitsChangeOnlyWhenValidAndResetKeepsThem) {
    for (int i = 0; i < 35; ++i) {
        add(i);
    }
    // A valid pair needs a capacity above the number kept, and that number must not be negative. A
    // refused pair leaves entries and limit alone.
    for (auto [capacity, keep] : {std::pair{5, 5}, {0, 0}, {3, -1}}) {
        cache.resize_cache(capacity, keep);
        EXPECT_EQ(cache.size(), 35);
        EXPECT_EQ(cache.limit(), 40);
    }
    // Trims at once although 35 entries are below the capacity: rows 0 to 4, the oldest, go.
    cache.resize_cache(40, 30);
    EXPECT_EQ(cache.size(), 30);
    EXPECT_FALSE(has(4));
    EXPECT_TRUE(has(5));

    cache.resize_cache(1, 0);
    EXPECT_EQ(cache.size(), 0);
    EXPECT_EQ(host.liveImages(), 0);
    add(1);
    // With a capacity of 1 and 0 kept, a second insertion empties the cache first, so just the
    // newest entry remains.
    add(2);
    EXPECT_EQ(cache.size(), 1);
    EXPECT_TRUE(has(2));
    cache.reset();
    EXPECT_EQ(cache.size(), 0);
    EXPECT_EQ(cache.limit(), 1);
    EXPECT_EQ(host.liveImages(), 0);
}

TEST_F(TileCacheTest, OnlyRegionsAboveTheLimitSwitchToOneEntry) {
    struct Case {
        int width, height, denominator, limit;
    };
    // 600 x 500 is exactly 300000 pixels and keeps the limit of 40; one pixel more drops it to 1.
    // The same region at 1:8 stays below the threshold.
    for (const Case& c : {Case{600, 500, 1, 40}, Case{300001, 1, 1, 1}, Case{300001, 1, 8, 40}}) {
        TileCache<TileCacheEntryLSC> lsc(&wrap);
        lumoRect r{0, 0, c.width, c.height};
        TileCacheEntryLSC e(c.denominator, r);
        lsc.insertComputed(e, r, c.denominator);
        EXPECT_EQ(lsc.limit(), c.limit) << c.width << " x " << c.height;
    }
}

TEST_F(TileCacheTest, DestructionReleasesEveryImage) {
    {
        TileCache<TileCacheEntryLSC> lsc(&wrap);
        // Three entries are far from the limit, so none is evicted and the release is the
        // destructor's work.
        for (int i = 0; i < 3; ++i) {
            lumoRect r{i, 0, 4, 4};
            TileCacheEntryLSC e(1, r);
            e.image = wrap.imageCreate4Params(4, 4, lumoColorModeGray, 16, &r);
            lsc.insert(e);
        }
    }
    EXPECT_EQ(host.liveImages(), 0);
}

}  // namespace
