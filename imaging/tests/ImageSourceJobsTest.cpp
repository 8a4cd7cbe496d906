/*
 * Runs single tile jobs by calling performComputation directly and checks what each leaves behind:
 * the failed flag, the error kind, log lines, finished tiles or cache entries. Jobs are filled in
 * by hand with a target image, a version and, where the test needs it, a position or rectangle,
 * and a function then supplies their tile. The cases cover a function that throws, one that
 * returns an unusable tile, a cache that already holds a tile, and the ordering of jobs.
 */
#include <gtest/gtest.h>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "imaging/ImageSourceJobs.h"
#include "imaging/TileCache.h"
#include "imaging/tests/PatternSource.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::util::SharedPtr;
using testing::PatternSource;

class ImageSourceJobsTest : public ::testing::Test {
protected:
    // Returns a job without an owner, so callers wrap it in a SharedPtr at once. The position is
    // not checked against the grid.
    TileComputationJob* computation(int c, int r) {
        TileComputationJob* job = new TileComputationJob();
        job->targetImage = source;
        job->version = 1;
        job->column = c;
        job->row = r;
        return job;
    }

    // 64 by 64 pixels in tiles of 32 give a 2 by 2 grid.
    SharedPtr<ImageSource> source = PatternSource::create(Vec2i(64, 64), Vec2i(32, 32));
};

TEST_F(ImageSourceJobsTest, ExceptionsBecomeClassifiedFailures) {
    struct Case {
        lumo::util::Function2<SharedPtr<const ImageTile>, int32_t, int32_t> compute;
        uint32_t kind;
        const char* logged;
    };
    // The first two functions throw, while the third returns a null tile; all three must end as
    // failures, each with its own kind.
    const Case cases[] = {
        {[](int32_t, int32_t) -> SharedPtr<const ImageTile> {
             throw ImagingException(ImagingException::GpuError, "no context", "");
         },
         ImagingException::GpuError, "type = 'GPU error' message = 'no context'"},
        {[](int32_t, int32_t) -> SharedPtr<const ImageTile> { throw std::bad_alloc(); },
         ImagingException::OutOfMemory, "type = 'Out of memory'"},
        {[](int32_t, int32_t) { return SharedPtr<const ImageTile>(); }, ImagingException::Unknown,
         "type = 'Unknown' message = 'TileComputationJob::compute() invalid result tile!'"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the expected count of one apart from the messages of
        // earlier cases.
        LogCapture log;
        SharedPtr<TileComputationJob> job(computation(0, 0));
        job->computeTileFunction = c.compute;
        EXPECT_FALSE(job->performComputation());
        EXPECT_TRUE(job->failed);
        EXPECT_EQ(job->errorKind, c.kind);
        EXPECT_EQ(log.count(c.logged, lumo::debug::ERROR), 1) << c.logged;
    }
}

// An empty or invalid tile reaching a notify job used to be handed on as a success.
TEST_F(ImageSourceJobsTest, NotifyJobWithoutAValidTileFails) {
    TileNotifyJob job;
    job.targetImage = source;
    // The pointer is not null, but no plane was ever written, so the job has to look at the tile
    // itself and not just at the pointer.
    job.finishFunction = [] {
        return SharedPtr<const ImageTile>(
            ImageTile::create(Vec2i(2, 2), PfRGBA8, DrawParameters()));
    };
    EXPECT_FALSE(job.performComputation());
    EXPECT_TRUE(job.failed);
    std::vector<FinishedTile> finished;
    job.addFinishedTile(finished);
    EXPECT_TRUE(finished.empty());
}

TEST_F(ImageSourceJobsTest, CacheJobKeepsANewerOrEqualCachedTile) {
    const SharedPtr<ImageTile> cached = ImageTile::create(Vec2i(32, 32), PfRGBA8, DrawParameters());
    testing::planeForWriting(cached);
    const Recti rect(Vec2i(32, 32));
    // Cached at version 2, the same version the job has on its first run, so the equal entry must
    // win over the fresh tile.
    TileCache::storeTile(cached, source.get(), rect, 2);
    const SharedPtr<ImageTile> fresh = ImageTile::create(Vec2i(32, 32), PfRGBA8, DrawParameters());
    testing::planeForWriting(fresh);
    TileCacheJob job;
    job.targetImage = source;
    job.version = 2;
    job.rect = rect;
    job.finishFunction = [fresh] { return SharedPtr<const ImageTile>(fresh); };
    EXPECT_TRUE(job.performComputation());
    EXPECT_EQ(TileCache::findTile(source.get(), rect, 2), cached);
    job.version = 3;
    // Clears the result of the first run, so that the second one starts without a tile and has to
    // get it from finishFunction. Version 3 is newer than the cached 2, so now the fresh tile is
    // stored.
    job.tile = SharedPtr<const ImageTile>();
    EXPECT_TRUE(job.performComputation());
    EXPECT_EQ(TileCache::findTile(source.get(), rect, 3), fresh);
}

TEST_F(ImageSourceJobsTest, JobsOfTheSameTileCompareEqual) {
    SharedPtr<TileComputationJob> a(computation(1, 2));
    SharedPtr<TileComputationJob> b(computation(1, 2));
    SharedPtr<TileComputationJob> c(computation(2, 1));
    EXPECT_EQ(a->compare(*b), 0);
    // Column 1 against 2 decides here; comparing rows first, 2 against 1, would give the opposite
    // sign.
    EXPECT_EQ(a->compare(*c), -1);
    EXPECT_EQ(c->compare(*a), 1);
    b->version = 2;
    EXPECT_LT(a->compare(*b), 0);
    TileNotifyJob notify;
    notify.targetImage = source;
    EXPECT_NE(a->compare(notify), 0);
    // No column or row was set on this job, so its description shows the defaults of -1.
    EXPECT_NE(std::string(notify.description().c_str()).find("(-1, -1)"), std::string::npos);
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
