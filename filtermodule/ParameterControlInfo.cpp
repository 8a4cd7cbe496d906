/*
 * Turns each control kind's default into the text that resetting a parameter parses back into its
 * value. The slider is the one kind that computes its default, by mapping a slider position onto
 * the value range.
 */
#include "filtermodule/ParameterControlInfo.h"

#include "common/libs/stdlib/text/convert.h"

namespace lumo::filtermodule {

// Copies only the base fields, so each derived kind overrides it to keep its own type and
// settings.
ParameterControlInfo* ParameterControlInfo::clone() const {
    return new ParameterControlInfo(*this);
}

String ParameterControlInfo::defaultValueAsString() const {
    LUMO_FAIL("false");
    return String();
}

String NoUiFloatControlInfo::defaultValueAsString() const {
    return floatText(defaultValue);
}

String NoUiIntControlInfo::defaultValueAsString() const {
    return lumo::text::itostr(defaultValue, 10);
}

String CheckboxControlInfo::defaultValueAsString() const {
    return String(defaultValue ? "true" : "false", lumo::text::MrmStatic);
}

// The text is the item's index, not its label.
String ComboBoxControlInfo::defaultValueAsString() const {
    return lumo::text::itostr(defaultIndex, 10);
}

std::pair<float, float> SliderControlInfo::defaultValue() const {
    const float span = sliderMaximum - sliderMinimum;
    if (span == 0.0f) {
        return {valueMinimum, span};
    }
    // Linear mapping: with the default settings, slider position 50 on 0 to 100 and values 0 to 1
    // give 1 * 50 / 100 + 0 = 0.5, with a span of 100.
    return {(valueMaximum - valueMinimum) * (sliderDefault - sliderMinimum) / span + valueMinimum,
            span};
}

String SliderControlInfo::defaultValueAsString() const {
    return floatText(defaultValue().first);
}

}  // namespace lumo::filtermodule
