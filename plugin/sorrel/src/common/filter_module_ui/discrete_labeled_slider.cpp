/*
 * Builds a slider that shows an integer parameter as a position on a discrete scale. `create`
 * tests the parameter and its control info; the constructor turns that info into a scale, sets the
 * range and then ties the slider to the parameter.
 */
#include "plugin/sorrel/src/common/filter_module_ui/discrete_labeled_slider.h"

namespace lumo::sorrel::detail {

namespace {

gui::Widget::String literal(const char* s) {
    return gui::Widget::String(s, text::MrmStatic);
}

}  // namespace

DiscreteLabeledSlider::DiscreteLabeledSlider(const DiscreteSliderControlInfo& info,
                                             filtermodule::Parameter<int>* parameter)
    : ParameterSliderBase(
          new gui::DiscreteSlider(literal("CaSlider"), literal("RoundSliderThumb"), String()),
          literal("CaSlider"), literal("CaSliderThumb"), String()) {
    // Positions map to values by the offset; an empty position range maps them as they are
    // (an empty slider range is the scale's identity).
    const float minimum = static_cast<float>(info.minimumPosition);
    const float maximum = static_cast<float>(info.maximumPosition);
    const float offset = minimum < maximum ? static_cast<float>(info.valueOffset) : 0.0f;
    // The first pair is the value range, the second the position range: positions 1 to 5 with
    // offset -1 give values 0 to 4, so value 3 stands at position 4.
    _scale = minimum < maximum ? filtermodule::SliderScale{minimum + offset, maximum + offset,
                                                           minimum, maximum, 1.0f}
                               : filtermodule::SliderScale{minimum, maximum, 0.0f, 0.0f, 1.0f};
    _unit = String();
    setMargins(0, 0, 2, 2);
    setRange(minimum, maximum);
    setDecimals(0);
    setSteps(1.0f, 1.0f);
    setCaption(info.caption);
    setUnit(String());
    setDefaultValue(info.defaultPosition);
    follow(parameter);
    // The parameter already holds a value, so the slider is moved to it here instead of waiting
    // for the first change.
    onParameterChanged(static_cast<float>(parameter->value()->get()));
}

gui::Widget* DiscreteLabeledSlider::create(filtermodule::ParameterBase* parameter) {
    auto* p = dynamic_cast<filtermodule::Parameter<int>*>(parameter);
    // A cast of a null pointer gives null, so a null parameter, another type and another control
    // info all end in the same null result.
    const auto* info =
        p ? dynamic_cast<const DiscreteSliderControlInfo*>(p->controlInfo()) : nullptr;
    return info ? new DiscreteLabeledSlider(*info, p) : nullptr;
}

}  // namespace lumo::sorrel::detail
