#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <thread>
#include <vector>

#include "common/libs/stdlib/memory/SystemHeapMemoryAllocator.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "imaging/ImageDataAdapter.h"
#include "imaging/ImageStorageManager.h"
#include "imaging/ManagedImageData.h"
#include "imaging/RawImageStorage.h"
#include "memorymanager/tests/ManagedObjects.h"
#include "memorymanager/tests/SwapFolder.h"

using namespace lumo::imaging;
using lumo::util::SharedPtr;

namespace {

using Rgba8 = ManagedImageData<uint8_t, 4>;
using Rgba8Adapter = ImageDataAdapter<uint8_t, 4>;

// The plain heap, counting locks and unlocks, refusing allocations on demand.
class CountingAllocator : public lumo::memory::SystemHeapMemoryAllocator {
public:
    lumo::memory::LockableMemoryHandle* alloc(uint64_t numBytes) override {
        return refuse ? nullptr : SystemHeapMemoryAllocator::alloc(numBytes);
    }
    void* lock(lumo::memory::LockableMemoryHandle* handle, bool readOnly) override {
        ++locks;
        return SystemHeapMemoryAllocator::lock(handle, readOnly);
    }
    void unlock(lumo::memory::LockableMemoryHandle* handle) override {
        ++unlocks;
        SystemHeapMemoryAllocator::unlock(handle);
    }

    bool refuse = false;
    std::atomic<int> locks{0};
    std::atomic<int> unlocks{0};
};

// Installs a counting allocator as the image allocator for one test.
class CountedImageMemory {
public:
    // Earlier tests of the same process may have built the default allocator.
    CountedImageMemory() : allocator(new CountingAllocator) {
        releaseImageMemoryManager();
        setImageMemoryAllocator(allocator);
    }
    ~CountedImageMemory() {
        releaseImageMemoryManager();
        nmShutdown();
    }

    SharedPtr<CountingAllocator> allocator;
};

// The managed image allocator over a fresh swap folder for one test; a limit
// of 0 megabytes keeps the memory manager's own.
class SwappedImageMemory {
public:
    explicit SwappedImageMemory(uint64_t limitMegabytes) {
        setImageSwapPath(lumo::text::FastString<char>(_folder.path().c_str(), lumo::text::MrmCopy));
        if (limitMegabytes) {
            setImageMemoryLimit(limitMegabytes);
        }
    }
    ~SwappedImageMemory() {
        releaseImageMemoryManager();
        nmShutdown();
    }

private:
    SwapFolder _folder;
};

void fill(ImageData<uint8_t, 4>& image, int seed) {
    for (int32_t y = 0; y < image.height(); ++y) {
        for (int32_t x = 0; x < image.width() * 4; ++x) {
            image.line(y)[x] = patternByte(static_cast<size_t>(y * image.width() * 4 + x), seed);
        }
    }
}

size_t wrongBytes(const ImageData<uint8_t, 4>& image, int seed) {
    size_t wrong = 0;
    for (int32_t y = 0; y < image.height(); ++y) {
        for (int32_t x = 0; x < image.width() * 4; ++x) {
            wrong += image.line(y)[x] !=
                     patternByte(static_cast<size_t>(y * image.width() * 4 + x), seed);
        }
    }
    return wrong;
}

}  // namespace

TEST(ManagedImageDataTest, ConcurrentUsersShareOneLockedView) {
    CountedImageMemory memory;
    const Rgba8::Ptr managed = Rgba8::create(7, 3);
    EXPECT_EQ(managed->stride(), (ImageData<uint8_t, 4>::rowStride(7)));
    {
        const auto first = managed->lock(false);
        const auto second = managed->lock(true);
        EXPECT_EQ(first.get(), second.get());
        EXPECT_EQ(first->width(), 7);
        EXPECT_EQ(first->height(), 3);
        EXPECT_EQ(first->stride(), managed->stride());
        EXPECT_EQ(memory.allocator->locks, 1);
        EXPECT_EQ(memory.allocator->unlocks, 0);
    }
    EXPECT_EQ(memory.allocator->unlocks, 1);
    managed->lock(true);
    EXPECT_EQ(memory.allocator->locks, 2);
    EXPECT_EQ(memory.allocator->unlocks, 2);
}

