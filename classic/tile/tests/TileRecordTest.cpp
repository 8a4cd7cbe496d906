// Rectangles, layout classification, packing tests and memory size of tile records.
#include <gtest/gtest.h>

#include "classic/tile/lbTile.h"

namespace {

// The last three arguments are the channel, row and pixel stride, in bytes. Data stays null, so
// the result suits only functions that read the record and not the samples.
lbTile makeTile(int w, int h, lbSampleType type, lbChannelDetails details, int c, int r, int p) {
    lbTile t{};
    t.rect = {0, 0, w, h};
    t.sampleType = type;
    t.channelDetails = details;
    t.channelStride = c;
    t.rowStride = r;
    t.pixelStride = p;
    return t;
}

void expectRect(const lbRect& r, int x, int y, int w, int h) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, w);
    EXPECT_EQ(r.height, h);
}

TEST(Rect, IntersectionKeepsNegativeExtentsOfDisjointInputs) {
    lbRect a{0, 0, 10, 10}, b{20, 0, 5, 5}, out;
    // The left edge is max(0, 20) = 20 and the right edge min(10, 25) = 10, so the width comes out
    // as -10. It isn't clamped to 0, so callers have to treat any extent below 1 as empty.
    lbIntersect2(&a, &b, &out);
    expectRect(out, 20, 0, -10, 5);

    lbRect c{2, 3, 10, 10};
    lbIntersect2(&a, &c, &a);  // output aliasing an input
    expectRect(a, 2, 3, 8, 7);

    lbRect d{-5, -5, 10, 10};
    // The rectangle is both input and output: -5..5 cut to 0..4 across and to 0..20 down leaves 4
    // x 5.
    lbIntersect1(0, 0, 4, 20, &d);
    expectRect(d, 0, 0, 4, 5);
}

TEST(Rect, IntersectionNearTheEndsOfTheRangeDoesNotOverflow) {
    // The right edge of a, INT32_MAX - 10 + INT32_MAX, doesn't fit into 32 bits. A wrapped,
    // negative edge would make the result look empty instead of returning all of b.
    lbRect a{INT32_MAX - 10, 0, INT32_MAX, 4}, b{INT32_MAX - 5, 0, 3, 4}, out;
    lbIntersect2(&a, &b, &out);
    expectRect(out, INT32_MAX - 5, 0, 3, 4);
}

TEST(Rect, UnionTreatsOnlyZeroExtentsAsEmpty) {
    // One zero extent is enough to be empty, even with height 7. The other rectangle then comes
    // back unchanged instead of being stretched to the origin as 0, 0, 5, 6.
    lbRect empty{0, 0, 0, 7}, b{3, 4, 2, 2}, out;
    lbUnionTwoRects(&empty, &b, &out);
    expectRect(out, 3, 4, 2, 2);
    lbUnionTwoRects(&b, &empty, &out);
    expectRect(out, 3, 4, 2, 2);

    lbRect p{0, 0, 2, 2}, q{5, 5, 1, 1};
    lbUnionTwoRects(&p, &q, &p);
    expectRect(p, 0, 0, 6, 6);

    // A negative extent is not empty and takes part with its edges: x runs from 10 to 6 and y from
    // 10 to 12. The union therefore spans min(10, 0) = 0 to max(6, 1) = 6 across and 0 to 12 down.
    lbRect negative{10, 10, -4, 2}, r{0, 0, 1, 1};
    lbUnionTwoRects(&negative, &r, &out);
    expectRect(out, 0, 0, 6, 12);
}

TEST(ChannelDetails, RgbAndAlphaRoles) {
    // The upper 16 bits hold the channel count and the lower ones the role. RGB needs both to fit:
    // 0x10001 below has an accepted role but one channel, and 0x30000 has three channels but
    // another role.
    for (lbChannelDetails d : {0x30001u, 0x30002u, 0x40001u, 0x40002u}) {
        EXPECT_EQ(lbHasRGB(d), 1) << std::hex << d;
    }
    for (lbChannelDetails d : {0x10001u, 0x30000u, 0x30003u, 0x40010u}) {
        EXPECT_EQ(lbHasRGB(d), 0) << std::hex << d;
    }
    EXPECT_EQ(lbHasAlpha(0x40001), 1);
    EXPECT_EQ(lbHasAlpha(0x40002), 1);
    EXPECT_EQ(lbHasAlpha(0x40010), 0);
    EXPECT_EQ(lbHasAlpha(0x30001), 0);
}

struct FormatCase {
    const char* name;
    lbTile tile;
    lbBitmapFormat format;
};

