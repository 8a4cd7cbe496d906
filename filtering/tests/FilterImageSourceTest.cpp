/*
 * Checks how the image source of a filter plans its jobs, shares one preprocessing step among the
 * tiles of a version and reacts to filter changes. The tests wrap a filter in a shared holder and
 * build an output image from a generated pattern; those that need pixels then plan single tiles as
 * jobs or render the whole image. Changes go through a write lock on the holder, while the raw
 * pointer from unsafeGet creates images and reads the filter's own call records. Those records,
 * the output's version and the published preprocess data are what gets compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtering/tests/JobPlan.h"
#include "filtering/tests/LutFilter.h"
#include "imaging/TileCache.h"

namespace lumo {
namespace filtering {
namespace {

using lumo::imaging::ImageTile;
using lumo::imaging::TileGetter;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::thread::DependentJob;
using lumo::thread::DependentJobList;
using lumo::thread::JobSet;
using lumo::util::SharedPtr;
using testing::LutFilter;
using testing::PatternImage;
using testing::Plan;

class FilterImageSourceTest : public ::testing::Test {
protected:
    // The pool set up here is put back to 0 in TearDown, so the setting does not carry over into
    // the next test.
    void SetUp() override { testing::usePool(4); }
    void TearDown() override { testing::usePool(0); }
};

// The value a pixel of tile (0, 0) has after the LUT filter with `offset`.
uint8_t expected(int x, int y, int c, float offset) {
    return testing::lutSample(testing::patternAt(x, y, c), offset, 0);
}

// A null or invalid tile counts as a mismatch, so a failed request shows up as a failed
// expectation. The loop coordinates are local to the tile and go unchanged into the pattern, which
// is why this works just for a tile at the image origin.
bool tileMatches(const SharedPtr<const ImageTile>& tile, float offset) {
    if (!tile || !tile->valid()) {
        return false;
    }
    const SharedPtr<testing::Rgba8> data = tile->getDataRGBA8();
    for (int y = 0; y < tile->height(); ++y) {
        for (int x = 0; x < tile->width(); ++x) {
            for (int c = 0; c < 4; ++c) {
                if (data->line(y)[4 * x + c] != expected(x, y, c, offset)) {
                    return false;
                }
            }
        }
    }
    return true;
}

// The 64x48 input in 32x24 tiles is a 2 by 2 grid, so (0, 0) and (1, 1) are two separate tiles
// that have to meet in one preprocessing job.
TEST_F(FilterImageSourceTest, OnePreprocessingJobPerVersionAndGraph) {
    const SharedFilter holder = LutFilter::create(false);
    auto* filter = static_cast<LutFilter*>(holder->unsafeGet());
    const ImagePtr input = PatternImage::create(Vec2i(64, 48), Vec2i(32, 24));
    const ImagePtr output = filter->createResultImage({input});
    Plan plan;
    plan.add(output, 0, 0);
    plan.add(output, 1, 1);
    // Counted before run(), so these numbers describe what planning produced: the second add
    // joined the existing step instead of adding its own.
    EXPECT_EQ(1, plan.count("PreProc"));
    EXPECT_EQ(2, plan.count("CPUFlt"));
    plan.run();
    EXPECT_EQ(1, filter->preprocessCalls.load());
    ASSERT_EQ(1u, filter->seenGrids.size());
    for (const SharedPtr<const ImageTile>& cell : filter->seenGrids[0][0].tiles) {
        EXPECT_FALSE(cell) << "no tile was asked for";
    }
    // Later requests of the same version reuse the published table.
    Plan again;
    // Tile (1, 0) was not part of the first plan, so it still has to be computed; the unchanged
    // count therefore speaks for the table and not for a cached tile.
    again.add(output, 1, 0);
    again.run();
    EXPECT_EQ(1, filter->preprocessCalls.load());
    EXPECT_EQ(1u, filter->seenGrids.size());
}

// The grid handed to preprocessing has a cell for each input tile, but just the requested one is
// filled. Tile (1, 1) is transferred too, for the output tile, and must not appear in the grid.
TEST_F(FilterImageSourceTest, PreprocessingReadsTheTilesItAsksFor) {
    const SharedFilter holder = LutFilter::create(true);
    auto* filter = static_cast<LutFilter*>(holder->unsafeGet());
    const ImagePtr output =
        filter->createResultImage({PatternImage::create(Vec2i(64, 48), Vec2i(32, 24))});
    Plan plan;
    plan.add(output, 1, 1);
    EXPECT_EQ(2, plan.count("MemTrans")) << "one transfer for the step, one for the tile";
    plan.run();
    ASSERT_EQ(1u, filter->seenGrids.size());
    const InputGrid& grid = filter->seenGrids[0][0];
    EXPECT_EQ(2u, grid.columns);
    EXPECT_EQ(2u, grid.rows);
    EXPECT_TRUE(grid.tile(0, 0));
    EXPECT_FALSE(grid.tile(1, 1));
}

TEST_F(FilterImageSourceTest, KeepingThePreviousResultKeepsTheSameObject) {
    const SharedFilter holder = LutFilter::create(false);
    auto* filter = static_cast<LutFilter*>(holder->unsafeGet());
    const ImagePtr output =
        filter->createResultImage({PatternImage::create(Vec2i(32, 32), Vec2i(32, 32))});
    auto* source = static_cast<FilterImageSource*>(output->source().get());
    testing::render(output);
    // Holding this reference keeps the first object alive, so its address cannot be reused by a
    // new one and the pointer comparison below is meaningful.
    const PreprocessDataPtr first = source->preprocessData();
    ASSERT_TRUE(first);
    filter->keepPrevious = true;
    // The lock is a temporary that is released at the end of the statement, before rendering
    // starts.
    holder->writeLock()->setParameter(testing::S("offset"), 9.0f);
    testing::render(output);
    EXPECT_EQ(first.get(), source->preprocessData().get());
    // Two calls show that preprocessing did run for the new version and handed back the earlier
    // object, rather than being skipped.
    EXPECT_EQ(2, filter->preprocessCalls.load());
}

TEST_F(FilterImageSourceTest, NotificationsReachTasksAndRaiseTheVersion) {
    // The counters live in the test and not in the task, so they can still be read after the task
    // is gone.
    struct CountingTask : FilterTask {
        CountingTask(FilterImageSource* s, int* n, int* i) : FilterTask(s), changes(n), resets(i) {}
        void parametersChanged() override { ++*changes; }
        void invalidate() override { ++*resets; }
        int* changes;
        int* resets;
    };
    const SharedFilter holder = LutFilter::create(false);
    const ImagePtr output = holder->unsafeGet()->createResultImage(
        {PatternImage::create(Vec2i(32, 32), Vec2i(32, 32))});
    auto* source = static_cast<FilterImageSource*>(output->source().get());
    int changes = 0;
    int resets = 0;
    {
        // This is the test's only reference to the task, and it ends with the block. Registering
        // must not keep the task alive, or the last check would fail.
        const SharedPtr<FilterTask> task(new CountingTask(source, &changes, &resets));
        source->registerTask(task);
        const uint64_t v = output->version();
        holder->writeLock()->setParameter(testing::S("offset"), 3.0f);
        holder->writeLock()->invalidate();
        EXPECT_EQ(1, changes);
        EXPECT_EQ(1, resets);
        // One step for the parameter change and one for the invalidation.
        EXPECT_EQ(v + 2, output->version());
        EXPECT_EQ(3.0f, source->filterData()->parameterValues(0)[0]);
    }
    // The value has to differ from the current 3.0, because setting an equal value notifies nobody
    // and the check would then prove nothing.
    holder->writeLock()->setParameter(testing::S("offset"), 4.0f);
    EXPECT_EQ(1, changes) << "a destroyed task is no longer told";
}

// There are no expectations here: the two calls at the end just have to complete although the
// source that was attached to the filter is gone.
TEST_F(FilterImageSourceTest, AReleasedSourceLeavesTheFilter) {
    const SharedFilter holder = LutFilter::create(false);
    ImagePtr output = holder->unsafeGet()->createResultImage(
        {PatternImage::create(Vec2i(32, 32), Vec2i(32, 32))});
    output = ImagePtr();
    holder->writeLock()->setParameter(testing::S("offset"), 3.0f);
    holder->writeLock()->invalidate();
}

// A request planned before a parameter change must still be computed with its own version's
// data, and its tiles cached under that version only.
TEST_F(FilterImageSourceTest, JobsOfAnOlderVersionUseTheirOwnPreprocessing) {
    const SharedFilter holder = LutFilter::create(false);
    auto* filter = static_cast<LutFilter*>(holder->unsafeGet());
    const ImagePtr input = PatternImage::create(Vec2i(32, 32), Vec2i(32, 32));
    const ImagePtr output = filter->createResultImage({input});
    // Read before the parameter change, since the output reports a higher version afterwards.
    const uint64_t oldVersion = output->version();

    Plan old;
    old.add(output, 0, 0);
    holder->writeLock()->setParameter(testing::S("offset"), 40.0f);
    Plan fresh;
    fresh.add(output, 0, 0);
    // The newer plan runs first on purpose, so the older job finishes last and has the chance to
    // overwrite the newer table and tile.
    fresh.run();
    old.run();

    EXPECT_TRUE(tileMatches(fresh.getters[0](), 40.0f));
    EXPECT_TRUE(tileMatches(old.getters[0](), 0.0f));
    const Recti rect(Vec2i(32, 32));
    // The cache keeps the newer tile; whatever it holds for the old version has the old pixels.
    const SharedPtr<const ImageTile> cachedOld =
        lumo::imaging::TileCache::findTile(output->source().get(), rect, oldVersion);
    EXPECT_TRUE(!cachedOld || tileMatches(cachedOld, 0.0f));
    EXPECT_TRUE(tileMatches(
        lumo::imaging::TileCache::findTile(output->source().get(), rect, output->version()),
        40.0f));
    // Image and tile are both 32x32, so each plan computes one tile and leaves one entry, in the
    // order of the two runs.
    EXPECT_EQ((std::vector<float>{40.0f, 0.0f}), filter->tablesUsed);
    // The late job of the old version must not replace the newer published table.
    auto* source = static_cast<FilterImageSource*>(output->source().get());
    EXPECT_EQ(40.0f, static_cast<const testing::LutData*>(source->preprocessData().get())->offset);
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
