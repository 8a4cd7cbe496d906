#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/util/Function.h"
#include "filtermodule/IFilterModule.h"
#include "plugin/common/base/OverlayManager.h"

namespace lumo::plugin_common {

class DummyOverlay;
class OICInterface;

// The filter module every plug-in module derives from: one filter model shown as a parameter
// list, edited on the preview through on-image controls. Derived modules register their
// controls by id with a create function; a control is made when first needed, owned here and
// shown through the application's overlay stack. The controls marked as standard behaviour are
// the ones shown when the module becomes the active filter; a module without any shows an
// empty control instead, so the previous filter's controls are covered. Main thread only.
class PluginFilterModule : public filtermodule::IFilterModule {
public:
    using String = filtermodule::String;
    using CreateFunction = util::Function0<OICInterface*>;
    using OverlayId = OverlayManager::Id;

    PluginFilterModule();
    explicit PluginFilterModule(const filtermodule::ModuleName& name);
    ~PluginFilterModule() override;

    gui::Widget* createParameterWidget() override;
    guiext::ControlPointOverlay* createControlPointOverlay() override { return nullptr; }
    void* createAuxiliaryObject() override { return nullptr; }
    filtermodule::ParameterPanel createParameterPanel() override;
    const filtermodule::ModuleName& name() const override { return name_; }
    util::SharedPtr<filtermodule::FilterModel> model() override { return model_; }
    util::SharedPtr<const filtermodule::FilterModel> model() const override { return model_; }

    void setName(const filtermodule::ModuleName& name) { name_ = name; }
    void setModel(const util::SharedPtr<filtermodule::FilterModel>& model) { model_ = model; }

    bool registerOnImageControl(const String& id, const CreateFunction& create);
    bool addStandardBehaviorOnImageControl(const String& id);
    // Made on first request; null for an id not registered here.
    OICInterface* onImageControl(const String& id);
    bool showOnImageControl(const String& id);
    virtual void showStandardOnImageControls();

    // The registered ids in registry order: standard controls last, in the order marked.
    std::vector<String> registeredIds() const;

private:
    struct RegisteredOic {
        String id;
        OverlayId overlay_id = 0;
        bool standard = false;
        CreateFunction create_function;
        std::unique_ptr<OICInterface> object;
    };
    using Registry = std::vector<RegisteredOic>;

    Registry::iterator findRegisteredOnImageControl(const String& id);
    OICInterface* createdControl(RegisteredOic& entry);
    void showDummy();
    void showStandard();

    util::SharedPtr<filtermodule::FilterModel> model_;
    filtermodule::ModuleName name_;
    OverlayId dummy_overlay_id_ = 0;
    OverlayId standard_overlay_id_ = 0;
    std::unique_ptr<DummyOverlay> dummy_control_;
    Registry registered_oics_;
    bool no_standard_oics_ = true;
};

}  // namespace lumo::plugin_common
