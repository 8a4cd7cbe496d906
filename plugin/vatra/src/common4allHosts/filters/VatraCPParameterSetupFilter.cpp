/*
 * Supplies the point-specific part of the control point image: a callback that fills eight floats
 * for one point, and the declarations of the handle parameters it reads. The base class receives
 * the callback and the row count at construction, so the order of the columns here must match what
 * the readers of the image expect.
 */
#include "plugin/vatra/src/common4allHosts/filters/VatraCPParameterSetupFilter.h"

#include "plugin/sorrel/src/common/filtering/qby_filters/HandleValues.h"
#include "plugin/vatra/src/common4allHosts/filters/CentralProcessingParameters.h"

namespace lumo {
namespace vatra {

using String = lumo::filtering::FilterData::String;

namespace {

void pointColumns(const lumo::filtering::FilterData& data, int64_t id, const float* rgb,
                  float columns[8]) {
    const auto value = [&](const char* name) {
        return lumo::sorrel::clampedHandleParameter(data, id, String(name), 0, 0.0f);
    };
    // Weakens negative values and leaves the others alone: a structure of -1 becomes -0.333, while
    // 1 stays 1.
    const auto damped = [](float v, float negative) { return v < 0.0f ? v * negative : v; };
    columns[0] = value("brightness");
    columns[1] = value("contrast");
    columns[2] = rgb[0];
    columns[3] = damped(value("structure"), 0.333f);
    columns[4] = value("adaptive_wp");
    columns[5] = value("adaptive_bp");
    columns[6] = damped(value("fine_structure"), 0.25f);
    columns[7] = value("selective_colorization");
}

}  // namespace

VatraCPParameterSetupFilter::VatraCPParameterSetupFilter(bool cacheTiles)
    : CpSetupFilter(cacheTiles, &pointColumns, kCpImageRows) {
    const float zero = 0.0f, low = -1.0f, high = 1.0f;
    for (const char* name :
         {"brightness", "contrast", "structure", "adaptive_wp", "adaptive_bp", "fine_structure"}) {
        addHandleParameter(String(name), 1, &zero, &low, &high);
    }
    // Declared apart from the loop because its range starts at 0 instead of -1.
    addHandleParameter(String("selective_colorization"), 1, &zero, &zero, &high);
}

lumo::math::Vec2i VatraCPParameterSetupFilter::parameterImageSize() {
    return lumo::math::Vec2i(kCpImageWidth, kCpImageRows);
}

}  // namespace vatra
}  // namespace lumo
