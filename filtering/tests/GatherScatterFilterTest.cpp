/*
 * Tests the gather and scatter scheme with a filter whose output pixels depend on whole input
 * columns. For each output tile the source names the input area it needs; a gather job per input
 * tile adds up that tile's columns in a shared structure, and a scatter job then combines the
 * partial sums and writes the pixels. Results are compared with a reference computed without
 * tiles. Global counters show how many gathers ran and how many task objects were made, which is
 * how sharing and reuse are checked.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "filtering/GatherScatterFilter.h"
#include "filtering/tests/PatternImages.h"
#include "imaging/Image.h"

namespace lumo {
namespace filtering {
namespace {

using imaging::Image;
using imaging::ImageTile;
using imaging::TileLayout;
using kindtests::PatternSource;
using kindtests::Rgb16Image;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

// These are atomic because jobs may run on several threads. They outlive a single test, so a test
// sets those it reads to 0 before rendering.
std::atomic<int> gGathers{0};
std::atomic<int> gGatherTasks{0};
std::atomic<int> gScatterTasks{0};

// Output pixel (x, y) holds the sum of input column x over all rows, plus y, in 16 bits: every
// output tile gathers the input tiles of its columns, whole-height.
class ColumnSumFilter : public GatherScatterFilter {
public:
    // Defined further down, after the two task classes it creates.
    class Source;

    // This is the tile size of the output; it is independent of how the input is tiled.
    explicit ColumnSumFilter(const Vec2i& tileSize)
        : GatherScatterFilter(0, true), _tileSize(tileSize) {
        addSource(FilterData::String("Source"));
    }
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;

private:
    Vec2i _tileSize;
};

// The input that output rectangle `rect` needs: its columns, whole-height.
Recti inputColumns(const Vec2i& inputSize, const Recti& rect) {
    // For a 64x40 input, the output tile from (32, 16) to (48, 32) needs the area from (32, 0) to
    // (48, 40).
    return Recti(Vec2i(rect.mins.x, 0), Vec2i(rect.maxs.x, inputSize.y));
}

// One slot per input tile: its column sums, filled by that tile's single gather job.
struct ColumnSums : GatherScatterFilter::GatheredData {
    // Holds the tile's place in the input and three sums per column, one for each channel. An
    // empty vector means that the tile has not been gathered.
    struct Slot {
        Recti rect;
        std::vector<uint64_t> sums;
    };
    // Slots are indexed by x + tileCount.x * y of this layout. Gather and scatter both use that
    // formula and must stay in step.
    TileLayout layout;
    std::vector<Slot> slots;
};

// Gathers of different tiles may write to the same ColumnSums at once without a lock. This rests
// on each one touching just its own slot and on the slots vector keeping its size after creation.
class GatherColumns : public GatherScatterFilter::GatherTask {
public:
    using GatherTask::GatherTask;
    void gather(const SharedPtr<const ImageTile>& tile, const FilterDataPtr&,
                const GatherScatterFilter::GatheredDataPtr& gathered) override {
        gGathers.fetch_add(1);
        ColumnSums& sums = static_cast<ColumnSums&>(*gathered);
        const Vec2i pos = info().tile;
        // In a grid four tiles wide, tile (1, 2) uses slot 1 + 4 * 2 = 9.
        ColumnSums::Slot& slot = sums.slots[size_t(pos.x + sums.layout.tileCount.x * pos.y)];
        slot.rect = sums.layout.tileRect(pos.x, pos.y);
        // Sizes the vector and clears it, so the sums start from zero even if the slot was filled
        // before.
        slot.sums.assign(size_t(tile->width()) * 3, 0);
        const auto data = tile->getDataRGB16();
        for (int y = 0; y < tile->height(); ++y) {
            for (int x = 0; x < tile->width(); ++x) {
                for (int c = 0; c < 3; ++c) {
                    slot.sums[size_t(x) * 3 + c] += data->pixel(x, y)[c];
                }
            }
        }
    }
};

class ScatterColumns : public GatherScatterFilter::ScatterTask {
public:
    ScatterColumns(FilterImageSource* source, const GatherScatterFilter::ScatterTaskInfo& info,
                   const Vec2i& tileSize)
        : ScatterTask(source, info), _tileSize(tileSize) {}
    void scatter(const SharedPtr<ImageTile>& tile, const FilterDataPtr&,
                 const GatherScatterFilter::GatheredDataPtr& gathered) override {
        const ColumnSums& sums = static_cast<const ColumnSums&>(*gathered);
        // Uses the nominal tile size, since a tile at the right or bottom edge can be smaller than
        // that and would give a wrong origin.
        const Vec2i origin(info().tile.x * _tileSize.x, info().tile.y * _tileSize.y);
        // Only the slots of the input tiles this tile needs: the others may be
        // filled at this moment by the gathers of other output tiles.
        std::vector<Vec2i> needed;
        // A rectangle one row high is enough because inputColumns replaces the vertical range
        // anyway. The intersection keeps the area inside the input image.
        sums.layout.tilesInRect(
            inputColumns(sums.layout.imageSize, Recti(origin, origin + Vec2i(tile->width(), 1))) &
                Recti(sums.layout.imageSize),
            needed, false);
        const auto data = tile->getDataTargetRGB16();
        for (int x = 0; x < tile->width(); ++x) {
            // Collects the partial sums of the input tiles that lie above one another in this
            // column.
            uint64_t column[3] = {0, 0, 0};
            for (const Vec2i& t : needed) {
                const ColumnSums::Slot& slot =
                    sums.slots[size_t(t.x + sums.layout.tileCount.x * t.y)];
                // Converts the image column to a column of the slot: with origin 13 and x = 5 the
                // image column is 18, which is local column 2 in a slot starting at 16.
                const int local = origin.x + x - slot.rect.mins.x;
                // An output tile can span several input tiles side by side, so some needed slots
                // do not contain this column and are skipped.
                if (!slot.sums.empty() && local >= 0 && local < slot.rect.width()) {
                    for (int c = 0; c < 3; ++c) {
                        column[c] += slot.sums[size_t(local) * 3 + c];
                    }
                }
            }
            for (int y = 0; y < tile->height(); ++y) {
                for (int c = 0; c < 3; ++c) {
                    // The row is added in image coordinates. The cast keeps the low 16 bits of the
                    // sum, and the reference does the same, so large sums still compare equal.
                    data->pixel(x, y)[c] = uint16_t(column[c] + uint64_t(origin.y + y));
                }
            }
        }
    }

private:
    Vec2i _tileSize;
};

class ColumnSumFilter::Source : public GatherScatterFilter::ImageSource {
public:
    // The output takes its size from the input. The input is kept as well, because its layout is
    // read again whenever gathered data is created.
    Source(const SharedFilter& filter, const ImagePtr& input, const Vec2i& tileSize)
        : GatherScatterFilter::ImageSource(filter, input->size(), input, tileSize,
                                           imaging::PfRGB16),
          _input(input),
          _tileSize(tileSize) {}

    // The scatter task computes its needed tiles with the same helper. If the two differed, it
    // could read slots that were not gathered for it.
    Recti inputRect(const FilterDataPtr&, const Vec2i& inputSize, const Recti& rect) override {
        return inputColumns(inputSize, rect);
    }
    SharedPtr<GatherTask> createGatherTask(const GatherTaskInfo& info) override {
        gGatherTasks.fetch_add(1);
        return SharedPtr<GatherTask>(new GatherColumns(this, info));
    }
    SharedPtr<ScatterTask> createScatterTask(const ScatterTaskInfo& info) override {
        gScatterTasks.fetch_add(1);
        return SharedPtr<ScatterTask>(new ScatterColumns(this, info, _tileSize));
    }
    // Reads the input's current layout on each call, so a changed tiling gets a matching set of
    // slots. They are all allocated here, before a gather can index them.
    GatheredDataPtr createGatheredData(const FilterDataPtr&) override {
        ColumnSums* sums = new ColumnSums();
        sums->layout = _input->tileLayout();
        sums->slots.resize(size_t(sums->layout.tileCount.x) * sums->layout.tileCount.y);
        return GatheredDataPtr(sums);
    }

private:
    ImagePtr _input;
    Vec2i _tileSize;
};

// Needs at least one input, and a filter that already sits in a shared holder, since the source is
// given that holder.
ImagePtr ColumnSumFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    return Image::create((new Source(holder(), sources[0], _tileSize))->selfRef());
}

// Works in two passes per column, because each output row needs the complete sum.
Rgb16Image columnSums(const Vec2i& size) {
    const Rgb16Image input = kindtests::patternImage(size);
    Rgb16Image out(size);
    for (int x = 0; x < size.x; ++x) {
        uint64_t column[3] = {0, 0, 0};
        for (int y = 0; y < size.y; ++y) {
            for (int c = 0; c < 3; ++c) {
                column[c] += input.at(x, y, c);
            }
        }
        for (int y = 0; y < size.y; ++y) {
            for (int c = 0; c < 3; ++c) {
                out.at(x, y, c) = uint16_t(column[c] + uint64_t(y));
            }
        }
    }
    return out;
}

class GatherScatterFilterTest : public ::testing::Test {
protected:
    void TearDown() override { kindtests::usePool(0); }
};

TEST_F(GatherScatterFilterTest, SumsMatchTheReferenceForEveryTileSizeAndThreadCount) {
    // Neither 83 nor 57 is a multiple of the tile sizes used, except for 57 being short of 100, so
    // edge tiles are covered; tiles of 100x100 put the whole output in one tile.
    const Vec2i size(83, 57);
    const Rgb16Image expected = columnSums(size);
    for (int threads : {1, 3, 8}) {
        kindtests::usePool(threads);
        for (const Vec2i& tiles : {Vec2i(13, 11), Vec2i(32, 32), Vec2i(100, 100)}) {
            for (const Vec2i& inputTiles : {Vec2i(16, 16), Vec2i(29, 7)}) {
                SCOPED_TRACE(::testing::Message()
                             << threads << " threads, tiles " << tiles.x << "x" << tiles.y
                             << ", input " << inputTiles.x << "x" << inputTiles.y);
                gGathers = 0;
                const SharedFilter holder = Filter::makeSharedFilter(new ColumnSumFilter(tiles));
                const ImagePtr input = Image::create(PatternSource::create(size, inputTiles));
                const ImagePtr output = holder->unsafeGet()->createResultImage({input});
                EXPECT_EQ(
                    kindtests::firstDifference(kindtests::render(*output->source()), expected), "");
                const Vec2i inputCount = input->tileLayout().tileCount;
                // With 16x16 input tiles the grid is 6 by 4, so 24 gathers are expected even
                // though several output tiles in a column need the same input.
                EXPECT_EQ(gGathers.load(), inputCount.x * inputCount.y)
                    << "output tiles that need the same input tile share its gather job";
                EXPECT_EQ(
                    kindtests::firstDifference(kindtests::render(*output->source()), expected), "");
                EXPECT_EQ(gGathers.load(), inputCount.x * inputCount.y) << "cached";
            }
        }
    }
}

TEST_F(GatherScatterFilterTest, NewInputTilingMakesNewGatherTasksOnly) {
    const Vec2i size(64, 40);
    const SharedFilter holder = Filter::makeSharedFilter(new ColumnSumFilter(Vec2i(16, 16)));
    // The pattern source is kept in its own variable so that its tiling can be changed after the
    // output has been built on it.
    const SharedPtr<PatternSource> pattern = PatternSource::create(size, Vec2i(16, 8));
    const ImagePtr output = holder->unsafeGet()->createResultImage({Image::create(pattern)});
    gGatherTasks = 0;
    gScatterTasks = 0;
    EXPECT_EQ(kindtests::firstDifference(kindtests::render(*output->source()), columnSums(size)),
              "");
    // 64x40 gives 4 by 5 input tiles of 16x8 and 4 by 3 output tiles of 16x16, the last row being
    // cut off at height 40.
    EXPECT_EQ(gGatherTasks.load(), 4 * 5);
    EXPECT_EQ(gScatterTasks.load(), 4 * 3);
    // Changes the tiling and not the pixels, so the same reference applies to the second
    // rendering.
    pattern->setTileSize(Vec2i(32, 20));
    EXPECT_EQ(kindtests::firstDifference(kindtests::render(*output->source()), columnSums(size)),
              "");
    // The new tiling adds its 2 by 2 tiles to the 20 gather tasks made before, 24 in total.
    EXPECT_EQ(gGatherTasks.load(), 4 * 5 + 2 * 2);
    EXPECT_EQ(gScatterTasks.load(), 4 * 3) << "the output tiles keep their tasks";
}

TEST_F(GatherScatterFilterTest, OneOutputTileGathersOnlyItsColumns) {
    const SharedFilter holder = Filter::makeSharedFilter(new ColumnSumFilter(Vec2i(16, 16)));
    const ImagePtr input = Image::create(PatternSource::create(Vec2i(64, 40), Vec2i(16, 8)));
    const ImagePtr output = holder->unsafeGet()->createResultImage({input});
    gGathers = 0;
    // Tile (2, 1) starts at (32, 16) and so needs the third column of input tiles, which is five
    // tiles high.
    const SharedPtr<const ImageTile> tile = output->source()->getTile(2, 1, false);
    ASSERT_TRUE(tile);
    EXPECT_EQ(gGathers.load(), 5) << "one input column of five tiles";
    const Rgb16Image expected = columnSums(Vec2i(64, 40));
    const auto data = tile->getDataRGB16();
    for (int x = 0; x < 16; ++x) {
        // Row 3 of the tile is image row 16 + 3 = 19, and its columns start at 32. One row and one
        // channel are sampled.
        EXPECT_EQ(data->pixel(x, 3)[1], expected.at(32 + x, 19, 1)) << x;
    }
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
