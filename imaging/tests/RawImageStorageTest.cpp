/*
 * Checks the CPU storage that keeps one native buffer plus at most one converted copy, and the
 * memory it reports to the storage manager. Requesting a target buffer makes that format the
 * native and sole one, while reading another format converts into the copy. Region copies,
 * discarding and wholesale replacement are tested against the same rules. The fixture restarts the
 * manager around each test, so consumption figures start from zero.
 */
#include <gtest/gtest.h>

#include "imaging/ImageStorageManager.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

// Minimal parent tile: it has a fixed format and declines both discarding and read-back, so such
// requests leave the storage under test alone.
class Tile : public ImageTile {
public:
    explicit Tile(RawPixelFormat format) : _format(format) {}
    RawPixelFormat pixelFormat() const override { return _format; }
    bool tryDiscardData(const lumo::text::FastString<char>&) override { return false; }
    bool tryReadBackToCpu() override { return false; }

private:
    RawPixelFormat _format;
};

class RawImageStorageTest : public ::testing::Test {
protected:
    // The release comes first so that usage left in an earlier instance cannot leak into the
    // counts. The limit of 1 GiB is far above what these small images need.
    void SetUp() override {
        ImageStorageManager::releaseInstance();
        ImageStorageManager::instance().initMemoryLimit(ImageStorageManager::Cpu, 1u << 30);
    }
    void TearDown() override { ImageStorageManager::releaseInstance(); }

    // The fixture holds the tile that is handed to the storage. A second call replaces it, so with
    // two storages only the later one's tile is still held here.
    SharedPtr<RawImageStorage> make(int width, int height, RawPixelFormat tileFormat = PfRGBA8) {
        tile = SharedPtr<ImageTile>(new Tile(tileFormat));
        return (new RawImageStorage(width, height, tile))
            ->selfRef()
            .static_cast_to<RawImageStorage>();
    }

    static uint64_t consumption() {
        return ImageStorageManager::instance().memoryConsumption(ImageStorageManager::Cpu);
    }

    SharedPtr<ImageTile> tile;
};

TEST_F(RawImageStorageTest, WritingMakesOneNativeBuffer) {
    SharedPtr<RawImageStorage> storage = make(10, 7);
    // Memory is allocated on first access, not on construction.
    EXPECT_EQ(storage->memorySize(), 0u);
    auto data = storage->lockedGetDataTargetRGB16();
    EXPECT_EQ(data->width(), 10);
    EXPECT_EQ(storage->getCurrentPixelFormat(), PfRGB16);
    // 70 pixels of three 16-bit channels, 420 bytes.
    EXPECT_EQ(consumption(), 10u * 7u * 6u);
    storage = SharedPtr<RawImageStorage>();
    // The storage's memory is deducted when the storage goes, even though data is still in scope.
    EXPECT_EQ(consumption(), 0u);
}

TEST_F(RawImageStorageTest, ReadingConvertsIntoOneCopyAtATime) {
    SharedPtr<RawImageStorage> storage = make(5, 3);
    {
        auto data = storage->lockedGetDataTargetRGB16();
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 15; ++x) {
                // Multiples of 257 are the exact 16-bit forms of 8-bit values (255 * 257 = 65535),
                // so the later conversion to bytes has no rounding.
                data->line(y)[x] = static_cast<uint16_t>(257 * (x + y));
            }
        }
    }
    auto floats = storage->getDataRGBA32F();
    EXPECT_EQ(storage->getCurrentPixelFormat(), PfRGB16);
    // Pixel 1, channel 2 is sample 5 of the line; adding row 2 gives 7.
    EXPECT_FLOAT_EQ(floats->pixel(1, 2)[2], static_cast<float>(257 * 7) / 65535.0f);
    // The source has no alpha, so the conversion fills in full opacity.
    EXPECT_EQ(floats->pixel(1, 2)[3], 1.0f);
    // The native RGB16 buffer and the RGBA32F copy both count: 15 * 22 = 330 bytes.
    EXPECT_EQ(consumption(), 5u * 3u * (6u + 16u));
    auto bytes = storage->getDataRGB8();
    EXPECT_EQ(bytes->pixel(4, 0)[0], 12);
    // The RGB8 copy has taken the place of the float copy, leaving 15 * 9 = 135 bytes.
    EXPECT_EQ(storage->memorySize(), 5u * 3u * (6u + 3u));
    EXPECT_EQ(consumption(), storage->memorySize());
    // Writing the copy makes it the native and only buffer.
    storage->lockedGetDataTargetRGB8();
    EXPECT_EQ(storage->getCurrentPixelFormat(), PfRGB8);
    EXPECT_EQ(consumption(), 5u * 3u * 3u);
}

