#include "plugin/sorrel/src/common/filter_module/multi_directional_blur_module.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "plugin/common/gui/ToolButtons.h"
#include "plugin/sorrel/src/common/filter_module/module_panel.h"
#include "plugin/sorrel/src/common/filtering/BlurModels.h"

namespace lumo::sorrel {

namespace {

using String = OrlenFilterModule::String;

String literal(const char* s) {
    return String(s, text::MrmStatic);
}

}  // namespace

filtermodule::IFilterModule::Ptr createMultiDirectionalBlurModule(const String& id) {
    util::SharedPtr<MultiDirectionalBlurModule> module(new MultiDirectionalBlurModule);
    module->initialize(id);
    return module;
}

void MultiDirectionalBlurModule::initialize(const String& id) {
    OrlenFilterModule::initialize(id);
    setModel(util::SharedPtr<filtermodule::FilterModel>(new MultiDirectionalBlurModel));
}

OrlenFilterModule::UserInterface MultiDirectionalBlurModule::createUserInterface() {
    return {createPanel(), {}};
}

gui::Widget* MultiDirectionalBlurModule::createPanel() {
    auto* panel = asModulePanel(new gui::FrameLayout(false, true));
    addModuleSlider("radius", model().get(), panel);

    auto* button = new plugin_common::DeactivateOnNextClickToggleButton(
        String(), literal("ToggleButton"), literal("Button"), true);
    button->setMinimumSize(gui::Widget::Vec(32, 27));
    button->setMaximumSize(gui::Widget::Vec(32, 27));
    button->setStylePart(literal("AddControlPointBtnBG"));
    button->setIcon(literal("addvector-standard"), gui::Pusher::IconLeft, 0);
    button->setToolTip(i18n::translate(literal("Add a Blur Point")));
    util::Signal1<unsigned long>* adding = &_addBlurPointSignal;
    button->OnCheckedChanged.connect([adding](const bool& on) { adding->emit(on ? 1ul : 0ul); });

    auto* caption = new gui::Label;
    caption->setFontName(literal("BrSliderLabelFont"));
    caption->setStylePart(literal("ControlDescriptionLabel"));
    caption->setWrapMode(2);
    caption->setCaption(i18n::translate(literal("Add Blur Point")));

    auto* row = new gui::FrameLayout(false, false);
    row->setAutoResize(true);
    row->addOwnedWidget(button, gui::FrameLayout::Left, 0, 6, 0, 0, 0);
    row->setOwnedClientWidget(caption, 0, 0, 0, 0, 0);
    panel->addOwnedWidget(row, gui::FrameLayout::Top, 0, 0, 20, 20, 0);
    return panel;
}

void MultiDirectionalBlurModule::randomize(bool, float amount) {
    randomizeFloatParameters({literal("radius")}, amount);
}

}  // namespace lumo::sorrel
