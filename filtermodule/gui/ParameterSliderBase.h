#pragma once

#include "filtermodule/Parameter.h"
#include "filtermodule/gui/LabeledSlider.h"
#include "filtermodule/gui/ParameterBinding.h"

namespace lumo::filtermodule {

// The mapping between a parameter's values and slider positions, in 32-bit floats: linear
// between the value range and a non-empty slider range, otherwise a factor. Equal value bounds
// leave nothing to map: the identity is used there instead of a division by zero.
struct SliderScale {
    float valueMinimum = 0.0f;
    float valueMaximum = 0.0f;
    float sliderMinimum = 0.0f;
    float sliderMaximum = 0.0f;
    float displayScale = 1.0f;

    float toSlider(float v) const;
    float fromSlider(float p) const;
    // Into the value range; inverted bounds give the minimum.
    float clampValue(float v) const;
    // The slider position of v rounded to the decimals, printed "%g" in the C locale, unit
    // appended.
    LabeledSlider::String format(float v, int decimals, const LabeledSlider::String& unit) const;
};

// A labelled slider bound to a float or int parameter: it writes the parameter on every user
// change, follows every outside change without writing back, and brackets a drag with the
// parameter's changeStarted and changeCommitted. The keyboard focus goes to its thumb.
class ParameterSliderBase : public LabeledSlider {
public:
    ParameterSliderBase(lumo::gui::Slider* slider, const String& sliderPart,
                        const String& thumbPart, const String& iconPart);

    float toSliderScale(float v) const { return _scale.toSlider(v); }
    float fromSliderScale(float p) const { return _scale.fromSlider(p); }
    String formatValueText(float v) const { return _scale.format(v, decimals(), _unit); }
    // Null once the parameter is gone.
    ParameterBase* parameter() const { return _binding.get(); }
    void writeParameter(double sliderValue);

    void setFocus() override { focusThumb(); }

protected:
    // Follows the parameter's value signal (float or int); false, reported, for another type.
    bool follow(ParameterBase* parameter);
    // The parameter's value as a float.
    float parameterValue() const;
    virtual void onParameterChanged(float v) { setValue(true, toSliderScale(v)); }

    SliderScale _scale;
    String _unit;
    ParameterBinding _binding;
};

}  // namespace lumo::filtermodule
