/*
 * Checks the threshold and exclusion bitmaps, the halving pyramid, the translation search and the
 * choice of the share value. Most inputs are small grey images made from a formula, so that the
 * expected words and sums can be worked out by hand; the search runs on a rendered scene with
 * known shifts.
 */
#include <gtest/gtest.h>

#include "BackendTestImages.h"
#include "plugin/kelda/src/common4allHosts/backend/AlignmentPyramid.h"
#include "plugin/kelda/src/common4allHosts/backend/ShareValue.h"
#include "plugin/kelda/src/common4allHosts/backend/TranslationSearch.h"

using namespace kelda_test;
using namespace lumo::kelda;

namespace {

// Reads the 32-bit word w of a bitmap row under a read lock. rowStride counts bytes, so it is
// applied before the cast. The leftmost pixel of a word is its highest bit: pixel x sits at bit 31
// - x % 32.
uint32_t word(const lumo::lbwrap::TilePtr& image, int32_t w, int32_t row) {
    lbLockTile(image.get(), LB_LOCKMODE_READ);
    const uint32_t v = reinterpret_cast<const uint32_t*>(image->data + row * image->rowStride)[w];
    lbUnlockTile(image.get());
    return v;
}

TileSetPtr grey(int32_t w, int32_t h, int32_t tile,
                const std::function<uint32_t(int32_t, int32_t)>& f) {
    return makeSet(Rect(0, 0, w, h), LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, tile,
                   [&](int32_t x, int32_t y, int32_t) { return f(x, y); });
}

}  // namespace

