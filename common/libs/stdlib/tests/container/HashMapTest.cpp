/*
 * Pins down the open-addressing behaviour of HashMap: growth, insertion, refusal of the empty key,
 * erasure and hashing. Most tests use integer keys that hash to themselves, so a key's home slot
 * is its remainder by the capacity and collisions can be built by hand. Misuse is checked through
 * a log capture, which has to exist before the faulty call because it keeps only lines written
 * while it is registered. A random run against std::map covers the mixtures that the hand-made
 * cases leave out.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "common/libs/stdlib/container/HashMap.h"
#include "common/libs/stdlib/tests/util/Reports.h"

using lumo::container::CustomAllocator;
using lumo::container::HashMap;
using lumo::text::FastString;

namespace {

// Every key hashes to its own value, so tests can place keys in chosen slots.
using IntMap = HashMap<uint64_t, int>;

FastString<char> text(const char* s) {
    return FastString<char>(std::string(s));
}

}  // namespace

TEST(HashMap, GrowsAt32ThenDoublesAtThreeQuarters) {
    IntMap map;
    EXPECT_EQ(map.capacity(), 0u);
    EXPECT_EQ(map.findIndex(7), IntMap::kEnd);
    // 24 entries are three quarters of 32 slots and still fit; the 25th entry doubles the table,
    // after which all earlier keys must be found again.
    for (uint64_t key = 1; key <= 24; ++key) {
        EXPECT_TRUE(map.insert(key, static_cast<int>(key)).second);
        EXPECT_EQ(map.capacity(), 32u) << key;
    }
    map.insert(25, 25);
    EXPECT_EQ(map.capacity(), 64u);
    for (uint64_t key = 1; key <= 25; ++key) {
        ASSERT_NE(map.find(key), map.end());
        EXPECT_EQ(map.find(key)->value, static_cast<int>(key));
    }

    HashMap<uint64_t, int> reserved(0);
    reserved.insert(1, 1);
    // 128 slots reach three quarters at 96 entries, so room for 100 takes 256.
    reserved.grow(100);
    EXPECT_EQ(reserved.capacity(), 256u);
}

TEST(HashMap, InsertKeepsExistingValueAndIndexCreatesMissingOnes) {
    IntMap map;
    EXPECT_TRUE(map.insert(3, 30).second);
    const auto again = map.insert(3, 99);
    EXPECT_FALSE(again.second);
    EXPECT_EQ(again.first->value, 30);
    // A missing key starts with the value 0, so adding 5 leaves 5.
    map[4] += 5;
    EXPECT_EQ(map[4], 5);
    EXPECT_EQ(map.size(), 2u);
}

// Inserting the empty key is refused and leaves the table as it was.
TEST(HashMap, EmptyKeyIsRefusedAndLeavesTheMapUnchanged) {
    LogCapture capture;
    IntMap map;
    map.insert(5, 50);
    const auto result = map.insert(0, 1);
    EXPECT_FALSE(result.second);
    EXPECT_EQ(result.first, map.end());
    // The index operator has to return a reference even for the refused key; the write through it
    // must not show up in the map. Together with the insert above this makes two reports.
    map[0] = 7;
    EXPECT_EQ(countReports(capture, "key != _clearValue"), 2);
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.find(0), map.end());
    int seen = 0;
    for (auto it = map.begin(); it != map.end(); ++it) {
        EXPECT_EQ(it->key, 5u);
        ++seen;
    }
    EXPECT_EQ(seen, 1);
    // Keys probing past the slot the empty key would have taken are still found.
    for (uint64_t key = 32; key < 32 * 10; key += 32) {
        map.insert(key, 1);
    }
    for (uint64_t key = 32; key < 32 * 10; key += 32) {
        EXPECT_NE(map.find(key), map.end());
    }

    HashMap<FastString<char>, int, lumo::container::StringHasher> strings;
    // The refusal comes before the first table is allocated, hence the capacity of 0.
    EXPECT_FALSE(strings.insert(FastString<char>(), 1).second);
    EXPECT_EQ(strings.size(), 0u);
    EXPECT_EQ(strings.capacity(), 0u);
}

// Erasing must close the gap, since a lookup stops at the first empty slot. In the first case 5,
// 37, 69, 6 and 101 fill slots 5 to 9; once 37 leaves slot 6, the later three each move down by
// one. Without that, 69 would be lost behind the empty slot. The wrapped cases need the same
// across the step from slot 31 to slot 0.
TEST(HashMap, EraseKeepsProbeChainsIntact) {
    struct Case {
        const char* name;
        std::vector<uint64_t> keys;  // in a 32-slot table; the key is its home slot plus 32*k
        uint64_t erased;
    };
    const Case cases[] = {
        {"middle of a chain", {5, 37, 69, 6, 101}, 37},
        {"head of a chain", {5, 37, 69, 6}, 5},
        {"chain wrapping to slot 0", {31, 63, 95, 32, 1}, 63},
        {"last of a wrapped chain", {31, 63, 95}, 95},
        {"element homed at the gap", {30, 31, 62, 63}, 31},
    };
    for (const Case& c : cases) {
        IntMap map;
        for (uint64_t key : c.keys) {
            map.insert(key, static_cast<int>(key));
        }
        // The slots planned in the cases hold for 32 slots only; a grown table would spread the
        // keys and test nothing.
        ASSERT_EQ(map.capacity(), 32u);
        map.erase(map.find(c.erased));
        EXPECT_EQ(map.size(), c.keys.size() - 1) << c.name;
        EXPECT_EQ(map.find(c.erased), map.end()) << c.name;
        for (uint64_t key : c.keys) {
            if (key != c.erased) {
                ASSERT_NE(map.find(key), map.end()) << c.name << " lost " << key;
                EXPECT_EQ(map.find(key)->value, static_cast<int>(key)) << c.name;
            }
        }
    }
}

TEST(HashMap, EraseReturnsNextOccupiedAndRefusesEnd) {
    LogCapture capture;
    IntMap map;
    map.insert(5, 5);
    map.insert(37, 37);  // probes to slot 6
    map.insert(9, 9);
    // The returned iterator stays on the slot of the erased element when a later one moves in, so
    // a loop that erases must not advance after an erase.
    auto next = map.erase(map.find(5));
    EXPECT_EQ(next->key, 37u);  // moved into the gap
    EXPECT_EQ(map.erase(map.end()), map.end());
    EXPECT_EQ(countReports(capture, "it != end()"), 1);
    EXPECT_EQ(map.size(), 2u);
}

TEST(HashMap, RandomOperationsMatchStdMap) {
    std::mt19937_64 random(12345);
    IntMap map;
    std::map<uint64_t, int> reference;
    for (int step = 0; step < 20000; ++step) {
        // Keys start at 1 because 0 is the empty key. Only 300 different keys over 20000 steps
        // make repeated inserts and successful erases frequent.
        const uint64_t key = 1 + random() % 300;
        switch (random() % 3) {
            case 0:
                EXPECT_EQ(map.insert(key, step).second, reference.emplace(key, step).second);
                break;
            case 1: {
                auto it = map.find(key);
                // The reference is erased inside the check itself; the map follows below, so both
                // stay in step.
                EXPECT_EQ(it != map.end(), reference.erase(key) == 1);
                if (it != map.end()) {
                    map.erase(it);
                }
                break;
            }
            default: {
                auto it = map.find(key);
                auto expected = reference.find(key);
                ASSERT_EQ(it != map.end(), expected != reference.end());
                if (expected != reference.end()) {
                    EXPECT_EQ(it->value, expected->second);
                }
            }
        }
    }
    EXPECT_EQ(map.size(), reference.size());
    size_t visited = 0;
    for (auto it = map.begin(); it != map.end(); ++it) {
        // at() throws for a key that the reference does not hold, so stray entries fail here as
        // well.
        EXPECT_EQ(reference.at(it->key), it->value);
        ++visited;
    }
    EXPECT_EQ(visited, reference.size());
}

TEST(HashMap, PointerKeysWithTheCustomAllocator) {
    HashMap<const void*, int, lumo::container::PointerHasher,
            lumo::container::DefaultValue<const void*>, CustomAllocator>
        map(40);
    // 32 slots take 24 entries, too few for 40, so the table starts with 64. The 100 inserts below
    // then force it to grow with pointer keys in place.
    EXPECT_EQ(map.capacity(), 64u);
    int objects[100];
    for (int i = 0; i < 100; ++i) {
        map.insert(&objects[i], i);
    }
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(map.find(&objects[i])->value, i);
    }
    EXPECT_EQ(lumo::container::PointerHasher()(reinterpret_cast<const void*>(16)), 16u * 3571u);
}

TEST(HashMap, StringKeysHashByTheirBytes) {
    lumo::container::StringHasher hash;
    EXPECT_EQ(hash(FastString<char>()), 0u);
    EXPECT_EQ(hash(text("ab")), hash(FastString<char>(2, 'a') = text("ab")));
    // length 1, then 1 * 197 + (signed) byte
    EXPECT_EQ(hash(text("\xff")), 197u - 1u);
    HashMap<FastString<char>, int, lumo::container::StringHasher> map;
    map[text("alpha")] = 1;
    map[text("beta")] = 2;
    EXPECT_EQ(map.find(text("alpha"))->value, 1);
    EXPECT_EQ(map.find(text("gamma")), map.end());
}
