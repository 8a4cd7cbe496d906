#include "filters/ColumnIdentityScaleFilter.h"

#include <cmath>

#include "filtering/ParameterTable.h"
#include "filters/ClampedParameter.h"

namespace lumo {
namespace filtering {

namespace {

using String = FilterData::String;

void declareColumnScale(FilterData& data) {
    data.addSource(String("inputImage"));
    const ParameterSpec parameters[] = {{"columnWidth", 64.0f, 4.0f, 256.0f, true}};
    addParameters(data, parameters);
}

}  // namespace

float inverseColumnWidth(const FilterData& data) {
    return 1.0f / std::trunc(clampedParameter(data, String("columnWidth")));
}

ColumnIdentityScaleFilter::ColumnIdentityScaleFilter(bool cacheTiles)
    : GPUAutoSwitchFilter(Filter::makeSharedFilter(new ColumnIdentityScaleFilterCPU(cacheTiles)),
                          Filter::makeSharedFilter(new ColumnIdentityScaleFilterGPU(cacheTiles)),
                          false) {}

ColumnIdentityScaleFilterCPU::ColumnIdentityScaleFilterCPU(bool cacheTiles)
    : CPUFilter(0, cacheTiles) {
    declareColumnScale(*this);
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
    const float v = inverseColumnWidth(*data);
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

ColumnIdentityScaleFilterGPU::ColumnIdentityScaleFilterGPU(bool cacheTiles)
    : ShaderFilter(String("filters/ColumnIdentityScale"), cacheTiles, lumo::imaging::PfRGBA16F) {
    declareColumnScale(*this);
    addShaderProperty(
        String("invColumnWidth"), String("columnWidth"),
        Conversion([](const Values&, const ShaderFilterTask* const&, const FilterDataPtr& data) {
            return Values{inverseColumnWidth(*data), 0.0f, 0.0f, 0.0f};
        }),
        0);
}

}  // namespace filtering
}  // namespace lumo
