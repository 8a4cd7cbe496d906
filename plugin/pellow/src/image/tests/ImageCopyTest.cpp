/*
 * Tests the image copy through its kernels and through the public lumoImageCopy. The first test
 * runs the kernels directly beside a slow per-pixel reference and compares whole buffers; later
 * ones pin depth conversion, grey into colour, tiled destinations, refused requests, unlocking
 * when a lock throws, and pieces no source tile holds. Sample noise comes from fixed seeds, so
 * destinations of one format and seed start with equal samples and a stray write shows up as a
 * difference. Throwing swaps an image's lock procedures for counting ones and keeps its state in
 * statics, which the test resets before each copy.
 */
#include "plugin/pellow/src/image/ImageCopy.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

#include "plugin/pellow/src/image/PixelCursors.h"
#include "plugin/pellow/src/image/tests/TestImages.h"

namespace {

using namespace pellow_test;

// Fills the first tile from a generator whose sequence the C++ standard fixes, so equal seed, size
// and depth give equal samples. Row padding isn't written here and keeps what MakeImage left in
// it.
void FillSeeded(const ImagePtr& image, unsigned seed) {
    std::mt19937 random(seed);
    const lumoRect t = PS(image)->tileRects[0];
    const uint32_t range = LumoBytesPerSample(image.get()) == 1 ? 256 : 65536;
    for (int c = 0; c < image->channels; ++c) {
        for (int y = t.y; y < t.y + t.height; ++y) {
            for (int x = t.x; x < t.x + t.width; ++x) {
                SetSample(image, x, y, c, random() % range);
            }
        }
    }
}

// Copies the first tile from its first plane on, row padding included, so a kernel that writes
// past the end of a row is caught too. It relies on the planes lying one after another with a
// positive planeBytes.
std::vector<unsigned char> Bytes(const ImagePtr& image) {
    const auto* p = static_cast<unsigned char*>(PS(image)->tileData[0]);
    return std::vector<unsigned char>(p, p + PS(image)->planeBytes[0] * image->channels);
}

// Widening puts the 8 bits in the high byte, so 255 becomes 65280 and not 65535; narrowing drops
// the low byte. Two different depths that don't start from 8 are taken as 16 to 8.
uint32_t Convert(uint32_t v, int from, int to) {
    if (from == to) {
        return v;
    }
    return from == 8 ? v << 8 : v >> 8;
}

// The copy written out pixel by pixel: source samples clamped into the image.
void ReferenceCopy(const ImagePtr& src, const ImagePtr& dst, lumoRect rect, lumoPoint point,
                   int mask) {
    const int from = LumoBytesPerSample(src.get()) * 8, to = LumoBytesPerSample(dst.get()) * 8;
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            for (int c = 0; c < src->channels; ++c) {
                // Mask bits above the last channel are never looked at, so mask 15 on three
                // channels copies the same as 7.
                if (!(mask & (1 << c))) {
                    continue;
                }
                // For a rectangle starting at x = -4, destination columns 0 to 4 all read source
                // column 0: the first four by clamping, the fifth because -4 + 4 = 0.
                const int sx = std::clamp(rect.x + x, 0, src->size.width - 1);
                const int sy = std::clamp(rect.y + y, 0, src->size.height - 1);
                SetSample(dst, point.x + x, point.y + y, c,
                          Convert(Sample(src, sx, sy, c), from, to));
            }
        }
    }
}

template <class Record, class Impl, int Channels>
int32_t CopyWith(const lumoImageCopyCall& args, int from, int to) {
    using U8 = unsigned char;
    using U16 = unsigned short;
    // Turns the depths known at run time into pixel types fixed at compile time. The last
    // lumoPixel argument is 8 when both sides are 8-bit; a mixed pair passes 16 for both sides,
    // even for the one stored as U8.
    Record call{args};
    if (from == 8 && to == 8) {
        return call
            .template method<lumoPixel<Impl, U8, Channels, 8>, lumoPixel<Impl, U8, Channels, 8>>();
    }
    if (from == 8) {
        return call.template method<lumoPixel<Impl, U8, Channels, 16>,
                                    lumoPixel<Impl, U16, Channels, 16>>();
    }
    if (to == 8) {
        return call.template method<lumoPixel<Impl, U16, Channels, 16>,
                                    lumoPixel<Impl, U8, Channels, 16>>();
    }
    return call
        .template method<lumoPixel<Impl, U16, Channels, 16>, lumoPixel<Impl, U16, Channels, 16>>();
}

