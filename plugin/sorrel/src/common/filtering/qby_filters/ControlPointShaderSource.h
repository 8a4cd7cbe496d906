#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "filters/ShaderFilter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointRows.h"

namespace lumo {
namespace sorrel {

// The image source of a shader filter whose last of `Sources` sources is the control-point
// parameter image, bound whole, and whose other sources are read pixel for pixel.
template <uint32_t Sources>
class ControlPointShaderSource : public lumo::filtering::ShaderFilterGT::ImageSource {
public:
    using lumo::filtering::ShaderFilterGT::ImageSource::ImageSource;

    lumo::math::Recti sourceRect(const lumo::filtering::FilterDataPtr&,
                                 const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                 const lumo::math::Recti& outputRect) override {
        if (index + 1 == Sources) {
            return lumo::math::Recti(ControlPointRows::size());
        }
        if (index >= Sources || index >= sourceSizes.size()) {
            LUMO_FAIL("false");
            return lumo::math::Recti(lumo::math::Vec2i(0, 0), lumo::math::Vec2i(0, 0));
        }
        return outputRect & lumo::math::Recti(sourceSizes[index]);
    }
    // The parameter image touches the whole output, or nothing when only part of it is given.
    lumo::math::Recti computableRect(const lumo::filtering::FilterDataPtr&,
                                     const std::vector<lumo::math::Vec2i>& sourceSizes,
                                     uint32_t index, const lumo::math::Recti& rect) override {
        if (index >= Sources || sourceSizes.empty()) {
            LUMO_FAIL("false");
            return lumo::math::Recti(lumo::math::Vec2i(0, 0), lumo::math::Vec2i(0, 0));
        }
        if (index + 1 != Sources) {
            return rect;
        }
        const bool whole = rect.mins.x <= 0 && rect.mins.y <= 0 &&
                           rect.maxs.x >= ControlPointRows::kWidth &&
                           rect.maxs.y >= ControlPointRows::kMaxRows;
        return whole ? lumo::math::Recti(sourceSizes[0])
                     : lumo::math::Recti(lumo::math::Vec2i(0, 0), lumo::math::Vec2i(0, 0));
    }
};

}  // namespace sorrel
}  // namespace lumo
