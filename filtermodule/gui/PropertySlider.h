#pragma once

#include "filtermodule/gui/ParameterSliderBase.h"

namespace lumo::filtermodule {

// The slider of a parameter described by a ParameterDescription: range, scale, unit, decimals,
// captions, default, key steps and display transforms come from the description, the track
// style from the parameter's name for the common colour adjustments, and a list of named
// values is stepped through by index. Float and int parameters.
class PropertySlider : public ParameterSliderBase {
public:
    // A null slider makes the widget create its own.
    PropertySlider(ParameterBase* parameter, lumo::gui::Slider* slider, const String& sliderPart,
                   const String& thumbPart);

    // The track part a parameter name asks for; empty for other names.
    static String sliderPartForName(const String& name);
    // The unit of a description: "undefined" asks for one derived from the name.
    static String unitFor(const String& name, const String& unit);

protected:
    void onParameterChanged(float v) override;

private:
    String _label;
};

}  // namespace lumo::filtermodule
