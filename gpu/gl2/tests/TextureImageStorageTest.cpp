/*
 * Tests image storages that keep their pixels in a texture: creation from CPU data, reading back,
 * copying regions, replacing the target, and release. The helpers build a patterned CPU storage,
 * pass it through the registered handler and read the result back for comparison. Several tests
 * involve a second thread, since OpenGL work belongs to the GL thread: a read-back is carried over
 * to it, creation elsewhere yields null, and textures released elsewhere wait in the collector.
 * GPU memory is checked as a difference, because the storage manager's count is shared.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "platform/gl/HeadlessContext.h"

#include "gpu/TextureImageStorage.h"
#include "gpu/gl2/TextureGL.h"
#include "gpu/gl2/tests/GLTestSupport.h"
#include "gpu/gl2/tests/RendererGLFixture.h"
#include "gpu/gl2/texture_cache.h"
#include "imaging/ImageFormatRegistry.h"
#include "imaging/ImageStorageManager.h"

namespace lumo {
namespace gpu {
namespace {

using imaging::DrawParameters;
using imaging::ImageData;
using imaging::ImageStorage;
using imaging::ImageStorageManager;
using imaging::PfRGBA8;
using imaging::RawImageStorage;
using math::Recti;
using math::Vec2i;

using RGBA = util::SharedPtr<ImageData<uint8_t, 4>>;

class TextureImageStorageTest : public RendererGLTest {
protected:
    void SetUp() override {
        RendererGLTest::SetUp();
        // A skip or a fatal failure in the base SetUp() returns from that function alone, so it
        // has to be tested here before anything uses the renderer.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Far above the few kilobytes these tests place on the GPU, so the limit should not come
        // into play.
        ImageStorageManager::instance().setMemoryLimit(ImageStorageManager::Gpu, 1ull << 34);
        // The registry entry keeps ownership of the handler; the fixture borrows a plain pointer
        // and must not delete it.
        _handler = imaging::ImageFormatRegistry::getImageFormatInfo(
                       imaging::storageTypeName<TextureImageStorage>())
                       ->handler.get();
        ASSERT_TRUE(_handler);
    }

    // Replaces _pattern on each call, so _pattern describes the latest storage. A test that needs
    // an earlier pattern has to keep its own pointer before calling again.
    util::SharedPtr<RawImageStorage> cpuStorage(int w, int h) {
        auto raw = (new RawImageStorage(w, h, util::WeakSharedPtr<imaging::ImageTile>()))
                       ->selfRef()
                       .static_cast_to<RawImageStorage>();
        _pattern = patternImage<uint8_t, 4>(w, h, &byteAt);
        raw->setData<PfRGBA8>(_pattern);
        return raw;
    }

    util::SharedPtr<ImageStorage> gpuStorage(const util::SharedPtr<RawImageStorage>& raw) {
        return _handler->createFromRaw(raw, PfRGBA8, util::WeakSharedPtr<imaging::ImageTile>(),
                                       DrawParameters());
    }

    // Returns a null image when the read-back gives nothing, so a caller should check the result
    // before touching pixels.
    static RGBA pixelsOf(ImageStorage& storage) {
        auto raw = storage.readBack(PfRGBA8, nullptr);
        return raw ? raw->getData<PfRGBA8>() : RGBA();
    }

    uint64_t gpuBytes() {
        return ImageStorageManager::instance().memoryConsumption(ImageStorageManager::Gpu);
    }

    imaging::ImageStorageHandler* _handler = nullptr;
    RGBA _pattern;
};

TEST_F(TextureImageStorageTest, ATileMovesToTheGPUAndBackUnchanged) {
    const uint64_t before = gpuBytes();
    util::SharedPtr<ImageStorage> storage = gpuStorage(cpuStorage(13, 7));
    ASSERT_TRUE(storage);
    EXPECT_EQ(storage->width(), 13);
    EXPECT_EQ(storage->getCurrentPixelFormat(), PfRGBA8);
    EXPECT_EQ(gpuBytes() - before, 13u * 7 * 4);
    RGBA back = pixelsOf(*storage);
    ASSERT_TRUE(back);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 13; ++x) {
            ASSERT_EQ(std::memcmp(back->pixel(x, y), _pattern->pixel(x, y), 4), 0) << x << "," << y;
        }
    }
    // This is the last reference and it goes on the GL thread, so the bytes must leave the account
    // without a collector run.
    storage = util::SharedPtr<ImageStorage>();
    EXPECT_EQ(gpuBytes(), before);
}

TEST_F(TextureImageStorageTest, ReadBackFillsAGivenDestination) {
    util::SharedPtr<ImageStorage> storage = gpuStorage(cpuStorage(6, 6));
    auto destination = (new RawImageStorage(6, 6, util::WeakSharedPtr<imaging::ImageTile>()))
                           ->selfRef()
                           .static_cast_to<RawImageStorage>();
    util::SharedPtr<RawImageStorage> result = storage->readBack(PfRGBA8, destination.get());
    // Given a destination, readBack() must return that same object rather than a new one. The
    // destination has no pixels set beforehand, so its format and data come from the call.
    EXPECT_EQ(result.get(), destination.get());
    EXPECT_EQ(destination->getCurrentPixelFormat(), PfRGBA8);
    EXPECT_EQ(destination->getData<PfRGBA8>()->pixel(5, 5)[2], _pattern->pixel(5, 5)[2]);
}

TEST_F(TextureImageStorageTest, AReadBackOffTheGLThreadRunsThereAndWaits) {
    util::SharedPtr<ImageStorage> storage = gpuStorage(cpuStorage(9, 5));
    // Marks this thread as the one that runs GL jobs, which the worker's read-back depends on.
    orvane::gl::registerGLThread();
    util::SharedPtr<thread::JobDispatcher> dispatcher = thread::JobDispatcher::getDefault();
    std::atomic<bool> done{false};
    RGBA back;
    std::thread worker([&] {
        back = pixelsOf(*storage);
        done = true;
    });
    // The worker waits inside readBack() until its job has run here, so this thread must keep
    // processing jobs. Joining first would leave both threads waiting for each other.
    while (!done) {
        dispatcher->processGLJobs(5);
    }
    // The join also makes the worker's write to the plain pointer `back` visible here.
    worker.join();
    ASSERT_TRUE(back);
    EXPECT_EQ(std::memcmp(back->pixel(8, 4), _pattern->pixel(8, 4), 4), 0);
}

TEST_F(TextureImageStorageTest, OffTheGLThreadNothingIsCreated) {
    // The CPU storage is built before the thread starts, so the attempts on the worker concern
    // texture creation alone.
    auto raw = cpuStorage(4, 4);
    util::SharedPtr<ImageStorage> empty;
    util::SharedPtr<ImageStorage> fromRaw;
    LogCapture capture;
    std::thread worker([&] {
        empty = _handler->createStorage(
            Vec2i(4, 4), PfRGBA8, util::WeakSharedPtr<imaging::ImageTile>(), DrawParameters());
        fromRaw = gpuStorage(raw);
    });
    worker.join();
    EXPECT_FALSE(empty);
    EXPECT_FALSE(fromRaw);
    // Two attempts are made, but the message is expected once for both together.
    EXPECT_EQ(countContaining(capture, "Trying to create a texture from a non-gl thread!"), 1);
}

TEST_F(TextureImageStorageTest, AStorageReleasedOnAWorkerKeepsItsTextureUntilCollected) {
    const uint64_t before = gpuBytes();
    util::SharedPtr<ImageStorage> storage = gpuStorage(cpuStorage(8, 8));
    // Taken after the storage has its texture, so that a name drawn from the cache at creation
    // does not upset the later comparison.
    const size_t freeBefore = TextureGL::textureCache()->freeCount();
    std::thread worker([&] { storage = util::SharedPtr<ImageStorage>(); });
    worker.join();
    // The accounting ends with the storage itself: the bytes are already gone while the texture
    // still waits in the collector.
    EXPECT_EQ(gpuBytes(), before);
    EXPECT_EQ(TextureStorageCollector::instance()->pendingEntries(), 1);
    TextureStorageCollector::collect();
    EXPECT_EQ(TextureStorageCollector::instance()->pendingEntries(), 0);
    // The name went back to the texture cache, which keeps it for reuse.
    EXPECT_EQ(TextureGL::textureCache()->freeCount(), freeBefore + 1);
}

// A worker may still hand textures over while the OpenGL thread shuts the renderer down: each
// release meets a collector or none, never one being deleted.
TEST_F(TextureImageStorageTest, ReleasesDuringTheCollectorsShutdownFindItOrNone) {
    LogCapture capture;
    std::atomic<bool> started{false};
    std::thread worker([&] {
        for (int i = 0; i < 2000; ++i) {
            // Null targets suffice, since the test is about reaching the collector while it goes
            // away, not about freeing textures.
            TextureStorageCollector::release(util::SharedPtr<TextureTarget>());
            started = true;
        }
    });
    // Waits for a first release, so that the worker is known to be running when the collector is
    // destroyed.
    while (!started) {
        std::this_thread::yield();
    }
    TextureStorageCollector::destroy();
    // Joining before create() keeps late releases from reaching the new collector, which must
    // start out empty. The other tests also need a collector to be present again.
    worker.join();
    EXPECT_EQ(TextureStorageCollector::instance(), nullptr);
    TextureStorageCollector::create();
    ASSERT_NE(TextureStorageCollector::instance(), nullptr);
    EXPECT_EQ(TextureStorageCollector::instance()->pendingEntries(), 0);
}

TEST_F(TextureImageStorageTest, RegionsArriveMirroredFromCPUAndGPUStorages) {
    util::SharedPtr<ImageStorage> destination = _handler->createStorage(
        Vec2i(32, 32), PfRGBA8, util::WeakSharedPtr<imaging::ImageTile>(), DrawParameters());
    auto raw = cpuStorage(32, 32);
    // Keeps the first pattern, as the next cpuStorage() call replaces _pattern.
    const RGBA pattern = _pattern;
    ASSERT_TRUE(destination->copyRegion(raw, Recti(Vec2i(0, 0), Vec2i(32, 32)), Vec2i(0, 0), 0));
    // Turned by 180 degrees: flags 2 and 4 together.
    const Recti rect(Vec2i(10, 20), Vec2i(30, 28));
    // The 20 x 8 region lands on x 2 to 21 and y 3 to 10, clear of the 4 x 3 region copied to (25,
    // 0) below.
    ASSERT_TRUE(destination->copyRegion(raw, rect, Vec2i(2, 3), 6));
    util::SharedPtr<ImageStorage> gpuSource = gpuStorage(cpuStorage(32, 32));
    // Mirrored rows from the GPU storage: flag 2.
    ASSERT_TRUE(
        destination->copyRegion(gpuSource, Recti(Vec2i(1, 1), Vec2i(5, 4)), Vec2i(25, 0), 2));
    RGBA result = pixelsOf(*destination);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 20; ++x) {
            // maxs is exclusive, hence the -1. Destination texel (2, 3) must hold source texel
            // (29, 27), the region's last one.
            const uint8_t* want = pattern->pixel(rect.maxs.x - 1 - x, rect.maxs.y - 1 - y);
            ASSERT_EQ(std::memcmp(result->pixel(2 + x, 3 + y), want, 4), 0) << x << "," << y;
        }
    }
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Flag 2 reverses x and leaves y alone: the source columns 1 to 4 arrive as 4, 3, 2,
            // 1, and row 0 comes from source row 1.
            const uint8_t* want = pattern->pixel(4 - x, 1 + y);
            ASSERT_EQ(std::memcmp(result->pixel(25 + x, y), want, 4), 0) << "gpu " << x << "," << y;
        }
    }
    // Neither region covers (0, 0), so it still holds the texel from the first full copy.
    EXPECT_EQ(std::memcmp(result->pixel(0, 0), pattern->pixel(0, 0), 4), 0);
}

TEST_F(TextureImageStorageTest, ANewTargetOfAnotherFormatIsAccountedUnderIt) {
    util::SharedPtr<ImageStorage> storage = gpuStorage(cpuStorage(8, 8));
    auto* texture = static_cast<TextureImageStorage*>(storage.get());
    const uint64_t before = gpuBytes();
    // Setting the target it already has must not count the bytes twice.
    texture->setTarget(texture->target());
    EXPECT_EQ(gpuBytes(), before);
    util::SharedPtr<TextureTarget> wide =
        _gl->createTextureTarget(Vec2i(8, 8), imaging::PfRGBA32F, DrawParameters());
    LogCapture capture;
    texture->setTarget(wide);
    EXPECT_EQ(texture->getCurrentPixelFormat(), imaging::PfRGBA32F);
    // An RGBA32F texel takes 16 bytes against 4 for RGBA8, so the account grows by 1024 - 256 =
    // 768 bytes.
    EXPECT_EQ(gpuBytes() - before, 8u * 8 * 16 - 8u * 8 * 4);
}

TEST_F(TextureImageStorageTest, MipmapsOnAPlainTextureReplaceItWithTheSameTexels) {
    util::SharedPtr<ImageStorage> storage = gpuStorage(cpuStorage(16, 16));
    auto* texture = static_cast<TextureImageStorage*>(storage.get());
    // Holding the old target keeps its address in use, so the pointer comparison below cannot be
    // misled by a new target allocated in the same place.
    util::SharedPtr<TextureTarget> old = texture->target();
    const DrawParameters mipmapped(DrawParameters::MM_LINEAR, DrawParameters::IM_LINEAR,
                                   DrawParameters::IM_LINEAR);
    texture->setDrawParameters(mipmapped);
    EXPECT_NE(texture->target().get(), old.get());
    EXPECT_TRUE(texture->texture()->getDrawParameters().isMipmapped());
    RGBA result = pixelsOf(*storage);
    EXPECT_EQ(std::memcmp(result->pixel(9, 11), _pattern->pixel(9, 11), 4), 0);
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
