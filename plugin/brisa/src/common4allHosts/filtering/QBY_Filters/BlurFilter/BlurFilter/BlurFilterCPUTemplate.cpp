/*
 * Computes a Gaussian blur in tiles along one of two paths, chosen by the BlurPlan for the current
 * parameters and level size. On the per-tile path, Task::compute() blurs each tile from its input
 * plus a margin. On the whole-level path, preprocess() blurs the level once into a Level object
 * and the tasks copy their rectangles out of it. inputRect(), needsPreprocessing(), preprocess()
 * and compute() each plan anew, so they must use the same data and full level size, or margin,
 * path and pixels would no longer fit together. Failures travel as lbError codes until compute()
 * reports them.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/BlurFilterCPUTemplate.h"

#include <cstring>
#include <new>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/ParameterTable.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"
#include "lbase/blur/lbGaussianBlur.h"
#include "lbase/blur/lbGaussianBlurYoungVanVliet.h"
#include "lbase/lbCopy.h"
#include "lbase/lbTile.h"
#include "lbase/lbTileView.h"
#include "lbase/lbase2stdlibWrapper/HandleTiles.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/BlurPlan.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/EdgeExtendedTile.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/WholeLevelBlur.h"

using lumo::filtering::FilterData;
using lumo::filtering::FilterDataPtr;
using lumo::filtering::ImagePtr;
using lumo::imaging::RawImageStorage;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

namespace {

// The blur's tiles have a fixed size, whatever the preferred CPU tile size.
const Vec2i kBlurTileSize(1024, 1024);

// lbRect takes an origin and an extent: a Recti running from 1024 to 1500 in x becomes x = 1024
// with width 476.
lbRect toLbRect(const Recti& r) {
    return lbRect{r.mins.x, r.mins.y, r.width(), r.height()};
}

// Zeroes the three samples of each pixel, row by row, so nothing is assumed about how rows follow
// one another in memory. The sample size comes from the line pointer, which makes it fit both 8
// and 16 bits.
template <lumo::imaging::RawPixelFormat PF>
void clearTile(const SharedPtr<lumo::imaging::ImageTile>& tile) {
    const auto data = tile->getTargetStorage<RawImageStorage>()->template getDataTarget<PF>();
    for (int y = 0; y < data->height(); ++y) {
        std::memset(data->line(y), 0, size_t(data->width()) * 3 * sizeof(*data->line(y)));
    }
}

// Tile sets and tiles of the image base library released when the blur of a tile ends.
struct LbHold {
    lbTileSet* source = nullptr;
    lbTile* extendedTile = nullptr;
    lbTileSet* extended = nullptr;
    lbTile* destinationTile = nullptr;
    lbTileSet* destination = nullptr;
    // Each tile set goes before the tile it was made from, and the source set goes last. As a
    // destructor this runs on every return path of blurTile(), including the early ones after an
    // error.
    ~LbHold() {
        lbDestroyTileSet(destination);
        lbDestroyTile(destinationTile);
        lbDestroyTileSet(extended);
        lbDestroyTile(extendedTile);
        lbDestroyTileSet(source);
    }
};

}  // namespace

template <class InputGetter, class OutputGetter>
class BlurFilterCPUTemplate<InputGetter, OutputGetter>::ImageSource
    : public lumo::filtering::CPUFilter::ImageSource {
public:
    using Level = WholeLevelBlur<lumo::imaging::SampleOf<OutputGetter::format>>;
    using CPUFilter::ImageSource::ImageSource;

    SharedPtr<lumo::filtering::FilterTask> createTask(
        const lumo::filtering::FilterTaskInfo& info) override;

    // A tile blurred on its own needs the margin of its method, clipped to the level; a tile
    // of a level blurred whole reads the level in the preprocess step, which takes every input
    // tile, and needs nothing more.
    Recti inputRect(const FilterDataPtr& data, const std::vector<Vec2i>& sizes, uint32_t index,
                    const Recti& outputRect) override {
        if (index != 0 || sizes.empty() || !data) {
            LUMO_FAIL("srcIndex == 0");
            return Recti();
        }
        const BlurPlan plan = planBlur(*data, sizes[0]);
        // With a border of 30, a tile covering x 1024 to 1500 of a level 1500 wide asks for 994 to
        // 1500. The 30 columns beyond the edge cannot be read and are made up later by
        // createEdgeExtendedTile().
        return outputRect.extendedBy(plan.wholeLevel() ? 0 : plan.border) & Recti(sizes[0]);
    }

    bool needsPreprocessing(const FilterDataPtr& data) override {
        // Missing data or sources give false, which also makes preprocessInputTiles() request
        // nothing.
        return data && !sourceSizes().empty() && planBlur(*data, sourceSizes()[0]).wholeLevel();
    }

    lumo::filtering::SourceTileSet preprocessInputTiles(const FilterDataPtr& data) override {
        lumo::filtering::SourceTileSet tiles;
        if (!needsPreprocessing(data)) {
            return tiles;
        }
        std::vector<ImagePtr> images;
        appendInputImages(images);
        if (images.empty() || !images[0]) {
            return tiles;
        }
        const Vec2i count = images[0]->tileLayout().tileCount;
        for (int r = 0; r < count.y; ++r) {
            for (int c = 0; c < count.x; ++c) {
                // The arguments are source index, column, row. A layout of 3 x 2 tiles inserts six
                // entries, from (0, 0, 0) to (0, 2, 1).
                tiles.insert(lumo::filtering::SourceTile(0, c, r));
            }
        }
        return tiles;
    }

    // Runs once per version: the level's blur, shared by all its tiles.
    lumo::filtering::FilterPreprocessData* preprocess(
        const FilterDataPtr& data, const lumo::filtering::InputGrids& grids,
        lumo::filtering::FilterPreprocessData*, const lumo::filtering::SourceTileMap&) override {
        // A Level is returned even on failure, with the reason in rc, so that the tasks can tell a
        // failed blur from a finished one.
        Level* level = new Level();
        if (!data || grids.empty() || sourceSizes().empty()) {
            level->rc = LB_ERROR_NULL_ARGUMENT;
            return level;
        }
        const Vec2i size = sourceSizes()[0];
        // Kept beside the pixels so that copyFromLevel() can check that they were made for the
        // plan it expects.
        level->plan = planBlur(*data, size);
        try {
            level->pixels = Level::Pixels::create(size.x, size.y);
            level->rc = blurWholeLevel<InputGetter::format, OutputGetter::format>(
                grids[0], size, level->plan, *level->pixels);
        } catch (const std::bad_alloc&) {
            // The exception is held as a code here; compute() turns it back into std::bad_alloc
            // for the tiles that needed this level.
            level->rc = LB_ERROR_OUT_OF_MEMORY;
        }
        if (level->rc != LB_ERROR_NONE) {
            // Drops a buffer that may be only partly written, which also frees its memory while
            // the Level lives on to carry the error.
            level->pixels = lumo::util::SharedPtr<typename Level::Pixels>();
        }
        return level;
    }
};

template <class InputGetter, class OutputGetter>
class BlurFilterCPUTemplate<InputGetter, OutputGetter>::Task
    : public lumo::filtering::CPUFilter::Task {
public:
    using Level = typename ImageSource::Level;
    using CPUFilter::Task::Task;

    void compute(const SharedPtr<lumo::imaging::ImageTile>& result,
                 const std::vector<lumo::imaging::TileArray>& grids, const FilterDataPtr& data,
                 const lumo::filtering::PreprocessDataPtr& preprocessData,
                 const std::vector<Recti>&, const std::vector<Vec2i>& inputOrigins) override {
        if (grids.size() != 1 || inputOrigins.size() != 1 || info().sourceLayouts.empty() ||
            !data) {
            LUMO_FAIL("srctiless.size() == 1");
            return;
        }
        // This is the size of the whole level, not of the tile. A radius given as a fraction of
        // the diagonal would otherwise yield a different sigma for each tile size, and the plan
        // would not match the one stored by preprocess().
        const Vec2i size = info().sourceLayouts[0].imageSize;
        const BlurPlan plan = planBlur(*data, size);
        // Written as a negated comparison so that a NaN sigma is reported as well as a negative
        // one.
        if (!(plan.sigma >= 0.0)) {
            LUMO_FAIL("sigma >= 0");
        }
        const Recti dRect = info().tileRect;
        if (dRect.width() != result->width()) {
            LUMO_FAIL("dRect.width == dsttile->width()");
        }
        if (dRect.height() != result->height()) {
            LUMO_FAIL("dRect.height == dsttile->height()");
        }
        const lbError rc = plan.wholeLevel()
                               ? copyFromLevel(result, dRect, plan, preprocessData)
                               : blurTile(result, grids[0], inputOrigins[0], dRect, plan);
        if (rc == LB_ERROR_NONE) {
            return;
        }
        LUMO_FAIL("rc == LB_ERROR_NONE");
        // After an error the tile may hold partial or uninitialised samples, so it is made black
        // first. Running out of memory is then passed on as an exception, while other errors end
        // with the report and the black tile.
        clearTile<OutputGetter::format>(result);
        if (rc == LB_ERROR_OUT_OF_MEMORY) {
            throw std::bad_alloc();
        }
    }

private:
    static lbError copyFromLevel(const SharedPtr<lumo::imaging::ImageTile>& result,
                                 const Recti& dRect, const BlurPlan& plan,
                                 const lumo::filtering::PreprocessDataPtr& preprocessData) {
        // The cast gives null both for absent data and for data of another type. The plan
        // comparison refuses pixels blurred with other settings, which would otherwise show up as
        // tiles that do not match their neighbours.
        const auto* level = dynamic_cast<const Level*>(preprocessData.get());
        if (!level || !(level->plan == plan)) {
            return LB_ERROR_ARGUMENT_MISMATCH;
        }
        if (level->rc != LB_ERROR_NONE || !level->pixels) {
            // The blur's own error wins; an absent buffer without one gets a code here, so that
            // the caller never takes it for success.
            return level->rc != LB_ERROR_NONE ? level->rc : LB_ERROR_NULL_ARGUMENT;
        }
        const auto out = result->getTargetStorage<RawImageStorage>()
                             ->template getDataTarget<OutputGetter::format>();
        const int width = std::min(dRect.width(), out->width());
        for (int y = 0; y < std::min(dRect.height(), out->height()); ++y) {
            // The level is addressed in level coordinates and the tile from its own origin: row 5
            // of a tile at (1024, 0) is copied from pixel (1024, 5). Width and height are cut to
            // the smaller of rectangle and buffer.
            std::memcpy(out->line(y), level->pixels->pixel(dRect.mins.x, dRect.mins.y + y),
                        size_t(width) * 3 * sizeof(*out->line(y)));
        }
        return LB_ERROR_NONE;
    }

    // A copy, or a blur of the source grid cut to the destination grown by the border and
    // extended beyond the level's edges by repeating them: what a tile reads then depends only
    // on where it lies, not on how the input is tiled.
    static lbError blurTile(const SharedPtr<lumo::imaging::ImageTile>& result,
                            const lumo::imaging::TileArray& grid, const Vec2i& origin,
                            const Recti& dRect, const BlurPlan& plan) {
        // Declared before anything is created, so that whatever exists at a return is released.
        LbHold hold;
        // The source set is placed at the grid's origin and the destination at dRect's corner, so
        // both share level coordinates. That is why the copy below passes the offsets 0, 0.
        lbError rc = lumo::lbwrap::createTileSet(grid, &hold.source, origin.x, origin.y,
                                                 InputGetter::format);
        if (rc == LB_ERROR_NONE) {
            rc = lumo::lbwrap::createTile(result, &hold.destinationTile, dRect.mins.x, dRect.mins.y,
                                          OutputGetter::format);
        }
        if (rc == LB_ERROR_NONE) {
            // The copy and blur calls work on tile sets, so the single result tile is wrapped in
            // one.
            rc = lbCreateTileSetFromTile(hold.destinationTile, &hold.destination);
        }
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
        // A copy reads no neighbours, so it skips building the extended tile.
        if (plan.method == BlurMethod::Copy) {
            const lbRect d = toLbRect(dRect);
            return lbCopyTileSet2TileSet(hold.source, &d, 0, 0, hold.destination);
        }
        // The rectangle is deliberately not clipped to the level: a tile from 0 to 1024 with a
        // border of 30 gives x = -30 and width 1084.
        rc = createEdgeExtendedTile(hold.source, toLbRect(dRect.extendedBy(plan.border)),
                                    &hold.extendedTile);
        if (rc == LB_ERROR_NONE) {
            rc = lbCreateTileSetFromTile(hold.extendedTile, &hold.extended);
        }
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
        // Anything that is neither Copy nor Direct goes to the recursive blur, so a further
        // per-tile method needs its own branch here.
        return plan.method == BlurMethod::Direct
                   ? lbGaussianBlurTileSet2TileSet(hold.extended, hold.destination, plan.sigma)
                   : lbGaussianBlurTileSet2TileSetYoungVanVliet(hold.extended, hold.destination,
                                                                plan.sigma);
    }
};

// Defined outside the class because it needs the complete Task, which in turn needs
// ImageSource::Level.
template <class InputGetter, class OutputGetter>
SharedPtr<lumo::filtering::FilterTask>
BlurFilterCPUTemplate<InputGetter, OutputGetter>::ImageSource::createTask(
    const lumo::filtering::FilterTaskInfo& info) {
    return SharedPtr<lumo::filtering::FilterTask>(
        new Task(this, static_cast<const lumo::filtering::GenericCPUFilter::TaskInfo&>(info)));
}

// With these defaults "useAbsoluteRadius" is off, so "blurRadius" sets the strength until
// parameterChanged() turns the switch on.
template <class InputGetter, class OutputGetter>
BlurFilterCPUTemplate<InputGetter, OutputGetter>::BlurFilterCPUTemplate() : CPUFilter(0, true) {
    addSource(FilterData::String("inputImage"));
    const lumo::filtering::ParameterSpec table[] = {{"largeSigmaMethod", 2.0f, 0.0f, 3.0f, true},
                                                    {"blurRadius", 0.1f, 0.0f, 1.0f},
                                                    {"absoluteRadius", 0.0f, 0.0f, 3000.0f},
                                                    {"useAbsoluteRadius", 0.0f, 0.0f, 1.0f, true}};
    lumo::filtering::addParameters(*this, table);
}

template <class InputGetter, class OutputGetter>
ImagePtr BlurFilterCPUTemplate<InputGetter, OutputGetter>::createResultImage(
    const std::vector<ImagePtr>& sources) {
    if (sources.empty() || !sources[0]) {
        LUMO_FAIL("sources.size() == 1");
        return ImagePtr();
    }
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources, kBlurTileSize,
                                          OutputGetter::format);
    return lumo::imaging::Image::create(source->selfRef());
}

template <class InputGetter, class OutputGetter>
void BlurFilterCPUTemplate<InputGetter, OutputGetter>::parameterChanged(int32_t pidx) {
    // Derives the switch from the new value: 0.5 clears it and 1 or 3000 sets it. Should
    // setParameter() call back into this method, the index is that of the switch, so the branch is
    // not entered again.
    if (pidx == parameterIndex(FilterData::String("absoluteRadius"))) {
        const float* values = parameterValues(FilterData::String("absoluteRadius"));
        setParameter(FilterData::String("useAbsoluteRadius"),
                     values && values[0] >= 1.0f ? 1.0f : 0.0f);
    }
    CPUFilter::parameterChanged(pidx);
}

// The member definitions live in this source file, so each getter pair used elsewhere has to be
// instantiated here, or linking fails.
template class BlurFilterCPUTemplate<lumo::lbwrap::ImageDataGetter3ub,
                                     lumo::lbwrap::ImageDataGetter3ub>;
template class BlurFilterCPUTemplate<lumo::lbwrap::ImageDataGetter3us,
                                     lumo::lbwrap::ImageDataGetter3us>;
