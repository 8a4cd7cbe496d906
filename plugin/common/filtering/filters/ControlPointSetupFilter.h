#pragma once

#include <vector>

#include "filtering/GenericCPUFilter.h"

namespace lumo {
namespace plugin_common {

// The base of the filters that turn a filter's control points (its handles) into a small data
// image, one row per point. Every point carries "center" (relative to the input's size),
// "diameter", "activated" and "inking"; the input ("inputImage") is read only in the tiles
// around the points' centres, and not at all while there is none. A subclass gives the result
// size, its image source with its task, and the per-point computation.
class ControlPointSetupFilter : public lumo::filtering::GenericCPUFilter {
public:
    class ImageSource;

    ControlPointSetupFilter(uint64_t maxHandleCount, bool cacheTiles);

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override;
    // One result level per level of the first source's pyramid.
    lumo::filtering::ImagePyramidPtr createResultImagePyramid(
        const std::vector<lumo::filtering::ImagePyramidPtr>& sources) override;
    bool usesSource(const lumo::filtering::FilterDataPtr& data,
                    const std::vector<lumo::math::Vec2i>& sizes, uint32_t index) const override;

    virtual lumo::util::SharedPtr<lumo::imaging::ImageSource> createImageSource(
        const lumo::filtering::SharedFilter& filter, const lumo::math::Vec2i& size,
        const std::vector<lumo::filtering::ImagePtr>& sources,
        const lumo::math::Vec2i& tileSize) = 0;
};

class ControlPointSetupFilter::ImageSource : public lumo::filtering::GenericCPUFilter::ImageSource {
public:
    using lumo::filtering::GenericCPUFilter::ImageSource::ImageSource;

    // The tiles holding the 3 by 3 pixels around each point's centre, and the rectangle they
    // cover together.
    lumo::math::Recti inputTiles(const lumo::filtering::FilterDataPtr& data,
                                 const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                 const lumo::math::Recti& outputRect,
                                 lumo::imaging::TileCoordinateSet& tiles) override;
};

}  // namespace plugin_common
}  // namespace lumo
