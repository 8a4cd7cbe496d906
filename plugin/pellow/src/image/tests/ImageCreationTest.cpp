/*
 * Tests how images are created, wrapped around existing buffers and destroyed, how their tiles are
 * locked, and the helpers for rectangles and colour modes. Expected strides, plane sizes and tile
 * rectangles are written out as numbers, so a change in layout shows up here. Wrapped images
 * borrow their samples, so the buffers are declared before the images that point at them. The last
 * test takes its samples from a PreviewBuffer subclass, which must be loaded before it can be
 * wrapped.
 */
#include "plugin/pellow/src/image/ImageCreation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "classic/preview/PreviewBuffer.h"
#include "platform/hostapi/Types.h"
#include "plugin/pellow/src/image/ImageInPS.h"
#include "plugin/pellow/src/image/RectFunctions.h"
#include "plugin/pellow/src/image/tests/TestImages.h"

namespace {

using namespace pellow_test;

TEST(PellowImageCreation, CreatedImagesPadRowsToSixteenBytes) {
    // bits is the depth asked for, bitsPerPixel the one the image ends up with. A row is width
    // times bytes per sample, rounded up to 16: 1000 gives 1008, 2000 is already 125 * 16, and 17
    // two-byte samples take 34 and give 48. A plane is 800 such rows, so 1008 * 800 = 806400.
    struct Case {
        int width, mode, bits;
        int channels, bitsPerPixel, rowBytes;
        int64_t planeBytes;
    } cases[] = {
        {1000, lumoColorModeRGB, 24, 3, 24, 1008, 806400},
        {1000, lumoColorModeRGB, 48, 3, 48, 2000, 1600000},
        {1, lumoColorModeGray, 8, 1, 8, 16, 16 * 800},
        {1, lumoColorModeGray, 16, 1, 16, 16, 16 * 800},
        {1, lumoColorModeRGB, 96, 3, 96, 16, 16 * 800},
        {1000, lumoColorModeRGB, 8, 3, 24, 1008, 806400},  // a quotient of 0 is one byte
        {17, lumoColorModeCMYK, 64, 4, 64, 48, 48 * 800},
    };
    for (const Case& c : cases) {
        lumoRect rect{0, 0, c.width, 800};
        ImagePtr image(lumoImageCreate4Params(1000, 800, c.mode, c.bits, &rect));
        ASSERT_NE(image, nullptr) << c.width << " " << c.bits;
        EXPECT_EQ(image->version, 1);
        EXPECT_EQ(image->channels, c.channels);
        EXPECT_EQ(image->bitsPerPixel, c.bitsPerPixel);
        ASSERT_EQ(PS(image)->tileCount, 1);
        EXPECT_EQ(PS(image)->rowBytes[0], c.rowBytes);
        EXPECT_EQ(PS(image)->planeBytes[0], c.planeBytes);
        EXPECT_EQ(PS(image)->borrowed[0], 0);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(PS(image)->tileData[0]) % 16, 0u);
        // Every sample of the last plane's last row lies inside the allocation (ASan checks).
        auto* last = static_cast<unsigned char*>(PS(image)->tileData[0]) +
                     (c.channels - 1) * c.planeBytes + 799 * c.rowBytes;
        std::fill(last, last + c.rowBytes, 0x5a);
    }
}

TEST(PellowImageCreation, RefusesModesAndDepthsWithoutSamples) {
    lumoRect rect{0, 0, 10, 10};
    for (int mode : {3, 0, 6, -1}) {
        EXPECT_EQ(lumoImageCreate4Params(10, 10, mode, 24, &rect), nullptr) << mode;
    }
    // 72 bits over three channels would be 3 bytes a sample, a size the image doesn't support.
    EXPECT_EQ(lumoImageCreate4Params(10, 10, lumoColorModeRGB, 72, &rect), nullptr);
    for (lumoRect bad : {lumoRect{0, 0, 0, 10}, lumoRect{0, 0, 10, -4}}) {
        EXPECT_EQ(lumoImageCreate4Params(10, 10, lumoColorModeRGB, 24, &bad), nullptr);
    }
    EXPECT_EQ(lumoImageCreate4Params(10, 10, lumoColorModeRGB, 24, nullptr), nullptr);

    // Alignment and strides are valid here, so the refusal comes from the mode alone.
    alignas(16) unsigned char samples[64];
    EXPECT_EQ(LumoImageFromBuffer(lumoSize{4, 4}, lumoRect{0, 0, 4, 4}, lumoColorModeNone, 1, 16,
                                  16, samples, true),
              nullptr);
}

