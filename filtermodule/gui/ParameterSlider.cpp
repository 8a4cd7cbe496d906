/*
 * Creates the concrete slider, check box and combo box from the control info attached to a
 * parameter. Each create function casts the parameter to its value type, then the info to the
 * matching kind, before choosing a widget. The detail classes apply the info's settings first and
 * attach to the parameter afterwards, so the first value shown meets the final texts, range or
 * items.
 */
#include "filtermodule/gui/ParameterSlider.h"

#include "filtermodule/gui/PluginComboBoxMenuItem.h"
#include "filtermodule/gui/PropertyControl.h"

namespace lumo::filtermodule {

namespace {

lumo::gui::Widget::String literal(const char* text) {
    return lumo::gui::Widget::String(text, lumo::text::MrmStatic);
}

// Shared by the constructor and bind(), so that a rebound slider falls back to the same default
// part.
lumo::gui::Widget::String sliderPartOf(const SliderControlInfo& info) {
    return info.sliderPart.length() != 0 ? info.sliderPart : literal("CaSlider");
}

}  // namespace

namespace detail {

LabeledSlider::LabeledSlider(const SliderControlInfo& info, Parameter<float>* parameter)
    : ParameterSliderBase(nullptr, sliderPartOf(info), literal("CaSliderThumb"), info.iconPart) {
    bind(info, parameter);
}

// Serves construction and rebinding alike. The parameter must not be null, as its value is read at
// the end; createSlider() and rebindSlider() ensure this through their casts.
void LabeledSlider::bind(const SliderControlInfo& info, Parameter<float>* parameter) {
    _scale = SliderScale{info.valueMinimum, info.valueMaximum, info.sliderMinimum,
                         info.sliderMaximum, 1.0f};
    _unit = info.unit;
    setMargins(0, 0, 2, 2);
    setSliderPart(sliderPartOf(info));
    setRange(info.sliderMinimum, info.sliderMaximum);
    setUnit(info.unit);
    setDecimals(info.decimals);
    // The qualified name calls the general slider's version directly, bypassing virtual dispatch.
    lumo::filtermodule::LabeledSlider::setToolTip(info.tooltip);
    setSteps(info.smallStep, info.largeStep);
    setCaption(info.caption);
    if (info.fillPart.length() != 0) {
        setFillPart(true, info.fillPart);
    }
    if (info.fixedText.length() != 0) {
        setFixedText(info.fixedText);
    }
    // In slider units: a double click puts the slider there.
    setDefaultValue(info.sliderDefault);
    // Releases the parameter followed before, then connects to the new one. Connecting reports no
    // value by itself, so the current one is shown explicitly afterwards.
    follow(parameter);
    showParameterValue(parameter->value()->get());
}

// Both texts are set before follow(), which asks valueTextFor() for one when the parameter holds
// something other than 0 or 1.
Checkbox::Checkbox(const CheckboxControlInfo& info, Parameter<int>* parameter)
    : ParameterCheckbox(parameter),
      _checkedText(info.checkedText),
      _uncheckedText(info.uncheckedText) {
    setCaption(info.label);
    follow();
}

lumo::gui::Widget::String Checkbox::valueTextFor(bool checked) const {
    return checked ? _checkedText : _uncheckedText;
}

ComboBox::ComboBox(const ComboBoxControlInfo& info, Parameter<int>* parameter)
    : ParameterComboBox(parameter, literal("ComboBox")) {
    // List order defines the values: the third item has index 2 and stands for value 2. The items
    // must exist before follow(), which selects one and reads its text.
    for (const ComboBoxControlInfo::Item& item : info.items) {
        addItem(item.label, item.text1, item.text2, PluginComboBoxMenuItem::KRadio,
                item.text2.length() != 0 ? 10 : 0);
    }
    follow(info.applyOnHighlight);
}

}  // namespace detail

lumo::gui::Widget* createSlider(ParameterBase* parameter) {
    // A null parameter casts to null, leaves the info null as well and so ends in the fallback
    // below.
    auto* p = dynamic_cast<Parameter<float>*>(parameter);
    const auto* info = p ? dynamic_cast<const SliderControlInfo*>(p->controlInfo()) : nullptr;
    if (info) {
        return new detail::LabeledSlider(*info, p);
    }
    return createPropertySlider(parameter);
}

lumo::gui::Widget* createCheckbox(ParameterBase* parameter) {
    auto* p = dynamic_cast<Parameter<int>*>(parameter);
    const auto* info = p ? dynamic_cast<const CheckboxControlInfo*>(p->controlInfo()) : nullptr;
    if (info) {
        return new detail::Checkbox(*info, p);
    }
    return createPropertyCheckBox(parameter);
}

lumo::gui::Widget* createComboBox(ParameterBase* parameter) {
    auto* p = dynamic_cast<Parameter<int>*>(parameter);
    if (!p) {
        return nullptr;
    }
    if (const auto* info = dynamic_cast<const ComboBoxControlInfo*>(p->controlInfo())) {
        return new detail::ComboBox(*info, p);
    }
    return createPropertyComboBox(parameter);
}

void rebindSlider(lumo::gui::Widget* widget, ParameterBase* parameter) {
    // The cast asks for the class in detail; a plain lumo::filtermodule::LabeledSlider, which has
    // no bind(), is refused.
    auto* slider = dynamic_cast<detail::LabeledSlider*>(widget);
    auto* p = dynamic_cast<Parameter<float>*>(parameter);
    const auto* info = p ? dynamic_cast<const SliderControlInfo*>(p->controlInfo()) : nullptr;
    if (!slider || !info) {
        LUMO_FAIL("false");
        return;
    }
    slider->bind(*info, p);
}

}  // namespace lumo::filtermodule
