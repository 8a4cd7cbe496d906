/*
 * Links a slider to a float or int parameter across a linear scale. User changes pass through
 * writeParameter(), which converts to value units, clamps, and stores first the text, then the
 * value. The parameter's change signal leads back to onParameterChanged(). Until follow() has
 * bound a parameter, user changes are dropped.
 */
#include "filtermodule/gui/ParameterSliderBase.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/text/convert.h"

namespace lumo::filtermodule {

// With values 0 to 1 on a slider from 0 to 100, 0.25 gives 100 * 0.25 / 1 + 0 = 25. An empty or
// inverted slider range turns the mapping off and leaves only the factor displayScale.
float SliderScale::toSlider(float v) const {
    if (sliderMinimum < sliderMaximum) {
        // Equal value bounds would divide by zero below.
        if (!(valueMinimum != valueMaximum)) {
            return v;
        }
        return (sliderMaximum - sliderMinimum) * (v - valueMinimum) /
                   (valueMaximum - valueMinimum) +
               sliderMinimum;
    }
    return v * displayScale;
}

// Undoes toSlider() branch by branch: on the same scale, 25 gives 1 * 25 / 100 + 0 = 0.25. A
// displayScale of 0 cannot be divided out, so p is returned unchanged.
float SliderScale::fromSlider(float p) const {
    if (sliderMinimum < sliderMaximum) {
        if (!(valueMinimum != valueMaximum)) {
            return p;
        }
        return (valueMaximum - valueMinimum) * (p - sliderMinimum) /
                   (sliderMaximum - sliderMinimum) +
               valueMinimum;
    }
    return displayScale != 0 ? p / displayScale : p;
}

// The order of arguments matters for a NaN: std::min keeps its first argument when the comparison
// fails, so with ordered bounds the result is valueMaximum.
float SliderScale::clampValue(float v) const {
    return std::max(valueMinimum, std::min(valueMaximum, v));
}

LabeledSlider::String SliderScale::format(float v, int decimals,
                                          const LabeledSlider::String& unit) const {
    const float p = toSlider(v);
    const float step = std::pow(10.0f, static_cast<float>(-decimals));
    // With one decimal, 12.34 becomes floor(123.4 + 0.5) * 0.1 = 12.3. Halves go upwards for
    // negative numbers too: -2.5 without decimals gives -2.
    const float r = std::floor(p / step + 0.5f) * step;
    return lumo::text::dtostr(r, lumo::text::LsCLocale) + unit;
}

ParameterSliderBase::ParameterSliderBase(lumo::gui::Slider* slider, const String& sliderPart,
                                         const String& thumbPart, const String& iconPart)
    : LabeledSlider(slider, sliderPart, thumbPart, iconPart, 0, 0.0f, 1.0f, 0.0f,
                    String("%", lumo::text::MrmStatic), String()) {
    // Listens to user changes only, so a value shown by code is not written back through this
    // slot.
    userValueChanged.connect([this](double p) { writeParameter(p); });
    dragStarted.connect([this] { _binding.changeStarted(); });
    dragEnded.connect([this] { _binding.changeCommitted(); });
}

bool ParameterSliderBase::follow(ParameterBase* parameter) {
    _binding.bind(parameter);
    if (auto* f = dynamic_cast<Parameter<float>*>(parameter)) {
        _binding.keep(
            f->value()->valueChanged().connect([this](float v) { onParameterChanged(v); }));
        return true;
    }
    if (auto* i = dynamic_cast<Parameter<int>*>(parameter)) {
        _binding.keep(i->value()->valueChanged().connect(
            [this](int v) { onParameterChanged(static_cast<float>(v)); }));
        return true;
    }
    LUMO_FAIL("false");
    return false;
}

float ParameterSliderBase::parameterValue() const {
    if (Parameter<float>* f = _binding.as<float>()) {
        return f->value()->get();
    }
    if (Parameter<int>* i = _binding.as<int>()) {
        return static_cast<float>(i->value()->get());
    }
    return 0.0f;
}

void ParameterSliderBase::writeParameter(double sliderValue) {
    if (!_binding.get()) {
        return;
    }
    // A typed number arrives unclamped, so the limits are applied here, in value units.
    const float v = _scale.clampValue(fromSliderScale(static_cast<float>(sliderValue)));
    _binding.setValueText(formatValueText(v));
    if (Parameter<float>* f = _binding.as<float>()) {
        f->value()->set(v);
    } else if (Parameter<int>* i = _binding.as<int>(); i && !std::isnan(v)) {
        // Truncated toward zero, within the range an int holds.
        i->value()->set(static_cast<int>(std::clamp(v, -2147483648.0f, 2147483520.0f)));
    }
}

}  // namespace lumo::filtermodule