// The kernel of one implementation for the images' depths, bypassing the selector.
template <class Impl>
int32_t CopyWith(const ImagePtr& src, const ImagePtr& dst, lumoRect rect, lumoPoint point,
                 int mask) {
    const int from = LumoBytesPerSample(src.get()) * 8, to = LumoBytesPerSample(dst.get()) * 8;
    // The call record points at rect and point, which are this function's own copies and live
    // until the kernel returns.
    const lumoImageCopyCall args{src.get(), dst.get(), &rect, &point, mask};
    // One channel takes the grey record; everything else is treated as three channels, so the
    // tests must pass no other count.
    return src->channels == 1 ? CopyWith<callImageCopy_Gray, Impl, 1>(args, from, to)
                              : CopyWith<callImageCopy, Impl, 3>(args, from, to);
}

// Every depth pair, grey and colour, masks, pieces at odd places, one pixel
// wide, ending at the tile's edge, reaching left of and above the source: the
// plain and SSE2 kernels and the public copy all match the reference, byte for
// byte, padding included.
TEST(PellowImageCopy, KernelsMatchTheReferenceForEveryDepthAndMask) {
    // All pieces fit the 150 x 40 destination, some exactly: the third fills part of column 149,
    // the last one, and the fourth ends in the bottom right corner, as 80 + 70 = 150 and 34 + 6 =
    // 40. The fourth also starts left of and above the source, which exercises the clamping.
    struct Piece {
        lumoRect rect;
        lumoPoint point;
    } pieces[] = {{{0, 0, 150, 40}, {0, 0}},
                  {{3, 5, 131, 17}, {11, 2}},
                  {{20, 7, 1, 9}, {149, 0}},
                  {{-4, -3, 70, 6}, {80, 34}},
                  {{0, 39, 150, 1}, {0, 39}}};
    for (int mode : {lumoColorModeGray, lumoColorModeRGB}) {
        const int channels = mode == lumoColorModeGray ? 1 : 3;
        for (int from : {8, 16}) {
            for (int to : {8, 16}) {
                for (int mask : {7, 1, 2, 5, 15}) {
                    // Grey images run with mask 1 alone; the public copy refuses other grey masks
                    // such as 2, as RefusedRequestsTouchNothing shows.
                    if (channels == 1 && mask != 1) {
                        continue;
                    }
                    ImagePtr src = MakeImage(150, 40, mode, from * channels);
                    FillSeeded(src, 3);
                    for (const Piece& p : pieces) {
                        // Four destinations are made afresh for each piece and filled from seed 9,
                        // while the source uses seed 3. Pixels outside the piece or the mask must
                        // therefore keep the seed 9 values, and a write there fails the
                        // comparison.
                        ImagePtr expected = MakeImage(150, 40, mode, to * channels);
                        FillSeeded(expected, 9);
                        ReferenceCopy(src, expected, p.rect, p.point, mask);
                        ImagePtr plain = MakeImage(150, 40, mode, to * channels);
                        ImagePtr sse2 = MakeImage(150, 40, mode, to * channels);
                        ImagePtr viaCopy = MakeImage(150, 40, mode, to * channels);
                        for (const ImagePtr* dst : {&plain, &sse2, &viaCopy}) {
                            FillSeeded(*dst, 9);
                        }
                        EXPECT_EQ(
                            CopyWith<nvImplementationANSIC>(src, plain, p.rect, p.point, mask), 0);
                        EXPECT_EQ(CopyWith<nvImplementationSSE2>(src, sse2, p.rect, p.point, mask),
                                  0);
                        lumoRect rect = p.rect;
                        lumoPoint point = p.point;
                        // The public copy is called for pieces that start inside the source. For
                        // the piece at (-4, -3) the reference fills viaCopy instead, so its
                        // comparison below says nothing about lumoImageCopy.
                        if (p.rect.x >= 0 && p.rect.y >= 0) {
                            EXPECT_EQ(lumoImageCopy(src.get(), viaCopy.get(), &rect, &point, mask),
                                      0);
                        } else {
                            ReferenceCopy(src, viaCopy, p.rect, p.point, mask);
                        }
                        const auto want = Bytes(expected);
                        EXPECT_EQ(Bytes(plain), want)
                            << mode << " " << from << "->" << to << " mask " << mask << " at "
                            << p.point.x << "," << p.point.y;
                        EXPECT_EQ(Bytes(sse2), want);
                        EXPECT_EQ(Bytes(viaCopy), want);
                    }
                }
            }
        }
    }
}