TEST(AlignmentBitmapTest, ShiftSplitsIntoWordsAndBits) {
    struct Case {
        int32_t dx, words, bits;
    };
    // A shift equals 32 * words + bits with bits in 0 to 31, so negative shifts round down: -40 is
    // -2 * 32 + 24, not -1 word and -8 bits.
    const Case cases[] = {{-1, -1, 31}, {-32, -1, 0}, {-40, -2, 24}, {33, 1, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        int32_t q = 0;
        int32_t s = 0;
        Bitmap::splitShift(c.dx, q, s);
        EXPECT_EQ(q, c.words) << c.dx;
        EXPECT_EQ(s, c.bits) << c.dx;
    }
}

TEST(AlignmentBitmapTest, BitmapsClassifyAroundTheThresholdAndShiftAcrossWords) {
    // 40 pixels wide: the second word holds 8 pixels and 24 spare bits that stay 0.
    const TileSetPtr image = grey(40, 2, 16, [](int32_t x, int32_t) { return x < 20 ? 0u : 200u; });
    PyramidLevel level(image, false);
    const LevelBitmaps b = level.bitmaps(0.5f);
    EXPECT_EQ(b.rect.width, 2);
    // Pixels 0 to 19 are dark and 20 to 31 bright, which leaves the low 12 bits set. Neither grey
    // is close to the threshold, so the exclusion bitmap keeps every real pixel.
    EXPECT_EQ(word(b.threshold->image(), 0, 0), 0x00000FFFu);
    EXPECT_EQ(word(b.exclusion->image(), 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(word(b.threshold->image(), 1, 0), 0xFF000000u);
    EXPECT_EQ(word(b.exclusion->image(), 1, 1), 0xFF000000u);

    // Moving the threshold bitmap 4 pixels right carries the low bits into the next word; a
    // caching bitmap gives the same bits from its stored shift.
    PyramidLevel cached(image, true);
    for (const LevelBitmaps& bm : {b, cached.bitmaps(0.5f)}) {
        const auto moved = bm.threshold->shifted(4, 1);
        EXPECT_EQ(moved->rect().y, 1);
        // Two words moved by 4 bits spill into a third. The low F of 0x00000FFF becomes the top of
        // the next word, in front of 0xFF000000 >> 4, which gives 0xFFF00000.
        EXPECT_EQ(moved->rect().width, 3);
        EXPECT_EQ(word(moved->image(), 0, 0), 0x000000FFu);
        EXPECT_EQ(word(moved->image(), 1, 0), 0xFFF00000u);
        const auto left = bm.threshold->shifted(-1, 0);
        EXPECT_EQ(left->rect().x, -1);
        // One pixel left is -1 word and 31 bits, so the old first word now shows up in word 1:
        // 0x00000FFF << 1, plus the top bit of its neighbour.
        EXPECT_EQ(word(left->image(), 1, 0), 0x00001FFFu);
    }
}

TEST(AlignmentBitmapTest, ThresholdBinsAtTheEnds) {
    // Grey 0, 1 and 2 with threshold bin 0: 0 dark, 1 ambiguous, 2 bright.
    const TileSetPtr image = grey(3, 1, 8, [](int32_t x, int32_t) { return uint32_t(x); });
    PyramidLevel level(image, false);
    EXPECT_EQ(quantileBin(level.histogram(), 0.0f), 0u);
    const LevelBitmaps b = level.bitmaps(0.0f);
    // The top three bits are the three pixels: 0xA0000000 marks pixels 0 and 2 as usable,
    // 0x20000000 only pixel 2 as bright.
    EXPECT_EQ(word(b.exclusion->image(), 0, 0), 0xA0000000u);
    EXPECT_EQ(word(b.threshold->image(), 0, 0), 0x20000000u);
    EXPECT_EQ(quantileBin(level.histogram(), 1.0f), 2u);
}

TEST(AlignmentBitmapTest, HalvingAndLevelCounts) {
    const TileSetPtr image =
        grey(5, 3, 2, [](int32_t x, int32_t y) { return uint32_t(10 * x + y); });
    const TileSetPtr half = halveImage(image);
    // An odd last column and row are dropped, so 5 x 3 becomes 2 x 1. Adding 2 before the shift
    // rounds the mean of four: 22 / 4 gives 6 and 102 / 4 gives 26.
    EXPECT_EQ(half->rect.width, 2);
    EXPECT_EQ(half->rect.height, 1);
    EXPECT_EQ(sampleAt(half, 0, 0, 0), (0u + 10 + 1 + 11 + 2) >> 2);
    EXPECT_EQ(sampleAt(half, 1, 0, 0), (20u + 30 + 21 + 31 + 2) >> 2);
    struct Case {
        int32_t side;
        uint32_t levels;
    };
    const Case cases[] = {{127, 0},  {128, 1},  {255, 1},  {256, 2}, {1000, 3},
                          {1100, 6}, {2047, 6}, {2048, 7}, {6000, 7}};
    for (const Case& c : cases) {
        // The width is 10 more than the height, so the count has to follow the shorter side.
        EXPECT_EQ(pyramidLevelCount({0, 0, c.side + 10, c.side}), c.levels) << c.side;
    }
}

TEST(AlignmentBitmapTest, SearchFindsWholePixelShiftsOnEveryLevel) {
    const Scene scene(7, 400, 300);
    const TileSetPtr ref = greyExposure(scene, 400, 300, 0, RigidTransform(), 1);
    // Three levels reach 1 + 2 + 4 = 7 pixels.
    const Pyramid refPyramid = buildPyramid(ref, 3, true);
    EXPECT_EQ(searchTranslation(refPyramid, buildPyramid(ref, 3, false), 0.5f).error, 0.0);
    // The -7 lies right at the reach of three levels.
    for (const auto& shift : {std::pair<int, int>{5, -3}, {-7, 2}, {0, 1}}) {
        // exposure(p) = reference(p + t)
        const RigidTransform toScene = RigidTransform::make(shift.first, shift.second, 0, 0, 0);
        const TileSetPtr exposure = greyExposure(scene, 400, 300, 0, toScene, 1);
        const TranslationResult r =
            searchTranslation(refPyramid, buildPyramid(exposure, 3, false), 0.5f);
        EXPECT_EQ(r.tx, shift.first);
        EXPECT_EQ(r.ty, shift.second);
        // The noise has the same seed in both images but stays with the pixel grid instead of
        // moving with the scene, so a correct shift still leaves a small error.
        EXPECT_LT(r.error, 0.05);
    }
    EXPECT_THROW(refPyramid.getLevel(3), std::out_of_range);
}

TEST(AlignmentBitmapTest, ShareValueStaysAtTheMedianForMidGreyAndFallsBackWithoutCandidates) {
    const TileSetPtr mid = grey(
        200, 150, 64, [](int32_t x, int32_t y) { return uint32_t(90 + (x * 7 + y * 3) % 80); });
    PyramidLevel a(mid, true);
    PyramidLevel b(mid, false);
    const float s = selectShareValue(a, b, 1);
    // The bounds leave 0.01 of slack around [0.1, 0.9].
    EXPECT_GT(s, 0.09f);
    EXPECT_LT(s, 0.91f);
    // All black: no share puts both thresholds away from black.
    const TileSetPtr black = grey(200, 150, 64, [](int32_t, int32_t) { return 0u; });
    PyramidLevel c(black, false);
    EXPECT_EQ(shareFromHistograms(c.histogram(), c.histogram(), 1.0f), 0.5f);
    // The adaptive share alone moves but stays inside [0.1, 0.9].
    const float dark = selectShareValue(c, c, 1);
    EXPECT_GE(dark, 0.09f);
    EXPECT_LE(dark, 0.91f);
}
