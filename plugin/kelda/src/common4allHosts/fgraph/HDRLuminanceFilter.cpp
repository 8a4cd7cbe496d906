/*
 * Computes the logarithmic luminance tile by tile. For each result tile the task gathers the
 * source tiles into a library tile set, copies them into the result and rewrites that copy in
 * place, so the source is never modified. A sample depends on nothing but itself, which is why the
 * input rectangle equals the output rectangle.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/HDRLuminanceFilter.h"

#include <cstring>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/Image.h"
#include "lbase/lbLockedTile.h"
#include "lbase/lbase2stdlibWrapper/HandleTiles.h"
#include "plugin/kelda/src/common4allHosts/backend/FastMathLanes.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"

namespace lumo::kelda {

namespace {

const filtering::FilterData::String kInputImage("inputImage");

// 3 x fastLog2 of every sample of a float tile, in place; rows four samples at a time.
void logTimesThree(lbTile* tile) {
    const lbLockedTile t(tile, LB_LOCKMODE_WRITE);
    lbwrap::check(t.error());
    const lbRect& r = tile->rect;
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        // The tile is addressed in image coordinates, hence the offset r.x; from here on x counts
        // from the row's start.
        float* row = &t.at(r.x, y);
        int32_t x = 0;
        // A width of 10 takes samples 0 to 7 in lanes and leaves 8 and 9 to the loop below.
        // Copying through memcpy puts no alignment demand on the row.
        for (; x + 4 <= r.width; x += 4) {
            Lanes4 v;
            std::memcpy(v.v, row + x, sizeof v.v);
            const Lanes4 l = fastLog2Lanes(v);
            for (int k = 0; k < 4; ++k) {
                row[x + k] = l.v[k] * 3.0f;
            }
        }
        for (; x < r.width; ++x) {
            row[x] = fastLog2(row[x]) * 3.0f;
        }
    }
}

}  // namespace

HDRLuminanceFilter::HDRLuminanceFilter(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    addSource(kInputImage);
}

filtering::ImagePtr HDRLuminanceFilter::createResultImage(
    const std::vector<filtering::ImagePtr>& sources) {
    if (sources.empty() || !sources[0]) {
        LUMO_FAIL("!sources.empty()");
        return filtering::ImagePtr();
    }
    // The result is one-channel float whatever the source's format; compute() wraps its tiles in
    // that same format.
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), imaging::PfR32F);
    return imaging::Image::create(source->selfRef());
}

util::SharedPtr<filtering::FilterTask> HDRLuminanceFilter::ImageSource::createTask(
    const filtering::FilterTaskInfo& info) {
    // The cast is unchecked, so this source must be given task infos of the CPU filter kind.
    return util::SharedPtr<filtering::FilterTask>(
        new Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
}

math::Recti HDRLuminanceFilter::ImageSource::inputRect(const filtering::FilterDataPtr&,
                                                       const std::vector<math::Vec2i>&, uint32_t,
                                                       const math::Recti& outputRect) {
    return outputRect;
}

void HDRLuminanceFilter::Task::compute(const util::SharedPtr<imaging::ImageTile>& result,
                                       const std::vector<imaging::TileArray>& grids,
                                       const filtering::FilterDataPtr&,
                                       const filtering::PreprocessDataPtr&,
                                       const std::vector<math::Recti>&,
                                       const std::vector<math::Vec2i>& inputOrigins) {
    // Has to precede the first use of grids[0] below.
    if (grids.empty() || grids[0].columns() == 0 || grids[0].rows() == 0) {
        throw lbwrap::LBException(LB_ERROR_EMPTY_REGION);
    }
    lbTileSet* raw = nullptr;
    lbwrap::check(lbwrap::createTileSet(grids[0], &raw, inputOrigins[0].x, inputOrigins[0].y,
                                        imaging::PfR32F));
    // Adopted right after creation, so a later throw still releases the set.
    const lbwrap::TileSetPtr source = lbwrap::adoptTileSet(raw);
    const lbwrap::TilePtr out =
        lbwrap::wrapResultTile(result, info().tileRect.mins, imaging::PfR32F);
    // The copy must come first, as the logarithm works on what the result tile already holds.
    lbwrap::copyTileSet2Tile(source, out);
    logTimesThree(out.get());
}

}  // namespace lumo::kelda