TEST(BitmapFormat, ClassifiesByStrideOrder) {
    // The order of the stride magnitudes decides and signs are ignored: 1 < 3 < 12 for channel,
    // pixel and row is format 1, and 1 < 4 < 12 for pixel, row and channel is format 2.
    // One-channel tiles have channel stride 0 and are judged by row against pixel stride. Equal
    // row and pixel strides still count as format 2 in a tile one pixel wide or one row high;
    // otherwise a tie gives 0.
    const FormatCase cases[] = {
        {"interleaved", makeTile(4, 3, 8, 0x30001, 1, 12, 3), 1},
        {"interleaved bottom-up", makeTile(4, 3, 8, 0x30001, 1, -12, 3), 1},
        {"interleaved mirrored", makeTile(4, 3, 8, 0x30001, -1, 12, -3), 1},
        {"planar", makeTile(4, 3, 8, 0x30001, 12, 4, 1), 2},
        {"row-interleaved", makeTile(4, 3, 8, 0x30001, 4, 12, 1), 3},
        {"interleaved column-major", makeTile(4, 3, 8, 0x30001, 1, 3, 9), 5},
        {"planar column-major", makeTile(4, 3, 8, 0x30001, 12, 1, 3), 6},
        {"column-interleaved", makeTile(4, 3, 8, 0x30001, 3, 1, 9), 7},
        {"one channel row-major", makeTile(4, 3, 8, 0x10000, 0, 4, 1), 2},
        {"one channel column-major", makeTile(4, 3, 8, 0x10000, 0, 1, 3), 6},
        {"one column", makeTile(1, 3, 8, 0x30001, 1, 3, 3), 2},
        {"one row, equal strides", makeTile(5, 1, 8, 0x10000, 0, 1, 1), 2},
        {"equal strides", makeTile(2, 2, 8, 0x30001, 1, 3, 3), 0},
        {"channel stride equals row stride", makeTile(4, 3, 8, 0x30001, 12, 12, 3), 0},
        {"channel stride equals pixel stride", makeTile(4, 3, 8, 0x30001, 9, 1, 9), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lbGetBitmapFormat(&c.tile), c.format) << c.name;
    }
    EXPECT_EQ(lbGetBitmapFormat(nullptr), 0);
}

struct PackingCase {
    const char* name;
    lbTile tile;
    int dim1, dim2, dim3, packed, packedRow;
};

TEST(Packing, TestsByDimension) {
    // Each dimension is measured against the next smaller one, so a gap fails only its own test.
    // Padded rows of 16 bytes instead of 4 * 3 = 12 fail the third alone. A channel stride of 2
    // for 8-bit samples fails the first, while 6 = 3 * 2 and 24 = 4 * 6 still pass. A spare row
    // between planes leaves the rows themselves packed, so only the last column stays 1 there.
    const PackingCase cases[] = {
        {"interleaved", makeTile(4, 3, 8, 0x30001, 1, 12, 3), 1, 1, 1, 1, 1},
        {"interleaved padded rows", makeTile(4, 3, 8, 0x30001, 1, 16, 3), 1, 1, 0, 0, 0},
        {"interleaved 16-bit", makeTile(4, 3, 16, 0x30001, 2, 24, 6), 1, 1, 1, 1, 1},
        {"planar", makeTile(4, 3, 8, 0x30001, 12, 4, 1), 1, 1, 1, 1, 1},
        {"planar spare row between planes", makeTile(4, 3, 8, 0x30001, 16, 4, 1), 1, 1, 0, 0, 1},
        {"row-interleaved", makeTile(4, 3, 8, 0x30001, 4, 12, 1), 1, 1, 1, 1, 1},
        {"interleaved column-major", makeTile(4, 3, 8, 0x30001, 1, 3, 9), 1, 1, 1, 1, 1},
        {"column-interleaved", makeTile(4, 3, 8, 0x30001, 3, 1, 9), 1, 1, 1, 1, 1},
        {"planar column-major", makeTile(4, 3, 8, 0x30001, 12, 1, 3), 1, 1, 1, 1, 1},
        {"one column", makeTile(1, 3, 8, 0x30001, 1, 3, 3), 1, 1, 0, 0, 0},
        {"gaps between samples", makeTile(4, 3, 8, 0x30001, 2, 24, 6), 0, 1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lbIsDim1PackedTile(&c.tile), c.dim1) << c.name;
        EXPECT_EQ(lbIsDim2PackedTile(&c.tile), c.dim2) << c.name;
        EXPECT_EQ(lbIsDim3PackedTile(&c.tile), c.dim3) << c.name;
        EXPECT_EQ(lbIsPackedTile(&c.tile), c.packed) << c.name;
        EXPECT_EQ(lbIsPackedRowTile(&c.tile), c.packedRow) << c.name;
    }
}

TEST(MemSize, CountsWholeRowsAndPlanes) {
    lbTile padded = makeTile(10, 5, 16, 0x30001, 2, 64, 6);
    // Padding counts as well: 5 rows of 64 bytes, although the samples of a row fill only 60.
    EXPECT_EQ(lbGetTileMemSize(&padded), 320);
    // The row stride is negative, so its magnitude has to be used: 3 planes of 3 rows of 16 bytes.
    lbTile planar = makeTile(4, 3, 0x20020, 0x30001, 48, -16, 4);
    EXPECT_EQ(lbGetTileMemSize(&planar), 3 * 3 * 16);
    // Column-major tiles count columns instead of rows: 4 columns of 9 bytes.
    lbTile columns = makeTile(4, 3, 8, 0x30001, 1, 3, 9);
    EXPECT_EQ(lbGetTileMemSize(&columns), 36);
    lbTile planarColumns = makeTile(4, 3, 8, 0x30001, 12, 1, 3);
    EXPECT_EQ(lbGetTileMemSize(&planarColumns), 36);
    // Equal row and pixel strides on a 3 x 3 tile give no known format, so the size falls back to
    // the samples alone: 2 bytes * 3 channels for each of 9 pixels.
    lbTile unclassified = makeTile(3, 3, 16, 0x30001, 2, 6, 6);
    EXPECT_EQ(lbGetTileMemSize(&unclassified), 6 * 9);
}

TEST(MemSize, LargeTilesAreNotTruncatedTo32Bits) {
    // 70000 * 70000 is 4900000000, beyond even an unsigned 32-bit value. The expected product is
    // therefore computed in 64 bits as well.
    lbTile big = makeTile(70000, 70000, 8, 0x10000, 0, 70000, 1);
    EXPECT_EQ(lbGetTileMemSize(&big), INT64_C(70000) * 70000);
}

}  // namespace
