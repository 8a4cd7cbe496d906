#pragma once

#include "filtermodule/IFilterModule.h"
#include "plugin/common/filtering/WrapperFilterModel.h"

namespace lumo::plugin_common {

// A module that answers with another module's name and with a wrapper model over that
// module's model, so that a filter of its own follows the wrapped module's result.
class WrapperFilterModule : public lumo::filtermodule::IFilterModule {
public:
    // The model must exist and not be initialised yet.
    explicit WrapperFilterModule(const lumo::util::SharedPtr<WrapperFilterModel>& wrapperModel);
    ~WrapperFilterModule() override;

    // Wraps `module` once; false, with a report, for a second call, an empty module, one
    // without a model, or a model the wrapper refuses.
    bool Initialize(const lumo::filtermodule::IFilterModule::Ptr& module);
    bool IsInitialized() const { return initialized_; }
    lumo::filtermodule::IFilterModule::Ptr WrappedModule() const { return wrapped_module_; }

    // The wrapped module's widgets; null (an empty panel), with a report, until initialised.
    lumo::gui::Widget* createParameterWidget() override;
    lumo::guiext::ControlPointOverlay* createControlPointOverlay() override;
    void* createAuxiliaryObject() override;
    lumo::filtermodule::ParameterPanel createParameterPanel() override;
    // "Default"/"Default" until initialised.
    const lumo::filtermodule::ModuleName& name() const override;
    lumo::util::SharedPtr<lumo::filtermodule::FilterModel> model() override;
    lumo::util::SharedPtr<const lumo::filtermodule::FilterModel> model() const override;

private:
    lumo::filtermodule::IFilterModule::Ptr wrapped_module_;
    lumo::util::SharedPtr<WrapperFilterModel> wrapper_model_;
    bool initialized_ = false;
};

}  // namespace lumo::plugin_common
