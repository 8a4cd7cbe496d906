#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "filtermodule/IFilterModule.h"

namespace lumo::filtermodule {

// The default filter module over one filter model: the generic parameter panel and no on-image
// editor. Product modules derive from it and store their model and name in its two fields.
class BaseFilterModule : public IFilterModule {
public:
    BaseFilterModule();

    // A parameter list widget over the model.
    lumo::gui::Widget* createParameterWidget() override;
    // Null: the control-point overlay of the image widgets is not available to this layer.
    lumo::guiext::ControlPointOverlay* createControlPointOverlay() override;
    void* createAuxiliaryObject() override { return nullptr; }
    // The same widget as createParameterWidget, with no further widgets.
    ParameterPanel createParameterPanel() override;
    const ModuleName& name() const override { return _name; }
    lumo::util::SharedPtr<FilterModel> model() override { return _model; }
    lumo::util::SharedPtr<const FilterModel> model() const override { return _model; }

protected:
    lumo::util::SharedPtr<FilterModel> _model;
    ModuleName _name;
};

}  // namespace lumo::filtermodule
