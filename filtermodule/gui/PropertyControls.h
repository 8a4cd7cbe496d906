#pragma once

#include "filtermodule/Parameter.h"
#include "filtermodule/gui/ParameterBinding.h"
#include "filtermodule/gui/ParameterCheckbox.h"
#include "filtermodule/gui/ParameterComboBox.h"
#include "gui/widgets/ToggleButtonGroup.h"

namespace lumo::filtermodule {

// The combo box of an int parameter described by entries (or, failing them, label entries,
// which become its entries once); item i is value i.
class PropertyComboBox : public ParameterComboBox {
public:
    explicit PropertyComboBox(Parameter<int>* parameter);
};

// One toggle button per label entry of an int parameter; the checked one is the value. It
// writes the value on a pick and brackets no gesture.
class PropertyRadioButtonGroup : public lumo::gui::MultiToggleButtonGroup {
public:
    explicit PropertyRadioButtonGroup(Parameter<int>* parameter);

    void styleChanged() override;

private:
    void onParameterChanged(int value);
    void onButtonSelected(size_t index);
    String entryLabel(int value) const;

    ParameterBinding _binding;
};

// The check box of a bool or int parameter described by a description; with exactly two label
// entries their labels are the value texts of unchecked and checked.
class PropertyCheckBox : public ParameterCheckbox {
public:
    explicit PropertyCheckBox(ParameterBase* parameter);

protected:
    String valueTextFor(bool checked) const override;
};

}  // namespace lumo::filtermodule