TEST(PellowImageCopy, DepthConversionShiftsWithoutRounding) {
    // The values sit at the edges of the shifts. 32767 to 8 bits tells truncation from rounding:
    // 32767 >> 8 is 127, while rounding would give 128. In the same way 255 must become 65280,
    // where repeating the byte would give 65535.
    struct Case {
        int from, to;
        uint32_t in, out;
    } cases[] = {{8, 16, 0, 0},       {8, 16, 1, 256},       {8, 16, 128, 32768},
                 {8, 16, 255, 65280}, {16, 8, 255, 0},       {16, 8, 256, 1},
                 {16, 8, 32767, 127}, {16, 8, 32768, 128},   {16, 8, 65280, 255},
                 {16, 8, 65535, 255}, {16, 16, 65535, 65535}};
    for (const Case& c : cases) {
        ImagePtr src = MakeImage(1, 1, lumoColorModeGray, c.from);
        ImagePtr dst = MakeImage(1, 1, lumoColorModeGray, c.to);
        SetSample(src, 0, 0, 0, c.in);
        lumoRect rect{0, 0, 1, 1};
        EXPECT_EQ(lumoImageCopy(src.get(), dst.get(), &rect, 1), 0);
        EXPECT_EQ(Sample(dst, 0, 0, 0), c.out) << c.from << "->" << c.to << " " << c.in;
    }
}

TEST(PellowImageCopy, GreySourcesFillPlaneZeroOfColourDestinations) {
    ImagePtr src = MakeImage(8, 4, lumoColorModeGray, 8, 0x11);
    ImagePtr dst = MakeImage(8, 4, lumoColorModeRGB, 48, 0x22);
    lumoRect rect{0, 0, 8, 4};
    ASSERT_EQ(lumoImageCopy(src.get(), dst.get(), &rect, 1), 0);
    // Plane 0 holds the widened grey, 0x11 << 8; plane 1 still has the fill byte 0x22 in both
    // halves of its sample.
    EXPECT_EQ(Sample(dst, 7, 3, 0), 0x1100u);
    EXPECT_EQ(Sample(dst, 7, 3, 1), 0x2222u);
}

TEST(PellowImageCopy, PiecesFollowTheDestinationTiles) {
    ImagePtr src = MakeImage(20, 6, lumoColorModeRGB, 24);
    FillSeeded(src, 4);
    alignas(16) unsigned char tiles[4][3 * 16 * 3];
    // Four 10 x 3 tiles make up the 20 x 6 image. Each has 16-byte rows and 48-byte planes, so
    // three planes take the 144 bytes of one tiles entry.
    lumoRect rects[] = {{0, 0, 10, 3}, {10, 0, 10, 3}, {0, 3, 10, 3}, {10, 3, 10, 3}};
    unsigned long rows[] = {16, 16, 16, 16}, planes[] = {48, 48, 48, 48};
    void* data[] = {tiles[0], tiles[1], tiles[2], tiles[3]};
    bool borrowed[] = {true, true, true, true};
    ImagePtr dst(LumoImageFromBuffers(4, lumoSize{20, 6}, lumoColorModeRGB, 1, rects, rows, planes,
                                      data, borrowed));
    // The image borrows these arrays, so clearing them after it was made clears the image's
    // samples as well.
    std::memset(tiles, 0, sizeof tiles);
    // The copy covers destination columns 1 to 17 and rows 1 to 4, crossing the seams at column 10
    // and row 3, so all four tiles get a part.
    lumoRect rect{2, 1, 17, 4};
    lumoPoint point{1, 1};
    ASSERT_EQ(lumoImageCopy(src.get(), dst.get(), &rect, &point, 7), 0);
    for (int t = 0; t < 4; ++t) {
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 10; ++x) {
                for (int c = 0; c < 3; ++c) {
                    const int dx = rects[t].x + x, dy = rects[t].y + y;
                    const bool inside = dx >= 1 && dx < 18 && dy >= 1 && dy < 5;
                    // The rectangle starts at (2, 1) and lands at (1, 1), so a destination column
                    // reads the source column one to its right and rows match.
                    const uint32_t want = inside ? Sample(src, dx + 1, dy, c) : 0;
                    EXPECT_EQ(tiles[t][c * 48 + y * 16 + x], want) << dx << "," << dy;
                }
            }
        }
    }
}

