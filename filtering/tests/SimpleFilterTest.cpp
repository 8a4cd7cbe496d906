/*
 * Checks that a SimpleFilter computes its whole output in one job, however output and input are
 * tiled. The subject is a mirror filter: createResultImage wraps a Source, the Source makes a Task
 * on demand, and the Task fills the complete grid of output tiles from the input grid. Two atomic
 * counters shared by the file record tasks made and computations started; the fixture zeroes them
 * before each test. Pixels are compared with a mirrored pattern built without the filter.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "filtering/SimpleFilter.h"
#include "filtering/tests/PatternImages.h"
#include "imaging/Image.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace filtering {
namespace {

using imaging::Image;
using kindtests::PatternSource;
using kindtests::Rgb16Image;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

// Global because the engine makes the tasks and the tests have no handle on them; atomic because
// compute may run on a pool thread.
std::atomic<int> gComputations{0};
std::atomic<int> gTasks{0};

// Mirrors the image left to right: every output tile reads from anywhere in the input, which
// only a filter that sees the whole input can do.
class MirrorFilter : public SimpleFilter {
public:
    class Source;
    class Task;

    // `cacheTiles` goes to the base class, while `fail` travels through Source to Task and makes
    // compute throw.
    MirrorFilter(const Vec2i& tileSize, bool cacheTiles, bool fail)
        : SimpleFilter(0, cacheTiles), _tileSize(tileSize), _fail(fail) {
        addSource(FilterData::String("Source"));
    }
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;

private:
    Vec2i _tileSize;
    bool _fail;
};

class MirrorFilter::Task : public SimpleFilter::Task {
public:
    Task(FilterImageSource* source, const TaskInfo& info, bool fail)
        : SimpleFilter::Task(source, info), _fail(fail) {}

    void compute(const OutputTileGrid& destination, const std::vector<InputTileGrid>& inputs,
                 const FilterDataPtr&) override {
        // Counted before the failure check, so a run that throws is counted too; the failure test
        // relies on that.
        gComputations.fetch_add(1);
        if (_fail) {
            throw std::runtime_error("mirror failed");
        }
        const Vec2i size = info().inputs[0].image->size();
        // One iterator over the full input serves all output tiles, as a tile at the left edge
        // needs pixels from the right edge.
        auto in = createInputIterator<uint16_t, 3>(inputs[0], Recti(size), Vec2i(0, 0));
        for (uint64_t r = 0; r < destination.rows(); ++r) {
            for (uint64_t c = 0; c < destination.columns(); ++c) {
                // The output has the size of the first input, so clipping to the input size also
                // keeps the rectangle inside the output.
                const Recti rect = info().layout.tileRect(int(c), int(r)) & Recti(size);
                // The output iterator works in tile coordinates starting at (0, 0), unlike the
                // input iterator, which takes image coordinates.
                auto out = createOutputIterator<uint16_t, 3>(destination(c, r), Recti(rect.size()),
                                                             Vec2i(0, 0));
                for (int y = 0; y < rect.height(); ++y) {
                    out.moveTo(0, y);
                    for (int x = 0; x < rect.width(); ++x) {
                        // With width 97 and a tile starting at column 13, its first pixel reads
                        // column 97 - 1 - 13 = 83.
                        in.moveTo(size.x - 1 - (rect.mins.x + x), rect.mins.y + y);
                        std::copy(*in, *in + 3, *out);
                        out.advance(1);
                    }
                }
            }
        }
    }

private:
    bool _fail;
};

class MirrorFilter::Source : public SimpleFilter::ImageSource {
public:
    // Takes the output size from the first input, so the list must not be empty. The fixed PfRGB16
    // matches the three uint16_t channels that compute writes.
    Source(const SharedFilter& filter, const std::vector<ImagePtr>& inputs, const Vec2i& tileSize,
           bool fail)
        : SimpleFilter::ImageSource(filter, inputs[0]->size(), inputs, tileSize, imaging::PfRGB16),
          _fail(fail) {}

    // Counting here shows when the engine builds a new task instead of reusing one. The cast is
    // unchecked and relies on the engine passing the TaskInfo of a SimpleFilter.
    SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override {
        gTasks.fetch_add(1);
        return SharedPtr<FilterTask>(
            new MirrorFilter::Task(this, static_cast<const TaskInfo&>(info), _fail));
    }

private:
    bool _fail;
};

ImagePtr MirrorFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    return Image::create((new Source(holder(), sources, _tileSize, _fail))->selfRef());
}

// Applies the same width - 1 - x mapping directly to the flat pattern, so the expected image
// depends on neither tiles nor threads.
Rgb16Image mirroredPattern(const Vec2i& size) {
    const Rgb16Image input = kindtests::patternImage(size);
    Rgb16Image out(size);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            for (int c = 0; c < 3; ++c) {
                out.at(x, y, c) = input.at(size.x - 1 - x, y, c);
            }
        }
    }
    return out;
}

class SimpleFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        gComputations = 0;
        gTasks = 0;
    }
    // Runs after each test, so a pool chosen inside one does not carry over to the next.
    void TearDown() override { kindtests::usePool(0); }
};

// At 13x11 the 97x61 output needs at least 48 tiles, yet the count must be 1; at 200x100 a single
// tile is larger than the image. Filter and images are made anew in each round, so a round starts
// without tiles of the one before.
TEST_F(SimpleFilterTest, WholeImageOnceForEveryTileSizeAndThreadCount) {
    const Vec2i size(97, 61);
    const Rgb16Image expected = mirroredPattern(size);
    for (int threads : {1, 3, 8}) {
        kindtests::usePool(threads);
        for (const Vec2i& tiles : {Vec2i(13, 11), Vec2i(32, 32), Vec2i(200, 100)}) {
            for (const Vec2i& inputTiles : {Vec2i(16, 16), Vec2i(29, 7)}) {
                SCOPED_TRACE(::testing::Message()
                             << threads << " threads, tiles " << tiles.x << "x" << tiles.y
                             << ", input " << inputTiles.x << "x" << inputTiles.y);
                // SetUp runs once per test, not per round, so the count is cleared here.
                gComputations = 0;
                const SharedFilter holder =
                    Filter::makeSharedFilter(new MirrorFilter(tiles, true, false));
                const ImagePtr input = Image::create(PatternSource::create(size, inputTiles));
                const ImagePtr output = holder->unsafeGet()->createResultImage({input});
                EXPECT_EQ(
                    kindtests::firstDifference(kindtests::render(*output->source()), expected), "");
                EXPECT_EQ(gComputations.load(), 1) << "one main job for the whole request";
                EXPECT_EQ(
                    kindtests::firstDifference(kindtests::render(*output->source()), expected), "");
                EXPECT_EQ(gComputations.load(), 1) << "the second request is served from the cache";
            }
        }
    }
}

// A 40x20 image in 16x16 tiles has three columns and two rows, so both positions exist. Two
// requests for one tile each must cost two full computations, since nothing is kept between them.
TEST_F(SimpleFilterTest, WithoutTileCachingEveryRequestComputesEverything) {
    const SharedFilter holder =
        Filter::makeSharedFilter(new MirrorFilter(Vec2i(16, 16), false, false));
    const ImagePtr input = Image::create(PatternSource::create(Vec2i(40, 20), Vec2i(16, 16)));
    const ImagePtr output = holder->unsafeGet()->createResultImage({input});
    ASSERT_TRUE(output->source()->getTile(1, 0, false));
    ASSERT_TRUE(output->source()->getTile(2, 1, false));
    EXPECT_EQ(gComputations.load(), 2);
}

// Changing the input's tile size leaves its pixels alone but gives the task another input grid.
// Although caching is on, the second render must therefore make a second task and compute again,
// with the same picture as result.
TEST_F(SimpleFilterTest, NewInputTilingMakesANewTask) {
    const Vec2i size(40, 20);
    const SharedFilter holder =
        Filter::makeSharedFilter(new MirrorFilter(Vec2i(16, 16), true, false));
    const SharedPtr<PatternSource> pattern = PatternSource::create(size, Vec2i(16, 16));
    const ImagePtr output = holder->unsafeGet()->createResultImage({Image::create(pattern)});
    EXPECT_EQ(
        kindtests::firstDifference(kindtests::render(*output->source()), mirroredPattern(size)),
        "");
    EXPECT_EQ(gTasks.load(), 1);
    pattern->setTileSize(Vec2i(7, 9));
    EXPECT_EQ(
        kindtests::firstDifference(kindtests::render(*output->source()), mirroredPattern(size)),
        "");
    EXPECT_EQ(gTasks.load(), 2);
    EXPECT_EQ(gComputations.load(), 2);
}

// The task throws a std::runtime_error, but the caller must see an ImagingException. A count of 1
// also shows that the request for several tiles neither ran one job per tile nor tried again after
// the failure.
TEST_F(SimpleFilterTest, FailingTaskDeliversNoTile) {
    const SharedFilter holder =
        Filter::makeSharedFilter(new MirrorFilter(Vec2i(16, 16), true, true));
    const ImagePtr input = Image::create(PatternSource::create(Vec2i(40, 20), Vec2i(16, 16)));
    const ImagePtr output = holder->unsafeGet()->createResultImage({input});
    imaging::TileCoordinateSet all;
    output->source()->tileLayout().allTiles(all);
    imaging::TileArray tiles;
    EXPECT_THROW(output->source()->getTiles(tiles, all, false, nullptr, imaging::HandleCallback()),
                 imaging::ImagingException);
    EXPECT_EQ(gComputations.load(), 1);
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
