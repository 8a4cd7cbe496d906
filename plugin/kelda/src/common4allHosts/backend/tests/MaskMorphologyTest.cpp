/*
 * Runs the 3 x 3 and cross-shaped mask operators on tiny masks drawn as text and compares the
 * results as text. The operators change the tile in place and take an optional restriction mask
 * and a number of passes. Grey values, a tile with several channels and a restriction that is too
 * small are checked apart from the drawings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/kelda/src/common4allHosts/backend/hdrMaskMorphology.h"
#include "plugin/kelda/src/common4allHosts/backend/tests/ResponseTestTiles.h"

using namespace lumo::kelda;
using kelda_test::floatAt;
using kelda_test::makeMask;
using lumo::lbwrap::Rect;
using lumo::lbwrap::TilePtr;

namespace {

// A small mask from rows of '#' (1) and '.' (0), placed at (10, 20).
TilePtr maskOf(const std::vector<std::string>& rows) {
    // The first row sets the width, so no row may be shorter. The offset of (10, 20) makes
    // operators prove that they respect the tile's origin.
    return makeMask(Rect(10, 20, int32_t(rows[0].size()), int32_t(rows.size())),
                    [&](int32_t x, int32_t y) {
                        return rows[size_t(y - 20)][size_t(x - 10)] == '#' ? 1.0 : 0.0;
                    });
}

// Reads a mask back as text. Values are only split at 0.5, so the drawings do not show whether a
// result is exactly 0 or 1.
std::vector<std::string> rowsOf(const TilePtr& t) {
    std::vector<std::string> rows;
    for (int32_t y = 0; y < t->rect.height; ++y) {
        std::string row;
        for (int32_t x = 0; x < t->rect.width; ++x) {
            row += floatAt(t, t->rect.x + x, t->rect.y + y) > 0.5f ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

using Op = lbError (*)(lbTile*, lbTile*, int32_t);

TEST(MaskMorphology, OperatorsOnSmallMasks) {
    const std::vector<std::string> dot = {".....", ".....", "..#..", ".....", "....."};
    const std::vector<std::string> empty = {".....", ".....", ".....", ".....", "....."};
    const std::vector<std::string> square = {".....", ".###.", ".###.", ".###.", "....."};
    const std::vector<std::string> plus = {".....", "..#..", ".###.", "..#..", "....."};
    const std::vector<std::string> full = {"#####", "#####", "#####", "#####", "#####"};
    // The count is the number of passes: two square dilations turn the dot into the full 5 x 5
    // mask, while 0 and -1 leave the input alone. In the majority of the plus, the centre sees 5
    // ones of 5 and stays, but the end of an arm sees only itself and the centre, 2 of 5, and
    // vanishes.
    const struct {
        Op op;
        std::vector<std::string> in, out;
        int32_t count;
    } cases[] = {
        {hdrMaskMajority3x3, dot, empty, 1},  {hdrMaskErode3x3, dot, empty, 1},
        {hdrMaskDilate3x3, dot, square, 1},   {hdrMaskDilateCross, dot, plus, 1},
        {hdrMaskErode3x3, square, dot, 1},    {hdrMaskErodeCross, plus, dot, 1},
        {hdrMaskMajorityCross, plus, dot, 1}, {hdrMaskDilate3x3, dot, full, 2},
        {hdrMaskMax3x3, dot, square, 1},      {hdrMaskMin3x3, square, dot, 1},
        {hdrMaskDilate3x3, dot, dot, 0},      {hdrMaskErode3x3, square, square, -1},
    };
    for (const auto& c : cases) {
        const TilePtr t = maskOf(c.in);
        ASSERT_EQ(c.op(t.get(), nullptr, c.count), 0);
        EXPECT_EQ(rowsOf(t), c.out);
    }
    // All ones survive everything: the repeated edges count as neighbours.
    for (Op op : {hdrMaskMajority3x3, hdrMaskErode3x3, hdrMaskErodeCross, hdrMaskMin3x3,
                  hdrMaskRank3x3, hdrMaskMajorityCross}) {
        const TilePtr t = maskOf(full);
        // Three passes would empty a 5 x 5 mask if pixels beyond the edge counted as 0: it would
        // shrink to 3 x 3, then to one pixel, then to nothing.
        ASSERT_EQ(op(t.get(), nullptr, 3), 0);
        EXPECT_EQ(rowsOf(t), full);
    }
}

TEST(MaskMorphology, AlternationRestrictionRankAndBadInput) {
    // Square then cross dilation of a dot: a 5 x 5 diamond-cornered block.
    const TilePtr a =
        maskOf({".......", ".......", ".......", "...#...", ".......", ".......", "......."});
    // A count of 1 already covers the pair of square and cross steps.
    ASSERT_EQ(hdrMaskDilateAlternate(a.get(), nullptr, 1, true), 0);
    EXPECT_EQ(rowsOf(a), (std::vector<std::string>{".......", "..###..", ".#####.", ".#####.",
                                                   ".#####.", "..###..", "......."}));

    // A restriction of 0 everywhere changes nothing; one column allowed changes only it.
    const TilePtr none = makeMask(Rect(0, 0, 40, 40), [](int32_t, int32_t) { return 0.0; });
    const TilePtr b = maskOf({".....", ".....", "..#..", ".....", "....."});
    // The restriction has a different origin and size, so it is matched by image position, not by
    // index.
    ASSERT_EQ(hdrMaskDilate3x3(b.get(), none.get(), 4), 0);
    EXPECT_EQ(rowsOf(b)[2], "..#..");
    const TilePtr column =
        makeMask(Rect(0, 0, 40, 40), [](int32_t x, int32_t) { return x == 13 ? 1.0 : 0.0; });
    // The dot is at x = 12 because the call before changed nothing. x = 13 is the fourth character
    // of a row, and only there may the dilation add ones.
    ASSERT_EQ(hdrMaskDilate3x3(b.get(), column.get(), 1), 0);
    EXPECT_EQ(rowsOf(b), (std::vector<std::string>{".....", "...#.", "..##.", "...#.", "....."}));

    // Rank 5 of nine distinct values 1..9 is 6.
    const TilePtr g =
        makeMask(Rect(0, 0, 3, 3), [](int32_t x, int32_t y) { return 1 + x + 3 * y; });
    // The rank counts from 0: index 4 would be the median 5, index 5 is 6. The centre is the pixel
    // that sees all nine values without repeated edges.
    ASSERT_EQ(hdrMaskRank3x3(g.get(), nullptr, 1), 0);
    EXPECT_EQ(floatAt(g, 1, 1), 6.0f);

    const TilePtr rgb = kelda_test::makeTile(Rect(0, 0, 3, 3), LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB,
                                             [](int32_t, int32_t, int32_t) { return 0.0; });
    EXPECT_EQ(hdrMaskErode3x3(rgb.get(), nullptr, 1), 513);
    const TilePtr small = makeMask(Rect(0, 0, 2, 2), [](int32_t, int32_t) { return 1.0; });
    // A 2 x 2 restriction does not cover the 3 x 3 mask, which is refused with the same code as
    // the wrong channel count.
    EXPECT_EQ(hdrMaskErode3x3(g.get(), small.get(), 1), 513);
}

}  // namespace
