#pragma once

#include "filtermodule/Parameter.h"
#include "filtermodule/gui/ParameterBinding.h"
#include "gui/widgets/Button.h"

namespace lumo::filtermodule {

// A check box bound to a bool or int parameter (checked: true, or an int above 0). A click is
// one gesture: changeStarted, the value (an int becomes 1 or 0) and its text, changeCommitted.
// The box follows outside changes without writing back, and building it records no gesture:
// an int that is neither 0 nor 1 is set to what the box shows without one.
class ParameterCheckbox : public lumo::gui::Checkbox {
public:
    // Null once the parameter is gone.
    ParameterBase* parameter() const { return _binding.get(); }

protected:
    explicit ParameterCheckbox(ParameterBase* parameter);
    // Connects value and box and shows the current value; call once the subclass is built.
    void follow();
    // The value text for a state; empty leaves the text as it is.
    virtual String valueTextFor(bool checked) const = 0;

private:
    bool parameterState() const;
    void onParameterChanged();
    void onToggled(bool checked);
    void store(bool checked);

    ParameterBinding _binding;
};

}  // namespace lumo::filtermodule
