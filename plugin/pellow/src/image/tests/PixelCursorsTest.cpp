/*
 * Tests the cursors that read and write image samples, in a plain and an SSE2 implementation that
 * must agree. A cursor is built over an image and a rectangle, placed with SetPosition, then used
 * by Get or Set followed by Advance; the buffered writers also have a Capacity, the length of the
 * current run, and a FlushBuffer. Reads beyond the image repeat its nearest edge, while pixels
 * that no tile holds read as zero, drop what is written and make Failed true.
 */
#include "plugin/pellow/src/image/PixelCursors.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "plugin/pellow/src/image/tests/TestImages.h"

namespace {

using namespace pellow_test;

// Grey 8-bit image whose pixel (x, y) holds x + 10 y.
ImagePtr Numbered(int width, int height, lumoRect tile) {
    // Samples are narrowed to a byte, so x + 10 y has to stay below 256; the largest used here is
    // 88, at (8, 8) of the 20 x 20 image. The loops cover just the tile because the other pixels
    // have no storage.
    ImagePtr image = MakeImage(width, height, lumoColorModeGray, 8, tile);
    for (int y = tile.y; y < tile.y + tile.height; ++y) {
        for (int x = tile.x; x < tile.x + tile.width; ++x) {
            SetSample(image, x, y, 0, uint32_t(x + 10 * y));
        }
    }
    return image;
}

// The first n values of a row read with a cursor of type C from rect's top-left.
template <class C>
std::vector<int> ReadRow(_lumoImage* image, lumoRect rect, int n) {
    // Positions are image coordinates, not offsets into rect, and may lie outside the image. Get
    // comes before Advance, so the first value belongs to the pixel given to SetPosition.
    C cursor(image, &rect);
    cursor.SetPosition(rect.x, rect.y);
    std::vector<int> values;
    for (int i = 0; i < n; ++i, cursor.Advance()) {
        values.push_back(cursor.Get(0));
    }
    EXPECT_FALSE(cursor.Failed());
    return values;
}

template <class Impl>
using Grey8 = lumoPixel<Impl, unsigned char, 1, 8>;
using PlainRead = Grey8<nvImplementationANSIC>::ReadCursor;
using SSE2Read = Grey8<nvImplementationSSE2>::ReadCursor;
using PlainInPlace = Grey8<nvImplementationANSIC>::Cursor;
using SSE2InPlace = Grey8<nvImplementationSSE2>::Cursor;

TEST(PellowPixelCursors, ReadsRepeatTheImageEdges) {
    ImagePtr image = Numbered(10, 3, lumoRect{0, 0, 10, 3});
    struct Case {
        lumoRect rect;
        std::vector<int> expected;
    } cases[] = {
        {{-3, 0, 6, 1}, {0, 0, 0, 0, 1, 2}}, {{7, 0, 6, 1}, {7, 8, 9, 9, 9, 9}},
        {{25, 1, 3, 1}, {19, 19, 19}},  // clipped to the last column
        {{0, 5, 3, 1}, {20, 21, 22}},   // below the image: the last row
        {{-2, -4, 4, 1}, {0, 0, 0, 1}},
    };
    // The axes are clamped separately: x from -3 to 2 reads columns 0, 0, 0, 0, 1, 2, and (25, 1)
    // reads (9, 1), which holds 19. Both in-place cursors have to repeat edges just as the read
    // cursors do.
    for (const Case& c : cases) {
        const int n = int(c.expected.size());
        EXPECT_EQ(ReadRow<PlainRead>(image.get(), c.rect, n), c.expected);
        EXPECT_EQ(ReadRow<SSE2Read>(image.get(), c.rect, n), c.expected);
        EXPECT_EQ(ReadRow<PlainInPlace>(image.get(), c.rect, n), c.expected);
        EXPECT_EQ(ReadRow<SSE2InPlace>(image.get(), c.rect, n), c.expected);
    }
}

// Two side-by-side tiles of one row: the in-place cursor walks from one into
// the other; the read cursor's band lock needs the rest of the row in one tile,
// and reads zeros (and says so) instead of taking a tile that is not there.
TEST(PellowPixelCursors, RegionsAcrossTilesNeverReadOutsideATile) {
    // Each tile is 10 pixels wide but its rows are 16 bytes apart, hence the plane size of 32 for
    // two rows. The arrays are declared before the image, so they are still there when it is
    // destroyed.
    alignas(16) unsigned char left[2 * 16], right[2 * 16];
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 10; ++x) {
            left[y * 16 + x] = static_cast<unsigned char>(x + 10 * y);
            right[y * 16 + x] = static_cast<unsigned char>(100 + x + 10 * y);
        }
    }
    lumoRect rects[] = {{0, 0, 10, 2}, {10, 0, 10, 2}};
    unsigned long rows[] = {16, 16}, planes[] = {32, 32};
    void* data[] = {left, right};
    bool borrowed[] = {true, true};
    ImagePtr image(LumoImageFromBuffers(2, lumoSize{20, 2}, lumoColorModeGray, 1, rects, rows,
                                        planes, data, borrowed));

    // Row 1 from x = 8 gives 18 and 19 from the left tile, 110 to 119 from the right one, then 119
    // again for x = 20, one past the image.
    std::vector<int> expected;
    for (int x = 8; x < 20; ++x) {
        expected.push_back(x < 10 ? x + 10 : 100 + x - 10 + 10);
    }
    expected.push_back(119);
    EXPECT_EQ(ReadRow<SSE2InPlace>(image.get(), lumoRect{8, 1, 13, 1}, 13), expected);

    const lumoRect wide{0, 0, 20, 1};
    lumoPixel<nvImplementationANSIC, unsigned char, 1, 8>::ReadCursor cursor(image.get(), &wide);
    cursor.SetPosition(12, 0);  // the rest of the row lies in the right tile
    EXPECT_EQ(cursor.Get(0), 102);
    EXPECT_FALSE(cursor.Failed());
    // From x = 3 the rest of the row crosses the tile edge at 10, so the cursor fails. The stored
    // sample is 13, so the zero read here cannot be pixel data.
    cursor.SetPosition(3, 1);
    EXPECT_EQ(cursor.Get(0), 0);
    EXPECT_TRUE(cursor.Failed());
}

