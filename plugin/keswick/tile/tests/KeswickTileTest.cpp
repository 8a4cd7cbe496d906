// The tile record, fill, cursor and views as the sharpening product uses them: the
// shared library's behaviour where the product has the same rule, the Keswick
// variant where it differs.
#include <gtest/gtest.h>

#include <cmath>

#include "classic/tile/lbPixel.h"
#include "classic/tile/lbTileSet.h"
#include "plugin/keswick/tile/kswTile.h"
#include "plugin/keswick/tile/tests/KeswickTestTiles.h"

using kswtest::get;
using kswtest::makeTile;
using kswtest::set;

// Strides are in bytes and samples take 4. For 5 columns of RGB by rows, one channel's row is 5 *
// 4 = 20 bytes and a full row 3 * 20 = 60; interleaved, the channels are 4 apart and the pixels
// 12.
TEST(KeswickTileRecord, CreationLayoutsStridesAndSizes) {
    // `layout` is what is asked for and `reported` what is read back from the finished tile. The
    // two may differ, because distinct layouts can end up with the same strides.
    struct Case {
        lbRect rect;
        lbChannelDetails details;
        lbBitmapFormat layout;
        int channel, row, column;
        lbBitmapFormat reported;
    } cases[] = {
        // An interleaved one-channel tile reports row-planar, having C == K.
        {{0, 0, 5, 3}, LB_CHANNELS_1, LB_BITMAP_INTERLEAVED, 4, 20, 4, LB_BITMAP_ROW_INTERLEAVED},
        {{0, 0, 5, 3},
         LB_CHANNELS_GREY,
         LB_BITMAP_INTERLEAVED,
         4,
         20,
         4,
         LB_BITMAP_ROW_INTERLEAVED},
        // A planar tile one row high cannot be told from its strides.
        {{2, 7, 5, 1}, LB_CHANNELS_RGB, LB_BITMAP_PLANAR, 20, 20, 4, LB_BITMAP_UNKNOWN},
        {{0, 0, 5, 3},
         LB_CHANNELS_RGB,
         LB_BITMAP_ROW_INTERLEAVED,
         20,
         60,
         4,
         LB_BITMAP_ROW_INTERLEAVED},
        {{0, 0, 1, 3}, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED, 4, 12, 12, LB_BITMAP_UNKNOWN},
    };
    for (const Case& c : cases) {
        auto t = makeTile(c.rect, LB_SAMPLE_FLOAT32, c.details, c.layout);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->channelStride, c.channel);
        EXPECT_EQ(t->rowStride, c.row);
        EXPECT_EQ(t->pixelStride, c.column);
        // At least w x h x n x b bytes (exactly that but for one pixel wide tiles, where
        // the shared measure by strides takes a whole row stride per row).
        EXPECT_GE(lbGetTileMemSize(t.get()),
                  (int64_t)c.rect.width * c.rect.height * lbGetChannelCount(c.details) * 4);
        EXPECT_EQ(t->flags, LB_FLAGS_ALLOCATED);
        // The worker computes the same record without pixel memory: no flags, a null data pointer
        // and valid strides. Such a record must still be destroyed.
        lbTile* record = nullptr;
        ASSERT_EQ(
            keswick::createTileWorker(&c.rect, LB_SAMPLE_FLOAT32, c.details, c.layout, &record),
            LB_ERROR_NONE);
        EXPECT_EQ(record->flags, 0);
        EXPECT_EQ(record->data, nullptr);
        EXPECT_EQ(record->rowStride, c.row);
        EXPECT_EQ(lbDestroyTile(record), LB_ERROR_NONE);
        EXPECT_EQ(t->releaseMemory, nullptr);
        // The last case is one pixel wide, so its pixel stride equals its row stride of 12 and the
        // layout is reported as unknown.
        EXPECT_EQ(keswick::lbGetBitmapFormat(t.get()), c.reported);
    }
}