TEST(PellowImageCopy, RefusedRequestsTouchNothing) {
    ImagePtr rgb = MakeImage(10, 10, lumoColorModeRGB, 24);
    ImagePtr grey = MakeImage(10, 10, lumoColorModeGray, 8);
    ImagePtr cmyk = MakeImage(10, 10, lumoColorModeCMYK, 32);
    ImagePtr floats = MakeImage(10, 10, lumoColorModeRGB, 96);
    // A 10 x 10 image whose one tile holds columns and rows 4 to 9, so a point can lie inside the
    // image and still have no tile.
    ImagePtr partial = MakeImage(10, 10, lumoColorModeRGB, 24, lumoRect{4, 4, 6, 6});
    // The first and last cases share the float destination: 5 + 6 = 11 runs past ten columns and
    // gives 80, while the rectangle in range gives 0, so the bounds result wins. In the huge width
    // case the point's x of 4 plus INT32_MAX doesn't fit in 32 bits, so the range check must not
    // depend on that sum. Mask 8 names a fourth channel that RGB lacks and counts as nothing to
    // copy.
    struct Case {
        const char* what;
        _lumoImage* src;
        _lumoImage* dst;
        lumoRect rect;
        lumoPoint point;
        int mask;
        int32_t result;
    } cases[] = {
        {"past the source's right", rgb.get(), floats.get(), {5, 0, 6, 1}, {0, 0}, 7, 80},
        {"past the destination's bottom", rgb.get(), partial.get(), {0, 0, 2, 2}, {8, 9}, 7, 80},
        {"negative destination point", rgb.get(), partial.get(), {0, 0, 2, 2}, {-1, 4}, 7, 80},
        {"huge width", rgb.get(), partial.get(), {0, 0, INT32_MAX, 1}, {4, 4}, 7, 80},
        {"grey mask 2", grey.get(), partial.get(), {0, 0, 2, 2}, {4, 4}, 2, 80},
        {"grey mask -1", grey.get(), partial.get(), {0, 0, 2, 2}, {4, 4}, -1, 80},
        {"no tile at the point", rgb.get(), partial.get(), {0, 0, 2, 2}, {0, 0}, 7, 80},
        {"colour into grey", rgb.get(), grey.get(), {0, 0, 2, 2}, {0, 0}, 7, 80},
        {"CMYK source", cmyk.get(), partial.get(), {0, 0, 2, 2}, {4, 4}, 7, 83},
        {"float source", floats.get(), partial.get(), {0, 0, 2, 2}, {4, 4}, 7, 83},
        {"mask 0", rgb.get(), partial.get(), {0, 0, 2, 2}, {4, 4}, 0, 0},
        {"mask 8", rgb.get(), partial.get(), {0, 0, 2, 2}, {4, 4}, 8, 0},
        {"empty rectangle", rgb.get(), partial.get(), {0, 0, 0, 2}, {4, 4}, 7, 0},
        {"float destination", rgb.get(), floats.get(), {0, 0, 2, 2}, {4, 4}, 7, 0},
    };
    const auto before = Bytes(partial);
    for (const Case& c : cases) {
        lumoRect rect = c.rect;
        lumoPoint point = c.point;
        EXPECT_EQ(lumoImageCopy(c.src, c.dst, &rect, &point, c.mask), c.result) << c.what;
    }
    // One comparison after all cases is enough, since a write by any of them would remain in the
    // tile.
    EXPECT_EQ(Bytes(partial), before);
    lumoRect rect{0, 0, 2, 2};
    EXPECT_EQ(lumoImageCopy(rgb.get(), rgb.get(), &rect, 7), 0);
}

