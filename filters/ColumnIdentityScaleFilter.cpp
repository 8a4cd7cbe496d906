/*
 * Multiplies colour by a ramp that restarts at each column, in a CPU half and a shader half behind
 * one switching front. Both halves declare their input and parameter through declareColumnScale
 * and take the ramp's step from inverseColumnWidth, so a change to either helper reaches both. The
 * CPU kernel evaluates the ramp per pixel, while the GPU half only feeds the step to its shader.
 */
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
    // The width is cut to whole pixels before the division: 64.7 gives 1 / 64. Its lower limit of
    // 4 rules out a division by 0.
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

struct ColumnIdentityScaleKernel : FixedFormatKernel<lumo::imaging::PfRGBA32F> {
    template <lumo::imaging::RawPixelFormat>
    static void run(const KernelTile& tile) {
        if (tile.grids.size() != 1) {
            LUMO_FAIL("sources.size() == 1");
            if (tile.grids.empty()) {
                return;
            }
        }
        const float v = inverseColumnWidth(*tile.data);
        mapPixels<1>(tile.result, tile.info.tileRect, tile.grids, tile.inputRects,
                     [v](int x, const float* const* in, float* out) {
                         // For a width of 64, x = 70 gives 70.5 / 64 = 1.1016 and a factor of
                         // 0.1016, which is 6.5 / 64. The half pixel keeps the first factor above
                         // 0.
                         const float p = (static_cast<float>(x) + 0.5f) * v;
                         const float f = p - std::floor(p);
                         for (int c = 0; c < 3; ++c) {
                             out[c] = in[0][c] * f;
                         }
                         out[3] = 1.0f;
                     });
    }
};

ColumnIdentityScaleFilterCPU::Task::Task(FilterImageSource* source,
                                         const GenericCPUFilter::TaskInfo& info)
    : KernelTask<ColumnIdentityScaleKernel>(source, info) {}

ColumnIdentityScaleFilterCPU::Task::~Task() = default;

ColumnIdentityScaleFilterGPU::ColumnIdentityScaleFilterGPU(bool cacheTiles)
    : ShaderFilter(String("filters/ColumnIdentityScale"), cacheTiles, lumo::imaging::PfRGBA16F) {
    declareColumnScale(*this);
    // The conversion ignores the values passed in and reads the task's data, so that the shader
    // gets the reciprocal of the truncated width, as the CPU kernel does.
    addShaderProperty(
        String("invColumnWidth"), String("columnWidth"),
        Conversion([](const Values&, const ShaderFilterTask* const&, const FilterDataPtr& data) {
            return Values{inverseColumnWidth(*data), 0.0f, 0.0f, 0.0f};
        }),
        0);
}

}  // namespace filtering
}  // namespace lumo