TEST(KeswickTileRecord, RefusesNoChannelsAndEmptyRectanglesWithoutTouchingTheResult) {
    lbTile sentinel;
    // The result pointer starts at a known address, so the check at the end can tell that no
    // refusal overwrote it, not even with null.
    lbTile* out = &sentinel;
    // A valid rectangle, so that the first two refusals are due to the channel details alone.
    const lbRect good = {0, 0, 4, 4};
    EXPECT_EQ(lbCreateTile(&good, 8, 0, 1, &out), LB_ERROR_INVALID_CHANNEL_DETAILS);
    EXPECT_EQ(lbCreateTile(&good, 8, 0xFFFF, 1, &out), LB_ERROR_INVALID_CHANNEL_DETAILS);
    // Empty and negative extents would ask the heap for a huge block.
    for (lbRect r : {lbRect{0, 0, 0, 4}, lbRect{0, 0, 4, -1}, lbRect{0, 0, -3, -3}}) {
        EXPECT_EQ(lbCreateTile(&r, 8, LB_CHANNELS_1, 1, &out), LB_ERROR_INVALID_PARAMETER);
    }
    EXPECT_EQ(out, &sentinel);
    // Null counts as nothing to destroy and is not an error.
    EXPECT_EQ(lbDestroyTile(nullptr), LB_ERROR_NONE);
}

TEST(KeswickTileFill, FloatTilesOfOneToThreeChannelsOnly) {
    // Refused tiles keep their zero fill: the sample type is checked here, and the channel count
    // with the four-channel tile below, before anything is written.
    auto d = makeTile({0, 0, 3, 2}, LB_SAMPLE_FLOAT64, LB_CHANNELS_1);
    EXPECT_EQ(keswick::lbFillTileFloat32(d.get(), 1.0f), LB_ERROR_UNSUPPORTED_SAMPLE_TYPE);
    EXPECT_EQ(get<double>(d.get(), 0, 0), 0.0);
    auto four = makeTile({0, 0, 3, 2}, LB_SAMPLE_FLOAT32, LB_CHANNELS_4);
    EXPECT_EQ(keswick::lbFillTileFloat32(four.get(), 1.0f), LB_ERROR_INVALID_CHANNEL_COUNT);
    EXPECT_EQ(get<float>(four.get(), 2, 1, 3), 0.0f);

    auto rgb = makeTile({5, 5, 3, 2}, LB_SAMPLE_FLOAT32, LB_CHANNELS_BGR, LB_BITMAP_PLANAR);
    lbTile mirrored;
    std::memset(&mirrored, 0, sizeof mirrored);
    keswick::lbGetTileMirroredAboutXAxis(rgb.get(), &mirrored);
    // The view starts at the right end of a row and steps backwards, so the fill must follow the
    // signed strides. Reading through the unmirrored tile shows that the samples really covered
    // lie inside it.
    ASSERT_EQ(keswick::lbFillTileFloat32(&mirrored, 0.25f), LB_ERROR_NONE);
    for (int y = 5; y < 7; ++y) {
        for (int x = 5; x < 8; ++x) {
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(get<float>(rgb.get(), x, y, c), 0.25f);
            }
        }
    }
}

