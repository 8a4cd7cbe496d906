/*
 * Supplies the defaults of a filter module: "Default" for both parts of the name, a parameter list
 * built on _model and a new control-point overlay.
 */
#include "filtermodule/gui/BaseFilterModule.h"

#include "filtermodule/gui/ParameterListWidget.h"
#include "guiext/velm/ControlPointOverlay.h"

namespace lumo::filtermodule {

BaseFilterModule::BaseFilterModule()
    : _name{String("Default", lumo::text::MrmStatic), String("Default", lumo::text::MrmStatic)} {}

lumo::gui::Widget* BaseFilterModule::createParameterWidget() {
    // The widget gets the model held at this moment, so a derived class has to set _model
    // beforehand.
    return new ParameterListWidget(lumo::util::SharedPtr<ParameterModel>(_model),
                                   std::vector<String>(), 0, 0, 0, 0, 0);
}

lumo::guiext::ControlPointOverlay* BaseFilterModule::createControlPointOverlay() {
    return new lumo::guiext::ControlPointOverlay();
}

ParameterPanel BaseFilterModule::createParameterPanel() {
    ParameterPanel panel;
    // The call is virtual, so an overridden createParameterWidget also changes the panel.
    panel.widget = createParameterWidget();
    return panel;
}

}  // namespace lumo::filtermodule
