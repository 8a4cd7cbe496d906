#pragma once

#include <vector>

#include "filtermodule/TextureFilterModel.h"

namespace lumo {
namespace pluginfilter {

// The base of the products' texture filter models: the application's texture map, and the
// combo-box and slider parameters and control-point labels every such model sets up.
class BaseTextureFilterModel : public lumo::filtermodule::TextureFilterModel {
public:
    using String = lumo::filtermodule::String;

    BaseTextureFilterModel(const lumo::filtering::SharedFilter& filter, bool copySourceNames);
    ~BaseTextureFilterModel() override;

    // The map of the installed `plugin_common::TextureMapHolder`; empty, with a report, without.
    lumo::util::SharedPtr<lumo::filtermodule::DynamicTextureMap> textureMap() override;
    // An int parameter shown as a combo box of `entries`, at 0; `onChange` is called with 0 now
    // and with every later value.
    virtual void addComboParameter(const String& name, const String& label,
                                   const std::vector<String>& entries,
                                   const lumo::util::Function1<void, int>& onChange);
    // A float parameter shown as a slider whose position is the value.
    virtual void addSliderParameter(const String& name, const String& label,
                                    const lumo::util::Function1<void, float>& onChange,
                                    float defaultValue, float minimum, float maximum);
    // Labels the control points' size ("diameter") and `parameterName`.
    virtual void setControlPointParameterLabels(const String& parameterName, const String& label,
                                                const String& shortLabel);

    // x as a whole percentage, halves rounded away from zero: 0.125 gives "13%".
    static String percentText(double x);
};

}  // namespace pluginfilter
}  // namespace lumo
