#pragma once

#include "gui/widgets/FrameLayout.h"

namespace lumo::filtermodule {

class ParameterBase;

// The combo box of an integer parameter with a list of entries, with its label on the left.
// `create` is a parameter-widget creator: null unless the parameter shows as a combo box (or,
// shown automatically, is an integer parameter with entries) and has a label.
class ParameterLabelComboBox : public lumo::gui::FrameLayout {
public:
    explicit ParameterLabelComboBox(ParameterBase* parameter);
    static lumo::gui::Widget* create(ParameterBase* parameter);
};

// The same combo box alone, centred; no label needed.
class ParameterCenteredComboBox : public lumo::gui::FrameLayout {
public:
    explicit ParameterCenteredComboBox(ParameterBase* parameter);
    static lumo::gui::Widget* create(ParameterBase* parameter);
};

}  // namespace lumo::filtermodule