TEST(PellowImageCreation, CreateForImageCopiesSizeModeAndDepth) {
    // The new image takes its size from the model but its tile from part, so it is 40 x 30 and
    // holds samples for just 7 x 8 of it.
    lumoRect whole{0, 0, 40, 30}, part{5, 6, 7, 8};
    ImagePtr like(lumoImageCreate4Params(40, 30, lumoColorModeLab, 48, &whole));
    ImagePtr image(lumoImageCreate4Image(like.get(), &part));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size.width, 40);
    EXPECT_EQ(image->size.height, 30);
    EXPECT_EQ(image->colorMode, lumoColorModeLab);
    EXPECT_EQ(image->bitsPerPixel, 48);
    EXPECT_TRUE(PS(image)->tileRects[0] == part);
    // The call reports 0 and yet leaves the mode as it was, so a caller can't take 0 to mean the
    // image is now RGB.
    EXPECT_EQ(lumoImageConvert(image.get(), lumoColorModeRGB), 0);
    EXPECT_EQ(image->colorMode, lumoColorModeLab);
}

// A borrowed buffer off a 16-byte boundary would be seen from the next boundary
// on, up to 15 bytes past its end.
TEST(PellowImageCreation, WrappingRefusesBorrowedBuffersOffSixteenBytes) {
    // The 16 spare bytes keep the 64-byte span inside the array even when it starts at samples +
    // 1.
    alignas(16) unsigned char samples[16 * 4 + 16];
    EXPECT_EQ(LumoImageFromBuffer(lumoSize{16, 4}, lumoRect{0, 0, 16, 4}, lumoColorModeGray, 1, 16,
                                  64, samples + 1, true),
              nullptr);
    ImagePtr image(LumoImageFromBuffer(lumoSize{16, 4}, lumoRect{0, 0, 16, 4}, lumoColorModeGray, 1,
                                       16, 64, samples, true));
    ASSERT_NE(image, nullptr);
    // An aligned buffer is used in place, at the very address that was passed.
    EXPECT_EQ(PS(image)->tileData[0], samples);
}

TEST(PellowImageCreation, WrappingTakesStridesAndShiftsTheImageOrigin) {
    alignas(16) unsigned char samples[3 * 64];
    // The first rectangle is the image, the second the part the buffer holds, both in outer
    // coordinates. The tile is stored relative to the image: 110 - 100 = 10 and 220 - 200 = 20.
    ImagePtr image(LumoImageFromBuffer(lumoRect{100, 200, 50, 40}, lumoRect{110, 220, 8, 4},
                                       lumoColorModeRGB, 2, 16, 0xFFFFFFC0ul, samples, true));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size.width, 50);
    EXPECT_EQ(image->size.height, 40);
    EXPECT_EQ(image->bitsPerPixel, 48);
    EXPECT_TRUE(PS(image)->tileRects[0] == (lumoRect{10, 20, 8, 4}));
    EXPECT_EQ(PS(image)->planeBytes[0], -64);  // low 32 bits, sign-extended
    EXPECT_EQ(PS(image)->borrowed[0], 1);

    ImagePtr empty(LumoImageFromBuffers(0, lumoSize{4, 4}, lumoColorModeGray, 1, nullptr, nullptr,
                                        nullptr, nullptr, nullptr));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(PS(empty)->tileRects, nullptr);
    // Left uninitialised on purpose of the check: a null tiles pointer below can only have been
    // written by the lock.
    lumoTileSet set;
    lumoRect any{0, 0, 1, 1};
    empty->procs->lockTiles(empty.get(), &any, lumoAccessRead, &set);
    EXPECT_EQ(set.tiles, nullptr);
}

