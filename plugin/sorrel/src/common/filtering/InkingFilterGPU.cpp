/*
 * Runs the inking mask as a shader: the constructor declares the inputs shared with the CPU node
 * and passes "handleCount" on under the same name, and createResultImage builds the image over a
 * three-source ControlPointShaderSource.
 */
#include "plugin/sorrel/src/common/filtering/InkingFilterGPU.h"

#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointShaderSource.h"

namespace lumo {
namespace sorrel {

using String = lumo::filtering::FilterData::String;

InkingGpuFilter::InkingGpuFilter(bool cacheTiles)
    : ShaderFilterGT(String("filters/inking"), cacheTiles, lumo::imaging::PfRGBA16F, 0) {
    declareInkingInputs(*this);
    addShaderProperty(String("handleCount"), String("handleCount"), Conversion(), 0);
}

lumo::filtering::ImagePtr InkingGpuFilter::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    // The image is 8-bit RGB like the CPU node's, independent of the PfRGBA16F given to the base
    // class.
    return lumo::filtering::createShaderImage<ControlPointShaderSource<3>>(*this, sources,
                                                                           lumo::imaging::PfRGB8);
}

}  // namespace sorrel
}  // namespace lumo