TEST_F(RawImageStorageTest, KernelsFollowTheConversionRules) {
    SharedPtr<RawImageStorage> storage = make(2, 1);
    {
        auto data = storage->lockedGetDataTargetBGRA8();
        const uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        std::memcpy(data->data(), pixels, 8);
    }
    auto rgba = storage->getDataRGBA8();
    // Red and blue change places in each pixel while green and alpha stay: 1, 2, 3, 4 becomes 3,
    // 2, 1, 4.
    const uint8_t swapped[8] = {3, 2, 1, 4, 7, 6, 5, 8};
    EXPECT_EQ(std::memcmp(rgba->data(), swapped, 8), 0);

    storage->lockedGetDataTargetR16()->data()[0] = 1000;
    // R fills just the red channel, so green reads 0, whereas L below is spread to the color
    // channels.
    EXPECT_EQ(storage->getDataRGB16()->pixel(0, 0)[1], 0);
    storage->lockedGetDataTargetL16()->data()[0] = 1000;
    EXPECT_EQ(storage->getDataRGB16()->pixel(0, 0)[2], 1000);
    auto floats = storage->lockedGetDataTargetRGBA32F();
    floats->pixel(0, 0)[0] = 0.5f;
    floats->pixel(0, 0)[3] = 0.0f;
    // 0.5 * 255 = 127.5 rounds to 128, and the alpha of 0 does not scale the result.
    EXPECT_EQ(storage->getDataL8()->data()[0], 128);
    // Making the L8 copy has not disturbed the native float buffer.
    EXPECT_EQ(storage->getDataRGBA32F()->pixel(0, 0)[0], 0.5f);
}

TEST_F(RawImageStorageTest, AnEmptyStorageReadsAsZeros) {
    SharedPtr<RawImageStorage> storage = make(9, 4);
    auto data = storage->getDataRGBA16F();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 36; ++x) {
            // Comparing bits is stricter than comparing values: a negative zero would fail.
            ASSERT_EQ(data->line(y)[x].bits, 0);
        }
    }
    // With no native buffer yet, the first format read becomes the native one.
    EXPECT_EQ(storage->getCurrentPixelFormat(), PfRGBA16F);
}

TEST_F(RawImageStorageTest, DiscardingFormats) {
    SharedPtr<RawImageStorage> storage = make(4, 4, PfRGBA8);
    storage->lockedGetDataTargetRGB16();
    EXPECT_FALSE(storage->discardFormat(PfRGB16));  // the only copy
    storage->getDataRGB8();
    EXPECT_TRUE(storage->discardFormat(PfRGB8));
    EXPECT_EQ(storage->memorySize(), 4u * 4u * 6u);
    storage->getDataRGBA8();  // a copy in the tile's own format
    // The native buffer may go because the RGBA8 copy can take over as native.
    EXPECT_TRUE(storage->discardFormat(PfRGB16));
    EXPECT_EQ(storage->getCurrentPixelFormat(), PfRGBA8);
    EXPECT_EQ(consumption(), 4u * 4u * 4u);
    // Discarding a format that is not held reports false.
    EXPECT_FALSE(storage->discardFormat(PfL8));
}

