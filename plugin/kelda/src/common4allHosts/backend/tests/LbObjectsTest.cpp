/*
 * Tests the C++ wrappers around the tile library: exceptions that carry an error code, guarded
 * calls that turn exceptions back into codes, and rectangles, histograms and tiles. Pixel access
 * goes through lock and unlock pairs, and tiles and sets are held by shared handles. The last test
 * relies on such a handle keeping pixels alive after their set has gone.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "lbase/lbTile.h"
#include "plugin/kelda/src/common4allHosts/backend/LBException.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"

using namespace lumo::lbwrap;

TEST(LbObjectsTest, ExceptionCarriesItsCodeThroughCloneAndRethrow) {
    const LBException e(515);
    EXPECT_STREQ(e.what(), "515");
    lumo::Exception* copy = e.clone();
    try {
        // The call goes through the base class pointer, yet the handler below must receive the
        // derived type with its code intact.
        copy->throwThis();
    } catch (const LBException& again) {
        EXPECT_EQ(again.code, 515);
        EXPECT_STREQ(again.what(), "515");
    }
    // What was caught is a separate object, so the clone still belongs to the test and is released
    // here.
    delete copy;
    EXPECT_THROW(check(1), LBException);
    EXPECT_NO_THROW(check(0));
}

TEST(LbObjectsTest, GuardedWorkBecomesACode) {
    EXPECT_EQ(runGuarded(lumo::util::Function0<void>([] {})), 0);
    // A wrapped code comes back unchanged, whereas an allocation failure becomes 5 and anything
    // else 3, even a thrown int.
    EXPECT_EQ(runGuarded(lumo::util::Function0<void>([] { throw LBException(513); })), 513);
    EXPECT_EQ(runGuarded(lumo::util::Function0<void>([] { throw LBException(5); })), 5);
    EXPECT_EQ(runGuarded(lumo::util::Function0<void>([] { throw std::bad_alloc(); })), 5);
    EXPECT_EQ(runGuarded(lumo::util::Function0<void>([] { throw std::runtime_error("x"); })), 3);
    EXPECT_EQ(runGuarded(lumo::util::Function0<void>([] { throw 7; })), 3);
}

TEST(LbObjectsTest, RectanglesAndFactories) {
    // The framework rectangle is given by two corners, the wrapper by origin and size: 110 - 10 =
    // 100 wide and 70 - 20 = 50 high.
    const lumo::math::Recti framework(lumo::math::Vec2i(10, 20), lumo::math::Vec2i(110, 70));
    const Rect r(framework);
    EXPECT_EQ(r, Rect(10, 20, 100, 50));
    EXPECT_EQ(r.toRecti(), framework);
    // An empty rectangle adds nothing to a union, so it can serve as the start of an accumulation.
    EXPECT_EQ(uniteRects(Rect(), Rect(0, 0, 5, 5)), Rect(0, 0, 5, 5));
    EXPECT_TRUE(intersectRects(Rect(0, 0, 5, 5), Rect(10, 10, 5, 5)).empty());
    try {
        createTileSet(Rect(0, 0, 10, 10), LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, 0, 4);
        FAIL();
    } catch (const LBException& e) {
        EXPECT_EQ(e.code, 513);
    }
    const Histogram h(3);
    // Every one of the 256 bins starts at 3, hence 256 * 3 = 768.
    EXPECT_EQ(h.total(), 768u);
    EXPECT_EQ(h.bin(200), 3);
}

TEST(LbObjectsTest, CopyWithOffsetMovesPixels) {
    const TilePtr src = createTile(Rect(0, 0, 4, 4), LB_SAMPLE_UINT8, LB_CHANNELS_GRAY);
    const TilePtr dst = createTile(Rect(0, 0, 8, 8), LB_SAMPLE_UINT8, LB_CHANNELS_GRAY);
    lbLockTile(src.get(), LB_LOCKMODE_WRITE);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            src->data[lbPixelOffset(*src, x, y)] = uint8_t(10 * y + x);
        }
    }
    lbUnlockTile(src.get());
    // The last two arguments are an offset, not the target corner: source pixel (1, 1) with value
    // 11 lands at (1 + 3, 1 + 4) = (4, 5).
    copyTile2Tile(src, dst, Rect(1, 1, 2, 2), 3, 4);
    lbLockTile(dst.get(), LB_LOCKMODE_READ);
    EXPECT_EQ(dst->data[lbPixelOffset(*dst, 4, 5)], 11);
    EXPECT_EQ(dst->data[lbPixelOffset(*dst, 5, 6)], 22);
    lbUnlockTile(dst.get());
}

// The one-tile set is the case where wholeTile hands out a view rather than a copy: the view must
// keep the set's pixels alive after the caller lets the set go (AddressSanitizer watches).
TEST(LbObjectsTest, WholeTileOutlivesTheSetItCameFrom) {
    // Size 4 splits the 8 by 8 area into four tiles that must be joined; size 16 leaves it in one.
    for (const int tileSize : {4, 16}) {
        // Declared outside the block so that it outlives both the set and the ramp tile.
        TilePtr whole;
        {
            const TileSetPtr set = createTileSet(Rect(0, 0, 8, 8), LB_SAMPLE_UINT8,
                                                 LB_CHANNELS_GRAY, tileSize, tileSize);
            const TilePtr ramp = createTile(Rect(0, 0, 8, 8), LB_SAMPLE_UINT8, LB_CHANNELS_GRAY);
            lbLockTile(ramp.get(), LB_LOCKMODE_WRITE);
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    ramp->data[lbPixelOffset(*ramp, x, y)] = uint8_t(8 * y + x);
                }
            }
            lbUnlockTile(ramp.get());
            copyTile2TileSet(ramp, set);
            whole = wholeTile(set);
        }
        lbLockTile(whole.get(), LB_LOCKMODE_READ);
        // The ramp holds 8 * y + x, so (7, 7) is 63 and (3, 5) is 43. With tiles of 4 these two
        // pixels come from different tiles.
        EXPECT_EQ(whole->data[lbPixelOffset(*whole, 7, 7)], 63) << "tiles of " << tileSize;
        EXPECT_EQ(whole->data[lbPixelOffset(*whole, 3, 5)], 43) << "tiles of " << tileSize;
        lbUnlockTile(whole.get());
    }
}
