/*
 * Produces a rectangle of the destination frame by warping one source image, tile by tile. The
 * filter hands its transform and rectangle to an image source, which tells the framework which
 * source pixels an output tile needs and creates the task that computes it. Result tiles are
 * counted from the rectangle's corner while the transform expects destination-frame positions, so
 * inputRect and compute both have to add the rectangle's minimum. If one of them changed its
 * offset alone, the pixels fetched would no longer match the pixels sampled.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/ResampleFilter.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/Image.h"
#include "lbase/lbase2stdlibWrapper/HandleTiles.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrWarp.h"

namespace lumo::kelda {

using math::Recti;
using math::Vec2i;

ResampleFilter::ResampleFilter(const AlignmentTransform& transform, const Recti& rect)
    : CPUFilter(0, false), _transform(transform), _rect(rect) {
    addSource(filtering::FilterData::String("inputImage"));
}

filtering::SharedFilter ResampleFilter::create(const AlignmentTransform& transform,
                                               const Recti& rect) {
    return makeSharedFilter(new ResampleFilter(transform, rect));
}

// The size comes from the rectangle alone, so the result may be larger or smaller than the input.
Vec2i ResampleFilter::resultSize(const std::vector<filtering::ImagePtr>&) const {
    return _rect.size();
}

filtering::ImagePtr ResampleFilter::createResultImage(
    const std::vector<filtering::ImagePtr>& sources) {
    if (sources.empty() || !sources[0]) {
        LUMO_FAIL("!sources.empty()");
        return filtering::ImagePtr();
    }
    // The source gets its own copies of the transform and rectangle. It is handed on through
    // selfRef, so the raw pointer is not deleted here.
    ImageSource* source =
        new ImageSource(holder(), resultSize(sources), sources, preferredTileSize(),
                        sources[0]->pixelFormat(), _transform, _rect);
    return imaging::Image::create(source->selfRef());
}

ResampleFilter::ImageSource::ImageSource(const filtering::SharedFilter& filter, const Vec2i& size,
                                         const std::vector<filtering::ImagePtr>& inputs,
                                         const Vec2i& tileSize, imaging::RawPixelFormat format,
                                         const AlignmentTransform& transform, const Recti& rect)
    : CPUFilter::ImageSource(filter, size, inputs, tileSize, format),
      _transform(transform),
      _rect(rect) {}

// The task needs just the rectangle's corner, since the tile's own rectangle arrives in info.
util::SharedPtr<filtering::FilterTask> ResampleFilter::ImageSource::createTask(
    const filtering::FilterTaskInfo& info) {
    return util::SharedPtr<filtering::FilterTask>(new Task(
        this, static_cast<const GenericCPUFilter::TaskInfo&>(info), _transform, _rect.mins));
}

Recti ResampleFilter::ImageSource::inputRect(const filtering::FilterDataPtr&,
                                             const std::vector<Vec2i>& sourceSizes,
                                             uint32_t sourceIndex, const Recti& outputRect) {
    if (sourceIndex != 0) {
        LUMO_FAIL("sourceIndex == 0");
    }
    const Vec2i size = sourceSizes.empty() ? Vec2i(0, 0) : sourceSizes[0];
    // With a rectangle starting at (100, 50), output (0, 0) to (512, 512) becomes (100, 50) to
    // (612, 562). If the transform maps that onto itself, the margin makes it (97, 47) to (615,
    // 565), and a 600 by 500 source clips it to (97, 47) to (600, 500). The margin is there
    // because bicubic interpolation also reads the neighbours of a sample position.
    const lbwrap::Rect region(Recti(outputRect.mins + _rect.mins, outputRect.maxs + _rect.mins));
    const lbwrap::Rect mapped = _transform.outerBounds(region);
    const lbwrap::Rect grown(mapped.x - 3, mapped.y - 3, mapped.width + 6, mapped.height + 6);
    Recti rect = lbwrap::intersectRects(grown, lbwrap::Rect(0, 0, size.x, size.y)).toRecti();
    // An empty rectangle passes this test; only one with its corners reversed is reported.
    if (!(rect.mins.x <= rect.maxs.x && rect.mins.y <= rect.maxs.y)) {
        LUMO_FAIL("rect.mins.x <= rect.maxs.x && rect.mins.y <= rect.maxs.y");
    }
    return rect;
}

ResampleFilter::Task::Task(filtering::FilterImageSource* source,
                           const GenericCPUFilter::TaskInfo& info,
                           const AlignmentTransform& transform, const Vec2i& origin)
    : CPUFilter::Task(source, info), _transform(transform), _origin(origin) {}

void ResampleFilter::Task::compute(const util::SharedPtr<imaging::ImageTile>& result,
                                   const std::vector<imaging::TileArray>& grids,
                                   const filtering::FilterDataPtr&,
                                   const filtering::PreprocessDataPtr&, const std::vector<Recti>&,
                                   const std::vector<Vec2i>& inputOrigins) {
    // The grid's size has to be tested before the tile set is built from it; inputOrigins is
    // expected to hold an entry for the same source.
    if (grids.empty() || grids[0].columns() == 0 || grids[0].rows() == 0) {
        throw lbwrap::LBException(LB_ERROR_EMPTY_REGION);
    }
    lbTileSet* raw = nullptr;
    lbwrap::check(lbwrap::createTileSet(grids[0], &raw, inputOrigins[0].x, inputOrigins[0].y,
                                        result->pixelFormat()));
    // The raw set goes into an owning pointer straight away, so it is released even if a later
    // step throws.
    const lbwrap::TileSetPtr source = lbwrap::adoptTileSet(raw);
    // The output is placed in destination-frame coordinates and the source tiles in source-image
    // coordinates, which lets the transform be applied as it is, without a per-tile correction.
    const lbwrap::TilePtr out =
        lbwrap::wrapResultTile(result, info().tileRect.mins + _origin, result->pixelFormat());
    // Under the identity the two coordinate systems coincide, so copying by position gives the
    // right pixels and avoids interpolation.
    if (_transform.isIdentity()) {
        lbwrap::copyTileSet2Tile(source, out);
        return;
    }
    lbwrap::check(hdrWarpTile(out.get(), source.get(), _transform, HDR_INTERPOLATION_BICUBIC));
}

}  // namespace lumo::kelda
