/*
 * Tests how a tile manages several storages of the same image: made on first read, reduced to one
 * on write, and discarded when another copy survives. A plane kind holds real pixels, while a
 * shadow kind can be made from anything and lets the tests add a second storage at will. A gate
 * inside the shadow's region copy stops a thread while it holds the tile's lock. The last test
 * leaves the tile alone and registers many kinds from four threads. The fixture builds a new tile
 * for each test, but registered kinds stay in the registry.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "imaging/ImageFormatRegistry.h"
#include "imaging/RawImageStorage.h"
#include "imaging/TileLayout.h"
#include "imaging/tests/Gate.h"
#include "imaging/tests/PlaneStorage.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::util::SharedPtr;
using lumo::util::WeakSharedPtr;
using testing::PlaneStorage;

// A second kind, made from any other storage, that holds no pixels of its own.
class ShadowStorage : public ImageStorage {
public:
    using ImageStorage::ImageStorage;
    void unregisterMemory() override {}
    RawPixelFormat getCurrentPixelFormat() const override { return PfRGBA8; }
    int32_t width() const override { return 1; }
    int32_t height() const override { return 1; }
    uint64_t memorySize() const override { return 0; }
    // Holds the copying thread, and with it the tile's lock, at the gate when one is set.
    bool copyRegion(const SharedPtr<ImageStorage>&, const Recti&, const Vec2i&, uint32_t) override {
        // The pointer is null outside the one test that needs a stall, so other copies run
        // straight through.
        if (s_stall) {
            s_stall->pass();
        }
        return false;
    }
    // Set before the copying thread starts and cleared after it has been joined, so the plain
    // pointer is not changed while that thread reads it.
    static testing::Gate* s_stall;

    class Handler : public ImageStorageHandler {
    public:
        bool supportsReadBack() const override { return true; }
        SharedPtr<ImageStorage> createStorage(const Vec2i&, RawPixelFormat,
                                              const WeakSharedPtr<ImageTile>& parent,
                                              const DrawParameters&) override {
            // The requested size and pixels are ignored, and a shadow reports 1 x 1 whatever the
            // tile's size.
            return (new ShadowStorage(parent))->selfRef();
        }
        SharedPtr<ImageStorage> createFromRaw(const SharedPtr<RawImageStorage>&, RawPixelFormat,
                                              const WeakSharedPtr<ImageTile>& parent,
                                              const DrawParameters&) override {
            return (new ShadowStorage(parent))->selfRef();
        }
        SharedPtr<ImageStorage> createFrom(const SharedPtr<ImageStorage>&, RawPixelFormat,
                                           const WeakSharedPtr<ImageTile>& parent,
                                           const DrawParameters&) override {
            return (new ShadowStorage(parent))->selfRef();
        }
    };
};

testing::Gate* ShadowStorage::s_stall = nullptr;

class ImageTileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PlaneStorage::registerKind();
        // Both the handler and its conversion have to be known before a test asks a tile for a
        // shadow storage.
        ImageFormatRegistry::registerImageFormat(new ShadowStorage::Handler(), shadow());
        ImageFormatRegistry::registerStorageConversion(shadow(), cpu());
    }

    static StorageTypeName plane() { return storageTypeName<PlaneStorage>(); }
    static StorageTypeName shadow() { return storageTypeName<ShadowStorage>(); }
    static StorageTypeName cpu() { return ImageFormatRegistry::cpuStorageType(); }

    SharedPtr<ImageTile> tile = ImageTile::create(Vec2i(4, 3), PfRGBA8, DrawParameters());
};

// The largest accepted values here are 2, 1 and 1. The cast of -1 gives the largest unsigned
// number, which must fail the range check like any other value that is too big.
TEST(DrawParametersTest, Validity) {
    EXPECT_TRUE(DrawParameters(2, 1, 1).isValid());
    EXPECT_FALSE(DrawParameters(3, 0, 0).isValid());
    EXPECT_FALSE(DrawParameters(0, 2, 0).isValid());
    EXPECT_FALSE(DrawParameters(0, 0, uint32_t(-1)).isValid());
    EXPECT_TRUE(DrawParameters(1, 0, 0).isMipmapped());
    EXPECT_FALSE(DrawParameters().isMipmapped());
}

TEST_F(ImageTileTest, FirstReadMakesAnEmptyStorageOfTheTilesSize) {
    // A new tile has no storage and is not valid until the first read creates one.
    EXPECT_FALSE(tile->valid());
    const SharedPtr<PlaneStorage> storage = tile->getStorage<PlaneStorage>();
    ASSERT_TRUE(storage);
    EXPECT_TRUE(tile->valid());
    EXPECT_EQ(storage->width(), 4);
    EXPECT_EQ(storage->height(), 3);
    // 4 x 3 pixels of four bytes make 48.
    EXPECT_EQ(tile->memorySize(), 48u);
    EXPECT_EQ(tile->getStorage<PlaneStorage>(), storage);
}

TEST_F(ImageTileTest, WriteAccessLeavesOnlyTheWrittenKind) {
    tile->getStorage<PlaneStorage>();
    // Keeping this reference matters: the write below drops the shadow storage from the tile while
    // it is still used here, and that is what the "not unique" message reports.
    const SharedPtr<ImageStorage> held = tile->getStorage(shadow());
    ASSERT_TRUE(held);
    EXPECT_TRUE(tile->hasStorage(plane(), false) && tile->hasStorage(shadow(), false));
    LogCapture log;
    tile->getTargetStorage<PlaneStorage>();
    EXPECT_FALSE(tile->hasStorage(shadow(), false));
    EXPECT_EQ(log.count("not unique on ImageTile::getDataTargetGeneric()!"), 1);
}

TEST_F(ImageTileTest, RedundantDataIsDiscardedOnlyWhenItSurvivesElsewhere) {
    // The extra reference stands for a reader outside the tile. It blocks the discard even though
    // the shadow storage made next is a second copy.
    SharedPtr<RawImageStorage> inUse = tile->getStorage<RawImageStorage>();
    tile->getStorage(shadow());
    EXPECT_FALSE(tile->tryDiscardData(cpu())) << "a filter still reads the CPU data";
    inUse = SharedPtr<RawImageStorage>();
    EXPECT_TRUE(tile->tryDiscardData(cpu()));
    EXPECT_FALSE(tile->hasStorage(cpu(), false));
    EXPECT_TRUE(tile->hasStorage(shadow(), false));
    // After the CPU storage is gone the shadow is the last one, and discarding it would lose the
    // image.
    EXPECT_FALSE(tile->tryDiscardData(shadow())) << "its only copy";
}

TEST_F(ImageTileTest, TypedDataGoesThroughTheCpuStorage) {
    const auto data = ImageData<uint8_t, 4>::create(4, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = data->pixel(x, y);
            p[0] = uint8_t(x * 60);
            p[1] = uint8_t(y * 100);
            p[2] = 7;
            p[3] = 255;
        }
    }
    tile->setDataRGBA8(data);
    EXPECT_TRUE(tile->hasStorage(cpu(), false));
    // Red is x * 60, so column 3 holds 180.
    EXPECT_EQ(tile->getDataRGBA8()->pixel(3, 2)[0], 180);
    // Widening from 8 to 16 bits multiplies by 257, which maps 255 to 65535 and the green value
    // 200 to 51400.
    EXPECT_EQ(tile->getDataRGBA16()->pixel(3, 2)[1], 200 * 257);
}

TEST_F(ImageTileTest, TryDiscardDataDoesNotWaitForABusyTile) {
    tile->getStorage<PlaneStorage>();
    // The second kind makes the plane storage redundant, so the refusal below comes from the busy
    // lock and not from the rule about the only copy.
    tile->getStorage(shadow());
    testing::Gate stall;
    ShadowStorage::s_stall = &stall;
    // Fetched before the thread starts, because getting a storage from the tile could wait for the
    // lock the thread is about to hold.
    const SharedPtr<ImageStorage> source = tile->getStorage(shadow());
    std::thread holder([&] {
        // The shadow's copy returns false, and the capture keeps any message about that out of the
        // test output.
        LogCapture quiet;
        tile->copyRegionFrom(source, Recti(Vec2i(1, 1)), Vec2i(0, 0), 0);
    });
    // Waiting for the arrival makes sure that the other thread is inside the copy and holds the
    // lock before the discard is tried.
    ASSERT_TRUE(stall.awaitArrivals(1));
    // The gate opens after this call, so a discard that waited for the lock would never return.
    EXPECT_FALSE(tile->tryDiscardData(plane()));
    stall.open();
    holder.join();
    ShadowStorage::s_stall = nullptr;
}

TEST_F(ImageTileTest, CopiesRegionsBetweenTilesWithMirroring) {
    const SharedPtr<ImageTile> src = ImageTile::create(Vec2i(4, 3), PfRGBA8, DrawParameters());
    const SharedPtr<PlaneStorage> in = testing::planeForWriting(src);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The value names its source pixel, for example 12 for column 2 of row 1.
            in->row(y)[x] = uint32_t(10 * y + x);
        }
    }
    // The region holds 1, 2 in its upper row and 11, 12 in its lower one. Both flags together
    // mirror it on both axes, so the target reads 12, 11 and then 2, 1.
    tile->copyRegionFrom(SharedPtr<const ImageTile>(src), Recti(Vec2i(1, 0), Vec2i(3, 2)),
                         Vec2i(2, 1), 2 | 4);
    const SharedPtr<PlaneStorage> out = tile->getStorage<PlaneStorage>();
    EXPECT_EQ(out->row(1)[2], 12u);
    EXPECT_EQ(out->row(1)[3], 11u);
    EXPECT_EQ(out->row(2)[2], 2u);
    EXPECT_EQ(out->row(2)[3], 1u);
}

// Kinds register on first use from any thread: a record found once must stay valid however
// many kinds register after it.
TEST_F(ImageTileTest, RegistryRecordsKeepTheirAddressesWhileOthersRegister) {
    const ImageFormatInfo* planeInfo = ImageFormatRegistry::getImageFormatInfo(plane());
    ASSERT_TRUE(planeInfo);
    std::vector<std::string> names(400);
    for (size_t i = 0; i < names.size(); ++i) {
        names[i] = "ConcurrentKind" + std::to_string(i);
    }
    std::vector<std::thread> threads;
    std::atomic<int> misses{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            // Thread t takes every fourth name starting at t, so each registers 100 names and no
            // name is registered twice.
            for (size_t i = t; i < names.size(); i += 4) {
                // The records outlive the strings in `names`, so the name is built in the copying
                // mode.
                const StorageTypeName name(names[i].c_str(), lumo::text::MrmCopy);
                ImageFormatRegistry::registerImageFormat(new ShadowStorage::Handler(), name);
                ImageFormatRegistry::registerNativeGetter(
                    name, name,
                    lumo::util::Function2<void, SharedPtr<ImageStorage>, void*>(
                        [](const SharedPtr<ImageStorage>&, void*) {}));
                // Looked up again after each registration, while other threads add records, to
                // catch a record that moved. The next line checks that the thread's own new entry
                // can be found at once.
                misses += ImageFormatRegistry::getImageFormatInfo(plane()) != planeInfo;
                misses += ImageFormatRegistry::getNativeGetterInfo(name)->formattypename != name;
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(misses, 0);
    EXPECT_EQ(planeInfo->name, plane());
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
