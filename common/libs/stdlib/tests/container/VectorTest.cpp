/*
 * Checks the capacity steps of Vector, the moment and order in which it releases its elements, and
 * the cell layout of Array2D. Element lifetime is observed through shared pointers to markers that
 * write their id to a list when they die.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/container/Array2D.h"
#include "common/libs/stdlib/container/Vector.h"
#include "common/libs/stdlib/util/SharedPtr.h"

using lumo::container::Array2D;
using lumo::container::Vector;
using lumo::util::SharedPtr;

namespace {

// Records the order in which instances die.
struct Marker {
    // The list is only borrowed and must outlive every marker, which is why the test declares it
    // outside the vector's scope.
    explicit Marker(int id, std::vector<int>* deaths) : id(id), deaths(deaths) {}
    ~Marker() { deaths->push_back(id); }
    int id;
    std::vector<int>* deaths;
};

}  // namespace

TEST(Vector, GrowsTo16ThenByDoubling) {
    struct Case {
        uint64_t size, capacity;
    };
    // Capacity starts at 16 and doubles until the size fits: 17 needs 32, 100 needs 128.
    for (const Case& c : {Case{1, 16}, Case{16, 16}, Case{17, 32}, Case{100, 128}}) {
        Vector<int> v;
        v.resize(c.size, 7);
        EXPECT_EQ(v.capacity(), c.capacity) << c.size;
        EXPECT_EQ(v.size(), c.size);
        EXPECT_EQ(v[c.size - 1], 7);
    }
    Vector<int> pushed;
    for (int i = 0; i < 40; ++i) {
        pushed.push_back(i);
    }
    EXPECT_EQ(pushed.capacity(), 64u);
    EXPECT_EQ(pushed[39], 39);
    Vector<int> copy = pushed;
    EXPECT_EQ(copy.size(), 40u);
    EXPECT_EQ(copy[20], 20);
}

TEST(Vector, ShrinkingAndClearingReleaseExactlyTheRemovedElements) {
    std::vector<int> deaths;
    {
        Vector<SharedPtr<Marker>> v;
        for (int i = 0; i < 5; ++i) {
            // The vector holds the sole reference once the temporary is gone, so a death means
            // that the element was released.
            v.push_back(SharedPtr<Marker>(new Marker(i, &deaths)));
        }
        v.resize(3);
        // resize releases the tail in ascending order, while clear below goes from the last
        // element to the first and also gives up the buffer.
        EXPECT_EQ(deaths, (std::vector<int>{3, 4}));
        v.reserve(200);  // moves the survivors without releasing them
        EXPECT_EQ(deaths.size(), 2u);
        v.clear();
        EXPECT_EQ(deaths, (std::vector<int>{3, 4, 2, 1, 0}));
        EXPECT_EQ(v.capacity(), 0u);
    }
}

TEST(Array2D, RowMajorGridOfNullPointers) {
    Array2D<SharedPtr<int>> grid(3, 2);
    EXPECT_EQ(grid.columns(), 3u);
    EXPECT_EQ(grid.rows(), 2u);
    EXPECT_EQ(grid.elements().size(), 6u);
    for (uint64_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(grid.elements()[i].isNull());
    }
    grid(2, 1) = SharedPtr<int>(new int(9));
    // The column comes first: column 2 of row 1 lies at 1 * 3 + 2 = 5.
    EXPECT_EQ(grid.elements()[5].get(), grid(2, 1).get());
    Array2D<SharedPtr<int>> copy = grid;
    EXPECT_EQ(*copy(2, 1), 9);
}
