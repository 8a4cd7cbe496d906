#include "filters/ColumnIdentityScaleFilter.h"

#include "filters/ClampedParameter.h"

namespace lumo {
namespace filtering {

ColumnIdentityScaleFilterCPU::ColumnIdentityScaleFilterCPU(bool cacheTiles)
    : CPUFilter(0, cacheTiles) {
    addSource(String("inputImage"));
    const float width[3] = {64.0f, 4.0f, 256.0f};
    addParameter(String("columnWidth"), 1, &width[0], &width[1], &width[2], true);
}

ImagePtr ColumnIdentityScaleFilterCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    return createPointwiseImage<ImageSource>(*this, sources);
}

ColumnIdentityScaleFilterCPU::Task::~Task() = default;

void ColumnIdentityScaleFilterCPU::Task::compute(
    const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
    const std::vector<lumo::imaging::TileArray>& grids, const FilterDataPtr& data,
    const PreprocessDataPtr&, const std::vector<lumo::math::Recti>& inputRects,
    const std::vector<lumo::math::Vec2i>&) {
    if (grids.size() != 1) {
        LUMO_FAIL("sources.size() == 1");
        if (grids.empty()) {
            return;
        }
    }
    // Whole pixels, as the other column filters cut their columns.
    const float v = 1.0f / std::trunc(clampedParameter(*data, String("columnWidth")));
    mapPixels<1>(result, info().tileRect, grids, inputRects,
                 [v](int x, const float* const* in, float* out) {
                     const float p = (static_cast<float>(x) + 0.5f) * v;
                     const float f = p - std::floor(p);
                     for (int c = 0; c < 3; ++c) {
                         out[c] = in[0][c] * f;
                     }
                     out[3] = 1.0f;
                 });
}

}  // namespace filtering
}  // namespace lumo
