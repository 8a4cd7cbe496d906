/*
 * Keeps a module's on-image controls in a registry and puts them on the application's overlay
 * stack as lists, each remembered by an id where 0 means not pushed yet. Registration only stores
 * a create function; createdControl makes the object when it is asked for by id, shown alone or
 * shown with the standard set. Marking a control as standard moves it to the end of the registry
 * and has to come before the standard list is first shown, because that list is built once and
 * afterwards only raised. The parameter panel is independent of this and is built from the model's
 * parameters.
 */
#include "plugin/common/filtering/filterModule/plugin_filter_module.h"

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "filtermodule/ParameterControlInfo.h"
#include "filtermodule/gui/ParameterListWidget.h"
#include "filtermodule/gui/ParameterSlider.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/overlay/OnImageControlFactory.h"
#include "plugin/common/gui/overlay/oic_util.h"

namespace lumo::plugin_common {

namespace {

// Null when there is no application controller as well as when the controller has no manager, so
// callers must test the result.
util::SharedPtr<OverlayManager> overlayManager() {
    const util::SharedPtr<ApplicationController> c = ApplicationController::getInstance();
    return c ? c->overlayManager : util::SharedPtr<OverlayManager>();
}

// Pushes the list the first time and brings it to the front afterwards.
void showList(OverlayManager::Id& id, const OverlayManager::ControlList& controls) {
    const util::SharedPtr<OverlayManager> manager = overlayManager();
    if (!manager) {
        LUMO_FAIL("overlay_manager");
        return;
    }
    // The id is the caller's own field, taken by reference, so the pushed id is remembered there.
    // Once it is set, the passed controls are ignored.
    if (id == 0) {
        id = manager->pushOverlayList(controls);
    } else {
        manager->pushOverlayListToFront(id);
    }
}

filtermodule::ModuleName defaultName() {
    return {filtermodule::String("Default"), filtermodule::String("Default")};
}

// The control a parameter's own control info describes; null for a parameter without one.
template <class Info, lumo::gui::Widget* (*create)(filtermodule::ParameterBase*)>
lumo::gui::Widget* byControlInfo(filtermodule::ParameterBase* parameter) {
    // dynamic_cast turns a null control info into null, so a parameter without one needs no
    // separate check.
    return parameter && dynamic_cast<const Info*>(parameter->controlInfo()) ? create(parameter)
                                                                            : nullptr;
}

// The property controls, asked after the controls of the parameters' control infos: the
// plug-ins describe their sliders, check boxes and combo boxes with those, captions included.
util::SharedPtr<filtermodule::PropertyControlFactory> parameterControlFactory() {
    // The lambda runs on the first call only, so the panels share one factory.
    static const util::SharedPtr<filtermodule::PropertyControlFactory> factory = [] {
        util::SharedPtr<filtermodule::PropertyControlFactory> f(
            new filtermodule::PropertyControlFactory);
        f->add(filtermodule::PropertyControlFactory::Creator(
            &byControlInfo<filtermodule::SliderControlInfo, filtermodule::createSlider>));
        f->add(filtermodule::PropertyControlFactory::Creator(
            &byControlInfo<filtermodule::CheckboxControlInfo, filtermodule::createCheckbox>));
        f->add(filtermodule::PropertyControlFactory::Creator(
            &byControlInfo<filtermodule::ComboBoxControlInfo, filtermodule::createComboBox>));
        return f;
    }();
    return factory;
}

}  // namespace

PluginFilterModule::PluginFilterModule() : name_(defaultName()) {}

PluginFilterModule::PluginFilterModule(const filtermodule::ModuleName& name) : name_(name) {}

// Lists leave the stack before the controls are deleted, because the manager was handed raw
// pointers to controls owned here. Without a manager the removal is skipped, but the controls are
// still deleted.
PluginFilterModule::~PluginFilterModule() {
    if (const util::SharedPtr<OverlayManager> manager = overlayManager()) {
        for (OverlayId* id : {&dummy_overlay_id_, &standard_overlay_id_}) {
            if (*id != 0) {
                manager->removeOverlayList(*id);
                *id = 0;
            }
        }
        for (RegisteredOic& entry : registered_oics_) {
            if (entry.overlay_id != 0) {
                manager->removeOverlayList(entry.overlay_id);
            }
        }
    }
    registered_oics_.clear();
    dummy_control_.reset();
}

gui::Widget* PluginFilterModule::createParameterWidget() {
    // Parameters described as having no control stay out of the panel.
    std::vector<String> noControl;
    if (model_) {
        for (filtermodule::ParameterBase* p : model_->parameterList()) {
            const filtermodule::ParameterControlInfo* info = p ? p->controlInfo() : nullptr;
            // A null info fails all three casts, so a parameter without control info is not put on
            // this list, and p is known to be non-null when its name is read.
            if (dynamic_cast<const filtermodule::NoUiFloatControlInfo*>(info) ||
                dynamic_cast<const filtermodule::NoUiIntControlInfo*>(info) ||
                dynamic_cast<const filtermodule::NoUiStringControlInfo*>(info)) {
                noControl.push_back(p->name());
            }
        }
    }
    return new filtermodule::ParameterListWidget(model_, parameterControlFactory(), 0, 0, 0, 0, 0,
                                                 noControl);
}

filtermodule::ParameterPanel PluginFilterModule::createParameterPanel() {
    filtermodule::ParameterPanel panel;
    panel.widget = createParameterWidget();
    return panel;
}

// Returns end() for an unknown id. The iterator must not be kept across registering or marking,
// since both change the vector.
PluginFilterModule::Registry::iterator PluginFilterModule::findRegisteredOnImageControl(
    const String& id) {
    for (auto it = registered_oics_.begin(); it != registered_oics_.end(); ++it) {
        if (it->id == id) {
            return it;
        }
    }
    return registered_oics_.end();
}

std::vector<PluginFilterModule::String> PluginFilterModule::registeredIds() const {
    std::vector<String> ids;
    for (const RegisteredOic& entry : registered_oics_) {
        ids.push_back(entry.id);
    }
    return ids;
}

// Ids stay unique: the first registration wins and a later one under the same id is refused. The
// create function is only stored here, not called.
bool PluginFilterModule::registerOnImageControl(const String& id, const CreateFunction& create) {
    if (findRegisteredOnImageControl(id) != registered_oics_.end()) {
        LUMO_LOGF(ERROR,
                  "On-image control '%*' can not be registered with the module '%*' because "
                  "there is already a control registered under the same id.") %
            id % name_.identifier;
        return false;
    }
    RegisteredOic entry;
    entry.id = id;
    entry.create_function = create;
    registered_oics_.push_back(std::move(entry));
    LUMO_LOGF(TRACE, "Registered on-image control '%*' in filter module '%*'.") % id %
        name_.identifier;
    return true;
}

// The entry owns the result and later calls return the same object. A create function that returns
// null leaves the entry empty, so it is called again on the next request.
OICInterface* PluginFilterModule::createdControl(RegisteredOic& entry) {
    if (!entry.object) {
        LUMO_LOGF(TRACE, "Filter module '%*' creates the registered on-image control '%*'...") %
            name_.identifier % entry.id;
        entry.object.reset(entry.create_function());
    }
    return entry.object.get();
}

OICInterface* PluginFilterModule::onImageControl(const String& id) {
    const auto it = findRegisteredOnImageControl(id);
    if (it == registered_oics_.end()) {
        LUMO_LOGF(ERROR,
                  "Can not retrieve on-image control '%*' from filter module '%*' because it was "
                  "not registered with this filter module.") %
            id % name_.identifier;
        return nullptr;
    }
    return createdControl(*it);
}

// Moving the marked entry to the end keeps the standard controls in the order they were marked.
// With a and b registered, marking b leaves a, b; marking a then gives b, a.
bool PluginFilterModule::addStandardBehaviorOnImageControl(const String& id) {
    auto it = findRegisteredOnImageControl(id);
    if (it == registered_oics_.end()) {
        LUMO_LOGF(ERROR,
                  "On-image control '%*' can not be added as standard behavior OIC to module '%*' "
                  "because is was not registered with this module.") %
            id % name_.identifier;
        return false;
    }
    if (it->standard) {
        LUMO_LOGF(ERROR,
                  "On-image control '%*' can not be added as standard behavior OIC to module '%*' "
                  "because an OIC was already added under the same id.") %
            id % name_.identifier;
        return false;
    }
    it->standard = true;
    // Nothing sets this back to true, so from the first mark on the module shows its standard
    // controls instead of the dummy.
    no_standard_oics_ = false;
    // The entry is moved out before the erase, which would destroy it and invalidate the iterator.
    // A control already made travels along in its unique_ptr.
    RegisteredOic moved = std::move(*it);
    registered_oics_.erase(it);
    registered_oics_.push_back(std::move(moved));
    if (standard_overlay_id_ != 0) {
        LUMO_LOGF(WARNING,
                  "Adding standard behavior oic '%*' to the filter module '%*' will have no "
                  "effect, because this filter module already placed its  on-image controls on "
                  "the control stack.") %
            id % name_.identifier;
        return false;
    }
    LUMO_LOGF(TRACE,
              "Added on-image control '%*' as standard behavior control to filter module '%*'.") %
        id % name_.identifier;
    return true;
}

void PluginFilterModule::showStandardOnImageControls() {
    if (no_standard_oics_) {
        showDummy();
    } else {
        showStandard();
    }
}

// The dummy is kept after the first success. If it can not be made, nothing is pushed and the next
// call tries again.
void PluginFilterModule::showDummy() {
    if (!dummy_control_) {
        dummy_control_ = createOnImageControl<DummyOverlay>(String("DummyControl"));
        if (!dummy_control_) {
            return;
        }
    }
    // The dummy list has its own id, apart from the standard list, so each can be raised and
    // removed independently.
    showList(dummy_overlay_id_, {dummy_control_.get()});
}

void PluginFilterModule::showStandard() {
    if (registered_oics_.empty()) {
        return;
    }
    // Controls are created only while the list is built for the first push, in registry order.
    if (standard_overlay_id_ == 0) {
        OverlayManager::ControlList controls;
        for (RegisteredOic& entry : registered_oics_) {
            if (entry.standard) {
                // A control whose creator made nothing stays off the stack.
                if (OICInterface* c = createdControl(entry)) {
                    controls.push_back(c);
                }
            }
        }
        showList(standard_overlay_id_, controls);
    } else {
        // The empty list is never pushed: the id is already set, so showList only raises the
        // existing list.
        showList(standard_overlay_id_, {});
    }
    for (size_t i = 0; i < registered_oics_.size(); ++i) {
        RegisteredOic& entry = registered_oics_[i];
        if (!entry.standard) {
            continue;
        }
        if (!entry.object) {
            LUMO_FAIL_MSG("registered_oics_[i].object",
                          "OIC marked as standard OIC must have been created when"
                          "all standard OICs are shown.");
            continue;
        }
        // The position is compared with the whole registry, not with the marked entries alone.
        // With b, a both marked, b at index 0 gets 1 == 2, false, and a gets 2 == 2, true. If a is
        // marked and b registered afterwards, a is at index 0 of 2 and no standard control becomes
        // active.
        entry.object->setActive(i + 1 == registered_oics_.size());
    }
}

// A control shown this way gets a list of its own, whose id is kept in its registry entry; the
// standard list is not touched.
bool PluginFilterModule::showOnImageControl(const String& id) {
    const auto it = findRegisteredOnImageControl(id);
    if (it == registered_oics_.end()) {
        LUMO_LOGF(ERROR,
                  "Filter module '%*' can not show OIC '%*' because the OIC was not registered "
                  "with the module.") %
            name_.identifier % id;
        return false;
    }
    LUMO_LOGF(TRACE, "Filter module '%*' shows registered OIC '%*'") % name_.identifier % id;
    OICInterface* control = createdControl(*it);
    if (!control) {
        LUMO_FAIL_MSG("oic_object", "When showing a registred OIC, the OIC must be created.");
        return false;
    }
    // On a repeated call this raises the list pushed earlier, and the control is activated again.
    showList(it->overlay_id, {control});
    control->setActive(true);
    return true;
}

}  // namespace lumo::plugin_common