// An image whose locks throw after a number of calls, counting what stays locked.
struct Throwing {
    // The number of locks that still succeed before one throws.
    static inline int locksLeft = 0;
    // Locks taken and not yet released; it must be back at 0 once the exception has left the copy.
    static inline int open = 0;
    // The image's own procedures, to which Lock and Unlock pass their calls on.
    static inline lumoLockTilesProc lock = nullptr;
    static inline lumoUnlockTilesProc unlock = nullptr;

    static void Lock(const _lumoImage* image, const lumoRect* rect, lumoAccessMode mode,
                     lumoTileSet* set) {
        // Throws before the real lock runs, so the failed call isn't counted in open. With
        // locksLeft = 1 the first call passes and the second throws; after that the counter is
        // negative and further calls go through.
        if (locksLeft-- == 0) {
            throw std::runtime_error("lock");
        }
        lock(image, rect, mode, set);
        ++open;
    }
    static void Unlock(const _lumoImage* image, lumoTileSet* set) {
        // A set without tiles holds no lock, so releasing it isn't counted. The test has to come
        // before the real unlock, which clears set->tiles.
        if (set->tiles != nullptr) {
            --open;
        }
        unlock(image, set);
    }
};

TEST(PellowImageCopy, AnExceptionLeavesNothingLocked) {
    ImagePtr src = MakeImage(20, 4, lumoColorModeRGB, 24);
    ImagePtr dst = MakeImage(20, 4, lumoColorModeRGB, 24);
    // The originals must be saved before the two entries are replaced, or Lock and Unlock would
    // call themselves without end.
    Throwing::lock = dst->procs->lockTiles;
    Throwing::unlock = dst->procs->unlockTiles;
    dst->procs->lockTiles = Throwing::Lock;
    dst->procs->unlockTiles = Throwing::Unlock;
    // Whole pixels lock the piece and then the write cursor's rectangle; two
    // channel passes lock the piece and each pass its cursor.
    for (auto [mask, locks] : {std::pair{7, 2}, std::pair{3, 3}}) {
        // Fails each lock of the copy in turn. With failAt = 1 the first lock is held when the
        // second throws, and unwinding must release it; failAt = locks would let the copy finish,
        // so the loop stops short of it.
        for (int failAt = 0; failAt < locks; ++failAt) {
            Throwing::locksLeft = failAt;
            Throwing::open = 0;
            lumoRect rect{0, 0, 20, 4};
            EXPECT_THROW(lumoImageCopy(src.get(), dst.get(), &rect, mask), std::runtime_error);
            EXPECT_EQ(Throwing::open, 0) << mask << " " << failAt;
        }
    }
}

}  // namespace

namespace {

// A source piece that no source tile holds reads zeros, and the copy says so.
TEST(PellowImageCopy, SourcePiecesWithoutATileAreReported) {
    // The tile starts at (4, 4), so the 2 x 2 piece at the origin is inside the image but outside
    // the tile.
    ImagePtr src = MakeImage(10, 10, lumoColorModeRGB, 24, lumoRect{4, 4, 6, 6}, 0x33);
    ImagePtr dst = MakeImage(10, 10, lumoColorModeRGB, 24, 0x44);
    // Both masks include channel 1, the one sampled below. Though the result is 80 as for a
    // refused request, the destination has been written: its 0x44 is gone.
    for (int mask : {7, 2}) {
        lumoRect rect{0, 0, 2, 2};
        EXPECT_EQ(lumoImageCopy(src.get(), dst.get(), &rect, mask), 80);
        EXPECT_EQ(Sample(dst, 1, 1, 1), 0u);
    }
}

}  // namespace
