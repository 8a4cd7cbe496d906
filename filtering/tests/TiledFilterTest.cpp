/*
 * Tests a tiled box blur for correct pixels, caching, reuse of its tiling and behaviour on
 * failure. Blur connects a pattern source, the filter and its output, and holds a probe that shows
 * what the filter did. Some tests render the whole output; others use PlannedTile, which separates
 * planning a tile's jobs from running them, so that a cache entry or a parameter change can be
 * placed in between. Results are compared with a reference blur made directly from the pattern.
 */
#include <gtest/gtest.h>

#include <thread>

#include "common/libs/stdlib/thread/DependentJobExecutor.h"
#include "common/libs/stdlib/thread/JobQueue.h"
#include "filtering/tests/TiledFilterTestFilters.h"
#include "imaging/ImagingException.h"
#include "imaging/TileCache.h"

namespace lumo {
namespace filtering {
namespace {

using imaging::Image;
using imaging::ImageTile;
using imaging::TileGetter;
using kindtests::BlurProbe;
using kindtests::BoxBlurFilter;
using kindtests::Cut;
using kindtests::Fault;
using kindtests::PatternSource;
using kindtests::Rgb16Image;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::thread::DependentJobList;
using lumo::thread::JobSet;
using lumo::util::SharedPtr;

// Both sides are prime, so no tile size used here divides them evenly and partial tiles always
// occur.
const Vec2i kSize(71, 53);

// The filter and its output image stay connected: a parameter set later through `set` affects the
// tiles requested from `source()` afterwards.
struct Blur {
    // The filter reports into this object, so it is declared first and thereby destroyed last,
    // after the output and the filter.
    BlurProbe probe;
    SharedFilter holder;
    ImagePtr output;

    Blur(const BoxBlurFilter::Setup& setup, const Vec2i& inputTiles = Vec2i(16, 16)) {
        holder = Filter::makeSharedFilter(new BoxBlurFilter(setup, probe));
        const ImagePtr input = Image::create(PatternSource::create(kSize, inputTiles));
        output = holder->unsafeGet()->createResultImage({input});
    }
    imaging::ImageSource& source() { return *output->source(); }
    void set(const char* name, float value) {
        holder->unsafeGet()->setParameter(FilterData::String(name), value);
    }
};

// Plans tile (column, row) into a graph of its own; the graph runs later with run().
struct PlannedTile {
    // Planning fills the job list and the graph and returns the getter. All three are kept as
    // members, because the graph may run much later or, in some tests, after a newer one.
    DependentJobList jobs;
    JobSet graph;
    TileGetter getter;

    PlannedTile(imaging::ImageSource& source, int column, int row) {
        getter = source.createComputationJobs(column, row, jobs, graph);
    }
    // Runs the planned jobs and then fetches the tile. The callback is empty because nothing has
    // to happen between jobs.
    SharedPtr<const ImageTile> run() {
        lumo::thread::DependentJobExecutor executor;
        executor.execute(
            SharedPtr<lumo::thread::JobScoreFunction>(new lumo::thread::DFSOrderScoreFunction()),
            jobs,
            lumo::thread::DependentJobExecutor::JobDoneCallback(
                [](SharedPtr<lumo::thread::DependentJob>, lumo::thread::DependentJobExecutor*) {}));
        // Called only after execute returns, since the jobs are what produce the tile.
        return getter();
    }
};

// Samples of `rect` of the image.
std::vector<uint16_t> crop(const Rgb16Image& image, const Recti& rect) {
    // The maximum edges are exclusive. Samples come out row by row and interleaved, in the same
    // order as from samples(), so the two vectors can be compared directly.
    std::vector<uint16_t> out;
    for (int y = rect.mins.y; y < rect.maxs.y; ++y) {
        for (int x = rect.mins.x; x < rect.maxs.x; ++x) {
            for (int c = 0; c < 3; ++c) {
                out.push_back(image.at(x, y, c));
            }
        }
    }
    return out;
}

std::vector<uint16_t> samples(const SharedPtr<const ImageTile>& tile) {
    std::vector<uint16_t> out;
    const auto data = tile->getDataRGB16();
    for (int y = 0; y < tile->height(); ++y) {
        // Copies 3 * width samples per row, so padding between rows, if there is any, stays out of
        // the comparison.
        out.insert(out.end(), data->line(y), data->line(y) + 3 * tile->width());
    }
    return out;
}

// Makes a finished tile from reference pixels, standing for one that another request has computed.
// In a rectangle 32 wide, row 2 starts at value 2 * 32 * 3 = 192.
SharedPtr<const ImageTile> tileOf(const Rgb16Image& image, const Recti& rect) {
    const SharedPtr<ImageTile> tile =
        ImageTile::create(rect.size(), imaging::PfRGB16, imaging::DrawParameters());
    auto data = imaging::ImageData<uint16_t, 3>::create(rect.width(), rect.height());
    const std::vector<uint16_t> values = crop(image, rect);
    for (int y = 0; y < rect.height(); ++y) {
        std::copy(values.begin() + size_t(y) * rect.width() * 3,
                  values.begin() + size_t(y + 1) * rect.width() * 3, data->line(y));
    }
    tile->setDataRGB16(data);
    return tile;
}

class TiledFilterTest : public ::testing::Test {
protected:
    void SetUp() override { kindtests::usePool(3); }
    void TearDown() override { kindtests::usePool(0); }

