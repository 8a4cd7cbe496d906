#pragma once

#include <vector>

#include "filtering/TiledFilter.h"

namespace lumo {
namespace filtering {

// The tiled filter whose tiling follows the tile grids of its inputs: the output is cut into
// patches whose input regions fit one input tile of every source where possible and never exceed
// the maximum tile size; each patch is then cut along the output tile grid.
class GenericTiledFilter : public TiledFilter {
public:
    class ImageSource;

    using TiledFilter::TiledFilter;
    ~GenericTiledFilter() override;
};

class GenericTiledFilter::ImageSource : public TiledFilter::ImageSource {
public:
    // The identity: an output pixel needs the same pixel of every input. Filters that read a
    // neighbourhood override both, keeping computableRect(sourceRect(R)) a superset of R.
    lumo::math::Recti computableRect(const FilterDataPtr& data,
                                     const std::vector<lumo::math::Vec2i>& sourceSizes,
                                     uint32_t index, const lumo::math::Recti& sourceRect) override;
    lumo::math::Recti sourceRect(const FilterDataPtr& data,
                                 const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                 const lumo::math::Recti& outputRect) override;

protected:
    using TiledFilter::ImageSource::ImageSource;

    void createTiling(const FilterDataPtr& data, const lumo::math::Vec2i& outputSize) override;

    // The largest region one task may read from one source; it must not exceed
    // maxSupportedSize().
    lumo::math::Vec2i _maxTileSize{1024, 1024};

private:
    // Fits the rectangle to the maximum tile size, cuts it into sub-tiles and returns the part
    // actually added (clipped to the output).
    lumo::math::Recti addPatch(const FilterDataPtr& data, const lumo::math::Recti& requested);
    // The output rectangles computable from exactly one input tile of every used source.
    void collectCandidatePatches(const FilterDataPtr& data, std::vector<lumo::math::Recti>& out);
    // The smallest share of an input tile that the output rectangle uses.
    float relativeTileUse(const FilterDataPtr& data, const lumo::math::Recti& rect);
    bool uses(const FilterDataPtr& data, const std::vector<lumo::math::Vec2i>& sizes,
              uint32_t index) const;
};

}  // namespace filtering
}  // namespace lumo