// Colour offsets follow the channel details, while the numbered channel offsets follow storage
// order. For BGR, red is at 2 and channel 3 also at 2, though blue is at 0.
TEST(KeswickPixelCursor, ColourRolesByChannelDetails) {
    // One- and two-channel tiles point all three colours at channel 0, so code reading RGB works
    // on them unchanged. A numbered channel the tile lacks has offset 0 and thus reads the first
    // one.
    struct Case {
        lbChannelDetails details;
        int red, green, blue, c2, c3, c4;  // in channel strides
    } cases[] = {
        {LB_CHANNELS_GREY, 0, 0, 0, 0, 0, 0},
        {LB_CHANNELS_2, 0, 0, 0, 1, 0, 0},
        {LB_CHANNELS_RGB, 0, 1, 2, 1, 2, 0},
        {LB_CHANNELS_BGR, 2, 1, 0, 1, 2, 0},
        {LB_CHANNELS_LAB, 0, 1, 2, 1, 2, 0},
        {LB_CHANNELS_RGBA, 0, 1, 2, 1, 2, 3},
        // The product's further four-channel arrangement is addressed like CMYK.
        {LB_CHANNELS_BGRA, 0, 1, 2, 1, 2, 3},
    };
    for (const Case& c : cases) {
        auto t = makeTile({0, 0, 2, 2}, LB_SAMPLE_UINT8, c.details, LB_BITMAP_PLANAR);
        lbPixel p;
        std::memset(&p, 0, sizeof p);
        ASSERT_EQ(keswick::lbPixelInitByTile(&p, t.get()), LB_ERROR_NONE);
        // Offsets are in bytes. This planar 2 by 2 tile of 8-bit samples has 4 bytes per channel,
        // so red of a BGR tile lies at 2 * 4 = 8.
        const int s = t->channelStride;
        EXPECT_EQ(p.redOffset, c.red * s) << std::hex << c.details;
        EXPECT_EQ(p.greenOffset, c.green * s);
        EXPECT_EQ(p.blueOffset, c.blue * s);
        EXPECT_EQ(p.channel1Offset, 0);
        EXPECT_EQ(p.channel2Offset, c.c2 * s);
        EXPECT_EQ(p.channel3Offset, c.c3 * s);
        EXPECT_EQ(p.channel4Offset, c.c4 * s);
    }
    lbTile odd = {};
    odd.channelDetails = 0x30009;
    lbPixel p;
    // The pattern turns each untouched 32-bit offset into 0x11111111, so the last check shows that
    // the refusal came before red was set.
    std::memset(&p, 0x11, sizeof p);
    EXPECT_EQ(keswick::lbPixelInitByTile(&p, &odd), LB_ERROR_INVALID_CHANNEL_DETAILS);
    EXPECT_EQ(p.redOffset, 0x11111111);
}

TEST(KeswickPixelCursor, TypedAccessorsAndClampedPositions) {
    auto t = makeTile({10, 20, 4, 3}, LB_SAMPLE_UINT8, LB_CHANNELS_BGR);
    set<unsigned char>(t.get(), 10, 20, 0, 1);
    set<unsigned char>(t.get(), 10, 20, 2, 3);
    set<unsigned char>(t.get(), 13, 20, 0, 7);
    lbPixel p;
    std::memset(&p, 0, sizeof p);
    keswick::lbPixelInitByTile(&p, t.get());
    // The tile begins at (10, 20), so the position is clamped to that corner instead of addressing
    // memory in front of the tile.
    keswick::lbPixelSetPosition(&p, 5, 0);  // left of and above the tile
    // Red is the third stored channel of a BGR tile, hence 3, while channel 1 is the first stored
    // one, hence 1.
    EXPECT_EQ(keswick::lbPixelGetRed<unsigned char>(&p), 3);
    EXPECT_EQ(keswick::lbPixelGetChannel1<unsigned char>(&p), 1);
    keswick::lbPixelSetBlue<unsigned char>(&p, 9);
    EXPECT_EQ(get<unsigned char>(t.get(), 10, 20, 0), 9);

    lbTile mirrored;
    std::memset(&mirrored, 0, sizeof mirrored);
    keswick::lbGetTileMirroredAboutXAxis(t.get(), &mirrored);
    // The cursor is set up again for the view before it is positioned, since its offsets and
    // strides come from the tile it was initialised with.
    keswick::lbPixelInitByTile(&p, &mirrored);
    keswick::lbPixelSetPosition(&p, 10, 20);
    // Column 10 of the mirrored view is column 13 of the tile, where 7 was stored.
    EXPECT_EQ(keswick::lbPixelGetChannel1<unsigned char>(&p), 7);
}

