#pragma once
// The GPU half of the crop-and-rotate filter: the shader "filters/CropAndRotate" samples the
// input bilinearly, borders mirrored, at mat2(rotation1, rotation2) p + translation for output
// pixel p, the CPU half's position.

#include <vector>

#include "filters/CropAndRotateGeometry.h"
#include "filters/ShaderFilter.h"

namespace lumo {
namespace filtering {

class CropAndRotateFilterGPU : public ShaderFilterGT {
public:
    class ImageSource;

    CropAndRotateFilterGPU(const CropRect& rect, bool cacheTiles, bool fastCrop, double angle);

    // As the CPU half: the input itself, its sub-image in fast-crop mode, or a shader source;
    // throws CropAndRotateError for an invalid rectangle.
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    lumo::math::Vec2i resultSize(const std::vector<lumo::math::Vec2i>& sourceSizes) const override;
    lumo::math::Vec2i preferredTileSize(
        const std::vector<lumo::math::Vec2i>& sourceSizes) const override;

private:
    bool _fastCrop;
    double _angle;
    CropRect _croprect;
    // R(-angle) (p + (x0, y0)); the source centre is added per input.
    CropTransform _transform;
};

class CropAndRotateFilterGPU::ImageSource : public ShaderFilterGT::ImageSource {
public:
    ImageSource(const SharedFilter& filter, const lumo::math::Vec2i& size,
                const std::vector<ImagePtr>& inputs, const lumo::math::Vec2i& tileSize,
                lumo::imaging::RawPixelFormat pixelFormat, const CropRect& rect, double angle);

    lumo::math::Recti sourceRect(const FilterDataPtr& data,
                                 const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                 const lumo::math::Recti& outputRect) override;
    lumo::math::Recti computableRect(const FilterDataPtr& data,
                                     const std::vector<lumo::math::Vec2i>& sourceSizes,
                                     uint32_t index, const lumo::math::Recti& sourceRect) override;

    const lumo::math::Vec2i& inputSize() const { return _inputSize; }

private:
    double _angle;
    CropRect _croprect;
    lumo::imaging::TileLayout _sourceLayout;
    lumo::math::Vec2i _inputSize;
};

}  // namespace filtering
}  // namespace lumo
