/*
 * Serves a crop as the input unchanged, as a view of it, or as an image whose tiles are resampled
 * when computed. createResultImage makes that choice and, in the last case, attaches an
 * ImageSource holding the checked rectangle, the angle and a copy of the input's tile layout. For
 * an output area, inputTiles works out the input pixels needed, and createTask passes the same
 * three values to a Task, whose computeTile runs the kernel. Both steps must share that geometry,
 * or the kernel would need pixels that were not gathered.
 */
#include "filters/CropAndRotateFilter.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "filters/CropAndRotateFilterGPU.h"
#include "imaging/Image.h"

namespace lumo {
namespace filtering {

using lumo::math::Recti;
using lumo::math::Vec2i;

// Both variants get identical arguments, so switching between them keeps the same crop request.
CropAndRotateFilter::CropAndRotateFilter(const CropRect& rect, bool cacheTiles, bool fastCrop,
                                         double angle)
    : GPUAutoSwitchFilter(
          makeSharedFilter(new CropAndRotateFilterCPU(rect, cacheTiles, fastCrop, angle)),
          makeSharedFilter(new CropAndRotateFilterGPU(rect, cacheTiles, fastCrop, angle)), false),
      _angle(angle),
      _croprect(rect) {}

SharedFilter createCropAndRotateFilter(const CropRect& rect, bool cacheTiles, bool fastCrop,
                                       double angle) {
    return Filter::makeSharedFilter(new CropAndRotateFilter(rect, cacheTiles, fastCrop, angle));
}

CropAndRotateFilterCPU::CropAndRotateFilterCPU(const CropRect& rect, bool cacheTiles, bool fastCrop,
                                               double angle)
    : GenericCPUFilter(0, cacheTiles), _fastCrop(fastCrop), _angle(angle), _croprect(rect) {
    addSource(FilterData::String("inputImage"));
}

// The rectangle alone fixes the size; neither the inputs nor the angle has a say.
Vec2i CropAndRotateFilterCPU::resultSize(const std::vector<ImagePtr>&) const {
    return cropOutputSize(_croprect);
}

Vec2i CropAndRotateFilterCPU::preferredTileSize() const {
    return adaptiveTileSize(cropOutputSize(_croprect), Vec2i(256, 256), 100, 20);
}

ImagePtr CropAndRotateFilterCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.size() != 1 || !sources[0]) {
        LUMO_FAIL("sources.size() == 1");
        return ImagePtr();
    }
    const ImagePtr& input = sources[0];
    const Vec2i size = input->size();
    // Tested before checkedCropRect, so a crop that keeps the input returns early and creates no
    // source.
    if (cropKeepsInput(size, _croprect, _angle)) {
        return input;
    }
    const CropRect rect = checkedCropRect(size, _croprect, _angle);
    // The comparison is exact: an angle of 0.001 is resampled even in fast-crop mode.
    if (_fastCrop && _angle == 0) {
        // Whole pixels of the input, served as its sub-image without resampling.
        const Recti wanted = fastCropPixels(size, _croprect, rect);
        const Recti inside = wanted & Recti(size);
        // A rectangle reaching past the input is reported and cut down: columns 90 to 110 of an
        // input 100 wide become 90 to 100.
        if (inside != wanted) {
            LUMO_FAIL("(irect & math::Recti(src->size())) == irect");
        }
        return input->subImage(inside);
    }
    // The size comes from the requested rectangle, matching resultSize, while the source maps its
    // pixels with the checked one.
    ImageSource* source = new ImageSource(holder(), cropOutputSize(_croprect), sources,
                                          preferredTileSize(), input->pixelFormat(), rect, _angle);
    return lumo::imaging::Image::create(source->selfRef());
}

// Reads inputs[0] unconditionally, so the list must hold a non-null image; createResultImage has
// tested that.
CropAndRotateFilterCPU::ImageSource::ImageSource(const SharedFilter& filter, const Vec2i& size,
                                                 const std::vector<ImagePtr>& inputs,
                                                 const Vec2i& tileSize,
                                                 lumo::imaging::RawPixelFormat format,
                                                 const CropRect& rect, double angle)
    : GenericCPUFilter::ImageSource(filter, size, inputs, tileSize, format),
      _angle(angle),
      _croprect(rect),
      _sourceLayout(inputs[0]->tileLayout()) {}

lumo::util::SharedPtr<FilterTask> CropAndRotateFilterCPU::ImageSource::createTask(
    const FilterTaskInfo& info) {
    // The cast is unchecked: info has to be a TaskInfo.
    return lumo::util::SharedPtr<FilterTask>(
        new Task(this, static_cast<const TaskInfo&>(info), _angle, _croprect, _sourceLayout));
}

Recti CropAndRotateFilterCPU::ImageSource::inputTiles(const FilterDataPtr&,
                                                      const std::vector<Vec2i>& sourceSizes,
                                                      uint32_t index, const Recti& outputRect,
                                                      lumo::imaging::TileCoordinateSet& tiles) {
    if (sourceSizes.empty() || index != 0) {
        LUMO_FAIL("sourceSizes.size() > 0 && sourceIndex == 0");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    const CropRect region =
        requiredSourceRegion(_angle, _sourceLayout, _croprect, outputRect, tiles);
    // Converting a double beyond the int range is undefined, so 3e9 is first held at 2147483647.
    auto toInt = [](double v) { return int(std::min(std::max(v, -2147483648.0), 2147483647.0)); };
    const Recti r(Vec2i(toInt(region.mins.x), toInt(region.mins.y)),
                  Vec2i(toInt(region.maxs.x), toInt(region.maxs.y)));
    // Only existing pixels can be requested: a region from -3 to 20 becomes 0 to 20, and the
    // kernel mirrors the taps beyond the border.
    return r & Recti(sourceSizes[0]);
}

CropAndRotateFilterCPU::Task::Task(FilterImageSource* source, const TaskInfo& info, double angle,
                                   const CropRect& rect,
                                   const lumo::imaging::TileLayout& sourceLayout)
    : GenericCPUFilter::Task(source, info),
      _angle(angle),
      _croprect(rect),
      _sourceLayout(sourceLayout) {}

void CropAndRotateFilterCPU::Task::computeTile(
    const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
    const std::vector<InputTileMap>& inputs, const FilterDataPtr&, const PreprocessDataPtr&,
    const std::vector<Recti>& inputRects, const std::vector<Vec2i>& inputOrigins) {
    if (inputs.empty() || inputRects.empty()) {
        return;
    }
    // Adding the origin moves the rectangle into whole-source coordinates, the frame the layout
    // and transform work in.
    const Recti gathered = inputRects[0] + inputOrigins[0];
    cropAndRotateTile(result, info().tileRect.mins, inputs[0], gathered, _sourceLayout,
                      makeCropTransform(_sourceLayout.imageSize, _croprect, _angle));
}

}  // namespace filtering
}  // namespace lumo
