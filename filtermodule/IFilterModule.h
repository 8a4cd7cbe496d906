#pragma once

#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "filtermodule/FilterModel.h"

// The widget types stay declared only: the module interface is headless, the widgets live in
// the areas above it.
namespace lumo::gui {
class Widget;
}
namespace lumo::guiext {
class ControlPointOverlay;
}

namespace lumo::filtermodule {

// A module's identifier (the name the logs show) and its display name.
struct ModuleName {
    String identifier;
    String displayName;
};

// A module's parameter panel, with a list of further widgets no module of the system fills.
// Both belong to the caller.
struct ParameterPanel {
    lumo::gui::Widget* widget = nullptr;
    std::vector<lumo::gui::Widget*> extras;
};

// The unit that a product lists, stacks and serialises: one filter model, how it is named and
// how it is presented. The widgets made belong to the caller.
class IFilterModule {
public:
    typedef lumo::util::SharedPtr<IFilterModule> Ptr;

    IFilterModule() = default;
    virtual ~IFilterModule() = default;
    IFilterModule(const IFilterModule&) = delete;
    IFilterModule& operator=(const IFilterModule&) = delete;

    virtual lumo::gui::Widget* createParameterWidget() = 0;
    // Null when the module has no on-image editor.
    virtual lumo::guiext::ControlPointOverlay* createControlPointOverlay() = 0;
    // No module of the system makes one.
    virtual void* createAuxiliaryObject() = 0;
    virtual ParameterPanel createParameterPanel() = 0;
    virtual const ModuleName& name() const = 0;
    virtual lumo::util::SharedPtr<FilterModel> model() = 0;
    virtual lumo::util::SharedPtr<const FilterModel> model() const = 0;
};

}  // namespace lumo::filtermodule