TEST(PellowPixelCursors, PixelsNoTileHoldsAreNeitherReadNorWritten) {
    // The tile covers columns and rows 5 to 8, so the rectangle at the origin is inside the image
    // but has no storage. Clamping stops at the image's edges: a read is not moved on to the
    // nearest stored pixel, which would give 55.
    ImagePtr image = Numbered(20, 20, lumoRect{5, 5, 4, 4});
    const lumoRect outside{0, 0, 3, 3};
    lumoPixel<nvImplementationANSIC, unsigned char, 1, 8>::Cursor cursor(image.get(), &outside);
    cursor.SetPosition(0, 0);
    EXPECT_EQ(cursor.Get(0), 0);
    cursor.Set(0, 77);
    cursor.Advance();
    EXPECT_TRUE(cursor.Failed());

    lumoPixel<nvImplementationSSE2, unsigned char, 1, 8>::WriteCursor writer(image.get(), &outside);
    writer.SetPosition(0, 0);
    writer.Set(0, 1);
    writer.Advance();
    writer.FlushBuffer();
    EXPECT_TRUE(writer.Failed());
    EXPECT_EQ(Sample(image, 5, 5, 0), 55u);
}

TEST(PellowPixelCursors, SamplesConvertByShiftingWithoutRounding) {
    ImagePtr image = MakeImage(1, 1, lumoColorModeGray, 8);
    const lumoRect one{0, 0, 1, 1};
    {
        // A 16-bit cursor on 8-bit storage drops the low byte when writing and shifts left by 8
        // when reading, so 65535 is stored as 255 and comes back as 65280. Rounding would turn
        // 0x12FF into 0x13. The stored byte is checked with no flush, since this cursor works in
        // place.
        lumoPixel<nvImplementationANSIC, unsigned char, 1, 16>::Cursor cursor(image.get(), &one);
        cursor.SetPosition(0, 0);
        cursor.Set(0, 65535);
        EXPECT_EQ(Sample(image, 0, 0, 0), 255u);
        EXPECT_EQ(cursor.Get(0), 65280);
        cursor.Set(0, 0x12FF);
        EXPECT_EQ(Sample(image, 0, 0, 0), 0x12u);
    }
}

TEST(PellowPixelCursors, FirstRunEndsOnABlockBoundary) {
    // Created buffers start on 16 bytes; x is chosen so that the row starts 5
    // samples past a block boundary whatever the buffer's address.
    ImagePtr narrow = MakeImage(400, 2, lumoColorModeGray, 8);
    ImagePtr wide = MakeImage(400, 2, lumoColorModeGray, 16);
    for (const ImagePtr* image : {&narrow, &wide}) {
        const int s = LumoBytesPerSample(image->get());
        const auto base = reinterpret_cast<uintptr_t>(PS(*image)->tileData[0]);
        // With a base 48 bytes past a 128-byte boundary, the 8-bit x is 80 + 5 = 85, and 48 + 85 =
        // 133 lies 5 past the next boundary. The outer % 128 turns 128 into 0 for a base already
        // on a boundary.
        const int x = int((128 - base % 128) % 128) / s + 5;
        const lumoRect rect{0, 0, 400, 1};
        if (s == 1) {
            lumoPixel<nvImplementationSSE2, unsigned char, 1, 8>::WriteCursor w(image->get(),
                                                                                &rect);
            w.SetPosition(x, 0);
            // The first run is shortened to reach the boundary: 128 - 5 = 123 samples here, and 64
            // - 5 = 59 for the plain cursor, whose blocks are 64 bytes. The 400-pixel row is long
            // enough not to cut either run.
            EXPECT_EQ(w.Capacity(), 123);
            lumoPixel<nvImplementationANSIC, unsigned char, 1, 8>::WriteCursor p(image->get(),
                                                                                 &rect);
            p.SetPosition(x, 0);
            EXPECT_EQ(p.Capacity(), (64 - (base + x) % 64));
        } else {
            lumoPixel<nvImplementationSSE2, unsigned short, 1, 16>::WriteCursor w(image->get(),
                                                                                  &rect);
            w.SetPosition(x, 0);
            // Capacity counts samples, not bytes: five 16-bit samples take 10 bytes, which leaves
            // 118 bytes or 59 samples.
            EXPECT_EQ(w.Capacity(), (128 - (base + 2 * x) % 128) / 2);
        }
    }
}

