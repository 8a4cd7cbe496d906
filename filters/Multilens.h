#pragma once

#include <cstdint>

#include "common/libs/stdlib/math/GenVec.h"
#include "filters/CombinedFilter.h"

namespace lumo {
namespace filtering {

// The multi-lens frame: the picture divided into three or four cells ("type" 0 three
// columns, 1 three rows, 2 four columns, 3 four rows, 4 two by two), each showing its own view
// of the whole input, placed by one texture sampler per lens with the per-lens and per-type
// "scaleFactor" l "_" t, "angle" l "_" t, "posX" l "_" t and "posY" l "_" t, and assembled
// by `BlendLenses` with per-lens tone and vignette and an optional border. Source
// "inputImage".
class Multilens : public CombinedFilter {
public:
    explicit Multilens(bool cacheTiles);
    ~Multilens() override;

    void parameterChanged(int32_t pidx) override;

    // The layout queries: lens count (0 for an unknown type), cell centre and size in
    // fractions of the result, and the grid's columns and rows (-1 for an unknown type). An
    // unknown type or a lens beyond the type's count is reported and gives (0, 0).
    static int lensCount(int type);
    static lumo::math::Vec2f lensCenter(int type, int lens);
    static lumo::math::Vec2f lensSize(int type);
    static int columnCount(int type);
    static int rowCount(int type);

private:
    // Places every lens of layout `type` from its stored per-type values.
    void applyLayout(int type);

    SharedFilter _lenses[4];
    SharedFilter _blend;
};

}  // namespace filtering
}  // namespace lumo
