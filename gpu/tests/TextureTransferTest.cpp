/*
 * Checks, with a GL renderer, that pixels survive the way from CPU memory into textures and back,
 * in jobs run directly and through an executor. Each channel value is computed from its position
 * in the image, so a tile, a texture or an assembled region can be checked from its rectangle
 * alone, without a reference image. The fixture makes three CPU tiles and a target image; the
 * tests build jobs on them, look at precondition() before performComputation(), and count wrong
 * values with mismatches(). The fixture's tiles are dropped in releaseGLObjects(), before the
 * textures are collected.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/thread/DependentJobExecutor.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "filtering/MaxSupportedSize.h"
#include "gpu/TextureImageStorage.h"
#include "gpu/gl2/tests/GLTestSupport.h"
#include "gpu/gl2/tests/RendererGLFixture.h"
#include "imaging/ImageFormatRegistry.h"
#include "imaging/ImageStorageManager.h"
#include "imaging/RawImageStorage.h"
#include "imaging/SimpleImageSource.h"
#include "imaging/TilingImageSource.h"
#include "jobs/MemoryTransferJob.h"
#include "jobs/TileAssemblyJob.h"

namespace lumo {
namespace gpu {
namespace {

using imaging::ImageStorageManager;
using imaging::ImageTile;
using imaging::PfRGBA8;
using imaging::TileGetter;
using imaging::ImageFormatRegistry::cpuStorageType;
using jobs::MemoryTransferJob;
using lumo::thread::DependentJob;
using math::Recti;
using math::Vec2i;
using util::SharedPtr;
using Pixels = imaging::ImageData<uint8_t, 4>;

// The sum wraps at 256: x = 40, y = 10, c = 3 gives 280 + 130 + 183 + 5 = 598, stored as 86. A
// shift by one column, row or channel changes a value by 7, 13 or 61, so misplaced pixels don't go
// unnoticed.
uint8_t valueAt(int x, int y, int c) {
    return uint8_t(x * 7 + y * 13 + c * 61 + 5);
}

// An RGBA8 tile of `rect`'s size holding the pattern's values of that rectangle, in CPU memory.
SharedPtr<ImageTile> cpuTile(const Recti& rect) {
    // The buffer is indexed from 0 while the pattern takes image coordinates: pixel (0, 0) of the
    // tile at (32, 0) holds valueAt(32, 0, 0) = 229 in its first channel.
    const SharedPtr<Pixels> data = Pixels::create(rect.width(), rect.height());
    for (int y = 0; y < rect.height(); ++y) {
        for (int x = 0; x < rect.width(); ++x) {
            for (int c = 0; c < 4; ++c) {
                data->pixel(x, y)[c] = valueAt(rect.mins.x + x, rect.mins.y + y, c);
            }
        }
    }
    const SharedPtr<ImageTile> tile =
        ImageTile::create(rect.size(), PfRGBA8, imaging::DrawParameters());
    tile->setDataRGBA8(data);
    return tile;
}

// The pixels that differ from the pattern of `rect`.
int mismatches(const Pixels& pixels, const Recti& rect) {
    // Each channel counts by itself, so a pixel wrong in all four adds 4. `pixels` must be at
    // least as large as `rect`.
    int wrong = 0;
    for (int y = 0; y < rect.height(); ++y) {
        for (int x = 0; x < rect.width(); ++x) {
            for (int c = 0; c < 4; ++c) {
                wrong += pixels.pixel(x, y)[c] != valueAt(rect.mins.x + x, rect.mins.y + y, c);
            }
        }
    }
    return wrong;
}

class TextureTransferTest : public RendererGLTest {
protected:
    void SetUp() override {
        RendererGLTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // asked for here before anything relies on the renderer.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // The limit is 2 to the power of 34, while the three tiles take 4096 + 4096 + 612 = 8804
        // bytes, so it doesn't come into play.
        ImageStorageManager::instance().setMemoryLimit(ImageStorageManager::Gpu, 1ull << 34);
        for (const Recti& rect : rects) {
            tiles.push_back(cpuTile(rect));
        }
        // 81 by 32 is the extent of the three rectangles: the clipped tile ends at x = 81 and the
        // whole ones at y = 32.
        target = imaging::SimpleImageSource::create(
            SharedPtr<const ImageTile>(cpuTile(Recti(Vec2i(81, 32)))));
    }

    // The tiles and the image go first, so the textures they held are no longer in use by them
    // when collect() runs.
    void releaseGLObjects() override {
        tiles.clear();
        target = SharedPtr<imaging::ImageSource>();
        TextureStorageCollector::collect();
    }

    // Puts tile i under the key (i, 0), the same index the tests give to getTransferredTile().
    // Each getter captures its shared pointer by value, so the job keeps the tiles alive. Every
    // call makes a new job, since a precondition is asked of a job that hasn't run.
    SharedPtr<MemoryTransferJob> transferTo(const imaging::StorageTypeName& kind) {
        SharedPtr<MemoryTransferJob> job(new MemoryTransferJob());
        job->targetImage = target;
        job->version = 0;
        job->setDestinationStorageType(kind);
        for (size_t i = 0; i < tiles.size(); ++i) {
            const SharedPtr<const ImageTile> tile = tiles[i];
            job->source_tiles_[Vec2i(int(i), 0)] = TileGetter([tile] { return tile; });
        }
        return job;
    }

    const imaging::StorageTypeName textureKind = imaging::storageTypeName<TextureImageStorage>();
    // Two whole tiles and a clipped one at the image edge.
    const std::vector<Recti> rects{Recti(Vec2i(0, 0), Vec2i(32, 32)),
                                   Recti(Vec2i(32, 0), Vec2i(64, 32)),
                                   Recti(Vec2i(64, 0), Vec2i(81, 9))};
    // tiles[i] holds the pattern of rects[i]; the tests rely on the two having the same order.
    std::vector<SharedPtr<ImageTile>> tiles;
    SharedPtr<imaging::ImageSource> target;
};

TEST_F(TextureTransferTest, TilesMoveIntoTexturesAndBackWithTheirPixels) {
    // Opened before the first job, so the two counts at the end cover the transfers in both
    // directions.
    LogCapture capture;
    const SharedPtr<MemoryTransferJob> toGpu = transferTo(textureKind);
    EXPECT_TRUE(toGpu->destinationIsGpu());
    ASSERT_EQ(toGpu->precondition(), DependentJob::OpenGL);
    ASSERT_TRUE(toGpu->performComputation());
    for (size_t i = 0; i < tiles.size(); ++i) {
        ASSERT_TRUE(tiles[i]->hasStorage(textureKind, false)) << i;
        const auto texture = tiles[i]->getStorage(textureKind);
        // Reading through the texture's storage, and not through the tile's getDataRGBA8(), makes
        // sure that the compared pixels come from the texture.
        const auto back = texture->readBack(PfRGBA8, nullptr);
        ASSERT_TRUE(back);
        EXPECT_EQ(mismatches(*back->getData<PfRGBA8>(), rects[i]), 0) << "texture of tile " << i;
        // The job hands back the very same tile object with a storage added, not a copy of it.
        EXPECT_EQ(MemoryTransferJob::getTransferredTile(toGpu.get(), Vec2i(int(i), 0)), tiles[i]);
    }
    EXPECT_EQ(transferTo(textureKind)->precondition(), DependentJob::NoRun)
        << "the textures are there now";

    // Written as textures, the tiles keep no CPU copy; the way back reads the textures.
    for (const SharedPtr<ImageTile>& tile : tiles) {
        // Called for its effect alone: asking for a storage to write into leaves it as the tile's
        // only valid one, while its pixels stay as they are.
        tile->getTargetStorage(textureKind);
        ASSERT_FALSE(tile->hasStorage(cpuStorageType(), false));
    }
    const SharedPtr<MemoryTransferJob> toCpu = transferTo(cpuStorageType());
    EXPECT_FALSE(toCpu->destinationIsGpu());
    ASSERT_EQ(toCpu->precondition(), DependentJob::OpenGL);
    ASSERT_TRUE(toCpu->performComputation());
    // The job to the CPU holds one storage for each tile, here three.
    EXPECT_EQ(toCpu->heldStorages().size(), tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i) {
        ASSERT_TRUE(tiles[i]->hasStorage(cpuStorageType(), false)) << i;
        EXPECT_EQ(mismatches(*tiles[i]->getDataRGBA8(), rects[i]), 0) << "CPU copy of tile " << i;
    }
    EXPECT_EQ(countContaining(capture, "assertion failed"), 0);
    EXPECT_EQ(countContaining(capture, "Falling back to"), 0);
}

// A region over four tiles held only as textures, assembled into either memory kind.
TEST_F(TextureTransferTest, ARegionIsAssembledFromTexturesIntoEitherKind) {
    // 64 by 48 pixels in tiles of 40 by 30 need two columns and two rows, hence the 2 by 2 grids
    // below.
    const Vec2i size(64, 48);
    const Vec2i tileSize(40, 30);
    const imaging::TileLayout layout(size, tileSize, Vec2i(0, 0), size);
    imaging::TilingImageSource::Grid grid(2, 2);
    imaging::TileGetterArray getters(2, 2);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const SharedPtr<ImageTile> tile = cpuTile(layout.tileRect(column, row));
            // The order matters: the texture is filled from the CPU pixels first, and the next
            // call then gives up the CPU copy, after which there is nothing left to fill it from.
            tile->getStorage(textureKind);
            tile->getTargetStorage(textureKind);
            ASSERT_FALSE(tile->hasStorage(cpuStorageType(), false));
            grid(column, row) = tile;
            getters(column, row) = TileGetter([tile] { return SharedPtr<const ImageTile>(tile); });
        }
    }
    const SharedPtr<imaging::ImageSource> image =
        imaging::TilingImageSource::create(size, tileSize, grid, PfRGBA8);
    ASSERT_TRUE(image);
    // The region crosses both seams, at x = 40 and y = 30. It takes 15 + 17 columns and 10 + 11
    // rows, so each of the four tiles contributes a part and a wrong offset in one of them shows.
    const Recti region(Vec2i(25, 20), Vec2i(57, 41));
    for (const imaging::StorageTypeName& kind : {textureKind, cpuStorageType()}) {
        const bool gpu = kind == textureKind;
        SCOPED_TRACE(gpu ? "into a texture" : "into CPU memory");
        jobs::TileAssemblyJob job;
        job.targetImage = image;
        job.version = image->version();
        job.setDestinationStorageType(kind);
        job.layout_ = layout;
        job.pixel_format_ = PfRGBA8;
        job.region_ = region;
        job.source_grid_ = getters;
        // Holds for the CPU destination as well, because the sources exist only as textures.
        EXPECT_EQ(job.precondition(), DependentJob::OpenGL);
        ASSERT_TRUE(job.performComputation());
        ASSERT_TRUE(job.result);
        ASSERT_TRUE(job.result->hasStorage(kind, false));
        // The job exposes a result storage for the CPU destination and none for the texture.
        EXPECT_EQ(bool(job.resultStorage()), !gpu);
        SharedPtr<Pixels> pixels;
        if (gpu) {
            // As above, the texture is read back directly so that its own content is compared.
            const auto back = job.result->getStorage(textureKind)->readBack(PfRGBA8, nullptr);
            ASSERT_TRUE(back);
            pixels = back->getData<PfRGBA8>();
        } else {
            pixels = job.result->getDataRGBA8();
        }
        ASSERT_TRUE(pixels);
        EXPECT_EQ(mismatches(*pixels, region), 0);
    }
    grid = imaging::TilingImageSource::Grid();
}

TEST_F(TextureTransferTest, InAJobGraphTheTransferRunsOnTheOpenGLThread) {
    // Makes this thread the one for GL jobs. It comes before execute() because the transfer asks
    // for OpenGL as its precondition.
    lumo::thread::JobDispatcher::getDefault()->registerGLThread();
    lumo::thread::DependentJobList finals{transferTo(textureKind)};
    std::vector<lumo::thread::Task::Status> statuses;
    lumo::thread::DependentJobExecutor executor;
    // The statuses are read right after this call without any waiting, so the test relies on
    // execute() returning only after the final job's callback has run.
    executor.execute(
        SharedPtr<lumo::thread::JobScoreFunction>(new lumo::thread::DFSOrderScoreFunction()),
        finals, [&](SharedPtr<DependentJob> job, lumo::thread::DependentJobExecutor*) {
            statuses.push_back(job->status());
        });
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0], lumo::thread::Task::Finished);
    for (const SharedPtr<ImageTile>& tile : tiles) {
        EXPECT_TRUE(tile->hasStorage(textureKind, false))
            << "a texture is made only on the renderer's thread";
    }
}

TEST_F(TextureTransferTest, TiledFiltersTakeTheRenderersLargestTexture) {
    // The first use in this process comes with the renderer loaded.
    EXPECT_EQ(filtering::maxSupportedSize(), _gl->maxTextureSize());
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
