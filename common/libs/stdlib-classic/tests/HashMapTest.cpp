#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>

#include "common/libs/stdlib-classic/container/HashMap.h"
#include "common/libs/stdlib-classic/testing/TestLogWriter.h"

namespace {

namespace container = lumo::container;
using lumo::text::FastString;

typedef container::HashMap<unsigned long, int> IntMap;

// A hasher that puts every key in the bucket it names modulo the capacity.
struct IdentityHasher {
    uint64_t operator()(unsigned long key) const { return key; }
};
typedef container::HashMap<unsigned long, int, IdentityHasher> BucketMap;

TEST(HashMapTest, GrowthThresholds) {
    IntMap map;
    map.grow(0);
    EXPECT_EQ(map.capacity(), 0u);
    EXPECT_EQ(map.findIndex(5), IntMap::npos);
    for (unsigned long k = 1; k <= 24; ++k) {
        map.insert(k, static_cast<int>(k));
    }
    EXPECT_EQ(map.capacity(), 32u);
    map.insert(25, 25);
    EXPECT_EQ(map.capacity(), 64u);
    for (unsigned long k = 1; k <= 25; ++k) {
        ASSERT_NE(map.findIndex(k), IntMap::npos) << k;
    }
    IntMap big;
    big.grow(1000000);
    EXPECT_EQ(big.capacity(), 2097152u);
}

TEST(HashMapTest, InsertKeepsExistingAndRefusesTheClearKey) {
    IntMap map;
    EXPECT_TRUE(map.insert(7, 1).second);
    auto again = map.insert(7, 2);
    EXPECT_FALSE(again.second);
    EXPECT_EQ(again.first->value, 1);
    CollectingLogWriter log;
    EXPECT_FALSE(map.insert(0, 3).second);
    EXPECT_TRUE(log.contains("\"!(key == _clearValue)\""));
    EXPECT_EQ(map.size(), 1u);
    bool inserted = true;
    map.grow(1);
    map.doInsert(7, 9, true, &inserted);
    EXPECT_FALSE(inserted);
    EXPECT_EQ(map.find(7)->value, 9);
}

TEST(HashMapTest, EraseShiftsBackCollidingAndWrappingChains) {
    BucketMap map;
    map.grow(1);
    ASSERT_EQ(map.capacity(), 32u);
    // 31, 63 and 95 share bucket 31: the chain wraps into slots 0 and 1; 32 lives in bucket 0.
    for (unsigned long key : {31ul, 63ul, 95ul, 32ul}) {
        map.insert(key, static_cast<int>(key));
    }
    EXPECT_EQ(map.findIndex(31), 31u);
    EXPECT_EQ(map.findIndex(63), 0u);
    EXPECT_EQ(map.findIndex(95), 1u);
    EXPECT_EQ(map.findIndex(32), 2u);
    map.erase(map.find(31));
    EXPECT_EQ(map.findIndex(63), 31u);
    EXPECT_EQ(map.findIndex(95), 0u);
    EXPECT_EQ(map.findIndex(32), 1u);
    EXPECT_EQ(map.findIndex(31), BucketMap::npos);
    EXPECT_EQ(map.size(), 3u);

    auto end = map.end();
    CollectingLogWriter log;
    EXPECT_TRUE(map.erase(end) == map.end());
    EXPECT_EQ(map.size(), 3u);
}

TEST(HashMapTest, AgreesWithAReferenceMapUnderRandomChurn) {
    IntMap map;
    std::map<unsigned long, int> reference;
    std::mt19937 random(42);
    for (int step = 0; step < 20000; ++step) {
        unsigned long key = 1 + random() % 500;
        if (random() % 3 == 0) {
            auto it = map.find(key);
            EXPECT_EQ(it != map.end(), reference.erase(key) == 1);
            if (it != map.end()) {
                map.erase(it);
            }
        } else {
            map.insert(key, step);
            reference.insert({key, step});
        }
    }
    ASSERT_EQ(map.size(), reference.size());
    std::size_t visited = 0;
    for (auto it = map.begin(); it != map.end(); ++it, ++visited) {
        ASSERT_EQ(reference.at(it->key), it->value);
    }
    EXPECT_EQ(visited, reference.size());
}

TEST(HashMapTest, StringKeysAndHasher) {
    container::StringHasher hasher;
    EXPECT_EQ(hasher(FastString<char>()), 0u);
    EXPECT_EQ(hasher(FastString<char>("a")), 1u * 197u + 'a');
    EXPECT_EQ(hasher(FastString<char>("\xFF")), 197u - 1u);
    container::HashMap<FastString<char>, int, container::StringHasher> map;
    map.insert(FastString<char>("/a/b"), 1);
    map.insert(FastString<char>("/a"), 2);
    EXPECT_EQ(map.find(FastString<char>("/a/b"))->value, 1);
    EXPECT_TRUE(map.find(FastString<char>("/c")) == map.end());
    CollectingLogWriter log;
    EXPECT_FALSE(map.insert(FastString<char>(), 3).second);
    EXPECT_EQ(map.size(), 2u);
}

TEST(HashMapTest, CustomAllocatorGetsTheWholeBlock) {
    struct Usage {
        int allocations = 0;
        int frees = 0;
        std::size_t lastCapacity = 0;
    } usage;
    container::CustomAllocator allocator{[](std::size_t size, void* user) -> void* {
                                             ++static_cast<Usage*>(user)->allocations;
                                             return std::malloc(size);
                                         },
                                         [](void* memory, void* user) {
                                             Usage* u = static_cast<Usage*>(user);
                                             ++u->frees;
                                             u->lastCapacity = *static_cast<std::size_t*>(memory);
                                             std::free(memory);
                                         },
                                         &usage};
    {
        container::HashMap<const void*, int, container::PointerHasher,
                           container::DefaultValue<const void*>, container::CustomAllocator>
            map(&allocator);
        for (int i = 1; i <= 30; ++i) {
            map.insert(reinterpret_cast<const void*>(static_cast<uintptr_t>(i * 16)), i);
        }
        EXPECT_EQ(map.find(reinterpret_cast<const void*>(static_cast<uintptr_t>(160)))->value, 10);
    }
    EXPECT_EQ(usage.allocations, 2);
    EXPECT_EQ(usage.frees, 2);
    EXPECT_EQ(usage.lastCapacity, 64u);
}

}  // namespace
