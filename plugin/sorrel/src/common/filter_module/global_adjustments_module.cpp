#include "plugin/sorrel/src/common/filter_module/global_adjustments_module.h"

#include "gui/widgets/FrameLayout.h"
#include "plugin/common/gui/KeyboardFocusChangeLayout.h"
#include "plugin/sorrel/src/common/filter_module/module_panel.h"
#include "plugin/sorrel/src/common/filtering/GlobalAdjustmentsModel.h"

namespace lumo::sorrel {

namespace {

const char* const kControlPointOverlay = "control_point_overlay";
const char* const kAdjustments[] = {"strengthFactor", "brightness", "contrast", "saturation"};

}  // namespace

filtermodule::IFilterModule::Ptr createGlobalAdjustmentsModule(
    const OrlenFilterModule::String& id) {
    util::SharedPtr<GlobalAdjustmentsModule> module(new GlobalAdjustmentsModule);
    module->initialize(id);
    return module;
}

void GlobalAdjustmentsModule::initialize(const String& id) {
    OrlenFilterModule::initialize(id);
    util::SharedPtr<GlobalAdjustmentsModel> model(new GlobalAdjustmentsModel);
    setModel(model);
    util::Signal1<bool>* inking = &_inkingChangedSignal;
    _inkingForwarding = plugin_common::scoped(
        model->inkingChanged.connect([inking](const bool& on) { inking->emit(on); }));
    const String displayName = name().displayName;
    registerOnImageControl(String(kControlPointOverlay, text::MrmStatic),
                           [this, displayName] { return createControlPointOverlay(displayName); });
    addStandardBehaviorOnImageControl(String(kControlPointOverlay, text::MrmStatic));
}

OrlenFilterModule::UserInterface GlobalAdjustmentsModule::createUserInterface() {
    return withControl(createPanel(), kControlPointOverlay);
}

gui::Widget* GlobalAdjustmentsModule::createPanel() {
    auto* sliders = new plugin_common::KeyboardFocusChangeLayout(false, true);
    asModulePanel(sliders);
    for (const char* name : kAdjustments) {
        addModuleSlider(name, model().get(), sliders);
    }
    auto* panel = new gui::FrameLayout(false, true);
    panel->setAutoResize(true);
    panel->addOwnedWidget(sliders, gui::FrameLayout::Top, 0, 0, 0, 0, 0);
    addControlPointSection(panel);
    return panel;
}

void GlobalAdjustmentsModule::randomize(bool, float amount) {
    Names names;
    for (const char* name : kAdjustments) {
        names.insert(String(name, text::MrmStatic));
    }
    randomizeFloatParameters(names, amount);
}

}  // namespace lumo::sorrel
