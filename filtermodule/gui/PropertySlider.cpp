/*
 * Sets up a labelled slider for a float or int parameter and shows entry labels as its value
 * changes. The constructor settles the scale first, because the range, default and current value
 * are all set in terms of it. Label entries replace the described scale with one step per entry,
 * and onParameterChanged then shows the label of the entry the value falls on.
 */
#include "filtermodule/gui/PropertySlider.h"

#include <memory>

#include "common/libs/stdlib/i18n/Translation.h"

namespace lumo::filtermodule {

namespace {

LabeledSlider::String literal(const char* text) {
    return LabeledSlider::String(text, lumo::text::MrmStatic);
}

// The entry index a value names; -1 when it names none an int can hold.
int entryIndex(float v) {
    // NaN fails both comparisons and gives -1. The bound is the largest float below 2^31, so the
    // cast never leaves the range of int. Fractions are cut off: 2.9 gives 2.
    return v >= 0.0f && v < 2147483520.0f ? static_cast<int>(v) : -1;
}

}  // namespace

LabeledSlider::String PropertySlider::sliderPartForName(const String& name) {
    static const char* const parts[][2] = {
        {"hue", "CaSliderRainbow"},
        {"brightness", "BsSliderBrightness"},
        {"contrast", "CaSliderContrast"},
        {"saturation", "CaSliderSaturation"},
        {"warmth", "CaSliderWarmth"},
        {"temperature", "CaSliderWarmth"},
        {"light_temperature", "CaSliderWarmthFlipped"},
        {"tint", "SliderTint"},
    };
    for (const auto& entry : parts) {
        if (name == literal(entry[0])) {
            return literal(entry[1]);
        }
    }
    return String();
}

LabeledSlider::String PropertySlider::unitFor(const String& name, const String& unit) {
    // Just the text "undefined" asks for a unit by name; an empty unit is returned as it is.
    if (unit != literal("undefined")) {
        return unit;
    }
    if (name == literal("rotation") || name == literal("hue")) {
        return literal("\xC2\xB0");
    }
    if (name == literal("light_temperature")) {
        return literal("K");
    }
    if (name == literal("grainSliderStrength")) {
        return String();
    }
    return literal("%");
}

PropertySlider::PropertySlider(ParameterBase* parameter, lumo::gui::Slider* slider,
                               const String& sliderPart, const String& thumbPart)
    : ParameterSliderBase(slider, sliderPart, thumbPart, String()) {
    setAutoResize(true);
    setMargins(0, 0, 2, 2);
    follow(parameter);
    if (!parameter) {
        LUMO_FAIL("false");
        return;
    }
    const ParameterDescription& d = parameter->uiinfo();
    if (dynamic_cast<const SliderControlInfo*>(parameter->controlInfo())) {
        LUMO_FAIL("false");
    } else {
        _scale.displayScale = d.displayScale;
        _scale.valueMinimum = d.minimum[0];
        _scale.valueMaximum = d.maximum[0];
        _scale.sliderMinimum = d.sliderMinimum;
        _scale.sliderMaximum = d.sliderMaximum;
        _unit = d.unit;
        _label = d.label;
        if (d.sliderKindFromName) {
            const String part = sliderPartForName(parameter->name());
            // A name without a part of its own keeps the part passed to the constructor.
            if (part.length() != 0) {
                setSliderPart(part);
            }
        }
    }
    _unit = unitFor(parameter->name(), _unit);
    setUnit(_unit);
    setDecimals(d.decimals);
    const bool emptyRange = !(d.minimum[0] != d.maximum[0]);
    // A description is expected to have either a value range or label entries. Having both or
    // neither is reported, and the setup goes on.
    if (emptyRange == d.labelEntries.empty()) {
        LUMO_FAIL("false");
    }
    if (d.components == 0 && !d.labelEntries.empty()) {
        // Three entries give a slider from 0 to 2 with a display scale of 1, so slider positions
        // equal entry indices.
        const float last = static_cast<float>(d.labelEntries.size() - 1);
        _scale = SliderScale{0.0f, last, 0.0f, last, 1.0f};
        const int index = entryIndex(parameterValue());
        if (index >= 0 && static_cast<size_t>(index) < d.labelEntries.size()) {
            setFixedText(d.labelEntries[static_cast<size_t>(index)].first);
        }
    }
    // An explicit slider range wins. Otherwise the value range is scaled: 0 to 1 with a display
    // scale of 100 gives 0 to 100.
    if (_scale.sliderMinimum < _scale.sliderMaximum) {
        setRange(_scale.sliderMinimum, _scale.sliderMaximum);
    } else {
        setRange(_scale.valueMinimum * _scale.displayScale,
                 _scale.valueMaximum * _scale.displayScale);
    }
    float defaultValue = parameterValue();
    if (d.defaultValueAsString.length() != 0) {
        // The default text is parsed into a clone rather than the parameter being edited. Without
        // such a text the current value serves as the default.
        const std::unique_ptr<ParameterBase> clone(parameter->clone());
        clone->value()->fromString(d.defaultValueAsString);
        if (auto* f = dynamic_cast<Parameter<float>*>(clone.get())) {
            defaultValue = f->value()->get();
        } else if (auto* i = dynamic_cast<Parameter<int>*>(clone.get())) {
            defaultValue = static_cast<float>(i->value()->get());
        }
    }
    setDefaultValue(toSliderScale(defaultValue));
    if (d.displayTransform && d.inverseDisplayTransform) {
        setDisplayTransforms(d.displayTransform, d.inverseDisplayTransform);
    }
    const float current = parameterValue();
    setValue(true, toSliderScale(current));
    parameter->setValueText(formatValueText(current));
    setCaption(lumo::i18n::translate(d.leftLabel.length() != 0 ? d.leftLabel : d.label));
    // Set after the entry label above, so a right label takes its place at the start.
    if (d.rightLabel.length() != 0) {
        setFixedText(lumo::i18n::translate(d.rightLabel));
    }
    LabeledSlider::setToolTip(lumo::i18n::translate(d.tooltip));
    setSteps(d.ui.smallStep, d.ui.largeStep);
}

void PropertySlider::onParameterChanged(float v) {
    ParameterBase* p = parameter();
    if (p && !p->uiinfo().labelEntries.empty()) {
        const auto& entries = p->uiinfo().labelEntries;
        const int i = entryIndex(v);
        // Written as a negation so that NaN is reported too. With three entries 1.7 shows entry 1,
        // while 3 is reported and sets no entry label; the base class still receives the value.
        if (!(v < static_cast<float>(entries.size()))) {
            LUMO_FAIL("(int)value < (int)prop->uiinfo().labelEntries.size()");
        }
        if (i >= 0 && static_cast<size_t>(i) < entries.size()) {
            setFixedText(entries[static_cast<size_t>(i)].first);
            p->setValueText(entries[static_cast<size_t>(i)].first);
        }
    }
    ParameterSliderBase::onParameterChanged(v);
}

}  // namespace lumo::filtermodule
