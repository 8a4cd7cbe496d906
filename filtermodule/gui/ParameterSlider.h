#pragma once

#include "filtermodule/Parameter.h"
#include "filtermodule/ParameterControlInfo.h"
#include "filtermodule/gui/ParameterCheckbox.h"
#include "filtermodule/gui/ParameterComboBox.h"
#include "filtermodule/gui/ParameterSliderBase.h"

namespace lumo::filtermodule {

namespace detail {

// The slider of a float parameter with a slider control info; it can be bound anew to another
// parameter (the icon chosen at construction stays).
class LabeledSlider : public ParameterSliderBase {
public:
    LabeledSlider(const SliderControlInfo& info, Parameter<float>* parameter);

    void bind(const SliderControlInfo& info, Parameter<float>* parameter);
    void showParameterValue(float v) { onParameterChanged(v); }
};

// The check box of an int parameter with a check-box control info.
class Checkbox : public ParameterCheckbox {
public:
    Checkbox(const CheckboxControlInfo& info, Parameter<int>* parameter);

protected:
    String valueTextFor(bool checked) const override;

private:
    String _checkedText;
    String _uncheckedText;
};

// The combo box of an int parameter with a combo-box control info; item i is value i.
class ComboBox : public ParameterComboBox {
public:
    ComboBox(const ComboBoxControlInfo& info, Parameter<int>* parameter);
};

}  // namespace detail

// The widget of a parameter with a control info of the kind asked for; any other parameter
// goes to the property controls, which may answer null. The caller owns the widget.
lumo::gui::Widget* createSlider(ParameterBase* parameter);
lumo::gui::Widget* createCheckbox(ParameterBase* parameter);
// Null for a null parameter or one that is not an int parameter.
lumo::gui::Widget* createComboBox(ParameterBase* parameter);
// Binds a slider of this family to a float parameter with a slider control info; anything
// else is reported and changes nothing.
void rebindSlider(lumo::gui::Widget* widget, ParameterBase* parameter);

}  // namespace lumo::filtermodule