TEST(ManagedImageDataTest, ViewsDroppedOnOtherThreadsNeverOutliveTheirLock) {
    CountedImageMemory memory;
    const Rgba8::Ptr managed = Rgba8::create(16, 16);
    managed->lock(false);
    std::thread dropper([&] {
        for (int i = 0; i < 2000; ++i) {
            managed->lock(true);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        const auto view = managed->lock(true);
        EXPECT_GT(memory.allocator->locks - memory.allocator->unlocks, 0);
    }
    dropper.join();
    EXPECT_EQ(memory.allocator->locks, memory.allocator->unlocks);
}

TEST(ManagedImageDataTest, NoMemoryForANewBufferIsReportedAndThrown) {
    CountedImageMemory memory;
    memory.allocator->refuse = true;
    LogCapture capture;
    EXPECT_THROW(Rgba8::create(8, 8), std::bad_alloc);
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0].level, lumo::debug::ERROR);
    EXPECT_EQ(capture.lines[0].text, "Memory manager error: could not allocate the required space");
}

TEST(ManagedImageDataTest, ABufferNeverWrittenCannotBeRead) {
    SwappedImageMemory memory(0);
    {
        // Large enough for a block of its own rather than a share of a pool.
        const Rgba8::Ptr managed = Rgba8::create(256, 256);
        EXPECT_THROW(managed->lock(true), std::bad_alloc);
        {
            const auto view = managed->lock(false);
            fill(*view, 1);
        }
        EXPECT_EQ(wrongBytes(*managed->lock(true), 1), 0u);
    }
}

// Read access and write access without reading both bring swapped-out
// pixels back unchanged.
TEST(ManagedImageDataTest, SwappedOutPixelsComeBackBitForBit) {
    SwappedImageMemory memory(2);
    {
        std::vector<SharedPtr<Rgba8Adapter>> buffers;
        for (int i = 0; i < 24; ++i) {
            buffers.push_back(Rgba8Adapter::create(256, 256 + i));
            fill(*buffers.back()->getData(false), i);
        }
        EXPECT_GT(statistics().writeOperations, 0u) << "the data went beyond the limit";
        for (int i = 0; i < 24; ++i) {
            EXPECT_EQ(wrongBytes(*buffers[i]->getData(i % 2 == 0), i), 0u) << "buffer " << i;
        }
    }
}

// A writer that joins a view readers locked makes the block count as written: for a block with a
// swap copy of its own, eviction must write it out again instead of dropping the new pixels.
TEST(ManagedImageDataTest, AWriteThroughAReadersViewSurvivesEviction) {
    SwappedImageMemory memory(2);
    {
        // Large enough for a block of its own rather than a share of a pool.
        const Rgba8::Ptr managed = Rgba8::create(256, 256);
        fill(*managed->lock(false), 1);
        evictAll();
        nmSetPhysicalLimit(2);
        {
            const auto reader = managed->lock(true);
            ASSERT_EQ(wrongBytes(*reader, 1), 0u);
            const auto writer = managed->lock(false);
            EXPECT_EQ(writer.get(), reader.get()) << "users share one view";
            fill(*writer, 2);
        }
        evictAll();
        nmSetPhysicalLimit(2);
        const uint32_t reads = statistics().readOperations;
        EXPECT_EQ(wrongBytes(*managed->lock(true), 2), 0u);
        EXPECT_GT(statistics().readOperations, reads) << "the block came back from the swap file";
    }
}

// Allocators without swap copies need no upgrade: a reader's view that a writer joined unlocks
// as usual and the block can be locked again.
TEST(ManagedImageDataTest, AWriterJoiningAReaderLeavesTheLocksBalanced) {
    CountedImageMemory memory;
    const Rgba8::Ptr managed = Rgba8::create(16, 16);
    fill(*managed->lock(false), 3);
    {
        const auto reader = managed->lock(true);
        const auto writer = managed->lock(false);
        fill(*writer, 4);
    }
    EXPECT_EQ(memory.allocator->locks, memory.allocator->unlocks);
    EXPECT_EQ(wrongBytes(*managed->lock(false), 4), 0u);
    EXPECT_EQ(wrongBytes(*managed->lock(true), 4), 0u);
}

TEST(ManagedImageDataTest, RawStoragesKeepTheirPixelsThroughSwapping) {
    SwappedImageMemory memory(2);
    ImageStorageManager::instance().initMemoryLimit(ImageStorageManager::Cpu, 1u << 30);
    {
        std::vector<SharedPtr<RawImageStorage>> storages;
        for (int i = 0; i < 16; ++i) {
            auto source = ImageData<uint8_t, 4>::create(256, 256);
            fill(*source, i);
            storages.push_back(
                (new RawImageStorage(256, 256, lumo::util::WeakSharedPtr<ImageTile>()))
                    ->selfRef()
                    .static_cast_to<RawImageStorage>());
            storages.back()->setDataRGBA8(source);
        }
        EXPECT_GT(statistics().writeOperations, 0u) << "the data went beyond the limit";
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(wrongBytes(*storages[i]->getDataRGBA8(), i), 0u) << "storage " << i;
        }
    }
    ImageStorageManager::releaseInstance();
}
