#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "filtermodule/Parameter.h"
#include "gui/widgets/FrameLayout.h"

namespace lumo::filtermodule {

// The process-wide list of creators that pick the control of a described parameter. Creators
// are asked from the last added to the first, so the application's own come before the four
// defaults (which answer in the order check box, radio buttons, combo box, slider).
class PropertyControlFactory {
public:
    // A new widget for the parameter, owned by the caller; null when the creator passes.
    using Creator = lumo::util::Function1<lumo::gui::Widget*, ParameterBase*>;

    // Created on first use, on the GUI thread, and kept to the end of the process.
    static lumo::util::SharedPtr<PropertyControlFactory> instance();

    PropertyControlFactory();
    void add(const Creator& creator) { _creators.push_back(creator); }
    // Null, reported, when no creator answers.
    lumo::gui::Widget* create(ParameterBase* parameter) const;

private:
    std::vector<Creator> _creators;
};

// The default creators.
lumo::gui::Widget* createPropertySlider(ParameterBase* parameter);
lumo::gui::Widget* createPropertyComboBox(ParameterBase* parameter);
lumo::gui::Widget* createPropertyRadioButtonGroup(ParameterBase* parameter);
lumo::gui::Widget* createPropertyCheckBox(ParameterBase* parameter);

// A frame around the process-wide factory's control of one parameter; it owns the control and
// passes the keyboard focus on to it.
class PropertyControl : public lumo::gui::FrameLayout {
public:
    explicit PropertyControl(ParameterBase* parameter);

    // The focus entered the frame or its control.
    lumo::util::Signal0 focusEntered;

    lumo::gui::Widget* control() const { return clientWidget(); }

    void setFocus() override;
    void onFocusIn() override { focusEntered.emit(); }
    void onSubtreeFocusIn() override { focusEntered.emit(); }
};

}  // namespace lumo::filtermodule