// Without a tile the cursor yields one constant, converted once to the sample type: 300.7 becomes
// 255 and -40000.2 becomes -32768.
TEST(KeswickPixelCursor, FallbackConstantsClamp) {
    struct Case {
        lbSampleType type;
        double value;
        double stored;
    } cases[] = {{LB_SAMPLE_UINT8, 300.7, 255},
                 {LB_SAMPLE_UINT8, -3, 0},
                 {LB_SAMPLE_INT16, -40000.2, -32768},
                 {LB_SAMPLE_FLOAT32, 0.1, (float)0.1}};
    for (const Case& c : cases) {
        lbPixel p;
        ASSERT_EQ(lbPixelInitByTileWithFallback(&p, nullptr, c.type, c.value), LB_ERROR_NONE);
        // Any position must read the same constant, so a far-away one is used; real strides would
        // lead out of the cursor's storage.
        lbPixelMoveTo(&p, 1000, -1000);
        // The accessor has to match the stored type, because the constant is held in that type's
        // representation.
        double v = c.type == LB_SAMPLE_UINT8   ? lbPixelGetRed_u8(&p)
                   : c.type == LB_SAMPLE_INT16 ? lbPixelGetRed_s16(&p)
                                               : lbPixelGetRed_f32(&p);
        EXPECT_EQ(v, c.stored);
    }
    lbPixel p;
    EXPECT_EQ(lbPixelInitByTileWithFallback(&p, nullptr, 7, 5.0), LB_ERROR_INVALID_SAMPLE_TYPE);
    // Even after the refusal the cursor can be read and gives 0, not the 5.0 that was passed.
    EXPECT_EQ(lbPixelGetRed_u32(&p), 0u);
}

// A cutout is never clipped. A rectangle that is empty or crosses an edge is refused, unlike the
// clip of a tile copy, which is cut to fit.
TEST(KeswickTileViews, CutoutsInsideTheSourceOnly) {
    auto t = makeTile({10, 20, 4, 3}, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB);
    lbTile view;
    std::memset(&view, 0, sizeof view);
    const lbRect whole = t->rect;
    ASSERT_EQ(keswick::lbGetTileCutout(t.get(), &whole, &view), LB_ERROR_NONE);
    EXPECT_EQ(view.data, t->data);
    // The view takes over the source's lowest three flag bits and is marked as a view.
    EXPECT_EQ(view.flags, (t->flags & 7) | LB_FLAG_VIEW);
    const lbRect inner = {11, 21, 2, 2};
    ASSERT_EQ(keswick::lbGetTileCutout(t.get(), &inner, &view), LB_ERROR_NONE);
    EXPECT_EQ(view.data, lbGetPixelAddress(t.get(), 11, 21));

    lbTile untouched;
    // The tile spans columns 10 to 13 and rows 20 to 22. The rectangles start too far left, end at
    // column 14, have no width, end at row 23 and have a negative height.
    std::memset(&untouched, 0x5A, sizeof untouched);
    for (lbRect r : {lbRect{9, 20, 2, 2}, lbRect{12, 21, 3, 1}, lbRect{10, 20, 0, 1},
                     lbRect{10, 22, 1, 2}, lbRect{11, 21, 1, -1}}) {
        // Each attempt starts from a fresh patterned record, so one changed byte is traced to the
        // rectangle that caused it.
        lbTile v = untouched;
        EXPECT_EQ(keswick::lbGetTileCutout(t.get(), &r, &v), LB_ERROR_INVALID_PARAMETER);
        EXPECT_EQ(std::memcmp(&v, &untouched, sizeof v), 0);
    }
}

