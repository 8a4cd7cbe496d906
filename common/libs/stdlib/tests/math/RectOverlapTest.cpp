/*
 * Compares a grid of variable-sized cells, which records the covered part of an area, with a plain
 * bitmap holding one byte per pixel. The main test feeds the same patches to both and, after each
 * one, checks the full-coverage flag, the list of uncovered rectangles and the largest of them.
 * The remaining tests look at the grid itself: where cuts fall, what split cells inherit and how
 * double coordinates behave. Uncovered rectangles may overlap one another, so they are judged by
 * their union and not by a sum of areas.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/math/RectOverlap.h"

namespace rect_overlap_test {

using lumo::math::Recti;
using lumo::math::Vec2i;
using RectOverlap = lumo::math::RectOverlap<int>;

// Coverage pixel by pixel: the reference the cell grid must agree with.
struct PixelGrid {
    Vec2i size;
    std::vector<uint8_t> covered;

    explicit PixelGrid(const Vec2i& s) : size(s), covered(size_t(s.x) * s.y, 0) {}
    void add(const Recti& r) {
        // Patches may reach past the bounds or be empty. Clipping first keeps the writes inside
        // the array, and an empty intersection has maxs at or below mins on some axis, so nothing
        // is written.
        const Recti clipped = r & Recti(size);
        for (int y = clipped.mins.y; y < clipped.maxs.y; ++y) {
            for (int x = clipped.mins.x; x < clipped.maxs.x; ++x) {
                covered[size_t(y) * size.x + x] = 1;
            }
        }
    }
    bool full() const { return std::find(covered.begin(), covered.end(), 0) == covered.end(); }
};

struct Case {
    const char* name;
    Vec2i size;
    std::vector<Recti> patches;
};

// Takes two corners, unlike Recti's own four-number form, whose last two numbers are width and
// height.
Recti R(int x0, int y0, int x1, int y1) {
    return Recti(Vec2i(x0, y0), Vec2i(x1, y1));
}

TEST(RectOverlapTest, UncoveredRectanglesMatchABruteForceGridAfterEveryPatch) {
    const Case cases[] = {
        {"nothing added", Vec2i(20, 10), {}},
        {"one centred patch", Vec2i(20, 10), {R(5, 2, 15, 8)}},
        {"crossing patches",
         Vec2i(30, 30),
         {R(0, 10, 30, 20), R(10, 0, 20, 30), R(25, 25, 40, 40)}},
        {"patches beyond the bounds",
         Vec2i(16, 16),
         {R(-5, -5, 4, 4), R(12, -3, 30, 8), R(-1, 10, 9, 99)}},
        {"an L and a hole", Vec2i(40, 24), {R(0, 0, 40, 6), R(0, 0, 8, 24), R(12, 10, 20, 14)}},
        {"staircase",
         Vec2i(25, 25),
         {R(0, 0, 5, 25), R(5, 0, 10, 20), R(10, 0, 15, 15), R(15, 0, 20, 10), R(20, 0, 25, 5)}},
        {"empty patch", Vec2i(8, 8), {R(3, 3, 3, 6), R(2, 2, 6, 6)}},
        {"covering everything", Vec2i(12, 9), {R(0, 0, 6, 9), R(6, 0, 12, 5), R(6, 5, 12, 9)}},
        {"a scattered grid",
         Vec2i(50, 40),
         {R(3, 4, 11, 9), R(20, 1, 27, 33), R(9, 8, 45, 12), R(31, 30, 50, 40), R(0, 35, 7, 40)}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RectOverlap overlap(test.size.x, test.size.y);
        PixelGrid reference(test.size);
        // Step 0 checks the untouched grid and step n the state after the first n patches, hence
        // the inclusive bound.
        for (size_t step = 0; step <= test.patches.size(); ++step) {
            SCOPED_TRACE(::testing::Message() << "after " << step << " patches");
            if (step > 0) {
                overlap.addRect(test.patches[step - 1]);
                reference.add(test.patches[step - 1]);
            }
            EXPECT_EQ(overlap.isFullyOverlapped(), reference.full());

            std::vector<Recti> rects;
            overlap.getNonOverlappedRects(rects);
            // Collects the union of the listed rectangles. Overlaps among them do no harm, since
            // add() merely sets bytes to 1.
            PixelGrid uncovered(test.size);
            for (const Recti& r : rects) {
                ASSERT_FALSE(r.empty());
                ASSERT_TRUE(Recti(test.size).contains(r));
                for (int y = r.mins.y; y < r.maxs.y; ++y) {
                    for (int x = r.mins.x; x < r.maxs.x; ++x) {
                        ASSERT_EQ(reference.covered[size_t(y) * test.size.x + x], 0)
                            << "covered pixel " << x << "," << y << " listed as uncovered";
                    }
                }
                uncovered.add(r);
            }
            for (size_t i = 0; i < uncovered.covered.size(); ++i) {
                // The loop above has already ruled out covered pixels in the list, so an OR of 1
                // means that exactly one of the two maps claims the pixel.
                ASSERT_EQ(uncovered.covered[i] | reference.covered[i], 1)
                    << "uncovered pixel " << i % test.size.x << "," << i / test.size.x << " missed";
            }

            const Recti largest = overlap.largestNonOverlappedRect();
            // With nothing uncovered the answer is an empty rectangle at the origin; otherwise no
            // listed rectangle may be larger, though several may tie.
            if (rects.empty()) {
                EXPECT_TRUE(largest.empty());
                EXPECT_EQ(largest.mins, Vec2i(0, 0));
            } else {
                for (const Recti& r : rects) {
                    EXPECT_LE(r.width() * r.height(), largest.width() * largest.height());
                }
            }
        }
    }
}

TEST(RectOverlapTest, TwoHalvesOfASquare) {
    RectOverlap overlap(100, 100);
    overlap.addRect(R(0, 0, 50, 100));
    // Only x = 50 makes a cut: the other sides of the patch coincide with the bounds, so there are
    // two columns and a single row.
    EXPECT_EQ(overlap.gridWidth(), 2u);
    EXPECT_EQ(overlap.gridHeight(), 1u);
    EXPECT_FALSE(overlap.isFullyOverlapped());
    EXPECT_EQ(overlap.largestNonOverlappedRect(), R(50, 0, 100, 100));
    overlap.addRect(R(50, 0, 100, 100));
    EXPECT_TRUE(overlap.isFullyOverlapped());
    EXPECT_EQ(overlap.largestNonOverlappedRect(), R(0, 0, 0, 0));
}

TEST(RectOverlapTest, SplittingKeepsTheCoverageOfTheSplitCells) {
    RectOverlap overlap(10, 10);
    overlap.addRect(R(2, 2, 8, 8));
    // New boundaries inside the covered cell and inside uncovered ones.
    EXPECT_EQ(overlap.columnIndex(5), 2u);
    EXPECT_EQ(overlap.rowIndex(1), 1u);
    EXPECT_EQ(overlap.columnIndex(0), 0u);
    EXPECT_EQ(overlap.columnIndex(10), 4u);
    EXPECT_EQ(overlap.columnBoundary(2), 5);
    EXPECT_EQ(overlap.columnBoundary(4), 10);
    // The covered square now consists of two cells, columns 1 and 2 of row 2. The result counts
    // cells, not units of area, so the tight range and the whole grid both give 2.
    EXPECT_EQ(overlap.getOverlappingCellArea({1, 2, 3, 3}), 2u);
    EXPECT_EQ(overlap.getOverlappingCellArea({0, 0, 4, 4}), 2u);
    std::vector<Recti> rects;
    overlap.getNonOverlappedRects(rects);
    PixelGrid reference(Vec2i(10, 10));
    // Starting from the covered square and adding the uncovered rectangles must fill the grid,
    // which shows that the two complement each other.
    reference.add(R(2, 2, 8, 8));
    for (const Recti& r : rects) {
        EXPECT_TRUE((r & R(2, 2, 8, 8)).empty());
        reference.add(r);
    }
    EXPECT_TRUE(reference.full());
}

using RectOverlapD = lumo::math::RectOverlap<double>;
using RectD = lumo::math::GenRect<double>;
using VecD = lumo::math::GenVec<double, 2>;

RectD D(double x0, double y0, double x1, double y1) {
    return RectD(VecD(x0, y0), VecD(x1, y1));
}

TEST(RectOverlapTest, DoubleCoordinatesSweepInRowOrderAndKeepTheFirstOfEqualAreas) {
    RectOverlapD overlap(10, 10);
    EXPECT_FALSE(overlap.isFullyOverlapped());
    EXPECT_EQ(overlap.largestNonOverlappedRect(), D(0, 0, 10, 10));
    overlap.addRect(D(0, 0, 5, 5));
    std::vector<RectD> rects;
    overlap.getNonOverlappedRects(rects);
    // Three quarters stay free. The sweep first grows (5, 0) to (10, 10) from the top row, then
    // (0, 5) to (10, 10) from the next. Both have area 50 and share the last quarter, and the tie
    // goes to the one found first.
    EXPECT_EQ(rects, std::vector<RectD>({D(5, 0, 10, 10), D(0, 5, 10, 10)}));
    EXPECT_EQ(overlap.largestNonOverlappedRect(), D(5, 0, 10, 10));

    RectOverlapD half(10, 10);
    half.addRect(D(0, 0, 4, 10));
    EXPECT_EQ(half.largestNonOverlappedRect(), D(4, 0, 10, 10));
    half.addRect(D(0, 0, 4, 10));
    EXPECT_EQ(half.gridWidth(), 2u) << "a cut made twice is one cut";
    // The parts beyond y = 0 and x = 10 add no cuts, so 2.25 is the only new row boundary and the
    // free area shrinks to (4, 2.25) to (10, 10).
    half.addRect(D(3.5, -2, 20, 2.25));
    half.addRect(D(6, 6, 6, 9));
    EXPECT_EQ(half.gridHeight(), 2u) << "an empty rectangle adds no cut";
    EXPECT_EQ(half.largestNonOverlappedRect(), D(4, 2.25, 10, 10));
    half.addRect(D(-1, -1, 11, 11));
    EXPECT_TRUE(half.isFullyOverlapped());
    // The vector still holds the two rectangles of the first grid, so finding it empty shows that
    // the call replaces old contents.
    half.getNonOverlappedRects(rects);
    EXPECT_TRUE(rects.empty());
    EXPECT_EQ(half.largestNonOverlappedRect(), D(0, 0, 0, 0));
}

}  // namespace rect_overlap_test
