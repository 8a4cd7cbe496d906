// Debanding of host samples: identities, the correction limit, band directions, the
// mirrored margins and sources narrower than the margins.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "classic/tile/lbTile.h"
#include "plugin/rinmoor/filter/Debanding.h"

namespace {

// Tiles made by lbCreateTile go back through lbDestroyTile, not through delete.
struct TileDeleter {
    void operator()(lbTile* tile) const { lbDestroyTile(tile); }
};
using TilePtr = std::unique_ptr<lbTile, TileDeleter>;

// Builds an interleaved tile whose samples come from a function of channel and absolute image
// coordinates, not offsets into the rectangle. One-byte T gives 8-bit samples and other types
// 16-bit ones; one channel gives grey, other counts RGB.
template <typename T>
TilePtr hostTile(lbRect rect, int channels, T (*value)(int c, int x, int y)) {
    lbSampleType type = sizeof(T) == 1 ? LB_SAMPLE_UINT8 : LB_SAMPLE_UINT16;
    lbChannelDetails details = channels == 1 ? LB_CHANNELS_GREY : LB_CHANNELS_RGB;
    lbTile* tile = nullptr;
    EXPECT_EQ(lbCreateTile(&rect, type, details, LB_BITMAP_INTERLEAVED, &tile), 0);
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            for (int c = 0; c < channels; ++c) {
                T v = value(c, x, y);
                std::memcpy(lbGetPixelAddress(tile, x, y) + c * sizeof(T), &v, sizeof v);
            }
        }
    }
    return TilePtr(tile);
}

template <typename T>
T get(const lbTile* tile, int c, int x, int y) {
    T v;
    std::memcpy(&v, lbGetPixelAddress(tile, x, y) + c * sizeof(T), sizeof v);
    return v;
}

// Copies only the tile header, so the image shares the tile's samples and the tile must outlive
// it.
lbImage imageOf(const lbTile* tile) {
    lbImage image{};
    image.kind = LB_IMAGE_TILE;
    image.tile = *tile;
    return image;
}

// Debands `rect` into a new tile as large as the whole source. The tile is filled with 7
// beforehand, so samples the engine leaves alone outside `rect` can be recognised.
template <typename T>
TilePtr deband(const lbTile* source, lbRect rect, int scale, int flags, int strength) {
    TilePtr out = hostTile<T>(source->rect, lbGetChannelCount(source->channelDetails),
                              [](int, int, int) { return T(7); });
    lbImage in = imageOf(source), dst = imageOf(out.get());
    EXPECT_EQ(rinmoor2_debanding(&in, &dst, &rect, scale, flags, strength), 0);
    return out;
}

}  // namespace

TEST(Debanding, FlagsZeroCopiesOrLeavesAlone) {
    TilePtr src = hostTile<unsigned char>({0, 0, 6, 4}, 3, [](int c, int x, int y) {
        return static_cast<unsigned char>(c + 10 * x + y);
    });
    TilePtr out = deband<unsigned char>(src.get(), {1, 1, 3, 2}, 1, 0, 50);
    // Inside the rectangle the source value 24 arrives, while the corner outside it keeps the fill
    // value 7.
    EXPECT_EQ(get<unsigned char>(out.get(), 2, 2, 2), 2 + 20 + 2);
    EXPECT_EQ(get<unsigned char>(out.get(), 0, 0, 0), 7);
    lbImage same = imageOf(src.get());
    const lbRect all{0, 0, 6, 4};
    // With the same image as source and destination there is nothing to copy, and the samples must
    // stay as they are.
    EXPECT_EQ(rinmoor2_debanding(&same, &same, &all, 1, 0, 50), 0);
    EXPECT_EQ(get<unsigned char>(src.get(), 1, 5, 3), 1 + 50 + 3);
    lbImage set{};
    set.kind = LB_IMAGE_TILE_SET;
    // A tile set as the source is refused with 32 once a direction flag is set.
    EXPECT_EQ(rinmoor2_debanding(&set, &same, &all, 1, 4, 50), 32);
}

