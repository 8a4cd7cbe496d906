#pragma once

#include <vector>

#include "filtering/CPUFilter.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/ShaderFilter.h"

namespace lumo {
namespace filtering {

// Frames an image with one of the fifteen border kinds of ImageBorderKinds.h. Sources
// "inputImage", "texture1" to "texture5" and, when colourisable, "styleLookup" (one row whose
// first and last colours replace black and white); parameters "borderType" (0 to 14, default
// 1), "borderSize", "borderSpread", "borderGrunge" (-100 to 100), "borderRandom" (0 to 9999)
// and, when colourisable, "colorize" (0 or 1). The textures are read whole by every tile; a
// missing texture reads as neutral grey, so that it adds nothing to the outline.
//
// The CPU result has the input's format for RGB 8-bit, RGB 16-bit, RGBA 8-bit and RGBA float
// input; any other input is read as RGBA float and the result declared so.
class ImageBorderFilterCPU : public CPUFilter {
public:
    class ImageSource;
    class Task;

    ImageBorderFilterCPU(bool cacheTiles, bool colorizable);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

// The same on the GPU with the program "filters/imageborder"; RGBA half-float result tiles.
class ImageBorderFilterGPU : public ShaderFilterGT {
public:
    class ImageSource;

    ImageBorderFilterGPU(bool cacheTiles, bool colorizable);

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
};

class ImageBorderFilterGPU::ImageSource : public ShaderFilterGT::ImageSource {
public:
    using ShaderFilterGT::ImageSource::ImageSource;

    // A texture's tile holding its last pixel serves the whole result; its other tiles none.
    lumo::math::Recti computableRect(const FilterDataPtr& data,
                                     const std::vector<lumo::math::Vec2i>& sourceSizes,
                                     uint32_t index, const lumo::math::Recti& sourceRect) override;
    // The input's own rectangle, and every texture whole.
    lumo::math::Recti sourceRect(const FilterDataPtr& data,
                                 const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                 const lumo::math::Recti& outputRect) override;
};

// The border on the GPU when it can run there, else on the CPU.
class ImageBorderFilterAutoSwitch : public GPUAutoSwitchFilter {
public:
    ImageBorderFilterAutoSwitch(bool cacheTiles, bool colorizable);
};

SharedFilter createImageBorderFilter(bool cacheTiles, bool colorizable);

// The sources and parameters both implementations declare; "borderType" is integer-valued in
// the GPU filter only.
void addImageBorderDeclarations(FilterData& data, bool colorizable, bool integerType);

// The rectangle of source `index` of the border that `outputRect` needs: the input's part of it,
// every texture whole; an index past the style lookup is reported and gives nothing.
lumo::math::Recti imageBorderSourceRect(const std::vector<lumo::math::Vec2i>& sourceSizes,
                                        uint32_t index, const lumo::math::Recti& outputRect);

}  // namespace filtering
}  // namespace lumo
