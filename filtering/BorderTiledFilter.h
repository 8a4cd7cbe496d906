#pragma once

#include <vector>

#include "filtering/TiledFilter.h"

namespace lumo {
namespace filtering {

// The tiled filter whose output pixel reads a fixed neighbourhood, the border, of the same
// position in every input. The tiling follows the first input's grid: each tile's interior is
// computed from that one tile; the bands along tile boundaries and image edges, and the corners
// where they cross, read an assembled region spanning the neighbouring tiles. Outside the image
// that region holds the mirrored image, as every tiled filter reads it.
class BorderTiledFilter : public TiledFilter {
public:
    class ImageSource;

    using TiledFilter::TiledFilter;
    ~BorderTiledFilter() override;
};

class BorderTiledFilter::ImageSource : public TiledFilter::ImageSource {
public:
    // The rectangle shrunk by the border.
    lumo::math::Recti computableRect(const FilterDataPtr& data,
                                     const std::vector<lumo::math::Vec2i>& sourceSizes,
                                     uint32_t index, const lumo::math::Recti& sourceRect) override;
    // The rectangle grown by the border.
    lumo::math::Recti sourceRect(const FilterDataPtr& data,
                                 const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                 const lumo::math::Recti& outputRect) override;

    // Pixels read on each side, per axis; the same for every source and position. None here.
    virtual lumo::math::Vec2i border(const FilterDataPtr& data);

protected:
    using TiledFilter::ImageSource::ImageSource;

    void createTiling(const FilterDataPtr& data, const lumo::math::Vec2i& outputSize) override;

private:
    // Appends the sub-tiles of `output`, every one reading `source` from every used input.
    void addPatch(const FilterDataPtr& data, const lumo::math::Recti& source,
                  const lumo::math::Recti& output, const std::vector<lumo::math::Vec2i>& sizes);
};

}  // namespace filtering
}  // namespace lumo