TEST(Debanding, FlatRegionsStayInBothDirections) {
    // Flag 4 smooths horizontal bands, 8 vertical ones and 12 both. The channels hold 37, 127 and
    // 217, so a mix-up of channels would show as well as a drift in level.
    for (int flags : {4, 8, 12}) {
        TilePtr src8 = hostTile<unsigned char>({0, 0, 120, 110}, 3, [](int c, int, int) {
            return static_cast<unsigned char>(37 + 90 * c);
        });
        TilePtr out8 = deband<unsigned char>(src8.get(), {10, 20, 90, 60}, 1, flags, 60);
        TilePtr src16 = hostTile<unsigned short>(
            {0, 0, 120, 110}, 1, [](int, int, int) { return static_cast<unsigned short>(32768); });
        // The 16-bit case debands the whole tile, so its margins reach beyond the source on each
        // side, unlike the 8-bit case, whose rectangle starts inside.
        TilePtr out16 = deband<unsigned short>(src16.get(), {0, 0, 120, 110}, 1, flags, 60);
        for (int y = 20; y < 80; ++y) {
            for (int x = 10; x < 100; ++x) {
                for (int c = 0; c < 3; ++c) {
                    ASSERT_EQ(get<unsigned char>(out8.get(), c, x, y), 37 + 90 * c) << flags;
                }
                ASSERT_EQ(get<unsigned short>(out16.get(), 0, x, y), 32768);
            }
        }
    }
}

TEST(Debanding, HorizontalBandsMoveByAtMostTheLimit) {
    // Rows step by one 16-bit level every 20 rows: horizontal debanding ramps them,
    // vertical debanding leaves them alone.
    TilePtr src = hostTile<unsigned short>({0, 0, 160, 160}, 1, [](int, int, int y) {
        return static_cast<unsigned short>(20000 + 64 * (y / 20));
    });
    const lbRect rect{0, 0, 160, 160};
    TilePtr horizontal = deband<unsigned short>(src.get(), rect, 1, 4, 60);
    TilePtr vertical = deband<unsigned short>(src.get(), rect, 1, 8, 60);
    // Strength 60 allows a move of about 131, roughly two of the 64-unit steps between bands. The
    // extra 1 in the check leaves room for rounding.
    const double limit = 60.0 / 15000.0 * 32768.0;
    int moved = 0;
    for (int y = 0; y < 160; ++y) {
        // The pattern depends on y alone, so a sparse set of columns is enough.
        for (int x = 0; x < 160; x += 7) {
            int v = get<unsigned short>(src.get(), 0, x, y);
            int h = get<unsigned short>(horizontal.get(), 0, x, y);
            ASSERT_LE(std::abs(h - v), limit + 1);
            moved += h != v;
            ASSERT_NEAR(get<unsigned short>(vertical.get(), 0, x, y), v, 1);
        }
    }
    // An output equal to the source would pass the limit check above, so some samples must have
    // moved.
    EXPECT_GT(moved, 0);
    // Just above a step the sample moves up towards the next band.
    EXPECT_GT(get<unsigned short>(horizontal.get(), 0, 80, 79),
              get<unsigned short>(src.get(), 0, 80, 79));
    // Row 79 is the last of the band at 20192, just before the one at 20256. Strength 0 must leave
    // it within one unit of its source value.
    TilePtr none = deband<unsigned short>(src.get(), rect, 1, 4, 0);
    EXPECT_NEAR(get<unsigned short>(none.get(), 0, 80, 79),
                get<unsigned short>(src.get(), 0, 80, 79), 1);
}