// The destination keeps its own format: only the copied region is converted,
// so the pixels around it keep their full precision.
TEST_F(RawImageStorageTest, CopyRegionConvertsOnlyTheRegion) {
    SharedPtr<RawImageStorage> target = make(6, 4);
    {
        auto data = target->lockedGetDataTargetRGB16();
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 18; ++x) {
                // 1001 is no multiple of 257, so a trip through 8 bits would change such samples
                // and be noticed.
                data->line(y)[x] = static_cast<uint16_t>(1001 + x + 100 * y);
            }
        }
    }
    SharedPtr<RawImageStorage> source = make(3, 3);
    {
        auto data = source->lockedGetDataTargetL8();
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                data->pixel(x, y)[0] = static_cast<uint8_t>(10 * x + y);
            }
        }
    }
    // Source columns and rows 1 to 2 land on target columns 4 to 5 and rows 0 to 1.
    ASSERT_TRUE(target->copyRegion(source, Recti(Vec2i(1, 1), Vec2i(3, 3)), Vec2i(4, 0), 0));
    EXPECT_EQ(target->getCurrentPixelFormat(), PfRGB16);
    auto data = target->getDataRGB16();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            for (int c = 0; c < 3; ++c) {
                const bool inside = x >= 4 && y < 2;
                // Maps a target pixel back to its source: (5, 1) comes from (2, 2), which holds 22
                // and widens to 22 * 257 = 5654 in all three channels.
                const int expected =
                    inside ? (10 * (x - 3) + (y + 1)) * 257 : 1001 + 3 * x + c + 100 * y;
                ASSERT_EQ(data->pixel(x, y)[c], expected) << x << "," << y << "," << c;
            }
        }
    }
}

TEST_F(RawImageStorageTest, CopyRegionRefusesRectanglesThatDoNotFit) {
    SharedPtr<RawImageStorage> target = make(4, 4);
    target->lockedGetDataTargetRGBA8()->data()[0] = 77;
    SharedPtr<RawImageStorage> source = make(4, 4);
    source->lockedGetDataTargetRGBA8();
    // Offset 1 plus width 4 would need five target columns. The next cases overrun the source, use
    // a negative offset and copy a storage onto itself.
    EXPECT_FALSE(target->copyRegion(source, Recti(Vec2i(0, 0), Vec2i(4, 4)), Vec2i(1, 0), 0));
    EXPECT_FALSE(target->copyRegion(source, Recti(Vec2i(0, 0), Vec2i(5, 4)), Vec2i(0, 0), 0));
    EXPECT_FALSE(target->copyRegion(source, Recti(Vec2i(0, 0), Vec2i(2, 2)), Vec2i(-1, 0), 0));
    EXPECT_FALSE(target->copyRegion(target, Recti(Vec2i(0, 0), Vec2i(2, 2)), Vec2i(0, 0), 0));
    // The refused copies have left the target's pixels as they were.
    EXPECT_EQ(target->getDataRGBA8()->data()[0], 77);
}

TEST_F(RawImageStorageTest, SetDataReplacesEverything) {
    SharedPtr<RawImageStorage> storage = make(2, 2);
    storage->lockedGetDataTargetRGB8();
    storage->getDataRGBA32F();
    // The size differs from the storage's 2 x 2 on purpose: setData takes over the dimensions of
    // the new data.
    auto data = ImageData<float, 1>::create(3, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 3; ++x) {
            data->pixel(x, y)[0] = 0.25f * static_cast<float>(x);
        }
    }
    storage->setDataR32F(data);
    EXPECT_EQ(storage->width(), 3);
    EXPECT_EQ(storage->getCurrentPixelFormat(), PfR32F);
    // Both earlier buffers are gone, leaving 15 samples of 4 bytes.
    EXPECT_EQ(consumption(), 3u * 5u * 4u);
    EXPECT_EQ(storage->getDataR32F()->pixel(2, 4)[0], 0.5f);
    // Reading back in the format already held returns the storage itself, not a new one.
    EXPECT_EQ(storage->readBack(PfR32F, nullptr).get(), storage.get());
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
