/*
 * Checks how the storage manager accounts for bytes in a memory area and which storages it empties
 * when the area exceeds its limit. Fake storages register a byte count with the singleton manager;
 * to free memory it asks them to discard their format, and a redundant one answers by
 * unregistering itself and dropping to zero bytes. Tests then compare the manager's total with the
 * sizes the storages still report. The storage type has to be registered before any storage of it,
 * which the fixture does along with setting a limit of 1000 bytes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/ImageStorageManager.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::util::SharedPtr;
using lumo::util::WeakSharedPtr;

// Stands in as the tile that storages belong to. It refuses to discard or read back data, so bytes
// are freed only through the storages.
class FakeTile : public ImageTile {
public:
    RawPixelFormat pixelFormat() const override { return PfRGBA8; }
    bool tryDiscardData(const lumo::text::FastString<char>&) override { return false; }
    bool tryReadBackToCpu() override { return false; }
};

// A CPU-area storage of some bytes; a redundant one gives them up when asked.
class FakeStorage : public ImageStorage {
public:
    // Only records its values. Registration is left to make(), which lets a test build a storage
    // the manager has no entry for.
    FakeStorage(const WeakSharedPtr<ImageTile>& tile, uint64_t bytes, bool redundant)
        : ImageStorage(tile), _bytes(bytes), _redundant(redundant) {}

    static SharedPtr<ImageStorage> make(const WeakSharedPtr<ImageTile>& tile, uint64_t bytes,
                                        bool redundant) {
        // The storage needs an owning pointer before it is registered, since the manager is handed
        // that pointer. Registering may push the area over its limit and so empty older storages.
        SharedPtr<ImageStorage> storage = (new FakeStorage(tile, bytes, redundant))->selfRef();
        ImageStorageManager::instance().registerStorage(storageTypeName<FakeStorage>(), storage,
                                                        PfRGBA8, bytes);
        return storage;
    }

    void unregisterMemory() override {
        // At zero bytes there is no entry left to remove: either discardFormat has already
        // unregistered it, or the storage was built empty and never registered.
        if (_bytes) {
            ImageStorage::unregisterMemory();
        }
    }
    RawPixelFormat getCurrentPixelFormat() const override { return PfRGBA8; }
    int32_t width() const override { return 1; }
    int32_t height() const override { return 1; }
    uint64_t memorySize() const override { return _bytes; }
    // Returning false means nothing was freed, either because this is the only copy or because it
    // was emptied before. On success the entry is unregistered here, which is what lowers the
    // manager's total.
    bool discardFormat(RawPixelFormat format) override {
        if (!_redundant || !_bytes) {
            return false;
        }
        ImageStorageManager::instance().unregisterStorage(weakSelf(), format);
        _bytes = 0;
        return true;
    }

private:
    uint64_t _bytes;
    bool _redundant;
};

class ImageStorageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager is shared by the whole process, so each test drops the old instance to start
        // with no entries and no limits.
        ImageStorageManager::releaseInstance();
        manager().registerStorageType(storageTypeName<FakeStorage>(), ImageStorageManager::Cpu);
        manager().initMemoryLimit(ImageStorageManager::Cpu, 1000);
    }
    void TearDown() override { ImageStorageManager::releaseInstance(); }

    static ImageStorageManager& manager() { return ImageStorageManager::instance(); }

    // Storages take the tile as a weak pointer, so the fixture keeps it alive for the whole test.
    SharedPtr<ImageTile> tile{new FakeTile()};
};

TEST_F(ImageStorageManagerTest, ReleasingTheLastPointerUnregisters) {
    SharedPtr<ImageStorage> storage = FakeStorage::make(tile, 300, false);
    EXPECT_EQ(manager().memoryConsumption(ImageStorageManager::Cpu), 300u);
    // The new size replaces the old one: the total becomes 400, not 700.
    manager().setStorageMemory(storage, PfRGBA8, 400);
    EXPECT_EQ(manager().memoryConsumption(ImageStorageManager::Cpu), 400u);
    // This was the last owning pointer, so the total can only reach zero if the manager does not
    // keep the storage alive itself.
    storage = SharedPtr<ImageStorage>();
    EXPECT_EQ(manager().memoryConsumption(ImageStorageManager::Cpu), 0u);
}

// The oldest entry is the only copy of its data and cannot go; eviction must
// not count its bytes as freed, and so goes on to the newer redundant copies
// until the area is within its limit.
TEST_F(ImageStorageManagerTest, EvictionCountsOnlyWhatWasFreed) {
    std::vector<SharedPtr<ImageStorage>> storages;
    storages.push_back(FakeStorage::make(tile, 400, false));
    storages.push_back(FakeStorage::make(tile, 300, true));
    storages.push_back(FakeStorage::make(tile, 300, true));
    // 1000 bytes are held. The first storage refuses, then the other two bring the total to 700
    // and 400. Counting the refused 400 as freed would stop after the second storage, with 700
    // bytes really in use.
    manager().setMemoryLimit(ImageStorageManager::Cpu, 500);
    EXPECT_EQ(manager().memoryConsumption(ImageStorageManager::Cpu), 400u);
    EXPECT_EQ(storages[0]->memorySize(), 400u);
    EXPECT_EQ(storages[1]->memorySize(), 0u);
    EXPECT_EQ(storages[2]->memorySize(), 0u);
}

TEST_F(ImageStorageManagerTest, LoweringTheLimitEvictsOldestFirst) {
    std::vector<SharedPtr<ImageStorage>> storages;
    for (int i = 0; i < 4; ++i) {
        storages.push_back(FakeStorage::make(tile, 200, true));
    }
    // Touching makes the first storage the newest, so the order of eviction is 1, 2, 3, 0. From
    // 800 bytes, emptying 1 and 2 gives 400, which is within 450.
    manager().touch(storages[0], PfRGBA8);
    manager().setMemoryLimit(ImageStorageManager::Cpu, 450);
    EXPECT_EQ(manager().memoryConsumption(ImageStorageManager::Cpu), 400u);
    EXPECT_EQ(storages[0]->memorySize(), 200u);
    EXPECT_EQ(storages[1]->memorySize(), 0u);
    EXPECT_EQ(storages[2]->memorySize(), 0u);
    EXPECT_EQ(storages[3]->memorySize(), 200u);
}

TEST_F(ImageStorageManagerTest, OnlyCopiesAreKeptAtALimitOfZero) {
    SharedPtr<ImageStorage> a = FakeStorage::make(tile, 100, false);
    SharedPtr<ImageStorage> b = FakeStorage::make(tile, 100, false);
    // Neither storage can give up its bytes, so the total stays above the limit and eviction has
    // to end without reaching it.
    manager().setMemoryLimit(ImageStorageManager::Cpu, 0);
    EXPECT_EQ(manager().memoryConsumption(ImageStorageManager::Cpu), 200u);
    manager().freeMemory(ImageStorageManager::Cpu, 50);
    EXPECT_EQ(manager().memoryConsumption(ImageStorageManager::Cpu), 200u);
}

// Redundant storages of 100 bytes each, oldest first, until `count` are alive; returns how many
// of all made so far still hold their bytes.
int aliveAfterAdding(std::vector<SharedPtr<ImageStorage>>& storages,
                     const SharedPtr<ImageTile>& tile, int count) {
    // `count` is the number to add, whatever survives. Emptied storages stay in the vector with a
    // size of zero, so later calls still go over them but do not count them.
    for (int i = 0; i < count; ++i) {
        storages.push_back(FakeStorage::make(tile, 100, true));
    }
    int alive = 0;
    for (const SharedPtr<ImageStorage>& storage : storages) {
        alive += storage->memorySize() > 0;
    }
    return alive;
}

// After an allocation failure the area's limit is clamped to what it holds and stays there,
// through a later freeMemory, until it is reset to the configured maximum.
TEST_F(ImageStorageManagerTest, AClampedLimitStaysUntilResetToTheConfiguredMaximum) {
    std::vector<SharedPtr<ImageStorage>> storages;
    ASSERT_EQ(aliveAfterAdding(storages, tile, 5), 5);
    manager().clampMemoryLimit(ImageStorageManager::Cpu);
    // The sixth storage raises the total to 600, so the oldest is emptied and five remain.
    EXPECT_EQ(aliveAfterAdding(storages, tile, 1), 5) << "the limit is now 500";

    // Freeing 150 of 500 bytes asks for at most 350; in steps of 100 that ends at 300.
    manager().freeMemory(ImageStorageManager::Cpu, 150);
    EXPECT_EQ(manager().memoryConsumption(ImageStorageManager::Cpu), 300u);
    // Three more make 600, one above the clamped limit in steps of 100, so one is emptied.
    EXPECT_EQ(aliveAfterAdding(storages, tile, 3), 5) << "freeMemory restores the clamped 500";

    manager().resetLimit(ImageStorageManager::Cpu);
    EXPECT_EQ(aliveAfterAdding(storages, tile, 5), 10) << "back to the configured 1000";
    EXPECT_EQ(aliveAfterAdding(storages, tile, 1), 10);
}

TEST_F(ImageStorageManagerTest, EnforcingBelowTheMaximumRestoresTheCurrentLimit) {
    std::vector<SharedPtr<ImageStorage>> storages;
    ASSERT_EQ(aliveAfterAdding(storages, tile, 8), 8);
    // The amount is taken off the maximum, not off what is in use: 1000 - 700 leaves room for 300,
    // so five of the eight storages are emptied.
    manager().enforceLowered(ImageStorageManager::Cpu, 700);
    EXPECT_EQ(manager().memoryConsumption(ImageStorageManager::Cpu), 300u);
    // 300 + 700 is exactly 1000, and a total equal to the limit evicts nothing.
    EXPECT_EQ(aliveAfterAdding(storages, tile, 7), 10) << "the limit is 1000 again";

    // Brings the total from 1000 to 700, which the clamp then takes as the limit. Enforcing with 0
    // must not lift it back to 1000, so the next storage costs an older one its bytes.
    manager().freeMemory(ImageStorageManager::Cpu, 300);
    manager().clampMemoryLimit(ImageStorageManager::Cpu);
    manager().enforceLowered(ImageStorageManager::Cpu, 0);
    EXPECT_EQ(aliveAfterAdding(storages, tile, 1), 7) << "the clamped 700 is kept";
}

TEST_F(ImageStorageManagerTest, AreasWithoutALimitStayUntracked) {
    // The fixture sets a limit for the Cpu area only. None of these calls may give the Gpu area
    // one as a side effect.
    manager().clampMemoryLimit(ImageStorageManager::Gpu);
    manager().freeMemory(ImageStorageManager::Gpu, 10);
    manager().resetLimit(ImageStorageManager::Gpu);
    manager().enforceLowered(ImageStorageManager::Gpu, 10);
    EXPECT_FALSE(manager().hasMemoryLimit(ImageStorageManager::Gpu));
}

TEST_F(ImageStorageManagerTest, UnknownEntriesChangeNothing) {
    SharedPtr<ImageStorage> storage = FakeStorage::make(tile, 100, false);
    // Built without make(), so the manager has no entry for it.
    SharedPtr<ImageStorage> stranger(new FakeStorage(tile, 0, false));
    manager().setStorageMemory(stranger, PfRGBA8, 50);
    manager().touch(stranger, PfRGBA8);
    // An entry is found by storage and format together; this storage was registered as PfRGBA8, so
    // its 100 bytes stay counted.
    manager().unregisterStorage(storage, PfRGB8);
    // A type name that was never registered belongs to no area, so the 70 bytes are not added
    // anywhere.
    manager().registerStorage(lumo::text::FastString<char>("unknown type", lumo::text::MrmStatic),
                              stranger, PfRGBA8, 70);
    EXPECT_EQ(manager().memoryConsumption(ImageStorageManager::Cpu), 100u);
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
