/*
 * Checks when transfer and tile assembly jobs need a run, on which thread, and what they leave in
 * their tiles. Each test fills in a job's fields by hand, asks precondition() where it would run,
 * then calls performComputation() directly, so no scheduler takes part. A test device storage
 * plays the part of GPU memory. Pixels come from one formula over image coordinates, so a tile or
 * region that ends up in the wrong place shows as wrong values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/SimpleImageSource.h"
#include "imaging/TilingImageSource.h"
#include "imaging/tests/DeviceStorage.h"
#include "jobs/MemoryTransferJob.h"
#include "jobs/TileAssemblyJob.h"

namespace lumo {
namespace jobs {
namespace {

using imaging::ImageFormatRegistry::cpuStorageType;
using imaging::ImageSource;
using imaging::ImageTile;
using imaging::Recti;
using imaging::TileGetter;
using imaging::Vec2i;
using lumo::util::SharedPtr;
using Device = imaging::testing::DeviceStorage<true>;
using Pixels = imaging::ImageData<uint8_t, 4>;

// The sum keeps only its low 8 bits: (69, 3) in channel 1 gives 483 + 39 + 61 = 583, stored as 71.
// A step in x, y or channel changes the value by 7, 13 or 61, so a shift by one pixel or a swap of
// channels is noticed.
uint8_t valueAt(int x, int y, int channel) {
    return uint8_t(x * 7 + y * 13 + channel * 61);
}

// An RGBA8 tile of `rect`'s size holding the image's values of that rectangle.
SharedPtr<ImageTile> tileOf(const Recti& rect) {
    const SharedPtr<Pixels> data = Pixels::create(rect.width(), rect.height());
    for (int y = 0; y < rect.height(); ++y) {
        for (int x = 0; x < rect.width(); ++x) {
            for (int c = 0; c < 4; ++c) {
                // Adding rect.mins turns tile coordinates into image coordinates, so neighbouring
                // tiles continue the same pattern.
                data->pixel(x, y)[c] = valueAt(rect.mins.x + x, rect.mins.y + y, c);
            }
        }
    }
    const SharedPtr<ImageTile> tile =
        ImageTile::create(rect.size(), imaging::PfRGBA8, imaging::DrawParameters());
    tile->setDataRGBA8(data);
    return tile;
}

// The lambda holds its own shared pointer, so the tile lives as long as the getter does, and each
// call returns the same object. Tests rely on that when they compare tile pointers.
TileGetter getterOf(const SharedPtr<const ImageTile>& tile) {
    return TileGetter([tile] { return tile; });
}

class MemoryTransferJobTest : public ::testing::Test {
protected:
    // Google Test calls this once before the first test of the fixture, so the device kind is
    // registered by the time a job names it as destination.
    static void SetUpTestSuite() { Device::registerKind(); }

    // A transfer of three tiles of a 96 x 32 image in tiles of 32.
    MemoryTransferJob transferOf(const std::vector<SharedPtr<ImageTile>>& tiles,
                                 const imaging::StorageTypeName& kind) {
        MemoryTransferJob job;
        job.targetImage = target;
        job.version = 0;
        job.setDestinationStorageType(kind);
        for (size_t i = 0; i < tiles.size(); ++i) {
            // The key is the tile's column in a grid of one row, so tiles[2] is found under (2,
            // 0).
            job.source_tiles_[Vec2i(int(i), 0)] = getterOf(tiles[i]);
        }
        return job;
    }

    std::vector<SharedPtr<ImageTile>> cpuTiles() {
        std::vector<SharedPtr<ImageTile>> tiles;
        for (int i = 0; i < 3; ++i) {
            // Tile i starts at column 32 * i, which gives columns 0..31, 32..63 and 64..95.
            tiles.push_back(tileOf(Recti(Vec2i(32 * i, 0), Vec2i(32 * i + 32, 32))));
        }
        return tiles;
    }

    // Each test gets a new fixture and so its own target, which the jobs made in that test share.
    SharedPtr<ImageSource> target = imaging::SimpleImageSource::create(
        SharedPtr<const ImageTile>(tileOf(Recti(Vec2i(96, 32)))));
};

// No run happens here, so the held storages and the tiles found afterwards must come from
// precondition() itself calling the getters.
TEST_F(MemoryTransferJobTest, NothingToMoveMeansNoRunAndTheCpuStoragesAreHeld) {
    const std::vector<SharedPtr<ImageTile>> tiles = cpuTiles();
    MemoryTransferJob job = transferOf(tiles, cpuStorageType());
    EXPECT_EQ(job.precondition(), lumo::thread::DependentJob::NoRun);
    EXPECT_EQ(job.heldStorages().size(), tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(MemoryTransferJob::getTransferredTile(&job, Vec2i(int(i), 0)), tiles[i]);
    }
    // No tile was entered under (5, 0); the lookup answers with a null pointer.
    EXPECT_FALSE(MemoryTransferJob::getTransferredTile(&job, Vec2i(5, 0)));
}

TEST_F(MemoryTransferJobTest, MovesTilesIntoTheDestinationKindOnTheOpenGLThread) {
    const std::vector<SharedPtr<ImageTile>> tiles = cpuTiles();
    MemoryTransferJob toDevice = transferOf(tiles, Device::kind());
    EXPECT_TRUE(toDevice.destinationIsGpu());
    EXPECT_EQ(toDevice.precondition(), lumo::thread::DependentJob::OpenGL);
    // The OpenGL answer above is only compared; the work itself is done on the test's own thread.
    ASSERT_TRUE(toDevice.performComputation());
    for (const SharedPtr<ImageTile>& tile : tiles) {
        EXPECT_TRUE(tile->hasStorage(Device::kind(), false));
    }

    // Tiles held only on the device come back into CPU memory with their pixels.
    for (const SharedPtr<ImageTile>& tile : tiles) {
        // Called for its effect on the tile: afterwards the CPU storage is gone. Without that, the
        // second job would find the pixels already in CPU memory and the way back would not be
        // tested.
        tile->getTargetStorage(Device::kind());
        ASSERT_FALSE(tile->hasStorage(cpuStorageType(), false));
    }
    MemoryTransferJob toCpu = transferOf(tiles, cpuStorageType());
    EXPECT_EQ(toCpu.precondition(), lumo::thread::DependentJob::OpenGL);
    ASSERT_TRUE(toCpu.performComputation());
    EXPECT_EQ(toCpu.heldStorages().size(), tiles.size());
    // Tile 2 starts at image column 64, so its pixel (5, 3) is image pixel (69, 3).
    const SharedPtr<Pixels> back = tiles[2]->getDataRGBA8();
    EXPECT_EQ(back->pixel(5, 3)[1], valueAt(64 + 5, 3, 1));
}

TEST_F(MemoryTransferJobTest, AnInvalidTileFailsTheJob) {
    std::vector<SharedPtr<ImageTile>> tiles = cpuTiles();
    // With no setDataRGBA8() call this tile has a size and a format but no pixels. precondition()
    // still asks for a run, and the failure comes out of performComputation().
    tiles[1] = ImageTile::create(Vec2i(32, 32), imaging::PfRGBA8, imaging::DrawParameters());
    MemoryTransferJob job = transferOf(tiles, cpuStorageType());
    EXPECT_EQ(job.precondition(), lumo::thread::DependentJob::OpenGL);
    EXPECT_FALSE(job.performComputation());
    EXPECT_TRUE(job.failed);
    // The whole text is compared, so rewording the message in the job means changing it here too.
    EXPECT_EQ(std::string(job.errorMessage.c_str()), "TileAssemblyJob::compute() invalid tile!");
}

// The getters are not part of a transfer's identity: equal transfers meet in one job set.
TEST_F(MemoryTransferJobTest, EqualTransfersAreOneJobWhateverTheirGetters) {
    // Every cpuTiles() call makes new tiles, so a and b agree in target, version, destination and
    // tile positions but share no tile or getter.
    MemoryTransferJob* a = new MemoryTransferJob(transferOf(cpuTiles(), cpuStorageType()));
    MemoryTransferJob* b = new MemoryTransferJob(transferOf(cpuTiles(), cpuStorageType()));
    EXPECT_EQ(a->compare(*b), 0);
    MemoryTransferJob* device = new MemoryTransferJob(transferOf(cpuTiles(), Device::kind()));
    EXPECT_GT(a->compare(*device), 0) << "a GPU transfer orders first";
    MemoryTransferJob* fewer = new MemoryTransferJob(transferOf(cpuTiles(), cpuStorageType()));
    fewer->source_tiles_.erase(Vec2i(2, 0));
    EXPECT_LT(fewer->compare(*a), 0);

    lumo::thread::JobSet set;
    const SharedPtr<lumo::thread::DependentJob> first = lumo::thread::addUniqueJob(set, a);
    // The set answers with the equal job it already holds, so four jobs leave three entries.
    EXPECT_EQ(lumo::thread::addUniqueJob(set, b), first);
    lumo::thread::addUniqueJob(set, device);
    lumo::thread::addUniqueJob(set, fewer);
    EXPECT_EQ(set.size(), 3u);

    const std::string text = first->description().c_str();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The ",0)" below ends the job id with the version.
    EXPECT_EQ(text.rfind("Generic memory transfer: (jobId:", 0), 0u) << text;
    EXPECT_NE(text.find(",0) (dest mem type CPU)"), std::string::npos) << text;
}

TEST_F(MemoryTransferJobTest, AssemblyAddsTheGridAndRunsWhereTheDestinationIs) {
    TileAssemblyJob job;
    job.targetImage = target;
    job.version = 0;
    job.setDestinationStorageType(cpuStorageType());
    job.grid_origin_ = Vec2i(4, 7);
    job.source_grid_ = imaging::TileGetterArray(2, 3);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            job.source_grid_(column, row) = getterOf(tileOf(Recti(Vec2i(8, 8))));
        }
    }
    // Copied before precondition() runs, so the copy starts with the grid and no source tiles and
    // has to fill them in itself.
    TileAssemblyJob onDevice(job);
    onDevice.setDestinationStorageType(Device::kind());

    // The tiles are already in CPU memory, but putting them together is still work, so the answer
    // is ThreadPool where a plain transfer gives NoRun.
    EXPECT_EQ(job.precondition(), lumo::thread::DependentJob::ThreadPool);
    std::vector<Vec2i> added;
    for (const auto& entry : job.source_tiles_) {
        added.push_back(entry.first);
    }
    // A cell's key is the grid origin plus its column and row, so cell (1, 2) becomes (5, 9). The
    // container orders keys by x first and then y, not row by row.
    EXPECT_EQ(added, (std::vector<Vec2i>{Vec2i(4, 7), Vec2i(4, 8), Vec2i(4, 9), Vec2i(5, 7),
                                         Vec2i(5, 8), Vec2i(5, 9)}));
    EXPECT_EQ(onDevice.precondition(), lumo::thread::DependentJob::OpenGL);
    EXPECT_EQ(onDevice.transferState(), MemoryTransferJob::ToGPU);
}

// A region over four tiles of a 2 x 2 grid of a 64 x 48 image comes out with the image's
// pixels, and the job keeps only its result.
TEST_F(MemoryTransferJobTest, AssemblesARegionFromTheGridTiles) {
    const Vec2i size(64, 48);
    const Vec2i tileSize(40, 30);
    imaging::TilingImageSource::Grid grid(2, 2);
    imaging::TileGetterArray getters(2, 2);
    const imaging::TileLayout layout(size, tileSize, Vec2i(0, 0), size);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            grid(column, row) = tileOf(layout.tileRect(column, row));
            getters(column, row) = getterOf(grid(column, row));
        }
    }
    const SharedPtr<ImageSource> image =
        imaging::TilingImageSource::create(size, tileSize, grid, imaging::PfRGBA8);
    ASSERT_TRUE(image);
    for (const imaging::StorageTypeName& kind : {cpuStorageType(), Device::kind()}) {
        TileAssemblyJob job;
        job.targetImage = image;
        job.version = image->version();
        job.setDestinationStorageType(kind);
        job.layout_ = layout;
        job.pixel_format_ = imaging::PfRGBA8;
        // Tiles meet at x = 40 and y = 30, so this region takes 15 + 17 columns and 10 + 11 rows
        // and needs all four tiles.
        job.region_ = Recti(Vec2i(25, 20), Vec2i(57, 41));
        job.source_grid_ = getters;
        // The returned thread is of no interest here, but the call is needed: it enters the grid's
        // getters as source tiles.
        job.precondition();
        ASSERT_TRUE(job.performComputation());
        ASSERT_TRUE(job.result);
        EXPECT_EQ(job.result->size(), Vec2i(32, 21));
        EXPECT_EQ(bool(job.resultStorage()), kind == cpuStorageType());
        EXPECT_TRUE(job.result->hasStorage(kind, false));
        // An emptied grid means the job no longer keeps the getters, and through them the tiles,
        // alive.
        EXPECT_EQ(job.source_grid_.columns(), 0u);
        EXPECT_GT(job.memorySize(), 0u);
        const SharedPtr<Pixels> pixels = job.result->getDataRGBA8();
        // Counting mismatches gives one failure message instead of up to 2688, one per channel
        // value.
        int wrong = 0;
        for (int y = 0; y < 21; ++y) {
            for (int x = 0; x < 32; ++x) {
                for (int c = 0; c < 4; ++c) {
                    wrong += pixels->pixel(x, y)[c] != valueAt(25 + x, 20 + y, c);
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(MemoryTransferJobTest, AssemblyDescriptionShowsTheRegionAsCornerAndSize) {
    TileAssemblyJob job;
    job.targetImage = target;
    job.version = 3;
    job.setDestinationStorageType(Device::kind());
    job.region_ = Recti(Vec2i(256, 512), Vec2i(512, 768));
    const std::string text = job.description().c_str();
    EXPECT_EQ(text.rfind("Tile assembly: (jobId:", 0), 0u) << text;
    EXPECT_NE(text.find(",3) (256, 512, 256, 256) (dest mem type GPU)"), std::string::npos)
        << text;

    TileAssemblyJob other(job);
    EXPECT_EQ(job.compare(other), 0);
    // One row more in height, with the same corner, is enough to make the job different and order
    // it later.
    other.region_ = Recti(Vec2i(256, 512), Vec2i(512, 769));
    EXPECT_LT(job.compare(other), 0);
}

}  // namespace
}  // namespace jobs
}  // namespace lumo
