/*
 * Tests the bridge between the framework's image types and lbase tiles. In one direction,
 * createTile and createTileSet wrap framework tiles in handles whose buffers are fetched on lock
 * and dropped on the last unlock; createDataTileSet builds a set with a list of holders beside it.
 * In the other, createImageData puts an ImageData over a locked tile, and copyImageToTile brings a
 * whole image into one float tile. The samples follow a formula of x, y and channel, so a
 * misplaced or wrongly converted pixel shows up. Failure tests also look for the logged condition.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "imaging/DrawParameters.h"
#include "lbase/lbCopy.h"
#include "lbase/lbPixel.h"
#include "lbase/lbase2stdlibWrapper/DataTiles.h"
#include "lbase/lbase2stdlibWrapper/HandleTiles.h"
#include "lbase/tests/LbTestTiles.h"

namespace {

using lumo::container::Array2D;
using lumo::imaging::ImageData;
using lumo::imaging::ImageTile;
using lumo::imaging::RawImageStorage;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;
namespace lbwrap = lumo::lbwrap;
namespace im = lumo::imaging;

// Passed as the format to get the storage's own format, without conversion.
constexpr im::RawPixelFormat kOwnFormat = im::RawPixelFormat(0);

// A framework tile of the format whose sample (x, y, k) is (x * 3 + y * 7 + k) % 251, scaled
// to 1 for float formats.
template <im::RawPixelFormat PF>
SharedPtr<ImageTile> frameworkTile(int32_t width, int32_t height) {
    SharedPtr<ImageTile> tile = ImageTile::create(Vec2i(width, height), PF, im::DrawParameters());
    // The pointer holds the storage's lock until the function returns, so the tile is handed out
    // unlocked.
    auto data = tile->getTargetStorage<RawImageStorage>()->template lockedGetDataTarget<PF>();
    using T = im::SampleOf<PF>;
    constexpr int N = int(im::PixelFormatTraits<PF>::channels);
    for (int32_t y = 0; y < height; ++y) {
        T* row = data->line(y);
        for (int32_t x = 0; x < width; ++x) {
            for (int k = 0; k < N; ++k) {
                // The remainder is at most 250, so it fits 8 bits, and dividing by 250 keeps float
                // samples within 0 to 1.
                const int v = (x * 3 + y * 7 + k) % 251;
                row[x * N + k] = std::is_floating_point_v<T> ? T(v / 250.0) : T(v);
            }
        }
    }
    return tile;
}

TEST(LbWrap, HandleTilesOverEachStorage) {
    struct Case {
        SharedPtr<ImageTile> tile;
        lbSampleType type;
        lbChannelDetails layout;
        int32_t pixelStride, rowStride;
        // Is 1 for integer formats and 250 for float ones, the factor by which frameworkTile
        // divided.
        double scale;
    };
    // Strides are in bytes and include the framework's padding: 100 RGB8 pixels need 300 bytes but
    // step by 384, 37 RGB16 pixels need 222 but step by 288, and 9 float pixels need 36 but step
    // by 64. The RGBA float row of 1600 needs no padding.
    const Case cases[] = {
        {frameworkTile<im::PfRGB8>(100, 3), LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 3, 384, 1},
        {frameworkTile<im::PfRGB16>(37, 3), LB_SAMPLE_UINT16, LB_CHANNELS_RGB, 6, 2 * 144, 1},
        {frameworkTile<im::PfRGBA32F>(100, 3), LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA, 16, 1600, 250},
        {frameworkTile<im::PfR32F>(9, 5), LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY, 4, 64, 250},
    };
    for (const Case& c : cases) {
        lbTile* tile = nullptr;
        ASSERT_EQ(lbwrap::createTile(SharedPtr<const ImageTile>(c.tile), &tile, 10, 20, kOwnFormat),
                  LB_ERROR_NONE);
        EXPECT_EQ(tile->sampleType, c.type);
        EXPECT_EQ(tile->channelDetails, c.layout);
        EXPECT_EQ(tile->pixelStride, c.pixelStride);
        EXPECT_EQ(tile->rowStride, c.rowStride);
        EXPECT_EQ(tile->rect.x, 10);
        // Read through lbase into float and compare with the framework's samples.
        lbTile* copy = nullptr;
        // Converting to planar double changes both sample type and layout, so the copy has to use
        // the handle tile's strides correctly. The null region asks for the whole tile.
        ASSERT_EQ(
            lbCreateTileCopy(tile, nullptr, LB_SAMPLE_FLOAT64, c.layout, LB_BITMAP_PLANAR, &copy),
            LB_ERROR_NONE);
        const int n = lbGetChannelCount(c.layout);
        for (int32_t y = 0; y < tile->rect.height; ++y) {
            for (int32_t x = 0; x < tile->rect.width; x += 5) {
                for (int k = 0; k < n; ++k) {
                    // Integers arrive normalised in double, floats as they are.
                    const double unit =
                        c.scale == 1 ? (c.type == LB_SAMPLE_UINT8 ? 255 : 65535) : 250;
                    // The copy keeps the rectangle of its source, so reading needs the origin (10,
                    // 20) added. An 8-bit sample of 14 arrives as 14 / 255 and is multiplied by
                    // 255 again.
                    EXPECT_NEAR(readSample<double>(*copy, x + 10, y + 20, k) * unit,
                                (x * 3 + y * 7 + k) % 251, 1e-3);
                }
            }
        }
        lbDestroyTile(copy);
        // The copy must have undone its own lock on the source.
        EXPECT_EQ(tile->lockCount, 0);
        EXPECT_EQ(lbDestroyTile(tile), LB_ERROR_NONE);
    }
}

TEST(LbWrap, ConvertedBuffersAndFormatRefusals) {
    const SharedPtr<const ImageTile> rgb8 = frameworkTile<im::PfRGB8>(8, 4);
    lbTile* tile = nullptr;
    ASSERT_EQ(lbwrap::createTile(rgb8, &tile, 0, 0, im::PfRGB32F), LB_ERROR_NONE);
    EXPECT_EQ(tile->sampleType, LB_SAMPLE_FLOAT32);
    // Sample (2, 1, 1) is 6 + 7 + 1 = 14, and the conversion from 8 bits to float divides it by
    // 255.
    EXPECT_FLOAT_EQ(readSample<float>(*tile, 2, 1, 1), ((2 * 3 + 7 + 1) % 251) / 255.0f);
    lbDestroyTile(tile);

    const SharedPtr<const ImageTile> half =
        ImageTile::create(Vec2i(4, 4), im::PfRGB16F, im::DrawParameters());
    LogCapture log;
    // Half floats are refused as a storage's own format. Requested by name, as below, they are
    // served as 32-bit floats, three samples of 4 bytes per pixel.
    EXPECT_EQ(lbwrap::createTile(half, &tile, 0, 0, kOwnFormat), LB_ERROR_UNSUPPORTED_FORMAT);
    EXPECT_TRUE(log.contains("lbase/lbase2stdlibWrapper:88", lumo::debug::CRITICAL));
    ASSERT_EQ(lbwrap::createTile(half, &tile, 0, 0, im::PfRGB16F), LB_ERROR_NONE);
    EXPECT_EQ(tile->sampleType, LB_SAMPLE_FLOAT32);
    EXPECT_EQ(tile->pixelStride, 12);
    lbDestroyTile(tile);
    // A value that names no known format is refused with an error code as well.
    EXPECT_EQ(lbwrap::createTile(rgb8, &tile, 0, 0, im::RawPixelFormat(0xffff)),
              LB_ERROR_UNSUPPORTED_FORMAT);
}

TEST(LbWrap, WriteLockUpgradesAndDropsBuffersAtTheLastUnlock) {
    const SharedPtr<ImageTile> framework = frameworkTile<im::PfRGB8>(6, 2);
    lbTile* tile = nullptr;
    ASSERT_EQ(lbwrap::createTile(framework, &tile, 0, 0, im::PfRGB16), LB_ERROR_NONE);
    // The handle belongs to the tile, so this pointer is valid only until lbDestroyTile.
    auto* handle = static_cast<lbwrap::TileHandle*>(tile->userData);
    ASSERT_EQ(lbLockTile(tile, LB_LOCKMODE_READ), LB_ERROR_NONE);
    ASSERT_EQ(lbLockTile(tile, LB_LOCKMODE_WRITE), LB_ERROR_NONE);
    *sampleAt<uint16_t>(*tile, 1, 1, 2) = 4242;
    // The tile counts two locks, but the handle sees the callbacks only. The write lock replaced
    // the read lock, so one is left.
    EXPECT_EQ(handle->lockCount, 1);
    lbUnlockTile(tile);
    lbUnlockTile(tile);
    EXPECT_EQ(handle->lockCount, 0);
    using Read = lbwrap::ConstPtr<ImageData<uint16_t, 3>>;
    using Write = lbwrap::MutablePtr<ImageData<uint16_t, 3>>;
    // Both slots must be empty after the last unlock, otherwise the handle would go on holding
    // framework buffers.
    EXPECT_FALSE(std::get<Read>(handle->readSlots));
    EXPECT_FALSE(std::get<Write>(handle->writeSlots));
    EXPECT_EQ(framework->getStorage<RawImageStorage>()->getCurrentPixelFormat(), im::PfRGB16);
    EXPECT_EQ(framework->getDataRGB16()->line(1)[5], 4242);
    lbDestroyTile(tile);
}

TEST(LbWrap, LocksThatCannotBeServedFail) {
    // A write lock of a tile over a const framework tile.
    const SharedPtr<const ImageTile> constant = frameworkTile<im::PfRGB8>(6, 2);
    lbTile* tile = nullptr;
    ASSERT_EQ(lbwrap::createTile(constant, &tile, 0, 0, kOwnFormat), LB_ERROR_NONE);
    LogCapture log;
    // Writing needs a mutable source, and a tile made from a const pointer has none. The lock must
    // fail without raising the count.
    EXPECT_EQ(lbLockTile(tile, LB_LOCKMODE_WRITE), LB_ERROR_LOCK_FAILED);
    EXPECT_EQ(tile->lockCount, 0);
    EXPECT_TRUE(log.contains("(mode == LB_LOCKMODE_WRITE) ? (srcr && srcw) : srcr"));
    void* memory = nullptr;
    // The callback is called directly to hand it a mode that is neither read nor write.
    EXPECT_EQ(lbwrap::lockCallback(tile->userData, 3, &memory), LB_ERROR_INVALID_LOCK_MODE);
    lbDestroyTile(tile);

    // The storage's buffer no longer has the row stride the tile was made with.
    const SharedPtr<ImageTile> framework = frameworkTile<im::PfRGB8>(10, 4);
    ASSERT_EQ(lbwrap::createTile(framework, &tile, 0, 0, kOwnFormat), LB_ERROR_NONE);
    // The new buffer is 40 pixels wide where the tile was made for 10, so its rows are further
    // apart. The tile's strides were fixed at creation, so serving either lock would address the
    // wrong samples.
    framework->getTargetStorage<RawImageStorage>()->setDataRGB8(
        ImageData<uint8_t, 3>::create(40, 4));
    EXPECT_EQ(lbLockTile(tile, LB_LOCKMODE_READ), LB_ERROR_LOCK_FAILED);
    EXPECT_EQ(lbLockTile(tile, LB_LOCKMODE_WRITE), LB_ERROR_LOCK_FAILED);
    EXPECT_EQ(tile->lockCount, 0);
    lbDestroyTile(tile);
}

TEST(LbWrap, ReleasingALockedHandleIsReportedAndStillFrees) {
    lbTile* tile = nullptr;
    ASSERT_EQ(lbwrap::createTile(frameworkTile<im::PfRGB8>(4, 4), &tile, 0, 0, kOwnFormat),
              LB_ERROR_NONE);
    ASSERT_EQ(lbLockTile(tile, LB_LOCKMODE_READ), LB_ERROR_NONE);
    LogCapture log;
    // The open lock is reported in the log only. Destruction still succeeds, as a caller could do
    // nothing useful with a tile that is half destroyed.
    EXPECT_EQ(lbDestroyTile(tile), LB_ERROR_NONE);
    EXPECT_TRUE(log.contains("\"h->lockCount == 0\""));
    void* unused = nullptr;
    // Handle tiles get their memory from framework storage, so the allocation callback refuses a
    // plain request for bytes.
    EXPECT_EQ(lbwrap::allocateCallback(16, nullptr, &unused, 1), LB_ERROR_OUT_OF_MEMORY);
}

TEST(LbWrap, TileSetsOfHandleTiles) {
    Array2D<SharedPtr<const ImageTile>> grid(3, 2);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            // The grid is indexed column first. The last column is narrower, which a regular set
            // permits: 256 + 256 + 100 = 612.
            grid(c, r) = frameworkTile<im::PfRGB8>(c == 2 ? 100 : 256, 256);
        }
    }
    lbTileSet* set = nullptr;
    ASSERT_EQ(lbwrap::createTileSet(grid, &set, 5, 7, kOwnFormat), LB_ERROR_NONE);
    EXPECT_EQ(set->rect.width, 612);
    EXPECT_EQ(set->rect.height, 512);
    // Tile 5 is column 2 of row 1, so it starts two full tiles right of and one below the origin
    // (5, 7).
    EXPECT_EQ(set->tiles[5].rect.x, 5 + 512);
    EXPECT_EQ(set->tiles[5].rect.y, 7 + 256);
    EXPECT_EQ(lbCheckTileSet(set), LB_ERROR_NONE);
    lbDestroyTileSet(set);

    // A narrow inner column is refused, not only reported.
    grid(0, 1) = frameworkTile<im::PfRGB8>(200, 256);
    LogCapture log;
    // Clears the pointer to the destroyed set, so that the null check below tells whether the
    // failed call wrote to it.
    set = nullptr;
    EXPECT_EQ(lbwrap::createTileSet(grid, &set, 0, 0, kOwnFormat), LB_ERROR_INCONSISTENT_TILESET);
    EXPECT_EQ(set, nullptr);
    EXPECT_TRUE(log.contains("tileRef->width() == tileSize.x"));

    Array2D<SharedPtr<const ImageTile>> empty(0, 2);
    EXPECT_EQ(lbwrap::createTileSet(empty, &set, 0, 0, kOwnFormat), LB_ERROR_INVALID_ARGUMENT);
}

TEST(LbWrap, DataTileSetsArePlacedAtTheirRectangle) {
    Array2D<SharedPtr<const ImageTile>> grid(2, 2);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            // The last column and row are smaller, and the sizes add up to the rectangle used
            // below: 32 + 20 = 52 and 16 + 9 = 25.
            grid(c, r) = frameworkTile<im::PfRGB8>(c == 1 ? 20 : 32, r == 1 ? 9 : 16);
        }
    }
    // Receives one holder per tile. A std::list does not move its elements as it grows, so the
    // addresses of earlier holders stay valid.
    std::list<lbwrap::TileDataHolder> holders;
    lbTileSet* set = nullptr;
    const lbRect rect = {100, 50, 52, 25};
    ASSERT_EQ(lbwrap::createDataTileSet(rect, grid, holders, &set), LB_ERROR_NONE);
    EXPECT_EQ(holders.size(), 4u);
    // Tile 3 is column 1 of row 1, placed at 100 + 32 and 50 + 16.
    EXPECT_EQ(set->tiles[3].rect.x, 132);
    EXPECT_EQ(set->tiles[3].rect.y, 66);
    EXPECT_EQ(lbCheckTileSet(set), LB_ERROR_NONE);
    // A copy out of the set finds every tile by position.
    const lbRect out = {100, 50, 52, 25};
    lbTile* flat = nullptr;
    ASSERT_EQ(lbCreateTile(&out, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED, &flat, 1),
              LB_ERROR_NONE);
    ASSERT_EQ(lbCopyTileSet2Tile(set, nullptr, 0, 0, flat), LB_ERROR_NONE);
    // Position (140, 70) is pixel (8, 4) inside tile 3. The pattern restarts in every tile, so the
    // expected value uses these local coordinates: 24 + 28 + 1 = 53.
    EXPECT_EQ(readSample<uint8_t>(*flat, 140, 70, 1), (8 * 3 + 4 * 7 + 1) % 251);
    lbPixel pixel;
    ASSERT_EQ(lbPixelInitByTileSetForReading(set, &pixel), LB_ERROR_NONE);
    EXPECT_EQ(lbPixelMoveTo(&pixel, 140, 70), LB_ERROR_NONE);
    EXPECT_EQ(pixel.tile, &set->tiles[3]);
    // The pixel points into the set, so it lets go before the set is destroyed.
    pixel.release();
    lbDestroyTile(flat);
    lbDestroyTileSet(set);
}

TEST(LbWrap, ImageDataOverLockedTilesChecksTheSampleType) {
    CountingAllocator counter;
    lbTile* rgb16 = counter.make({0, 0, 5, 3}, LB_SAMPLE_UINT16, LB_CHANNELS_RGB);
    lbTile* rgba = counter.make({0, 0, 5, 3}, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA);
    // A tile has its data pointer only while locked, so both locks must be in place before an
    // ImageData is laid over the memory.
    lbLockTile(rgb16, LB_LOCKMODE_WRITE);
    lbLockTile(rgba, LB_LOCKMODE_WRITE);
    SharedPtr<ImageData<float, 3>> floats;
    lbwrap::createImageData(*rgb16, floats);
    lbwrap::createImageData(*rgba, floats);
    // Neither tile fits: the first has 16-bit samples, the second a fourth channel. A mismatch
    // leaves the pointer empty.
    EXPECT_FALSE(floats);
    SharedPtr<ImageData<float, 4>> four;
    lbwrap::createImageData(*rgba, four);
    ASSERT_TRUE(four);
    // ImageData counts its stride in samples and lbase in bytes, hence the division by the 4 bytes
    // of a float.
    EXPECT_EQ(four->stride(), uint64_t(rgba->rowStride) / 4);
    // Pixel 4, channel 3 is sample 4 * 4 + 3 = 19 of the line. Reading it back through the tile
    // proves that no copy was made.
    four->line(2)[4 * 4 + 3] = 0.5f;
    EXPECT_EQ(*sampleAt<float>(*rgba, 4, 2, 3), 0.5f);
    lbUnlockTile(rgb16);
    lbUnlockTile(rgba);
    lbDestroyTile(rgb16);
    lbDestroyTile(rgba);
}

TEST(LbWrap, WholeImageIntoOneTile) {
    auto data = ImageData<uint8_t, 4>::create(300, 130);
    for (int32_t y = 0; y < 130; ++y) {
        for (int32_t x = 0; x < 300 * 4; ++x) {
            // Includes y, so that rows differ and a shifted or repeated row is noticed.
            data->line(y)[x] = uint8_t((x + y) % 256);
        }
    }
    const SharedPtr<im::Image> image = im::Image::create(data);
    // The call hands float buffers to the caller here, and the tile is used while they are still
    // held.
    std::vector<SharedPtr<const ImageData<float, 4>>> buffers;
    lbTile* tile = nullptr;
    ASSERT_EQ(lbwrap::copyImageToTile(image, buffers, &tile), LB_ERROR_NONE);
    EXPECT_FALSE(buffers.empty());
    int wrong = 0;
    lbLockTile(tile, LB_LOCKMODE_READ);
    for (int32_t y = 0; y < 130; ++y) {
        for (int32_t x = 0; x < 300; ++x) {
            // Channel 2 of pixel x was written at sample x * 4 + 2. The comparison is exact, so
            // the conversion has to yield the same float as dividing by 255.0f. Mismatches are
            // counted so that a fault gives one message, not up to 39000.
            wrong += *sampleAt<float>(*tile, x, y, 2) != float((x * 4 + 2 + y) % 256) / 255.0f;
        }
    }
    lbUnlockTile(tile);
    EXPECT_EQ(wrong, 0);
    lbDestroyTile(tile);
}

}  // namespace