TEST(PellowImageCreation, DestroyLeavesBorrowedBuffersToTheirOwner) {
    auto samples = std::make_unique<uint16_t[]>(8 * 2);
    // Two rows of eight 2-byte samples: 16 bytes a row, 32 a plane, and index 15 is the last
    // sample.
    DestroyLumoImage(LumoImageFromBuffer(lumoSize{8, 2}, lumoRect{0, 0, 8, 2}, lumoColorModeGray, 2,
                                         16, 32, samples.get(), true));
    samples[15] = 7;  // still ours: ASan reports a use after free otherwise
    DestroyLumoImage(nullptr);
}

TEST(PellowImageInPS, LocksOnlyRectanglesThatOneTileHolds) {
    alignas(16) static unsigned char a[160], b[160];
    lumoRect rects[] = {{0, 0, 10, 10}, {10, 0, 10, 10}};
    unsigned long rows[] = {16, 16}, planes[] = {160, 160};
    void* data[] = {a, b};
    bool borrowed[] = {true, true};
    ImagePtr image(LumoImageFromBuffers(2, lumoSize{20, 10}, lumoColorModeGray, 1, rects, rows,
                                        planes, data, borrowed));
    ASSERT_NE(image, nullptr);

    // A rectangle must lie within a single tile. Columns 12 to 19 end exactly at the second tile's
    // edge and are found, while columns 8 to 11 cross the seam at 10 and give none, although the
    // two tiles together hold them.
    struct Case {
        lumoRect rect;
        int tile;  // -1: none
    } cases[] = {{{2, 3, 4, 5}, 0},
                 {{12, 0, 8, 10}, 1},
                 {{8, 0, 4, 1}, -1},
                 {{0, 0, 21, 1}, -1},
                 {{-1, 0, 1, 1}, -1}};
    for (const Case& c : cases) {
        lumoTileSet set;
        image->procs->lockTiles(image.get(), &c.rect, lumoAccessWrite, &set);
        EXPECT_EQ(set.accessMode, lumoAccessWrite);
        EXPECT_EQ(lumoImgInPS_findTile(PS(image), &c.rect), c.tile);
        if (c.tile < 0) {
            EXPECT_EQ(set.tiles, nullptr);
            // A failed lock still fills in the set: empty counts, the rectangle (-1, -1, 0, 0) and
            // the requested access mode.
            EXPECT_EQ(set.columns, 0);
            EXPECT_TRUE(set.rect == (lumoRect{-1, -1, 0, 0}));
        } else {
            ASSERT_NE(set.tiles, nullptr);
            EXPECT_EQ(set.columns * set.rows, 1);
            EXPECT_EQ(set.tiles->data, data[c.tile]);
            // The set reports the whole tile and not the part asked for, so code reading it must
            // offset from the tile's own corner.
            EXPECT_TRUE(set.rect == rects[c.tile]);
        }
        // Unlocking is also done after a lock that found nothing. It clears tiles but keeps the
        // access mode.
        image->procs->unlockTiles(image.get(), &set);
        EXPECT_EQ(set.tiles, nullptr);
        EXPECT_EQ(set.accessMode, lumoAccessWrite);
    }

    _lumoTile tile{};
    EXPECT_EQ(image->procs->getTile(image.get(), 10, 9, &tile), 0);
    EXPECT_EQ(tile.data, b);
    // Column 20 is one past the image: the call returns 2 and leaves tile as the previous call
    // filled it.
    EXPECT_EQ(image->procs->getTile(image.get(), 20, 0, &tile), 2);
    EXPECT_EQ(tile.data, b);
}