// Writes seeded values into a rectangle of a 16-bit RGB image (runs cut at the
// cursor's capacity) and returns the whole buffer.
template <class Impl>
std::vector<unsigned char> WriteSeeded(lumoRect rect, int runLimit) {
    ImagePtr image = MakeImage(333, 20, lumoColorModeRGB, 48);
    using Pixel = lumoPixel<Impl, unsigned short, 3, 16>;
    // The fixed seed and the drawing order (rows, then pixels, then channels) let the caller
    // replay the same values, so these loops and the replay must change together.
    std::mt19937 random(12);
    {
        typename Pixel::WriteCursor cursor(image.get(), &rect);
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            cursor.SetPosition(rect.x, y);
            int left = rect.width;
            while (left > 0) {
                // Capacity has to be above 0 here, or left would never shrink and the loop would
                // not end.
                const int run = std::min({left, cursor.Capacity(), runLimit});
                for (int i = 0; i < run; ++i, cursor.Advance()) {
                    for (int c = 0; c < 3; ++c) {
                        cursor.Set(c, int(random() & 0xFFFF));
                    }
                }
                left -= run;
                if (cursor.Capacity() < int(Pixel::WriteCursor::kBlock / 2)) {
                    cursor.FlushBuffer();
                }
            }
        }
        EXPECT_FALSE(cursor.Failed());
    }
    // The buffer is copied after the cursor's scope has closed, because the loop does not always
    // flush its last run itself.
    const auto* begin = static_cast<unsigned char*>(PS(image)->tileData[0]);
    return std::vector<unsigned char>(begin, begin + 3 * PS(image)->planeBytes[0]);
}

TEST(PellowPixelCursors, BothImplementationsWriteTheSameSamplesAndNothingElse) {
    for (lumoRect rect :
         {lumoRect{0, 0, 333, 20}, lumoRect{7, 3, 301, 9}, lumoRect{330, 19, 3, 1}}) {
        // A limit of 1000 exceeds the widest row, so capacity alone cuts the runs; 37 also cuts
        // them at places unrelated to block boundaries.
        for (int runLimit : {1000, 37}) {
            const auto plain = WriteSeeded<nvImplementationANSIC>(rect, runLimit);
            const auto sse2 = WriteSeeded<nvImplementationSSE2>(rect, runLimit);
            EXPECT_EQ(plain, sse2);
            // Replay the seed: every pixel inside holds its value, every byte outside
            // (padding included) still holds the fill.
            std::mt19937 random(12);
            // A row holds 333 samples or 666 bytes and is padded to 672, so 6 bytes per row must
            // keep the fill. Plane c starts at c * planeBytes.
            const size_t rowBytes = 336 * 2, planeBytes = rowBytes * 20;
            std::vector<unsigned char> expected(3 * planeBytes, 0xA5);
            for (int y = rect.y; y < rect.y + rect.height; ++y) {
                for (int x = rect.x; x < rect.x + rect.width; ++x) {
                    for (int c = 0; c < 3; ++c) {
                        const uint16_t v = uint16_t(random() & 0xFFFF);
                        std::memcpy(&expected[c * planeBytes + y * rowBytes + 2 * x], &v, 2);
                    }
                }
            }
            EXPECT_EQ(plain, expected) << rect.x << "," << rect.y << " run " << runLimit;
        }
    }
}

TEST(PellowPixelCursors, RunsThatLeaveTheTileAreCutAtItsEdge) {
    ImagePtr image = MakeImage(10, 2, lumoColorModeGray, 8);
    const lumoRect rect{0, 0, 10, 2};
    {
        lumoPixel<nvImplementationANSIC, unsigned char, 1, 8>::WriteCursor cursor(image.get(),
                                                                                  &rect);
        cursor.SetPosition(6, 0);
        // Eight pixels from x = 6 would reach x = 13, but the tile ends at 9: four are stored and
        // four dropped. The check below runs to x = 15 to catch stores past the last column.
        for (int i = 0; i < 8; ++i, cursor.Advance()) {
            cursor.Set(0, 1);
        }
        cursor.FlushBuffer();
        EXPECT_TRUE(cursor.Failed());
        cursor.SetPosition(0, 5);  // below the tile: dropped
        cursor.Set(0, 2);
        cursor.Advance();
    }
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(*SampleAt(image, x, 0, 0), x >= 6 && x < 10 ? 1 : 0xA5) << x;
    }
    // A write at row 5 is not clamped to the last row as a read would be, so row 1 keeps its fill.
    EXPECT_EQ(Sample(image, 0, 1, 0), 0xA5u);
}

}  // namespace
