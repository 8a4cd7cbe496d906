/*
 * Resizes an image tile by tile. For each result image the scale factors and the size are worked
 * out once and handed to an image source, which copies them into every task it creates. For a
 * result tile, inputRect asks the resampler which source pixels it needs, and compute then
 * resamples them into the tile. Both steps must use the same kernel and factors, or the tiles
 * fetched will not fit the pixels read.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/ScaleFilter.h"

#include <cmath>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "imaging/Image.h"
#include "lbase/lbResample.h"
#include "lbase/lbase2stdlibWrapper/HandleTiles.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"

namespace lumo::kelda {

using math::Recti;
using math::Vec2i;

namespace {

// The order in which the constructors add these names fixes the indices used below: 0 is the image
// to resample, 1 the image that lends its size.
const filtering::FilterData::String kAnyImage("anyImage");
const filtering::FilterData::String kTargetSizeImage("targetSizeImage");

// trunc(n x scale + 0.5) in single precision, held where the conversion is defined.
int32_t scaledSide(int32_t n, float scale) {
    // 101 x 0.5 + 0.5 is 51.0 and gives 51; 100 x 0.333 + 0.5 is 33.8 and gives 33. A NaN fails
    // the first comparison and gives 0, while infinity gives 1,000,000,000; converting either
    // directly would be undefined.
    const float v = float(n) * scale + 0.5f;
    return v > 0.0f ? (v < 1.0e9f ? int32_t(v) : 1000000000) : 0;
}

}  // namespace

ScaleFilterScaling scaleFilterScaling(const Vec2i& source, const Vec2i& target, float scaleX,
                                      float scaleY) {
    ScaleFilterScaling s;
    const float w = float(source.x), h = float(source.y);
    // With both sides given the size is taken as it is and the factors are independent, so the
    // picture may be stretched: 4000 x 3000 to 1000 x 1000 gives 0.25 and 0.333.
    if (target.x > 0 && target.y > 0) {
        s.scaleX = float(target.x) / w;
        s.scaleY = float(target.y) / h;
        s.size = target;
        return s;
    }
    if (target.x > 0) {
        // One side given sets both factors: 4000 x 3000 with target (1000, 0) gives 0.25 and a
        // result of 1000 x 750.
        s.scaleX = s.scaleY = float(target.x) / w;
    } else if (target.y != 0) {
        s.scaleX = s.scaleY = float(target.y) / h;
    } else {
        // A target image of size 0 x 0 also ends here, with both factors 0; each side is then 0.5
        // truncated, an empty result.
        s.scaleX = scaleX;
        s.scaleY = scaleY;
    }
    // The rounding brings the given side back to itself: 3000 x 0.33333 + 0.5 truncates to 1000.
    s.size = Vec2i(scaledSide(source.x, s.scaleX), scaledSide(source.y, s.scaleY));
    return s;
}

// The fixed size and the factors stay 0 in this form. If the second image is null, scaling() falls
// back to them and the result size is empty.
template <class S, class R>
ScaleFilterCPUTemplate<S, R>::ScaleFilterCPUTemplate(const Vec2i& tileSize, int32_t kernel)
    : CPUFilter(0, false),
      _tileSize(tileSize),
      _kernel(kernel),
      _scaleX(0.0f),
      _scaleY(0.0f),
      _targetSize(0, 0) {
    // Two sources mark this form: scaling() and the log text recognise it by sourceCount() being
    // 2.
    addSource(kAnyImage);
    addSource(kTargetSizeImage);
}

// The factors stay 0 because they are derived from the target size; they would count only if both
// target sides were 0.
template <class S, class R>
ScaleFilterCPUTemplate<S, R>::ScaleFilterCPUTemplate(const Vec2i& tileSize, const Vec2i& targetSize,
                                                     int32_t kernel)
    : CPUFilter(0, false),
      _tileSize(tileSize),
      _kernel(kernel),
      _scaleX(0.0f),
      _scaleY(0.0f),
      _targetSize(targetSize) {
    addSource(kAnyImage);
}

// The target size must stay (0, 0) here, since any positive side would take precedence over the
// factors.
template <class S, class R>
ScaleFilterCPUTemplate<S, R>::ScaleFilterCPUTemplate(const Vec2i& tileSize, int32_t kernel,
                                                     float scaleX, float scaleY)
    : CPUFilter(0, false),
      _tileSize(tileSize),
      _kernel(kernel),
      _scaleX(scaleX),
      _scaleY(scaleY),
      _targetSize(0, 0) {
    addSource(kAnyImage);
}

// Chooses between the second image's size and the stored values. A missing first image counts as
// size 0 x 0 rather than being dereferenced.
template <class S, class R>
ScaleFilterScaling ScaleFilterCPUTemplate<S, R>::scaling(
    const std::vector<filtering::ImagePtr>& sources) const {
    const Vec2i source = sources.empty() || !sources[0] ? Vec2i(0, 0) : sources[0]->size();
    if (sourceCount() == 2 && sources.size() >= 2 && sources[1]) {
        return scaleFilterScaling(source, sources[1]->size(), 0.0f, 0.0f);
    }
    return scaleFilterScaling(source, _targetSize, _scaleX, _scaleY);
}

// Uses the same calculation as createResultImage, so a size asked for in advance agrees with that
// of the image built from the same sources.
template <class S, class R>
Vec2i ScaleFilterCPUTemplate<S, R>::resultSize(
    const std::vector<filtering::ImagePtr>& inputs) const {
    return scaling(inputs).size;
}

template <class S, class R>
filtering::ImagePtr ScaleFilterCPUTemplate<S, R>::createResultImage(
    const std::vector<filtering::ImagePtr>& sources) {
    // This only compares the counts; the test after it is what keeps sources[0] from being read in
    // an empty list.
    if (sourceCount() != sources.size()) {
        LUMO_FAIL("sourceCount() == sources.size()");
    }
    if (sources.empty() || !sources[0]) {
        return filtering::ImagePtr();
    }
    const ScaleFilterScaling s = scaling(sources);
    // Only the log text depends on this choice. A fixed size with one side 0 is logged as scaling
    // by factors, because its factor was derived from the other side.
    const char* form =
        sourceCount() == 2
            ? "Using scaling with prescribed size of destination (%*, %*), x=%*, y=%*."
        : _targetSize.x > 0 && _targetSize.y > 0
            ? "Using scaling with constant output image size (%*, %*), x=%*, y=%*."
            : "Using scaling with scaling factors to (%*, %*), x=%*, y=%*.";
    LUMO_LOGF(TRACE, form) % s.size.x % s.size.y % s.scaleX % s.scaleY;
    ImageSource* source = new ImageSource(holder(), s, sources, _tileSize, _kernel);
    return imaging::Image::create(source->selfRef());
}

template <class S, class R>
ScaleFilterCPUTemplate<S, R>::ImageSource::ImageSource(
    const filtering::SharedFilter& filter, const ScaleFilterScaling& scaling,
    const std::vector<filtering::ImagePtr>& inputs, const Vec2i& tileSize, int32_t kernel)
    : CPUFilter::ImageSource(filter, scaling.size, inputs, tileSize, R::format),
      _scaleX(scaling.scaleX),
      _scaleY(scaling.scaleY),
      _kernel(kernel) {}

template <class S, class R>
util::SharedPtr<filtering::FilterTask> ScaleFilterCPUTemplate<S, R>::ImageSource::createTask(
    const filtering::FilterTaskInfo& info) {
    // The cast is unchecked, so the info passed in must really be a GenericCPUFilter::TaskInfo.
    return util::SharedPtr<filtering::FilterTask>(new Task(
        this, static_cast<const GenericCPUFilter::TaskInfo&>(info), _scaleX, _scaleY, _kernel));
}

template <class S, class R>
Recti ScaleFilterCPUTemplate<S, R>::ImageSource::inputRect(const filtering::FilterDataPtr&,
                                                           const std::vector<Vec2i>& sourceSizes,
                                                           uint32_t index,
                                                           const Recti& outputRect) {
    // Only the image being resampled is asked for pixels; usesSource answers false for the size
    // image.
    if (index != 0) {
        LUMO_FAIL("0 == srcIndex");
    }
    const Vec2i size = sourceSizes.empty() ? Vec2i(0, 0) : sourceSizes[0];
    const lbRect image{0, 0, size.x, size.y};
    const lbwrap::Rect out(outputRect);
    lbRect needed{0, 0, 0, 0};
    // If the resampler cannot name a region, an empty rectangle is returned instead of an error;
    // compute has its own test for a grid without tiles.
    if (lbResampleSourceRect(&image, &out, _kernel, &needed, _scaleX, _scaleY) != LB_ERROR_NONE) {
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    return lbwrap::Rect(needed).toRecti();
}

template <class S, class R>
ScaleFilterCPUTemplate<S, R>::Task::Task(filtering::FilterImageSource* source,
                                         const GenericCPUFilter::TaskInfo& info, float scaleX,
                                         float scaleY, int32_t kernel)
    : CPUFilter::Task(source, info), _scaleX(scaleX), _scaleY(scaleY), _kernel(kernel) {}

template <class S, class R>
void ScaleFilterCPUTemplate<S, R>::Task::compute(const util::SharedPtr<imaging::ImageTile>& result,
                                                 const std::vector<imaging::TileArray>& grids,
                                                 const filtering::FilterDataPtr&,
                                                 const filtering::PreprocessDataPtr&,
                                                 const std::vector<Recti>&,
                                                 const std::vector<Vec2i>& inputOrigins) {
    // This has to come before inputOrigins[0] and grids[0] are used for the tile set.
    if (grids.empty() || grids[0].columns() == 0 || grids[0].rows() == 0) {
        throw lbwrap::LBException(LB_ERROR_EMPTY_REGION);
    }
    lbTileSet* raw = nullptr;
    // The source tiles are placed at their origin in the whole source image and the result tile at
    // its own position in the result. The resampler needs both to relate them: at factor 0.5,
    // result column 512 draws on source columns around 1024.
    lbwrap::check(
        lbwrap::createTileSet(grids[0], &raw, inputOrigins[0].x, inputOrigins[0].y, S::format));
    const lbwrap::TileSetPtr source = lbwrap::adoptTileSet(raw);
    const lbwrap::TilePtr out = lbwrap::wrapResultTile(result, info().tileRect.mins, R::format);
    const lbwrap::TileSetPtr destination = lbwrap::tileSetHolding(out);
    lbwrap::check(lbResampleTileSet(source.get(), _kernel, destination.get(), _scaleX, _scaleY));
}

// The template bodies exist only in this file and the header declares these instances extern, so
// another pixel type needs a line in both places or it fails to link.
template class ScaleFilterCPUTemplate<lbwrap::ImageDataGetter1f, lbwrap::ImageDataGetter1f>;
template class ScaleFilterCPUTemplate<lbwrap::ImageDataGetter3f, lbwrap::ImageDataGetter3f>;
template class ScaleFilterCPUTemplate<lbwrap::ImageDataGetter4f, lbwrap::ImageDataGetter4f>;
template class ScaleFilterCPUTemplate<lbwrap::ImageDataGetter3us, lbwrap::ImageDataGetter3us>;
template class ScaleFilterCPUTemplate<lbwrap::ImageDataGetter3ub, lbwrap::ImageDataGetter3ub>;

}  // namespace lumo::kelda