TEST(PellowRectFunctions, ClipAndGrow) {
    // In the third case the rectangle lies right of the clip: x stays 20 and the width becomes 10
    // - 20 = -10. In the fourth, x moves from 2 to 4 and the width drops from 3 to 1, while y
    // already lies inside.
    struct Case {
        lumoRect in, clip, out;
    } cases[] = {
        {{-5, 2, 20, 5}, {0, 0, 10, 10}, {0, 2, 10, 5}},
        {{3, 4, 10, 10}, {0, 0, 8, 8}, {3, 4, 5, 4}},
        {{20, 0, 5, 5}, {0, 0, 10, 10}, {20, 0, -10, 5}},
        {{2, 2, 3, 3}, {4, 1, 10, 10}, {4, 2, 1, 3}},
    };
    for (const Case& c : cases) {
        lumoRect r = c.in;
        imgFuncRectClip(r, c.clip);
        EXPECT_TRUE(r == c.out) << r.x << "," << r.y << "," << r.width << "," << r.height;
        // The size overload clips from the origin, so it can be compared just for clips that start
        // at (0, 0).
        if (c.clip.x == 0 && c.clip.y == 0) {
            lumoRect s = c.in;
            imgFuncRectClip(s, lumoSize{c.clip.width, c.clip.height});
            EXPECT_TRUE(s == c.out);
        }
    }
    lumoRect r{10, 10, 5, 5};
    imgFuncRectAddBounds(r, lumoSize{2, 3});
    // Each border counts twice in the extent: 5 + 2 * 2 = 9 and 5 + 2 * 3 = 11.
    EXPECT_TRUE(r == (lumoRect{8, 7, 9, 11}));
}

TEST(PellowImageCreation, ColourModesMapFromTheClassicModes) {
    std::pair<int, lumoColorMode> cases[] = {{0, 1}, {1, 4}, {2, 2}, {3, 5}, {4, -1}, {7, -1}};
    for (auto [classic, expected] : cases) {
        // 0 is none of the expected results, so a call that failed to write mode would be noticed.
        lumoColorMode mode = 0;
        InitColorMode(&mode, static_cast<ColourMode>(classic));
        EXPECT_EQ(mode, expected) << classic;
    }
    // A null target must be accepted without a write.
    InitColorMode(nullptr, ColourModeRGB);
}

// A planar 16-bit RGB preview buffer at scale 2 whose samples are their own offsets.
class Planar : public PreviewBuffer {
public:
    Planar() : PreviewBuffer(wxRect(40, 20, 30, 10), 2, LayoutPlanar, plugInModeRGB48) {}

protected:
    bool DoLoad() override {
        // Allocates on the first load and keeps the buffer on later ones; a load fails if there is
        // still no data afterwards.
        if (data == nullptr) {
            allocateBuffer();
        }
        return data != nullptr;
    }
    void DoParams() override {}
    void EstimateUpdateTime() override {}
};

TEST(PellowImageCreation, PreviewBuffersAreWrappedAtTheirScale) {
    Planar buffer;
    EXPECT_EQ(LumoImageFromBuffer(wxSize(100, 50), &buffer, false), nullptr);  // no samples yet
    ASSERT_TRUE(buffer.Load());
    void* at = nullptr;
    int col = 0, row = 0, plane = 0;
    // Asks the buffer for its own address and strides, which the wrapped image must repeat
    // exactly.
    ASSERT_TRUE(buffer.GetPtr(buffer.GetRect(), 2, &at, &col, &row, &plane, true));

    // Image sizes round up at scale 2, so 101 x 51 gives 51 x 26. The tile is the buffer's
    // rectangle halved: (40, 20, 30, 10) becomes (20, 10, 15, 5).
    ImagePtr whole(LumoImageFromBuffer(wxSize(101, 51), &buffer, false));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->size.width, 51);
    EXPECT_EQ(whole->size.height, 26);
    EXPECT_EQ(whole->bitsPerPixel, 48);
    EXPECT_TRUE(PS(whole)->tileRects[0] == (lumoRect{20, 10, 15, 5}));
    EXPECT_EQ(PS(whole)->tileData[0], at);
    EXPECT_EQ(PS(whole)->rowBytes[0], row);
    EXPECT_EQ(PS(whole)->planeBytes[0], plane);
    EXPECT_EQ(PS(whole)->borrowed[0], 1);

    // Given a rectangle in place of a size, the image covers just that part and the tile is placed
    // relative to it, hence at (0, 0).
    ImagePtr part(LumoImageFromBuffer(wxRect(40, 20, 30, 10), &buffer, true));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->size.width, 15);
    EXPECT_EQ(part->size.height, 5);
    EXPECT_TRUE(PS(part)->tileRects[0] == (lumoRect{0, 0, 15, 5}));
}

}  // namespace
