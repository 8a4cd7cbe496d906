#pragma once
// Cuts an axis-aligned rectangle out of an image turned about its centre and resamples it
// bilinearly (borders mirrored) into an image of the rectangle's size. A GPU/CPU switch over
// the CPU filter below and the shader "filters/CropAndRotate"; both read the one source
// "inputImage". Geometry in `CropAndRotateGeometry.h`.

#include <vector>

#include "filtering/GenericCPUFilter.h"
#include "filters/CropAndRotateGeometry.h"
#include "filters/GPUAutoSwitchFilter.h"

namespace lumo {
namespace filtering {

class CropAndRotateFilter : public GPUAutoSwitchFilter {
public:
    CropAndRotateFilter(const CropRect& rect, bool cacheTiles, bool fastCrop, double angle);

private:
    double _angle;
    CropRect _croprect;
};

// The filter of the family: `rect` in the centred, turned frame; with `fastCrop` and angle 0
// the result is the input's whole-pixel sub-image.
SharedFilter createCropAndRotateFilter(const CropRect& rect, bool cacheTiles, bool fastCrop,
                                       double angle);

class CropAndRotateFilterCPU : public GenericCPUFilter {
public:
    class ImageSource;
    class Task;

    CropAndRotateFilterCPU(const CropRect& rect, bool cacheTiles, bool fastCrop, double angle);

    // The input itself for angle 0 and a rectangle of its size, its sub-image in fast-crop
    // mode, a resampling source otherwise. Throws CropAndRotateError for an invalid rectangle.
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    lumo::math::Vec2i resultSize(const std::vector<ImagePtr>& inputs) const override;
    lumo::math::Vec2i preferredTileSize() const override;

private:
    bool _fastCrop;
    double _angle;
    CropRect _croprect;
};

class CropAndRotateFilterCPU::ImageSource : public GenericCPUFilter::ImageSource {
public:
    ImageSource(const SharedFilter& filter, const lumo::math::Vec2i& size,
                const std::vector<ImagePtr>& inputs, const lumo::math::Vec2i& tileSize,
                lumo::imaging::RawPixelFormat format, const CropRect& rect, double angle);

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    lumo::math::Recti inputTiles(const FilterDataPtr& data,
                                 const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                 const lumo::math::Recti& outputRect,
                                 lumo::imaging::TileCoordinateSet& tiles) override;

private:
    double _angle;
    CropRect _croprect;
    lumo::imaging::TileLayout _sourceLayout;
};

class CropAndRotateFilterCPU::Task : public GenericCPUFilter::Task {
public:
    Task(FilterImageSource* source, const TaskInfo& info, double angle, const CropRect& rect,
         const lumo::imaging::TileLayout& sourceLayout);

    void computeTile(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                     const std::vector<InputTileMap>& inputs, const FilterDataPtr& data,
                     const PreprocessDataPtr& preprocessData,
                     const std::vector<lumo::math::Recti>& inputRects,
                     const std::vector<lumo::math::Vec2i>& inputOrigins) override;

private:
    double _angle;
    CropRect _croprect;
    lumo::imaging::TileLayout _sourceLayout;
};

// The bilinear kernel of one output tile in the result's format (thirteen formats; any other
// is reported and computed as float RGB): taps mirrored into the source and held inside the
// gathered tiles.
void cropAndRotateTile(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                       const lumo::math::Vec2i& outputOrigin, const InputTileMap& tiles,
                       const lumo::math::Recti& gathered, const lumo::imaging::TileLayout& layout,
                       const CropTransform& transform);

}  // namespace filtering
}  // namespace lumo
