#include "plugin/common/filtering/WrapperFilterModule.h"

#include "common/libs/stdlib/debug/Log.h"

namespace lumo::plugin_common {

WrapperFilterModule::WrapperFilterModule(
    const lumo::util::SharedPtr<WrapperFilterModel>& wrapperModel)
    : wrapper_model_(wrapperModel) {
    if (!wrapper_model_) {
        LUMO_FAIL("false");
    } else if (wrapper_model_->IsInitialized()) {
        LUMO_FAIL("!wrapper_model->IsInitialized()");
    }
}

WrapperFilterModule::~WrapperFilterModule() = default;

bool WrapperFilterModule::Initialize(const lumo::filtermodule::IFilterModule::Ptr& module) {
    if (initialized_) {
        LUMO_FAIL_MSG("false", "Can not initialize WrapperFilterModule more than once.");
        return false;
    }
    if (!module || !wrapper_model_) {
        LUMO_FAIL("false");
        return false;
    }
    const lumo::util::SharedPtr<lumo::filtermodule::FilterModel> model = module->model();
    if (!model) {
        LUMO_FAIL("false");
        return false;
    }
    if (!wrapper_model_->InitializeFrom(model)) {
        LUMO_LOGF(ERROR, "Could not initialize FilterWrapperModel from othe filter model");
        return false;
    }
    wrapped_module_ = module;
    initialized_ = true;
    return true;
}

lumo::gui::Widget* WrapperFilterModule::createParameterWidget() {
    if (!initialized_) {
        LUMO_FAIL("false");
        return nullptr;
    }
    return wrapped_module_->createParameterWidget();
}

lumo::guiext::ControlPointOverlay* WrapperFilterModule::createControlPointOverlay() {
    if (!initialized_) {
        LUMO_FAIL("false");
        return nullptr;
    }
    return wrapped_module_->createControlPointOverlay();
}

void* WrapperFilterModule::createAuxiliaryObject() {
    if (!initialized_) {
        LUMO_FAIL("false");
        return nullptr;
    }
    return wrapped_module_->createAuxiliaryObject();
}

lumo::filtermodule::ParameterPanel WrapperFilterModule::createParameterPanel() {
    if (!initialized_) {
        LUMO_FAIL("false");
        return lumo::filtermodule::ParameterPanel();
    }
    return wrapped_module_->createParameterPanel();
}

const lumo::filtermodule::ModuleName& WrapperFilterModule::name() const {
    if (initialized_) {
        return wrapped_module_->name();
    }
    LUMO_FAIL("false");
    static const lumo::filtermodule::ModuleName* const fallback =
        new lumo::filtermodule::ModuleName{lumo::filtermodule::String("Default"),
                                           lumo::filtermodule::String("Default")};
    return *fallback;
}

lumo::util::SharedPtr<lumo::filtermodule::FilterModel> WrapperFilterModule::model() {
    if (!initialized_) {
        LUMO_FAIL("false");
    }
    return wrapper_model_;
}

lumo::util::SharedPtr<const lumo::filtermodule::FilterModel> WrapperFilterModule::model() const {
    if (!initialized_) {
        LUMO_FAIL_MSG("initialized_",
                      "WrapperFilterModule must be initialized before accessing it");
    }
    return wrapper_model_;
}

}  // namespace lumo::plugin_common