    // The reference for a filter whose "Offset" was never set; tests that set it compute their
    // own, passing the offset as the last argument.
    const Rgb16Image expected = kindtests::boxBlur(kindtests::patternImage(kSize), 0);
};

// The picture must be the same for all 72 combinations of threads, mode and cut, output tiles and
// input tiles. Each one gets its own Blur, so no tile cached for another can hide a wrong result.
TEST_F(TiledFilterTest, BlurDoesNotDependOnTilesThreadsOrTaskMode) {
    struct Case {
        int mode;
        Cut cut;
    };
    const Case cases[] = {
        {0, Cut::Whole}, {0, Cut::Overlapping}, {1, Cut::Quarters}, {1, Cut::Overlapping}};
    for (int threads : {1, 3, 8}) {
        kindtests::usePool(threads);
        for (const Case& test : cases) {
            for (const Vec2i& tiles : {Vec2i(13, 11), Vec2i(32, 32), Vec2i(100, 64)}) {
                for (const Vec2i& inputTiles : {Vec2i(16, 16), Vec2i(29, 7)}) {
                    SCOPED_TRACE(::testing::Message()
                                 << threads << " threads, mode " << test.mode << ", cut "
                                 << int(test.cut) << ", tiles " << tiles.x << "x" << tiles.y
                                 << ", input " << inputTiles.x << "x" << inputTiles.y);
                    BoxBlurFilter::Setup setup;
                    setup.tileSize = tiles;
                    setup.mode = test.mode;
                    setup.cut = test.cut;
                    Blur blur(setup, inputTiles);
                    EXPECT_EQ(
                        kindtests::firstDifference(kindtests::render(blur.source()), expected), "");
                    // The number of calls depends on tiling and cut, so the second render is
                    // checked against the count after the first, not against a fixed number.
                    const int calls = blur.probe.computeCalls.load();
                    EXPECT_EQ(
                        kindtests::firstDifference(kindtests::render(blur.source()), expected), "");
                    EXPECT_EQ(blur.probe.computeCalls.load(), calls) << "served from the cache";
                }
            }
        }
    }
}

// The probe keeps a write count per pixel, and all 71 * 53 = 3763 of them must be exactly 1. A
// pixel written twice counts 2 and a missed one 0, so either lowers the total.
TEST_F(TiledFilterTest, OverlappingPatchesAreCutSoEveryPixelIsWrittenOnce) {
    for (int mode : {0, 1}) {
        BoxBlurFilter::Setup setup;
        setup.tileSize = Vec2i(20, 16);
        setup.mode = mode;
        setup.cut = Cut::Overlapping;
        Blur blur(setup);
        blur.probe.imageSize = kSize;
        // The counters must have their full size before the render, as that is when the tasks
        // write to them.
        blur.probe.writes.assign(size_t(kSize.x) * kSize.y, 0);
        EXPECT_EQ(kindtests::firstDifference(kindtests::render(blur.source()), expected), "");
        EXPECT_EQ(std::count(blur.probe.writes.begin(), blur.probe.writes.end(), 1),
                  kSize.x * kSize.y)
            << "mode " << mode;
    }
}

TEST_F(TiledFilterTest, TileCachedBeforeItsJobsRunIsDeliveredWhole) {
    BoxBlurFilter::Setup setup;
    setup.tileSize = Vec2i(32, 32);
    setup.cut = Cut::Quarters;
    Blur blur(setup);
    // Planned while the cache does not hold the tile, so the graph contains real work; the tile is
    // stored only afterwards.
    PlannedTile planned(blur.source(), 1, 0);
    // Another request finishes the same tile before this graph runs.
    const Recti rect = blur.source().tileRect(1, 0);
    const SharedPtr<const ImageTile> finished = tileOf(expected, rect);
    imaging::TileCache::storeTile(finished, &blur.source(), rect, blur.source().version());

    const SharedPtr<const ImageTile> tile = planned.run();
    ASSERT_TRUE(tile);
    // Comparing pointers proves that the cached tile itself was delivered, not a recomputed one
    // with equal pixels.
    EXPECT_EQ(tile.get(), finished.get());
    EXPECT_EQ(blur.probe.computeCalls.load(), 0);
}

TEST_F(TiledFilterTest, TileCachedWhileItsJobsRunIsStillComputedWhole) {
    // With a single thread the quarters run one after another, so the tile enters the cache while
    // others are still waiting.
    kindtests::usePool(1);
    BoxBlurFilter::Setup setup;
    setup.tileSize = Vec2i(32, 32);
    setup.cut = Cut::Quarters;
    Blur blur(setup);
    const Recti rect = blur.source().tileRect(0, 1);
    imaging::ImageSource* source = &blur.source();
    const uint64_t version = source->version();
    const Rgb16Image& reference = expected;
    // Once the first quarter has started, another request stores the tile in the cache.
    blur.probe.beforeCompute = lumo::util::Function1<void, Recti>([&](const Recti&) {
        // The hook runs before each quarter, but only the first finds the cache empty, so the tile
        // is stored once. It captures locals by reference, so the graph must run inside this test.
        if (!imaging::TileCache::findTile(source, rect, version)) {
            imaging::TileCache::storeTile(tileOf(reference, rect), source, rect, version);
        }
    });
    PlannedTile planned(*source, 0, 1);
    const SharedPtr<const ImageTile> tile = planned.run();
    ASSERT_TRUE(tile);
    EXPECT_EQ(samples(tile), crop(expected, rect));
    // Skipping the remaining quarters once the tile is cached would leave a partly filled result,
    // so all four must have run.
    EXPECT_EQ(blur.probe.computeCalls.load(), 4) << "every quarter computed";
}

// Two graphs for the same tile are planned with offsets 1 and 2. The task count shows that they
// share their tasks, so a preprocessing result has to belong to the request: kept in the task, one
// graph could read the other's.
TEST_F(TiledFilterTest, EachRequestReadsItsOwnPreprocessingResult) {
    BoxBlurFilter::Setup setup;
    setup.preprocessed = true;
    setup.cut = Cut::Quarters;
    Blur blur(setup);
    blur.set("Offset", 1.0f);
    PlannedTile older(blur.source(), 1, 1);
    const int tasks = blur.probe.tasksCreated.load();
    // A newer version is planned before the older graph runs; the tiling and its tasks stay.
    blur.set("Offset", 2.0f);
    PlannedTile newer(blur.source(), 1, 1);
    EXPECT_EQ(blur.probe.tasksCreated.load(), tasks);

    const Recti rect = blur.source().tileRect(1, 1);
    // The newer graph runs first, so a shared result would already hold offset 2 when the older
    // one reads it.
    const SharedPtr<const ImageTile> newTile = newer.run();
    const SharedPtr<const ImageTile> oldTile = older.run();
    ASSERT_TRUE(newTile && oldTile);
    EXPECT_EQ(samples(oldTile), crop(kindtests::boxBlur(kindtests::patternImage(kSize), 1), rect));
    EXPECT_EQ(samples(newTile), crop(kindtests::boxBlur(kindtests::patternImage(kSize), 2), rect));
}

// The first request fixes how many tasks one tiling makes, and later counts are multiples of it. A
// new offset keeps the tiling, while a larger margin, another input and a new input tile size each
// add one more set.
TEST_F(TiledFilterTest, TilingIsRebuiltOnlyWhenTheRegionsNoLongerFit) {
    BoxBlurFilter::Setup setup;
    Blur blur(setup);
    ASSERT_TRUE(blur.source().getTile(0, 0, false));
    const int tasks = blur.probe.tasksCreated.load();
    blur.set("Offset", 3.0f);
    ASSERT_TRUE(blur.source().getTile(0, 0, false));
    EXPECT_EQ(blur.probe.tasksCreated.load(), tasks) << "same regions, same tasks";
    blur.set("Margin", 2.0f);
    const SharedPtr<const ImageTile> tile = blur.source().getTile(0, 0, false);
    ASSERT_TRUE(tile);
    EXPECT_EQ(blur.probe.tasksCreated.load(), 2 * tasks) << "larger regions, a new tiling";
    // The margin only widens the region read, so the pixels are still those of offset 3.
    EXPECT_EQ(samples(tile), crop(kindtests::boxBlur(kindtests::patternImage(kSize), 3),
                                  blur.source().tileRect(0, 0)));

    const SharedPtr<PatternSource> pattern = PatternSource::create(kSize, Vec2i(29, 7));
    const ImagePtr other = Image::create(pattern);
    const uint64_t before = blur.source().version();
    static_cast<TiledFilter::ImageSource&>(blur.source()).setSource(0, other);
    // Cached tiles are stored under the source's version, so it must grow for tiles of the old
    // input not to be served for the new one.
    EXPECT_GT(blur.source().version(), before);
    ASSERT_TRUE(blur.source().getTile(0, 0, false));
    EXPECT_EQ(blur.probe.tasksCreated.load(), 3 * tasks) << "a new input, a new tiling";
    // Changed on the pattern itself, so the filter has to notice the new grid at the next request
    // without being told through setSource.
    pattern->setTileSize(Vec2i(8, 8));
    ASSERT_TRUE(blur.source().getTile(0, 0, false));
    EXPECT_EQ(blur.probe.tasksCreated.load(), 4 * tasks) << "a new input tiling, a new tiling";
}

// Four threads plan and run 25 tiles each while the main thread switches the margin between 0 and
// 4. The margin never changes the pixels, so one reference fits whichever tiling a request meets.
TEST_F(TiledFilterTest, ConcurrentPlanningWhileTheTilingIsRebuilt) {
    BoxBlurFilter::Setup setup;
    setup.tileSize = Vec2i(16, 16);
    setup.cut = Cut::Quarters;
    Blur blur(setup);
    std::atomic<int> wrong{0};
    std::vector<std::thread> planners;
    for (int t = 0; t < 4; ++t) {
        // `t` is copied because the loop goes on changing it; the rest is captured by reference
        // and stays valid until the threads are joined.
        planners.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                // 16x16 tiles give five columns and four rows, so both remainders stay inside the
                // grid. Thread 2 at i = 4 asks for column 1, row 0.
                const int column = (t + i) % 5;
                const int row = i % 4;
                PlannedTile planned(blur.source(), column, row);
                const SharedPtr<const ImageTile> tile = planned.run();
                if (!tile || samples(tile) != crop(expected, blur.source().tileRect(column, row))) {
                    wrong.fetch_add(1);
                }
            }
        });
    }
    // The margin changes only the regions read: every change makes a new tiling.
    for (int i = 0; i < 40; ++i) {
        blur.set("Margin", float(i % 2 ? 4 : 0));
        std::this_thread::yield();
    }
    // Joined before `wrong` is read and before `blur` goes away, as the threads use both.
    for (std::thread& planner : planners) {
        planner.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

// A task that leaves no storage and a task lacking the form its mode calls for must both reach the
// caller as an ImagingException, not as an empty tile.
TEST_F(TiledFilterTest, FailuresDeliverNoTile) {
    struct Case {
        const char* name;
        int mode;
        Fault fault;
    };
    const Case cases[] = {{"task leaves no storage", 0, Fault::EmptyResult},
                          {"task without the per-tile form", 1, Fault::NoPerTileCompute}};
    for (const Case& test : cases) {
        BoxBlurFilter::Setup setup;
        setup.mode = test.mode;
        setup.fault = test.fault;
        Blur blur(setup);
        EXPECT_THROW(blur.source().getTile(0, 0, false), imaging::ImagingException) << test.name;
    }
}

TEST_F(TiledFilterTest, TilesOutsideTheGridGiveNoTileAndNoJob) {
    // Braces are needed: with parentheses this line would declare a function instead of an object.
    Blur blur{BoxBlurFilter::Setup()};
    const Vec2i count = blur.source().tileLayout().tileCount;
    // The counts themselves are one past the last column and row, so these positions lie just
    // outside on the right, at the bottom and on the left.
    for (const Vec2i& pos : {Vec2i(count.x, 0), Vec2i(0, count.y), Vec2i(-1, 0)}) {
        PlannedTile planned(blur.source(), pos.x, pos.y);
        EXPECT_TRUE(planned.jobs.empty());
        EXPECT_TRUE(planned.graph.empty());
        // The getter can still be called for such a position and gives an empty pointer instead of
        // throwing.
        EXPECT_FALSE(planned.getter());
    }
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
