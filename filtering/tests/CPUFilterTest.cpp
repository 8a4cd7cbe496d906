/*
 * Drives a CPU filter through tile requests and checks which grids, rectangles and origins its
 * tasks receive, how many jobs and tasks a request costs, and which SIMD variant runs. A probe
 * filter takes the place of a real one: its source builds the tasks, and a task run appends its
 * inputs and variant name to vectors on the filter, under a mutex because pool threads do the
 * work. Tests keep the filter's holder alive, request tiles through a plan or directly, and read
 * those vectors once the request has finished.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/math/IntrinsicsSupport.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtering/CPUSimdFilter.h"
#include "filtering/tests/JobPlan.h"
#include "filtering/tests/TestFilters.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace filtering {
namespace {

using lumo::imaging::ImageTile;
using lumo::imaging::TileArray;
using lumo::math::IntrinsicsSupport;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;
using testing::PatternImage;
using testing::Plan;
using testing::S;

// What a task of the probe filter was given.
struct Seen {
    // Columns and rows of the tile grids, indexed by source. A source that was not read appears as
    // (0, 0) instead of being left out, so the indices stay aligned with the sources.
    std::vector<Vec2i> gridSizes;
    // In pixels of the grid, not of the image: adding the origin of the same source gives the
    // image position.
    std::vector<Recti> rects;
    std::vector<Vec2i> origins;
};

// A filter of any number of sources that records its tasks' inputs and writes a constant;
// source `skipped` is not read, and with `writes` false its tasks leave the result empty.
class ProbeFilter : public CPUSimdFilter {
public:
    class Source;
    class Task;

    // Pass -1 as `skipped` to have every source read, since no index equals it. The sources share
    // one name, which is enough because the probe tells them apart by index.
    ProbeFilter(uint32_t sources, int skipped) : CPUSimdFilter(0, true), skipped(skipped) {
        for (uint32_t i = 0; i < sources; ++i) {
            addSource(S("in"));
        }
    }
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    bool usesSource(const FilterDataPtr&, const std::vector<Vec2i>&,
                    uint32_t index) const override {
        return int(index) != skipped;
    }

    int skipped;
    bool writes = true;
    // Counts createTask() calls, not runs of a task, so a task used again for a later request does
    // not raise it.
    int tasksMade = 0;
    // Entry i here and entry i of `variants` come from the same run, because both are appended
    // under one lock.
    std::vector<Seen> seen;
    std::vector<std::string> variants;
    lumo::thread::Mutex mutex;
};

// Overrides the plain and SSE4.1 variants only. Both end in record() with the same arguments, so
// the stored name is what tells a test which one was picked.
class ProbeFilter::Task : public CPUSimdFilter::Task {
public:
    using CPUSimdFilter::Task::Task;

    void computePlain(const SharedPtr<ImageTile>& result, const std::vector<TileArray>& grids,
                      const FilterDataPtr&, const PreprocessDataPtr&,
                      const std::vector<Recti>& rects, const std::vector<Vec2i>& origins) override {
        record("plain", result, grids, rects, origins);
    }
    void computeSse41(const SharedPtr<ImageTile>& result, const std::vector<TileArray>& grids,
                      const FilterDataPtr&, const PreprocessDataPtr&,
                      const std::vector<Recti>& rects, const std::vector<Vec2i>& origins) override {
        record("sse41", result, grids, rects, origins);
    }

private:
    void record(const char* variant, const SharedPtr<ImageTile>& result,
                const std::vector<TileArray>& grids, const std::vector<Recti>& rects,
                const std::vector<Vec2i>& origins) {
        // The cast holds because these tasks are made by ProbeFilter::Source, whose filter is the
        // probe.
        auto* probe = static_cast<ProbeFilter*>(filter()->unsafeGet());
        Seen seen;
        for (const TileArray& grid : grids) {
            seen.gridSizes.push_back(Vec2i(int(grid.columns()), int(grid.rows())));
        }
        seen.rects = rects;
        seen.origins = origins;
        {
            // Held for the two appends only; filling the pixels below works on the result of this
            // call and needs no shared state.
            lumo::thread::ScopedLock<lumo::thread::Mutex> lock(probe->mutex);
            probe->seen.push_back(seen);
            probe->variants.push_back(variant);
        }
        // With `writes` false the data target is not even requested, so the result stays without
        // pixels. AnEmptyResultFailsTheRequest depends on that.
        if (probe->writes) {
            const SharedPtr<testing::Rgba8> out = result->getDataTargetRGBA8();
            for (int y = 0; y < result->height(); ++y) {
                // Four bytes per RGBA8 pixel: a tile 16 pixels wide gets 64 bytes per line. Going
                // through line(y) avoids assuming that lines follow each other without padding.
                std::fill(out->line(y), out->line(y) + 4 * result->width(), uint8_t(7));
            }
        }
    }
};

class ProbeFilter::Source : public CPUSimdFilter::ImageSource {
public:
    using CPUSimdFilter::ImageSource::ImageSource;

    SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override {
        ++static_cast<ProbeFilter*>(filter()->unsafeGet())->tasksMade;
        return SharedPtr<FilterTask>(
            new ProbeFilter::Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
    }
    // One pixel more on every side than the output, as a bordered filter would ask.
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>& sizes, uint32_t index,
                    const Recti& outputRect) override {
        // The intersection keeps the border inside the source. Tile (2, 1) of a 40 x 20 output
        // covers (32, 16) to (40, 20); grown by one it is (31, 15) to (41, 21), and clipping
        // leaves (31, 15) to (40, 20).
        return Recti(outputRect.mins - Vec2i(1, 1), outputRect.maxs + Vec2i(1, 1)) &
               Recti(sizes[index]);
    }
};

// Without sources there is no size to take over, so a fixed 20 x 10 is used. In tiles of 16 x 16
// that makes two tiles, the second only 4 pixels wide.
ImagePtr ProbeFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    const Vec2i size = sources.empty() ? Vec2i(20, 10) : resultSize(sources);
    Source* source = new Source(holder(), size, sources, Vec2i(16, 16), lumo::imaging::PfRGBA8);
    return lumo::imaging::Image::create(source->selfRef());
}

// Gives each test four workers. usePool() requires that no image source is alive, so images made
// by a test have to be locals that are gone before TearDown() runs.
class CPUFilterTest : public ::testing::Test {
protected:
    void SetUp() override { testing::usePool(4); }
    void TearDown() override { testing::usePool(0); }
};

TEST_F(CPUFilterTest, EdgeTilesAreClippedAndInputsComeAsGrids) {
    const SharedFilter holder = Filter::makeSharedFilter(new ProbeFilter(1, -1));
    auto* probe = static_cast<ProbeFilter*>(holder->unsafeGet());
    const ImagePtr output =
        probe->createResultImage({PatternImage::create(Vec2i(40, 20), Vec2i(16, 16))});
    Plan plan;
    plan.add(output, 2, 1);
    plan.run();
    const SharedPtr<const ImageTile> tile = plan.getters[0]();
    ASSERT_TRUE(tile);
    // Tile (2, 1) is the last in both directions: 40 - 32 = 8 columns and 20 - 16 = 4 rows are
    // left for it.
    EXPECT_EQ(Vec2i(8, 4), tile->size());
    ASSERT_EQ(1u, probe->seen.size());
    // Input pixels 31..40 x 15..20: tiles (1..2, 0..1), first tile at (16, 0).
    EXPECT_EQ(Vec2i(2, 2), probe->seen[0].gridSizes[0]);
    EXPECT_EQ(Vec2i(16, 0), probe->seen[0].origins[0]);
    // Relative to the origin (16, 0): image x from 31 to 40 becomes 15 to 24, while y keeps 15 to
    // 20.
    EXPECT_TRUE(Recti(Vec2i(15, 15), Vec2i(24, 20)) == probe->seen[0].rects[0]);
}

// Only counts planned jobs and runs none. With its border, tile (0, 0) reads (0, 0) to (17, 17),
// which touches four input tiles, yet a single MemTrans job serves them. Adding the same tile a
// second time brings no further job.
TEST_F(CPUFilterTest, OneJobPerTileAndGraph) {
    const SharedFilter holder = Filter::makeSharedFilter(new ProbeFilter(1, -1));
    const ImagePtr output = holder->unsafeGet()->createResultImage(
        {PatternImage::create(Vec2i(40, 20), Vec2i(16, 16))});
    Plan plan;
    plan.add(output, 0, 0);
    plan.add(output, 0, 0);
    EXPECT_EQ(1, plan.count("CPUFlt"));
    EXPECT_EQ(1, plan.count("MemTrans"));
    EXPECT_EQ(0, plan.count("PreProc"));
}

TEST_F(CPUFilterTest, AFilterWithoutInputsGetsEmptyVectors) {
    const SharedFilter holder = Filter::makeSharedFilter(new ProbeFilter(0, -1));
    auto* probe = static_cast<ProbeFilter*>(holder->unsafeGet());
    const ImagePtr output = probe->createResultImage({});
    Plan plan;
    plan.add(output, 1, 0);
    EXPECT_EQ(0, plan.count("MemTrans"));
    plan.run();
    ASSERT_EQ(1u, probe->seen.size());
    // No sources means vectors of length zero, not vectors holding an empty entry, so a task must
    // not index them blindly.
    EXPECT_TRUE(probe->seen[0].gridSizes.empty());
    EXPECT_TRUE(probe->seen[0].rects.empty());
    // Column 1 starts at x = 16 of 20, which leaves 4 pixels; the single row has the full height
    // of 10.
    EXPECT_EQ(Vec2i(4, 10), plan.getters[0]()->size());
}

TEST_F(CPUFilterTest, ASourceTheValuesDoNotReadIsNotRequested) {
    const SharedFilter holder = Filter::makeSharedFilter(new ProbeFilter(2, 1));
    auto* probe = static_cast<ProbeFilter*>(holder->unsafeGet());
    const ImagePtr unread = PatternImage::create(Vec2i(40, 20), Vec2i(16, 16));
    const ImagePtr output =
        probe->createResultImage({PatternImage::create(Vec2i(40, 20), Vec2i(16, 16)), unread});
    Plan plan;
    plan.add(output, 0, 0);
    // One job for source 0 and none for source 1, although both images have the same size and
    // tiling.
    EXPECT_EQ(1, plan.count("MemTrans"));
    plan.run();
    ASSERT_EQ(1u, probe->seen.size());
    // The unread source keeps its slot as a 0 x 0 grid, so a task can go on addressing the others
    // by their index.
    EXPECT_EQ(Vec2i(0, 0), probe->seen[0].gridSizes[1]);
    EXPECT_EQ(0, static_cast<PatternImage*>(unread->source().get())->computations.load());
}

TEST_F(CPUFilterTest, ANewInputLayoutMakesNewTasks) {
    const SharedFilter holder = Filter::makeSharedFilter(new ProbeFilter(1, -1));
    auto* probe = static_cast<ProbeFilter*>(holder->unsafeGet());
    const ImagePtr output =
        probe->createResultImage({PatternImage::create(Vec2i(40, 20), Vec2i(16, 16))});
    testing::render(output);
    // 40 x 20 in tiles of 16 x 16 gives 3 columns and 2 rows, with one task for each tile.
    EXPECT_EQ(6, probe->tasksMade);
    // Outdates the rendered tiles but leaves the tasks in place, so the second render has to reuse
    // them.
    holder->writeLock()->invalidate();
    testing::render(output);
    EXPECT_EQ(6, probe->tasksMade) << "tasks live across requests";
    auto* source = static_cast<GenericCPUFilter::ImageSource*>(output->source().get());
    // Same image size but smaller tiles. The input layout differs from the one the tasks were made
    // for, so six new ones are made and the count goes from 6 to 12.
    source->setSource(0, PatternImage::create(Vec2i(40, 20), Vec2i(8, 8)));
    testing::render(output);
    EXPECT_EQ(12, probe->tasksMade);
}

TEST_F(CPUFilterTest, AnEmptyResultFailsTheRequest) {
    const SharedFilter holder = Filter::makeSharedFilter(new ProbeFilter(1, -1));
    auto* probe = static_cast<ProbeFilter*>(holder->unsafeGet());
    probe->writes = false;
    const ImagePtr output =
        probe->createResultImage({PatternImage::create(Vec2i(16, 16), Vec2i(16, 16))});
    // Has to exist before the request, as it collects the lines logged during its lifetime.
    LogCapture log;
    EXPECT_THROW(output->getTile(0, 0, false), lumo::imaging::ImagingException);
    bool logged = false;
    for (const LogCapture::Line& line : log.lines) {
        logged = logged || line.text.find(
                               "GenericCPUFilter::ImageSource::CPUFilterJob::compute() invalid "
                               "result tile!") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

TEST_F(CPUFilterTest, TheSimdSettingPicksTheVariant) {
    const SharedPtr<IntrinsicsSupport> cpu = IntrinsicsSupport::getInstance();
    // Read before the loop changes the level, because the expected names depend on what the
    // machine supports.
    const bool sse41 = cpu->_sse41;
    const bool avx = cpu->_avx;
    struct Case {
        int setting;
        const char* expected;
    };
    // Without its own AVX and SSE2 variants the probe falls through to SSE4.1 or plain code.
    const Case cases[] = {{0, "plain"},
                          {1, "plain"},
                          {2, sse41 ? "sse41" : "plain"},
                          {3, (avx || sse41) ? "sse41" : "plain"},
                          {-1, (avx || sse41) ? "sse41" : "plain"}};
    for (const Case& c : cases) {
        // Going back to -1 first makes each case start from the same state instead of the level
        // left by the previous one.
        cpu->setSimdLevel(-1);
        cpu->setSimdLevel(c.setting);
        // A fresh probe for each case keeps `variants` at one entry. Having no sources, it needs
        // no input image and uses the fixed 20 x 10 size.
        const SharedFilter holder = Filter::makeSharedFilter(new ProbeFilter(0, -1));
        auto* probe = static_cast<ProbeFilter*>(holder->unsafeGet());
        const ImagePtr output = probe->createResultImage({});
        output->getTile(0, 0, false);
        ASSERT_EQ(1u, probe->variants.size());
        EXPECT_EQ(std::string(c.expected), probe->variants[0]) << "setting " << c.setting;
    }
    // The instance is shared by the whole process, so the level is put back for the tests that
    // follow.
    cpu->setSimdLevel(-1);
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
