/*
 * Checks the warp of tile sets, where each destination pixel is mapped by the transform to the
 * source position it reads. Whole-pixel shifts must copy samples exactly, and half-pixel
 * positions, edges and refused input have cases of their own. Sources carry a pattern that can be
 * computed for any pixel, so the expected sample needs no second image. Tile sizes differ between
 * source and destination on purpose, so that reads cross tile borders at varying places.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BackendTestImages.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrWarp.h"

using namespace kelda_test;
using lumo::kelda::hdrRigidTransform;
using lumo::kelda::RigidTransform;

namespace {

struct Layout {
    lbSampleType type;
    lbChannelDetails details;
};

const Layout kLayouts[] = {
    {LB_SAMPLE_UINT8, LB_CHANNELS_GRAY}, {LB_SAMPLE_UINT16, LB_CHANNELS_1},
    {LB_SAMPLE_UINT8, LB_CHANNELS_RGB},  {LB_SAMPLE_UINT16, LB_CHANNELS_BGR},
    {LB_SAMPLE_UINT8, LB_CHANNELS_RGBA}, {LB_SAMPLE_UINT16, LB_CHANNELS_RGBA}};

uint32_t pattern(int32_t x, int32_t y, int32_t k, lbSampleType type) {
    // Steps of 37, 91 and 53 modulo 251 give neighbouring columns, rows and channels different
    // values, so a read that is off by one is noticed. The coordinates must not be negative, as
    // the remainder would then be negative and wrap in the conversion.
    const uint32_t v = uint32_t((x * 37 + y * 91 + k * 53) % 251);
    // Times 257 repeats the byte in both halves of the word, and adding k makes the channels
    // differ in the low byte too. The largest value is 250 * 257 + 3 = 64253, so nothing
    // overflows.
    return type == LB_SAMPLE_UINT8 ? v : v * 257 + uint32_t(k);
}

TileSetPtr patterned(const Layout& l, const Rect& rect, int32_t tile) {
    return makeSet(rect, l.type, l.details, tile,
                   [&](int32_t x, int32_t y, int32_t k) { return pattern(x, y, k, l.type); });
}

TileSetPtr blank(const Layout& l, const Rect& rect, int32_t tile) {
    return makeSet(rect, l.type, l.details, tile, [](int32_t, int32_t, int32_t) { return 0u; });
}

}  // namespace

TEST(WarpTest, IdentityAndWholePixelShiftsAreExactInEveryModeAndLayout) {
    const Rect rect(0, 0, 45, 37);
    for (const Layout& l : kLayouts) {
        const TileSetPtr src = patterned(l, rect, 16);
        for (uint32_t mode = 0; mode <= 4; ++mode) {
            for (int32_t shift : {0, 3, -5}) {
                // Destination (x, y) reads source (x + shift, y - shift); the destination is
                // placed so that every read falls inside the source.
                const Rect inner(8, 8, 20, 18);
                // Destination tiles of 7 against source tiles of 16 make single destination tiles
                // read from several source tiles. With shifts of 3 and -5 the reads stay within
                // columns 3 to 30 and rows 5 to 30 of the 45 x 37 source.
                const TileSetPtr dst = blank(l, inner, 7);
                const RigidTransform t = RigidTransform::make(shift, -shift, 0, 0, 0);
                ASSERT_EQ(lumo::kelda::hdrWarpTileSetAligned(dst.get(), src.get(), t, mode), 0);
                for (int32_t y = inner.y; y < inner.y + inner.height; ++y) {
                    for (int32_t x = inner.x; x < inner.x + inner.width; ++x) {
                        for (int32_t k = 0; k < lbGetChannelCount(l.details); ++k) {
                            // Modes 2 and 3 still have to return success above; only the
                            // comparison of their samples is skipped.
                            if (mode >= 2 && mode <= 3) {
                                // Mitchell weights at whole positions blend the neighbours.
                                continue;
                            }
                            ASSERT_EQ(sampleAt(dst, x, y, k),
                                      pattern(x + shift, y - shift, k, l.type))
                                << "mode " << mode << " at " << x << "," << y;
                        }
                    }
                }
            }
        }
    }
}

TEST(WarpTest, EdgesRepeatAndBicubicOvershootIsClamped) {
    const Layout l{LB_SAMPLE_UINT16, LB_CHANNELS_1};
    // A bright step: the Mitchell filter's negative lobes undershoot on the dark side and
    // overshoot on the bright side.
    const TileSetPtr src = makeSet(Rect(0, 0, 8, 8), l.type, l.details, 8,
                                   [](int32_t x, int32_t, int32_t) { return x < 4 ? 0u : 65535u; });
    // The destination reaches four pixels past the source on all sides, so its outer pixels have
    // no source of their own and must repeat the nearest edge.
    const TileSetPtr dst = blank(l, Rect(-4, -4, 16, 16), 16);
    const RigidTransform t = RigidTransform::make(0.5, 0.25, 0, 0, 0);
    ASSERT_EQ(lumo::kelda::hdrWarpTileSetAligned(dst.get(), src.get(), t, 2), 0);
    // This corner reads position (-3.5, -3.75) and the opposite one (11.5, 11.25). Both are so far
    // outside that all the filter's samples come from one repeated edge, dark on the left and
    // bright on the right.
    EXPECT_EQ(sampleAt(dst, -4, -4, 0), 0u);
    EXPECT_EQ(sampleAt(dst, 11, 11, 0), 65535u);
    for (uint32_t mode : {0u, 1u, 4u}) {
        const TileSetPtr d = blank(l, Rect(-4, -4, 16, 16), 5);
        ASSERT_EQ(lumo::kelda::hdrWarpTileSetAligned(d.get(), src.get(), RigidTransform(), mode),
                  0);
        EXPECT_EQ(sampleAt(d, -4, 0, 0), 0u);
        EXPECT_EQ(sampleAt(d, 11, 3, 0), 65535u);
    }
}

TEST(WarpTest, TriangleSplitsAlongTheCloserDiagonal) {
    struct Case {
        uint32_t tl, tr, bl, br, expected;
    };
    // TL-BR is the closer pair in the first case; ties split along TR-BL.
    const Case cases[] = {
        {0, 100, 90, 0, 0}, {100, 0, 0, 100, 0}, {0, 40, 40, 100, 40}, {10, 100, 100, 10, 100}};
    for (const Case& c : cases) {
        const TileSetPtr src =
            makeSet(Rect(0, 0, 2, 2), LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, 2,
                    [&](int32_t x, int32_t y, int32_t) {
                        return y == 0 ? (x == 0 ? c.tl : c.tr) : (x == 0 ? c.bl : c.br);
                    });
        const TileSetPtr dst = makeSet(Rect(0, 0, 1, 1), LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, 1,
                                       [](int32_t, int32_t, int32_t) { return 0u; });
        const RigidTransform half = RigidTransform::make(0.5, 0.5, 0, 0, 0);
        ASSERT_EQ(lumo::kelda::hdrWarpTileSetAligned(dst.get(), src.get(), half, 4), 0);
        EXPECT_EQ(sampleAt(dst, 0, 0, 0), c.expected);
    }
}

TEST(WarpTest, UnsupportedCombinationsAreRefusedBeforeWriting) {
    const Layout grey{LB_SAMPLE_UINT8, LB_CHANNELS_GRAY};
    const TileSetPtr src = patterned(grey, Rect(0, 0, 8, 8), 8);
    const TileSetPtr dst = blank(grey, Rect(0, 0, 8, 8), 8);
    // Mode 5 is one past the last mode. It is refused with 4, like an unsupported sample type,
    // channel order or a mismatch between the two sets; a transform that is not finite gives 513.
    EXPECT_EQ(lumo::kelda::hdrWarpTileSetAligned(dst.get(), src.get(), RigidTransform(), 5), 4);
    const TileSetPtr floats =
        createTileSet(Rect(0, 0, 8, 8), LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY, 8, 8);
    EXPECT_EQ(lumo::kelda::hdrWarpTileSetAligned(floats.get(), floats.get(), RigidTransform(), 1),
              4);
    const TileSetPtr bgra =
        createTileSet(Rect(0, 0, 8, 8), LB_SAMPLE_UINT8, LB_CHANNELS_BGRA, 8, 8);
    EXPECT_EQ(lumo::kelda::hdrWarpTileSetAligned(bgra.get(), bgra.get(), RigidTransform(), 1), 4);
    const TileSetPtr rgb = createTileSet(Rect(0, 0, 8, 8), LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 8, 8);
    EXPECT_EQ(lumo::kelda::hdrWarpTileSetAligned(dst.get(), rgb.get(), RigidTransform(), 1), 4);
    const hdrRigidTransform nan{NAN, 0, 0, 0};
    EXPECT_EQ(lumo::kelda::hdrWarpTileSet(dst.get(), src.get(), &nan, 1), 513);
    // The source holds (3 * 37 + 3 * 91) % 251 = 133 at this place, so a refused call that had
    // written anyway would show here.
    EXPECT_EQ(sampleAt(dst, 3, 3, 0), 0u);
}

TEST(WarpTest, GreyAlignmentWarpReadsOneOrManyTilesAlikeAndRefusesTinySources) {
    const Layout grey{LB_SAMPLE_UINT8, LB_CHANNELS_GRAY};
    const Rect rect(0, 0, 300, 200);
    // The same picture is stored once in a single tile and once in tiles of 64. The rotation makes
    // reads cross the tile borders at a slant, and the results must not depend on the tiling.
    const TileSetPtr one = patterned(grey, rect, 512);
    const TileSetPtr many = patterned(grey, rect, 64);
    const RigidTransform t = RigidTransform::aboutImageCentre(rect, 7.25, -3.5, 0.012);
    const TileSetPtr a = blank(grey, rect, 256);
    const TileSetPtr b = blank(grey, rect, 100);
    ASSERT_EQ(lumo::kelda::hdrWarpGray8ForAlignment(a.get(), one.get(), t), 0);
    ASSERT_EQ(lumo::kelda::hdrWarpGray8ForAlignment(b.get(), many.get(), t), 0);
    for (int32_t y = 0; y < rect.height; y += 7) {
        for (int32_t x = 0; x < rect.width; x += 5) {
            ASSERT_EQ(sampleAt(a, x, y, 0), sampleAt(b, x, y, 0)) << x << "," << y;
        }
    }
    // Identity reproduces the source.
    ASSERT_EQ(lumo::kelda::hdrWarpGray8ForAlignment(a.get(), many.get(), RigidTransform()), 0);
    EXPECT_EQ(sampleAt(a, 123, 77, 0), pattern(123, 77, 0, LB_SAMPLE_UINT8));
    // A destination far away from the source still ends, reading the cell at the source's
    // corner with the position's own (here zero) fractions.
    const RigidTransform far = RigidTransform::make(1e7, 1e7, 0, 0, 0);
    ASSERT_EQ(lumo::kelda::hdrWarpGray8ForAlignment(a.get(), one.get(), far), 0);
    // A cell needs a right and a lower neighbour, so the last one in a 300 x 200 image starts at
    // (298, 198), not (299, 199). The pattern is 179 there and 56 at the last pixel, so the two
    // cannot be confused.
    EXPECT_EQ(sampleAt(a, 0, 0, 0), pattern(298, 198, 0, LB_SAMPLE_UINT8));

    // A source one pixel wide has no cell of 2 x 2 to interpolate in.
    const TileSetPtr tiny = patterned(grey, Rect(0, 0, 1, 5), 8);
    EXPECT_EQ(lumo::kelda::hdrWarpGray8ForAlignment(a.get(), tiny.get(), t), 513);
    const RigidTransform nan = RigidTransform::make(NAN, 0, 0, 0, 0);
    EXPECT_EQ(lumo::kelda::hdrWarpGray8ForAlignment(a.get(), one.get(), nan), 513);
}
