#pragma once

#include "filtermodule/Parameter.h"
#include "filtermodule/gui/ParameterBinding.h"
#include "filtermodule/gui/PluginComboBox.h"

namespace lumo::filtermodule {

// A plug-in combo box bound to an int parameter whose value is the item index. Opening the
// menu starts a gesture, closing it commits the gesture when an item was chosen and cancels it
// otherwise; a choice (and, when asked, every highlighted item) is written at once.
class ParameterComboBox : public PluginComboBox {
public:
    // The parameter's value; 0 once the parameter is gone.
    int currentValue() const;
    // Null once the parameter is gone.
    Parameter<int>* parameter() const { return _binding.as<int>(); }

protected:
    ParameterComboBox(Parameter<int>* parameter, const String& styleName);
    // After the items are added: connects everything and shows the current value.
    void follow(bool applyOnHighlight);

private:
    void onMenuAboutToOpen();
    void onMenuClosed();
    void onParameterChanged(int value);
    void onSelectionChanged(uint64_t index);
    void onHighlighted(uint64_t index);

    bool _choiceMade = false;
    ParameterBinding _binding;
};

}  // namespace lumo::filtermodule
