#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "filtermodule/ParameterTraits.h"

namespace lumo::filtermodule {

// Which widget shows a parameter and with which settings; owned by the parameter, which reads
// its label and the text of its default value from it.
class ParameterControlInfo {
public:
    virtual ~ParameterControlInfo() = default;
    // A new control info of the same kind with every field copied; the caller owns it.
    virtual ParameterControlInfo* clone() const;
    // The default value in the text form the parameter's value reads.
    virtual String defaultValueAsString() const;

    String text;
    String label;
    bool flag = false;
};

// Kinds without a widget, so that parameters set only in code can be reset.
class NoUiFloatControlInfo : public ParameterControlInfo {
public:
    ParameterControlInfo* clone() const override { return new NoUiFloatControlInfo(*this); }
    String defaultValueAsString() const override;

    float defaultValue = 0.0f;
};

class NoUiIntControlInfo : public ParameterControlInfo {
public:
    ParameterControlInfo* clone() const override { return new NoUiIntControlInfo(*this); }
    String defaultValueAsString() const override;

    int32_t defaultValue = 0;
};

class NoUiStringControlInfo : public ParameterControlInfo {
public:
    ParameterControlInfo* clone() const override { return new NoUiStringControlInfo(*this); }
    String defaultValueAsString() const override { return defaultValue; }

    String defaultValue;
};

class CheckboxControlInfo : public ParameterControlInfo {
public:
    ParameterControlInfo* clone() const override { return new CheckboxControlInfo(*this); }
    String defaultValueAsString() const override;

    bool defaultValue = false;
    // When either is set, the check box writes the matching one as the value text.
    String checkedText;
    String uncheckedText;
    String thirdText;
};

class ComboBoxControlInfo : public ParameterControlInfo {
public:
    struct Item {
        String label;
        String text1;
        String text2;
    };

    ParameterControlInfo* clone() const override { return new ComboBoxControlInfo(*this); }
    String defaultValueAsString() const override;

    bool applyOnHighlight = false;
    int32_t defaultIndex = 0;
    std::vector<Item> items;
};

class SliderControlInfo : public ParameterControlInfo {
public:
    SliderControlInfo() = default;
    SliderControlInfo(const SliderControlInfo& other) = default;

    ParameterControlInfo* clone() const override { return new SliderControlInfo(*this); }
    String defaultValueAsString() const override;
    // (default value, slider span): the slider default mapped onto the value range. A slider of
    // zero span has no position to map and gives the value minimum.
    std::pair<float, float> defaultValue() const;

    int32_t decimals = 0;
    float valueMinimum = 0.0f;
    float valueMaximum = 1.0f;
    float sliderMinimum = 0.0f;
    float sliderMaximum = 100.0f;
    float sliderDefault = 50.0f;
    // Empty means the style part "CaSlider".
    String sliderPart;
    String fillPart;
    String unit = String("%", lumo::text::MrmStatic);
    String caption;
    String fixedText;
    String iconPart;
    float smallStep = 1.0f;
    float largeStep = 10.0f;
    String tooltip;
};

}  // namespace lumo::filtermodule
