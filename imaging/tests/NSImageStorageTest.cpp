/*
 * Checks that a tile can expose its RGBA8 pixels as a native image pointing into the same memory,
 * and which operations this storage kind refuses. The fixture registers the kind once, then builds
 * tiles whose bytes encode their coordinates, so a wrong stride or offset shows up as a wrong
 * value. Some tests go through the tile, others drive a storage or the format registry directly.
 */
#include <gtest/gtest.h>

#include "imaging/ImageFormatRegistry.h"
#include "imaging/ImageTile.h"
#include "imaging/NSImageStorage.h"
#include "imaging/RawImageStorage.h"

namespace ns_image_storage_test {

using lumo::imaging::DrawParameters;
using lumo::imaging::ImageData;
using lumo::imaging::ImageTile;
using lumo::imaging::NativeImage;
using lumo::imaging::NSImageStorage;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

class NSImageStorageTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite; the registry lookup in the last test depends
    // on it.
    static void SetUpTestSuite() { lumo::imaging::registerNSImageStorage(); }

    // Bytes are cut to 8 bits, so coordinates stay distinguishable only while width and height are
    // at most 256.
    static SharedPtr<ImageTile> patternTile(int width, int height) {
        const auto data = ImageData<uint8_t, 4>::create(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                uint8_t* p = data->pixel(x, y);
                p[0] = uint8_t(x);
                p[1] = uint8_t(y);
                p[2] = uint8_t(x + y);
                p[3] = uint8_t(255 - x);
            }
        }
        SharedPtr<ImageTile> tile =
            ImageTile::create(Vec2i(width, height), lumo::imaging::PfRGBA8, DrawParameters());
        tile->setDataRGBA8(data);
        return tile;
    }
};

TEST_F(NSImageStorageTest, TileGivesAnImageOverItsOwnPixels) {
    const SharedPtr<ImageTile> tile = patternTile(100, 50);
    const NativeImage* image = nullptr;
    tile->getNative(image);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 100);
    EXPECT_EQ(image->height, 50);
    const auto rgba = tile->getDataRGBA8();
    EXPECT_EQ(image->pixels, rgba->data()) << "the pixels are shared, not copied";
    EXPECT_EQ(image->bytesPerRow, rgba->stride());
    // Last pixel of the last row: 49 rows down, then 99 pixels of 4 bytes, so both the stride and
    // the pixel size matter.
    const uint8_t* p = image->pixels + 49 * image->bytesPerRow + 4 * 99;
    EXPECT_EQ(p[0], 99);
    EXPECT_EQ(p[1], 49);
    // 99 + 49 = 148, and the alpha below is 255 - 99 = 156.
    EXPECT_EQ(p[2], 148);
    EXPECT_EQ(p[3], 156);
    const NativeImage* again = nullptr;
    tile->getNative(again);
    EXPECT_EQ(again, image) << "the storage stays in the tile";
}

TEST_F(NSImageStorageTest, OnePixelKeepsThePaddedRowStride) {
    const SharedPtr<ImageTile> tile = patternTile(1, 1);
    const NativeImage* image = nullptr;
    tile->getNative(image);
    ASSERT_NE(image, nullptr);
    // One pixel needs 4 bytes but its row takes 32, so rows must be stepped by bytesPerRow, not by
    // width * 4.
    EXPECT_EQ(image->bytesPerRow, 32u);
}

TEST_F(NSImageStorageTest, EmptyAndOneWayStorage) {
    NSImageStorage storage{lumo::util::WeakSharedPtr<ImageTile>()};
    // Null data is accepted and leaves a zero-sized storage without an image, which still reports
    // RGBA8.
    EXPECT_TRUE(storage.setData(SharedPtr<NSImageStorage::Data>()));
    EXPECT_EQ(storage.width(), 0);
    EXPECT_EQ(storage.height(), 0);
    EXPECT_EQ(storage.memorySize(), 0u);
    EXPECT_EQ(storage.image(), nullptr);
    EXPECT_EQ(storage.getCurrentPixelFormat(), lumo::imaging::PfRGBA8);
    EXPECT_TRUE(storage.setData(ImageData<uint8_t, 4>::create(100, 50)));
    // 100 * 50 pixels of 4 bytes.
    EXPECT_EQ(storage.memorySize(), 20000u);
    // Pixels enter through setData, but reading back yields an empty pointer.
    EXPECT_FALSE(storage.readBack(lumo::imaging::PfRGBA8, nullptr));
    EXPECT_FALSE(storage.copyRegion(SharedPtr<lumo::imaging::ImageStorage>(),
                                    lumo::math::Recti(Vec2i(0, 0), Vec2i(1, 1)), Vec2i(0, 0), 0));
    EXPECT_FALSE(storage.discardFormat(lumo::imaging::PfRGBA8));
}

TEST_F(NSImageStorageTest, RegistersOnceWithAHandlerThatOnlyConverts) {
    namespace registry = lumo::imaging::ImageFormatRegistry;
    const auto type = lumo::imaging::storageTypeName<NSImageStorage>();
    const lumo::imaging::ImageFormatInfo* info = registry::getImageFormatInfo(type);
    ASSERT_NE(info, nullptr);
    lumo::imaging::registerNSImageStorage();
    // The same pointer proves that the second registration left the first entry in place.
    EXPECT_EQ(registry::getImageFormatInfo(type), info);
    EXPECT_FALSE(info->handler->supportsReadBack());
    EXPECT_FALSE(info->handler->createStorage(Vec2i(4, 4), lumo::imaging::PfRGBA8,
                                              lumo::util::WeakSharedPtr<ImageTile>(),
                                              DrawParameters()));
}

}  // namespace ns_image_storage_test
