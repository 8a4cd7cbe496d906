/*
 * Checks SortedArraySet in its two modes: sorted, where values stay unique and ascending, and
 * unsorted, where they keep the order of insertion. insert returns an index and whether the value
 * was added, find returns an index or end(). Indices are positions in one array, so a sorted
 * insertion can shift those returned earlier.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/libs/stdlib/container/SortedArraySet.h"
#include "common/libs/stdlib/testing/LogCapture.h"

namespace lumo::container {
namespace {

TEST(SortedArraySetTest, SortedInsertionKeepsOneOfEachInOrder) {
    SortedArraySet<int> set;
    EXPECT_EQ(set.insert(5), std::make_pair(uint64_t(0), true));
    EXPECT_EQ(set.capacity(), 16u);
    // 1 goes in front of 5, which moves from index 0 to 1 and, after the insertion of 3, to 2.
    EXPECT_EQ(set.insert(1), std::make_pair(uint64_t(0), true));
    EXPECT_EQ(set.insert(3), std::make_pair(uint64_t(1), true));
    // A duplicate returns the index of the stored value and false, and the size stays at 3.
    EXPECT_EQ(set.insert(3), std::make_pair(uint64_t(1), false));
    ASSERT_EQ(set.size(), 3u);
    EXPECT_EQ(set[0], 1);
    EXPECT_EQ(set[1], 3);
    EXPECT_EQ(set[2], 5);
    EXPECT_EQ(set.find(5), 2u);
    // Absent values between, below and above the stored ones must all give end().
    EXPECT_EQ(set.find(4), set.end());
    EXPECT_EQ(set.find(0), set.end());
    EXPECT_EQ(set.find(9), set.end());
}

TEST(SortedArraySetTest, GrowsToThePowerOfTwoAboveTheCountAndCopiesTheValues) {
    SortedArraySet<int> set;
    // Descending input puts each new value at the front, so every insertion shifts the whole
    // array.
    for (int v = 31; v >= 0; --v) {
        set.insert(v * 2);
    }
    EXPECT_EQ(set.capacity(), 32u) << "room is made before each insertion";
    set.reserve(100);
    // With 32 values stored, 100 more need 132 places, which 128 could not hold.
    EXPECT_EQ(set.capacity(), 256u);
    const SortedArraySet<int> copy(set);
    ASSERT_EQ(copy.size(), 32u);
    for (uint64_t i = 0; i < copy.size(); ++i) {
        EXPECT_EQ(copy[i], int(i) * 2);
    }
}

TEST(SortedArraySetTest, WithoutSortingValuesStayInInsertionOrder) {
    SortedArraySet<int> set(false);
    EXPECT_EQ(set.insert(7), std::make_pair(uint64_t(0), true));
    EXPECT_EQ(set.insert(2), std::make_pair(uint64_t(1), true));
    EXPECT_EQ(set.insert(9), std::make_pair(uint64_t(2), true));
    EXPECT_EQ(set[0], 7);
    EXPECT_EQ(set.find(2), 1u);
    EXPECT_EQ(set.find(8), set.end());
}

}  // namespace
}  // namespace lumo::container

namespace lumo::container {
namespace {

TEST(SortedArraySetTest, DoublesWithAndWithoutSortingAndTheMisuseReports) {
    SortedArraySet<double> sorted;
    for (double v : {3.0, 1.0, 2.0}) {
        EXPECT_TRUE(sorted.insert(v).second);
    }
    EXPECT_FALSE(sorted.insert(1.0).second);
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0], 1.0);
    EXPECT_EQ(sorted[2], 3.0);
    // A NaN is neither less nor greater than a stored value, so a search that relied on ordering
    // alone could take it for a match.
    EXPECT_EQ(sorted.find(NAN), sorted.end()) << "a NaN equals nothing";

    SortedArraySet<double> plain(false);
    plain.insert(3.0);
    plain.insert(1.0);
    LogCapture log;
    // Without sorting, a duplicate is reported but still appended, so keeping the values unique is
    // up to the caller.
    plain.insert(3.0);
    EXPECT_EQ(log.count("find(t) == end()"), 1);
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_EQ(plain[2], 3.0);
}

}  // namespace
}  // namespace lumo::container
