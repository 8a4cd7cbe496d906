/*
 * Carries values between on-image controls, which work in percentages, and filter parameters,
 * which have their own ranges and a display text. A setter finds the parameter's range, converts
 * the percentage, optionally mirrors it, then writes the text and the value. Range and text both
 * prefer the parameter's control info and turn to its general UI info only when there is none, so
 * the two must keep to the same order of choice.
 */
#include "plugin/common/gui/overlay/FilterParameterConversion.h"

#include <cmath>
#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/convert.h"
#include "common/libs/stdlib/util/Exception.h"
#include "filtermodule/Parameter.h"
#include "plugin/common/gui/overlay/OnImageParameter.h"

namespace lumo::plugin_common {

namespace {

using filtermodule::ComboBoxControlInfo;
using filtermodule::ParameterBase;
using filtermodule::SliderControlInfo;
using String = filtermodule::String;

// Throws after the report, so callers never continue with a kind of control info that has no range
// or text rule.
[[noreturn]] void invalidType() {
    LUMO_FAIL("false");
    throw Exception("Invalid type");
}

bool startsWith(const String& text, const char* prefix) {
    const std::string s(text.data(), text.length());
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return s.rfind(prefix, 0) == 0;
}

// Rounded to a multiple of 10^-decimals, written with "%g" in the "C" locale.
std::string rounded(double value, int decimals) {
    // With one decimal, 12.34 becomes floor(123.9) = 123 steps, or 12.3. Halves go upwards for
    // negative values too: -2.5 without decimals gives -2.
    const double step = std::pow(10.0, -decimals);
    const double r = std::floor(value / step + 0.5) * step;
    const String text = text::dtostr(r, text::LsCLocale);
    return std::string(text.data(), text.length());
}

float currentValue(const ParameterBase& parameter) {
    if (auto* f = dynamic_cast<const filtermodule::FloatParameter*>(&parameter)) {
        return f->value()->get();
    }
    if (auto* i = dynamic_cast<const filtermodule::IntParameter*>(&parameter)) {
        return static_cast<float>(i->value()->get());
    }
    // Parameters that are neither float nor integer count as 0.
    return 0.0f;
}

// Far below what a pointer moves (a control pixel over a few thousand), above float rounding.
constexpr float kEchoTolerance = 1e-6f;

}  // namespace

std::pair<float, float> filterParameterRange(const ParameterBase& parameter) {
    if (const filtermodule::ParameterControlInfo* info = parameter.controlInfo()) {
        if (auto* slider = dynamic_cast<const SliderControlInfo*>(info)) {
            return {slider->valueMinimum, slider->valueMaximum};
        }
        if (auto* combo = dynamic_cast<const ComboBoxControlInfo*>(info)) {
            // Values are item indices, so three items give the range 0 to 2.
            return {0.0f, static_cast<float>(combo->items.size()) - 1.0f};
        }
        invalidType();
    }
    const auto& d = parameter.uiinfo();
    // The value range counts only if it is not empty in its first component; otherwise the
    // slider's range serves as the value range.
    if (d.minimum[0] < d.maximum[0]) {
        return {d.minimum[0], d.maximum[0]};
    }
    return {d.sliderMinimum, d.sliderMaximum};
}

void updateParameterValueText(ParameterBase& parameter, float value) {
    if (const filtermodule::ParameterControlInfo* info = parameter.controlInfo()) {
        if (auto* s = dynamic_cast<const SliderControlInfo*>(info)) {
            const double span = double(s->valueMaximum) - s->valueMinimum;
            // Moves the value from its stored range to the one the slider displays: 0.75 in 0 to
            // 1, shown on -100 to 100, gives 200 * 0.75 - 100 = 50. An empty value range shows the
            // slider minimum instead of dividing by zero.
            const double display = span != 0.0 ? (double(s->sliderMaximum) - s->sliderMinimum) *
                                                         (value - s->valueMinimum) / span +
                                                     s->sliderMinimum
                                               : s->sliderMinimum;
            const std::string unit(s->unit.data(), s->unit.length());
            parameter.setValueText(String(rounded(display, s->decimals) + unit));
            return;
        }
        // A combo box gets no value text, so an existing one is left alone.
        if (dynamic_cast<const ComboBoxControlInfo*>(info)) {
            return;
        }
        invalidType();
    }
    const auto& d = parameter.uiinfo();
    double display = value;
    if (d.sliderMinimum < d.sliderMaximum) {
        // Without a value range of its own the value is already in slider units, as
        // filterParameterRange gives it, and is shown unchanged.
        if (d.minimum[0] < d.maximum[0]) {
            display = (double(d.sliderMaximum) - d.sliderMinimum) * (value - d.minimum[0]) /
                          (double(d.maximum[0]) - d.minimum[0]) +
                      d.sliderMinimum;
        }
    } else {
        display = value * double(d.displayScale);
    }
    std::string unit(d.unit.data(), d.unit.length());
    // The literal word "undefined" marks a missing unit, which is then chosen by the start of the
    // parameter's name. An empty unit is respected and adds nothing.
    if (unit == "undefined") {
        const String& name = parameter.name();
        if (startsWith(name, "rotation") || startsWith(name, "hue")) {
            unit = "\xC2\xB0";
        } else if (startsWith(name, "light_temperature")) {
            unit = "K";
        } else if (startsWith(name, "grainSliderStrength")) {
            unit = "";
        } else {
            unit = "%";
        }
    }
    parameter.setValueText(String(rounded(display, d.decimals) + unit));
}

void setFilterParameterFromPercentage(ParameterBase* parameter, bool invert, float percentage) {
    auto* f = dynamic_cast<filtermodule::FloatParameter*>(parameter);
    if (!f) {
        LUMO_FAIL("filter_param");
        return;
    }
    const auto range = filterParameterRange(*f);
    // A control that hands the parameter's own value back (after a range update, with the
    // rounding of the way there and back) changes nothing: writing it would be a change, and a
    // step of the history, that nobody made.
    const float current = f->value()->get();
    // The stored value is mirrored first, as on the way in, so that like is compared with like. In
    // the range 0 to 10 with inversion, a stored 7 is shown as 3, or 0.3, and an incoming 0.3 is
    // ignored.
    const float shown =
        absoluteToPercentage(invert ? range.second - current : current, range.first, range.second);
    if (std::fabs(shown - percentage) <= kEchoTolerance) {
        return;
    }
    float value = percentageToAbsolute(percentage, range.first, range.second);
    if (invert) {
        value = range.second - value;
    }
    // The text goes first, so code that reacts to the new value finds a text that already matches
    // it.
    updateParameterValueText(*f, value);
    f->value()->set(value);
}

// Converts as the float setter does, but writes on every call that gets an integer parameter.
void setIntFilterParameterFromPercentage(ParameterBase* parameter, bool invert, float percentage) {
    auto* i = dynamic_cast<filtermodule::IntParameter*>(parameter);
    if (!i) {
        LUMO_FAIL("filter_param");
        return;
    }
    const auto range = filterParameterRange(*i);
    float value = percentageToAbsolute(percentage, range.first, range.second);
    if (invert) {
        value = range.second - value;
    }
    updateParameterValueText(*i, value);
    // The cast drops the fraction, so 2.8 is stored as 2.
    i->value()->set(static_cast<int>(value));
}

// Rebuilds the text from the stored value without writing the value itself.
void refreshParameterValueText(ParameterBase* parameter) {
    if (!parameter) {
        LUMO_FAIL("filter_param");
        return;
    }
    updateParameterValueText(*parameter, currentValue(*parameter));
}

}  // namespace lumo::plugin_common
