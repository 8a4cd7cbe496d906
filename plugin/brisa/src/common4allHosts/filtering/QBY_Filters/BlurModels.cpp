#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurModels.h"

#include "filtermodule/Parameter.h"
#include "filters/FastBlurFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlendFilter/BlendCpuFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/BlurAndBlendFilter.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtering::Filter;
using String = lumo::filtermodule::String;

namespace {

// How one parameter is shown; a negative decimals or a null unit keeps the default.
struct Shown {
    const char* name;
    const char* label;
    int decimals;
    float displayFactor;
    const char* unit;
};

template <size_t N>
void addShown(lumo::filtermodule::FilterModel& model, const Shown (&table)[N]) {
    for (const Shown& shown : table) {
        lumo::filtermodule::ParameterBase* parameter =
            model.addFilterParameter(String(shown.name), String(shown.label), String());
        if (!parameter) {
            continue;
        }
        lumo::filtermodule::ParameterDescription& description = parameter->uiinfo();
        if (shown.decimals >= 0) {
            description.decimals = shown.decimals;
        }
        description.displayScale = shown.displayFactor;
        if (shown.unit) {
            description.unit = String(shown.unit);
        }
    }
}

constexpr float kUnscaled = 1.0f;
constexpr float kPercent = 100.0f;

}  // namespace

BlendModel::BlendModel() : FilterModel(Filter::makeSharedFilter(new BlendCpuFilter(true)), true) {
    const Shown table[] = {{"blending", "Blending", -1, kUnscaled, nullptr}};
    addShown(*this, table);
}

BlendModel::~BlendModel() = default;

BlurModel::BlurModel() : FilterModel(Filter::makeSharedFilter(new BlurAndBlendFilter()), true) {
    const Shown table[] = {{"blurRadius", "Radius Relative", -1, kPercent, "Radius"},
                           {"blending", "Blending", -1, kUnscaled, nullptr},
                           {"absoluteRadius", "Radius Absolute Sigma", -1, kUnscaled, nullptr}};
    addShown(*this, table);
}

BlurModel::~BlurModel() = default;

FastBlurModel::FastBlurModel()
    : FilterModel(Filter::makeSharedFilter(
                      new lumo::filtering::FastBlurFilter(false, lumo::imaging::PfRGB16)),
                  true) {
    const Shown table[] = {{"blurRadius", "blurRadius", 3, kUnscaled, "%"},
                           {"absoluteRadius", "absoluteRadius", 1, kUnscaled, ""}};
    addShown(*this, table);
}

FastBlurModel::~FastBlurModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
