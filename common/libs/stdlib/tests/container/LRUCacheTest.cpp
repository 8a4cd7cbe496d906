/*
 * Checks which entries LRUCache drops, in which order, and how its cost total follows. Tests read
 * the recency order as a string of keys, most recent first, and collect dropped entries in a list
 * that insert and removeIf append to. Costs are mostly the values themselves, so each expected
 * total can be added up from the inserts.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/libs/stdlib/container/LRUCache.h"

namespace lumo {
namespace container {
namespace {

// Makes the value its own cost: inserting 4 adds 4 to the total.
struct ValueCost {
    uint64_t operator()(int value) const { return static_cast<uint64_t>(value); }
};

using Cache = LRUCache<std::string, int, ValueCost>;

std::string order(const Cache& cache) {
    std::string keys;
    cache.forEach([&](const std::string& key, int) { keys += key; });
    return keys;
}

TEST(LRUCache, EvictsTheLeastRecentlyUsed) {
    Cache cache(10);
    Cache::Entries evicted;
    cache.insert("A", 4, &evicted);
    cache.insert("B", 4, &evicted);
    // The third 4 would bring the total to 12, above the limit of 10, so A goes and 8 remain.
    cache.insert("C", 4, &evicted);
    ASSERT_EQ(evicted.size(), 1u);
    EXPECT_EQ(evicted[0].first, "A");
    EXPECT_EQ(cache.costs(), 8u);
    int value = 0;
    // A successful get counts as use and moves B to the front, which leaves C as the victim when D
    // arrives.
    EXPECT_TRUE(cache.get("B", value));
    EXPECT_EQ(value, 4);
    cache.insert("D", 4, &evicted);
    EXPECT_EQ(evicted.back().first, "C");
    EXPECT_EQ(order(cache), "DB");
    EXPECT_FALSE(cache.get("C", value));
}

TEST(LRUCache, ReinsertingReplacesAndCorrectsTheCosts) {
    Cache cache(10);
    cache.insert("A", 2);
    cache.insert("B", 3);
    Cache::Entries evicted;
    // The replaced value 2 is handed out like an evicted one, and its cost is taken off before the
    // new one counts: 2 + 3 becomes 3 + 5.
    cache.insert("A", 5, &evicted);
    ASSERT_EQ(evicted.size(), 1u);
    EXPECT_EQ(evicted[0].second, 2);
    EXPECT_EQ(cache.costs(), 8u);
    EXPECT_EQ(order(cache), "AB");
}

TEST(LRUCache, AnEntryAtTheLimitIsStoredAlone) {
    Cache cache(10);
    cache.insert("A", 3);
    cache.insert("B", 3);
    // A cost of 12 exceeds the whole limit, yet the entry is stored after all others are dropped.
    // The next insert then evicts it, since 12 + 1 is still too much.
    cache.insert("X", 12);
    EXPECT_EQ(order(cache), "X");
    EXPECT_EQ(cache.costs(), 12u);
    cache.insert("C", 1);
    EXPECT_EQ(order(cache), "C");
    EXPECT_EQ(cache.costs(), 1u);
}

TEST(LRUCache, UnitCostsBoundTheEntryCount) {
    // Without a cost functor each entry costs 1, so the limit is a number of entries.
    LRUCache<int, int> cache(3);
    for (int i = 0; i < 10; ++i) {
        cache.insert(i, i);
        EXPECT_LE(cache.size(), 3u);
    }
    EXPECT_EQ(cache.costs(), 3u);
}

TEST(LRUCache, AbsentKeysChangeNothing) {
    Cache cache(10);
    cache.insert("A", 2);
    cache.insert("B", 3);
    cache.remove("Z");
    cache.touch("Z");
    cache.update("Z", 9);
    EXPECT_EQ(order(cache), "BA");
    EXPECT_EQ(cache.costs(), 5u);
    cache.touch("A");
    // update changes the value in place and does not count as use: B stays behind A, which was
    // touched before it.
    cache.update("B", 4);
    EXPECT_EQ(order(cache), "AB");
    EXPECT_EQ(cache.costs(), 5u);  // update keeps the recorded costs
}

TEST(LRUCache, RemoveIfAndClear) {
    Cache cache(100);
    cache.insert("A1", 1);
    cache.insert("B1", 2);
    cache.insert("A2", 3);
    cache.removeIf([](const std::string&) { return false; });
    EXPECT_EQ(cache.size(), 3u);
    Cache::Entries removed;
    cache.removeIf([](const std::string& key) { return key[0] == 'A'; }, &removed);
    ASSERT_EQ(removed.size(), 2u);
    // Removed entries are listed from the least recently used on, the reverse of the order that
    // forEach gives.
    EXPECT_EQ(removed[0].first, "A1");
    EXPECT_EQ(removed[1].first, "A2");
    EXPECT_EQ(order(cache), "B1");
    EXPECT_EQ(cache.costs(), 2u);
    cache.removeIf([](const std::string&) { return true; });
    EXPECT_EQ(cache.costs(), 0u);
    cache.insert("C", 5);
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.costs(), 0u);
    EXPECT_EQ(cache.maxCosts(), 100u);
}

}  // namespace
}  // namespace container
}  // namespace lumo
