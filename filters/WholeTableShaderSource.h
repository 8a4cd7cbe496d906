#pragma once

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/LevelsAndCurvesPreprocess.h"
#include "filters/ShaderFilter.h"

namespace lumo {
namespace filtering {

// The tile source of a program over an image (source 0) and `TableCount` 256 x 1 lookup tables
// (sources 1 to `TableCount`): an output tile reads the same region of the image and every table
// whole, and a table serves every output pixel, but only as a whole.
template <uint32_t TableCount>
class WholeTableShaderSource : public ShaderFilterGT::ImageSource {
public:
    using ShaderFilterGT::ImageSource::ImageSource;

    lumo::math::Recti computableRect(const FilterDataPtr&,
                                     const std::vector<lumo::math::Vec2i>& sizes, uint32_t index,
                                     const lumo::math::Recti& rect) override {
        if (index == 0) {
            return rect;
        }
        if (index > TableCount || sizes.empty()) {
            LUMO_FAIL("false");
            return empty();
        }
        if (!(rect == wholeTable())) {
            LUMO_FAIL("sourceRect == Recti(0, 0, LevelsAndCurvesPreprocess::NUM_POINTS, 1)");
        }
        const bool covers = rect.mins.x <= 0 && rect.mins.y <= 0 &&
                            rect.maxs.x >= LevelsAndCurvesPreprocess::kTableSize && rect.maxs.y > 0;
        return covers ? lumo::math::Recti(sizes[0]) : empty();
    }

    lumo::math::Recti sourceRect(const FilterDataPtr&, const std::vector<lumo::math::Vec2i>&,
                                 uint32_t index, const lumo::math::Recti& outputRect) override {
        if (index == 0) {
            return outputRect;
        }
        if (index > TableCount) {
            LUMO_FAIL("false");
            return empty();
        }
        return wholeTable();
    }

private:
    static lumo::math::Recti wholeTable() {
        return lumo::math::Recti(lumo::math::Vec2i(0, 0),
                                 lumo::math::Vec2i(LevelsAndCurvesPreprocess::kTableSize, 1));
    }
    static lumo::math::Recti empty() {
        return lumo::math::Recti(lumo::math::Vec2i(0, 0), lumo::math::Vec2i(0, 0));
    }
};

}  // namespace filtering
}  // namespace lumo
