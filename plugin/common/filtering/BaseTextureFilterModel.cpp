/*
 * Builds the parameters that texture filter models share and links them to the model's callbacks.
 * A combo box or slider is made in the same steps: fill a control info, create the parameter with
 * it, pass it to addParameter, connect its change signal, then call the callback once with the
 * starting value. Control-point labels work differently, as they change the descriptions of
 * parameters that must already exist.
 */
#include "plugin/common/filtering/BaseTextureFilterModel.h"

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/convert.h"
#include "filtermodule/Parameter.h"
#include "filtermodule/ParameterControlInfo.h"
#include "plugin/common/filtering/TextureMapHolder.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtermodule::ParameterDescription;
using String = lumo::filtermodule::String;

BaseTextureFilterModel::BaseTextureFilterModel(const lumo::filtering::SharedFilter& filter,
                                               bool copySourceNames)
    : TextureFilterModel(filter, copySourceNames) {}

BaseTextureFilterModel::~BaseTextureFilterModel() = default;

lumo::util::SharedPtr<lumo::filtermodule::DynamicTextureMap> BaseTextureFilterModel::textureMap() {
    lumo::plugin_common::TextureMapHolder* holder =
        lumo::plugin_common::TextureMapHolder::installed();
    // Without an installed holder the caller gets an empty pointer, so the result has to be
    // checked before use.
    if (!holder) {
        LUMO_FAIL("ApplicationController::getInstance()");
        return lumo::util::SharedPtr<lumo::filtermodule::DynamicTextureMap>();
    }
    return holder->textureMap();
}

void BaseTextureFilterModel::addComboParameter(const String& name, const String& label,
                                               const std::vector<String>& entries,
                                               const lumo::util::Function1<void, int>& onChange) {
    auto* info = new lumo::filtermodule::ComboBoxControlInfo();
    info->label = label;
    // This index, the parameter's starting value and the final onChange(0) have to agree, or the
    // box and the model would start out on different entries.
    info->defaultIndex = 0;
    for (const String& entry : entries) {
        info->items.push_back(
            lumo::filtermodule::ComboBoxControlInfo::Item{entry, String(), String()});
    }
    auto* parameter = new lumo::filtermodule::Parameter<int>(name, info, 0);
    addParameter(parameter);
    // The signal carries no value, so the lambda reads the current one from the parameter. It
    // holds its own copy of onChange but only a raw pointer to the parameter, which must therefore
    // live as long as the signal can fire.
    parameter->value()->changed().connect(lumo::util::Function0<void>(
        [parameter, onChange] { onChange(parameter->value()->get()); }));
    // The parameter had its starting value before the connection was made, so this call is what
    // tells the model about it.
    onChange(0);
}

void BaseTextureFilterModel::addSliderParameter(const String& name, const String& label,
                                                const lumo::util::Function1<void, float>& onChange,
                                                float defaultValue, float minimum, float maximum) {
    auto* info = new lumo::filtermodule::SliderControlInfo();
    info->label = label;
    info->caption = label;
    info->decimals = 0;
    // The slider range and the value range are set to the same limits, which makes the slider's
    // position equal to the value with no scaling.
    info->sliderMinimum = minimum;
    info->sliderMaximum = maximum;
    info->sliderDefault = defaultValue;
    info->valueMinimum = minimum;
    info->valueMaximum = maximum;
    info->unit = String();
    auto* parameter = new lumo::filtermodule::Parameter<float>(name, info, defaultValue);
    ParameterDescription& description = parameter->uiinfo();
    // The C locale writes the default with a decimal point whatever language the user has set.
    description.defaultValueAsString =
        lumo::text::dtostr(info->defaultValue().first, lumo::text::LsCLocale);
    description.minimum[0] = minimum;
    description.maximum[0] = maximum;
    description.defaultValue[0] = defaultValue;
    addParameter(parameter);
    parameter->value()->changed().connect(lumo::util::Function0<void>(
        [parameter, onChange] { onChange(parameter->value()->get()); }));
    onChange(defaultValue);
}

String BaseTextureFilterModel::percentText(double x) {
    const double scaled = x * 100.0;
    const int32_t whole = int32_t(scaled >= 0.0 ? scaled + 0.5 : scaled - 0.5);
    return lumo::text::itostr(whole, 10) + String("%");
}

void BaseTextureFilterModel::setControlPointParameterLabels(const String& parameterName,
                                                            const String& label,
                                                            const String& shortLabel) {
    struct Record {
        int32_t order;
        String parameter;
        String label;
        String abbreviation;
    };
    const Record records[2] = {
        {0, String("diameter"), lumo::i18n::translate(String("Size")), String("diameter")},
        {1, parameterName, label, shortLabel}};
    for (const Record& r : records) {
        lumo::guiext::ControlPointParameterDescription description;
        // A model without one of the two parameters is fine: that record is skipped and the other
        // is still applied.
        if (!findParameterDescription(r.parameter, description)) {
            continue;
        }
        // Works on a copy of the present settings, so fields not assigned below keep their values.
        lumo::guiext::ControlPointParameterUi ui = description.ui;
        ui.order = r.order;
        ui.label = r.label;
        ui.abbreviation = r.abbreviation;
        // With the percentage formatter below, the small step is one percentage point and the
        // large step ten.
        ui.smallStep = 0.01f;
        ui.largeStep = 0.1f;
        ui.flag = false;
        ui.formatter = lumo::util::Function1<String, float>([](float v) { return percentText(v); });
        setParameterDescription(r.parameter, ui);
    }
}

}  // namespace pluginfilter
}  // namespace lumo