TEST(Debanding, MarginsMirrorTheEdgeAndShortSourcesReflectAgain) {
    lbRect out;
    const lbRect in{10, 20, 30, 40};
    // At scale 1, flag 4 asks for 50 pixels across and 25 down: 10 - 50 = -40 and 20 - 25 = -5.
    // Flag 8 swaps the two, and scale 4 divides them and rounds up to 7 across and 13 down, giving
    // 3 and 7.
    rinmoor2_getRequiredDebandingRect(&in, &out, 1, 4);
    EXPECT_EQ(out.x, -40);
    EXPECT_EQ(out.y, -5);
    rinmoor2_getRequiredDebandingRect(&in, &out, 4, 8);
    EXPECT_EQ(out.x, 3);
    EXPECT_EQ(out.y, 7);

    // The three columns hold 10, 20 and 30. Mirroring repeats the edge sample, so x = -1 reads 10,
    // -3 reads 30, and -4 turns back and reads 30 again; the pattern has a period of 6.
    TilePtr src = hostTile<unsigned char>(
        {0, 0, 3, 2}, 1, [](int, int x, int) { return static_cast<unsigned char>(10 * (x + 1)); });
    lbTile* extended = nullptr;
    const lbRect wide{-8, 0, 19, 2};
    ASSERT_EQ(
        lbCreateTile(&wide, LB_SAMPLE_UINT8, LB_CHANNELS_GREY, LB_BITMAP_INTERLEAVED, &extended),
        0);
    // The smart pointer takes over the tile here, and `extended` stays usable as a plain pointer
    // to it.
    TilePtr owned(extended);
    InitDebandingTileData(src.get(), extended);
    const int expected[19] = {20, 10, 10, 20, 30, 30, 20, 10, 10, 20,
                              30, 30, 20, 10, 10, 20, 30, 30, 20};
    for (int x = -8; x < 11; ++x) {
        EXPECT_EQ(get<unsigned char>(extended, 0, x, 1), expected[x + 8]) << x;
    }
    // A source far narrower than the 50-pixel long margin debands without reading past it.
    TilePtr narrow = hostTile<unsigned char>({0, 0, 9, 70}, 3, [](int c, int x, int y) {
        return static_cast<unsigned char>(100 + c + x + (y / 10));
    });
    TilePtr result = deband<unsigned char>(narrow.get(), {0, 0, 9, 70}, 1, 4, 60);
    for (int y = 0; y < 70; ++y) {
        ASSERT_NEAR(get<unsigned char>(result.get(), 1, 4, y),
                    get<unsigned char>(narrow.get(), 1, 4, y), 1);
    }
}

TEST(Debanding, FloatTo16BitCopy) {
    lbTile *f = nullptr, *t = nullptr;
    const lbRect r{0, 0, 2, 1};
    ASSERT_EQ(lbCreateTile(&r, LB_SAMPLE_FLOAT32, LB_CHANNELS_GREY, LB_BITMAP_PLANAR, &f), 0);
    ASSERT_EQ(lbCreateTile(&r, LB_SAMPLE_UINT16, LB_CHANNELS_GREY, LB_BITMAP_PLANAR, &t), 0);
    TilePtr fo(f), to(t);
    reinterpret_cast<float*>(f->data)[0] = 1.0f;
    reinterpret_cast<float*>(f->data)[1] = 0.49999f;
    // Full scale 1.0 becomes 32768, not 65535. The fraction is cut off and not rounded: 0.49999 *
    // 32768 is about 16383.67 and gives 16383.
    ASSERT_EQ(CopyFloatTile2PS16Tile(f, &r, t), 0);
    EXPECT_EQ(get<unsigned short>(t, 0, 0, 0), 32768);
    EXPECT_EQ(get<unsigned short>(t, 0, 1, 0), 16383);
    lbTile* rgb = nullptr;
    ASSERT_EQ(lbCreateTile(&r, LB_SAMPLE_UINT16, LB_CHANNELS_RGB, LB_BITMAP_PLANAR, &rgb), 0);
    TilePtr rgbOwned(rgb);
    // Mismatched tiles are refused with distinct codes: 50 when the channel counts differ, 33 when
    // the source does not hold floats.
    EXPECT_EQ(CopyFloatTile2PS16Tile(f, &r, rgb), 50);
    EXPECT_EQ(CopyFloatTile2PS16Tile(t, &r, t), 33);
    EXPECT_EQ(limit01(-1.0), 0.0);
    EXPECT_EQ(limit01(2.0), 1.0);
    EXPECT_EQ(limit(5.0, 1.0, 3.0), 3.0);
    EXPECT_EQ(limit(0.0, 1.0, 3.0), 1.0);
}
