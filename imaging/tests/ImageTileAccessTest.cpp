/*
 * Covers the ways pixels get in and out of a tile: typed image data, native handles and region
 * copies. Two device storage kinds stand beside the CPU storage, one that can be read back and one
 * that cannot. Reading through a further kind adds a storage to the tile, while writing leaves the
 * written kind alone, and the tests follow this by asking which storages exist. The kinds and
 * native accessors are registered once, before the first test of the suite.
 */
#include <gtest/gtest.h>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "imaging/ImageFormatRegistry.h"
#include "imaging/RawImageStorage.h"
#include "imaging/TileLayout.h"
#include "imaging/tests/DeviceStorage.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::util::SharedPtr;
using Data = ImageData<uint8_t, 4>;
using Sealed = testing::DeviceStorage<false>;
using Device = testing::DeviceStorage<true>;

// Each byte encodes its place as base + x + 10 * y + 50 * channel, modulo 256, so an expected
// value can be worked out from the source coordinates.
SharedPtr<Data> filled(int w, int h, uint8_t base) {
    const SharedPtr<Data> data = Data::create(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c) {
                data->pixel(x, y)[c] = uint8_t(base + x + 10 * y + 50 * c);
            }
        }
    }
    return data;
}

// A native "handle" of the device kind: the address of its pixels and a written mark.
struct DeviceHandle {
    const void* pixels = nullptr;
    int writes = 0;
};

class ImageTileAccessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Sealed::registerKind();
        Device::registerKind();
        using Accessor = lumo::util::Function2<void, SharedPtr<ImageStorage>, void*>;
        const StorageTypeName native = ImageTile::nativeTypeName<DeviceHandle>();
        // The accessor gets the caller's handle as an untyped pointer, so the registered type name
        // has to be that of the struct it casts to.
        ImageFormatRegistry::registerNativeGetter(
            native, Device::kind(), Accessor([](const SharedPtr<ImageStorage>& s, void* out) {
                static_cast<DeviceHandle*>(out)->pixels =
                    static_cast<Device*>(s.get())->pixels().data();
            }));
        // The setter just counts its calls. No target getter is registered for this type, which
        // the native accessor test relies on.
        ImageFormatRegistry::registerNativeSetter(
            native, Device::kind(), Accessor([](const SharedPtr<ImageStorage>&, void* value) {
                ++static_cast<DeviceHandle*>(value)->writes;
            }));
    }

    // A tile whose only storage is of `kind`, holding the pixels of `data`.
    template <class Kind>
    static SharedPtr<ImageTile> tileOnlyIn(const SharedPtr<Data>& data) {
        const SharedPtr<ImageTile> tile =
            ImageTile::create(Vec2i(data->width(), data->height()), PfRGBA8, DrawParameters());
        tile->setDataRGBA8(data);
        // Asking for write access converts the CPU pixels to `Kind` and then drops the CPU
        // storage, which leaves the tile with a single kind.
        tile->getTargetStorage(Kind::kind());
        return tile;
    }
};

// A tile held only in a kind that cannot be read back: a typed setter replaces the whole image,
// so the tile takes the new data in a fresh CPU storage instead of dereferencing a missing one.
TEST_F(ImageTileAccessTest, TypedSetterOnATileThatCannotBeReadBack) {
    const SharedPtr<ImageTile> tile = tileOnlyIn<Sealed>(filled(6, 4, 0));
    ASSERT_TRUE(tile->hasStorage(Sealed::kind(), false));
    ASSERT_FALSE(tile->hasStorage(ImageFormatRegistry::cpuStorageType(), false));

    LogCapture log;
    EXPECT_FALSE(tile->getDataRGBA8());
    EXPECT_FALSE(tile->getDataTargetRGBA8());
    // Both the read and the write access above need CPU pixels that cannot be produced, so at
    // least one report comes from each.
    EXPECT_GE(log.count("\"storage\""), 2);
    EXPECT_TRUE(tile->hasStorage(Sealed::kind(), false)) << "a failed read changes nothing";

    tile->setDataRGBA8(filled(6, 4, 3));
    EXPECT_FALSE(tile->hasStorage(Sealed::kind(), false));
    const SharedPtr<Data> read = tile->getDataRGBA8();
    ASSERT_TRUE(read);
    // 3 + 5 + 30 + 100 = 138 comes from the new data with base 3; the old data would give 135.
    EXPECT_EQ(read->pixel(5, 3)[2], uint8_t(3 + 5 + 30 + 100));
}

TEST_F(ImageTileAccessTest, NativeAccessorsReachTheirStorageKind) {
    const SharedPtr<ImageTile> tile = ImageTile::create(Vec2i(3, 3), PfRGBA8, DrawParameters());
    tile->setDataRGBA8(filled(3, 3, 0));
    DeviceHandle handle;
    tile->getNative(handle);
    EXPECT_TRUE(handle.pixels);
    EXPECT_TRUE(tile->hasStorage(Device::kind(), false)) << "made from the CPU storage";
    EXPECT_TRUE(tile->hasStorage(ImageFormatRegistry::cpuStorageType(), false));

    tile->setNative(handle);
    EXPECT_EQ(handle.writes, 1);
    EXPECT_FALSE(tile->hasStorage(ImageFormatRegistry::cpuStorageType(), false))
        << "a write leaves only the written kind";

    LogCapture log;
    tile->getNativeTarget(handle);
    EXPECT_EQ(log.count("\"nfi\""), 1) << "no target getter for this native type";
}

TEST_F(ImageTileAccessTest, CopiesARegionOfImageData) {
    const SharedPtr<ImageTile> tile = ImageTile::create(Vec2i(8, 8), PfRGBA8, DrawParameters());
    tile->setDataRGBA8(filled(8, 8, 100));
    // The rectangle's end is exclusive: columns 1 to 3 and rows 1 to 2 land on columns 2 to 4 and
    // rows 5 to 6.
    tile->copyRegionFrom(filled(5, 5, 0), Recti(Vec2i(1, 1), Vec2i(4, 3)), Vec2i(2, 5), 0);
    const SharedPtr<Data> read = tile->getDataRGBA8();
    EXPECT_EQ(read->pixel(2, 5)[0], uint8_t(1 + 10));
    // Target (4, 6) comes from source (3, 2), the last pixel of the region: 3 + 20 + 50 = 73.
    EXPECT_EQ(read->pixel(4, 6)[1], uint8_t(3 + 20 + 50));
    // Column 5 is the first one right of the copied area and keeps the tile's own value of 165.
    EXPECT_EQ(read->pixel(5, 6)[0], uint8_t(100 + 5 + 60)) << "outside the region";
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
