/*
 * Builds three parameter models, each handing a newly made shared filter to the FilterModel base
 * and then passing a local table of shown parameters to addShown. A table row gives the
 * parameter's name, its label, its decimals, its scale and its unit.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurModels.h"

#include "filtermodule/Parameter.h"
#include "filters/FastBlurFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlendFilter/BlendCpuFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/BlurAndBlendFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ShownParameters.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtering::Filter;
using String = lumo::filtermodule::String;

BlendModel::BlendModel() : FilterModel(Filter::makeSharedFilter(new BlendCpuFilter(true)), true) {
    const Shown table[] = {{"blending", "Blending", -1, kUnscaled, nullptr}};
    addShown(*this, table);
}

BlendModel::~BlendModel() = default;

BlurModel::BlurModel() : FilterModel(Filter::makeSharedFilter(new BlurAndBlendFilter()), true) {
    // Only the radius is scaled: a stored 0.05 reads as 5 with the unit "Radius", while the other
    // two show their stored values.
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
    // The "%" is only a unit text here: kUnscaled leaves a stored 0.05 showing as 0.050.
    const Shown table[] = {{"blurRadius", "blurRadius", 3, kUnscaled, "%"},
                           {"absoluteRadius", "absoluteRadius", 1, kUnscaled, ""}};
    addShown(*this, table);
}

FastBlurModel::~FastBlurModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