TEST(KeswickTileViews, MirrorsAndChannels) {
    auto t = makeTile({10, 20, 4, 3}, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB);
    for (int y = 20; y < 23; ++y) {
        for (int x = 10; x < 14; ++x) {
            // The value spells out its place: 2013 is row 20, column 13. These numbers are small
            // enough for float to hold exactly.
            set<float>(t.get(), x, y, 0, (float)(100 * y + x));
        }
    }
    lbTile v;
    std::memset(&v, 0, sizeof v);
    keswick::lbGetTileMirroredAboutXAxis(t.get(), &v);
    EXPECT_EQ(get<float>(&v, 10, 20), 2013.0f);
    EXPECT_EQ(get<float>(&v, 13, 22), 2210.0f);
    // Moving the rectangle only renames the coordinates. The data pointer belongs to the
    // rectangle's first pixel, so the new first column still reads 2013.
    v.rect.x = -13;
    EXPECT_EQ(get<float>(&v, -13, 20), 2013.0f);

    // Source and result may be the same record, so the mirror must not read a field after
    // overwriting it.
    lbTile inPlace = *t;
    keswick::lbGetTileMirroredAboutXAxis(&inPlace, &inPlace);
    lbTile other;
    std::memset(&other, 0, sizeof other);
    keswick::lbGetTileMirroredAboutXAxis(t.get(), &other);
    EXPECT_EQ(inPlace.data, other.data);
    EXPECT_EQ(inPlace.pixelStride, other.pixelStride);
    // Mirrored again, and about both axes.
    keswick::lbGetTileMirroredAboutXAxis(&inPlace, &inPlace);
    EXPECT_EQ(inPlace.data, t->data);
    EXPECT_EQ(inPlace.pixelStride, t->pixelStride);
    keswick::lbGetTileMirroredAboutYAxis(&other, &other);
    // `other` was already mirrored left to right; flipping the rows as well takes (10, 20) to (13,
    // 22), hence 2213.
    EXPECT_EQ(get<float>(&other, 10, 20), 2213.0f);

    lbTile channel;
    std::memset(&channel, 0, sizeof channel);
    ASSERT_EQ(keswick::lbGetTileChannel(t.get(), 2, &channel), LB_ERROR_NONE);
    // Channel 2 starts two 4-byte samples after channel 0. With a channel stride of 0, any channel
    // index on the view reads that same sample.
    EXPECT_EQ(channel.data, t->data + 8);
    EXPECT_EQ(channel.channelStride, 0);
    EXPECT_EQ(channel.channelDetails, LB_CHANNELS_1);
    // Indexes run from 0 to 2 for this tile; a refused one leaves the earlier, valid view as it
    // was.
    lbTile before = channel;
    EXPECT_EQ(keswick::lbGetTileChannel(t.get(), 3, &channel), LB_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(keswick::lbGetTileChannel(t.get(), -1, &channel), LB_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(std::memcmp(&channel, &before, sizeof channel), 0);
}

// Tiles are numbered row by row, column + 2 * row: (150, 50) is in column 1 of row 0 and gives 1,
// while (50, 150) gives 2. The tiles carry rectangles but no pixels.
TEST(KeswickTileViews, TileIndexOfAGrid) {
    lbTile tiles[4] = {};
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            tiles[i + 2 * j].rect = {100 * i, 100 * j, 100, 100};
        }
    }
    lbTileSet set = {};
    set.rect = {0, 0, 200, 200};
    set.columns = 2;
    set.rows = 2;
    set.tiles = tiles;
    int index = -1;
    EXPECT_EQ(lbGetTileIndexAt(&set, 150, 50, &index), LB_ERROR_NONE);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(lbGetTileIndexAt(&set, 50, 150, &index), LB_ERROR_NONE);
    EXPECT_EQ(index, 2);
    // The right edge is exclusive: 200 is the first column outside a set that is 200 wide.
    EXPECT_EQ(lbGetTileIndexAt(&set, 200, 0, &index), LB_ERROR_OUT_OF_RANGE);
    // A grid without columns answers out of range even for a point inside the set's rectangle.
    set.columns = 0;
    EXPECT_EQ(lbGetTileIndexAt(&set, 50, 50, &index), LB_ERROR_OUT_OF_RANGE);
}
