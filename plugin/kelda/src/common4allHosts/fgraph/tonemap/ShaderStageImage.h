#pragma once
// The result image of the tone-mapping stages' GLSL filters: the first source's size, in GPU
// tiles no larger than the image.

#include <algorithm>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "filters/ShaderFilter.h"
#include "imaging/Image.h"
#include "imaging/ImageSource.h"

namespace lumo::kelda::tonemap {

template <class Source>
filtering::ImagePtr createShaderStageImage(filtering::ShaderFilterGT& filter,
                                           const std::vector<filtering::ImagePtr>& sources,
                                           imaging::RawPixelFormat format) {
    if (sources.empty()) {
        LUMO_FAIL("!sources.empty()");
        return filtering::ImagePtr();
    }
    const math::Vec2i size = sources[0] ? sources[0]->size() : math::Vec2i(0, 0);
    const math::Vec2i preferred = imaging::preferredGPUTileSize();
    const math::Vec2i tile(std::min(preferred.x, size.x), std::min(preferred.y, size.y));
    auto* source = new Source(filter.holder(), size, sources, tile, format);
    return imaging::Image::create(source->selfRef());
}

}  // namespace lumo::kelda::tonemap
