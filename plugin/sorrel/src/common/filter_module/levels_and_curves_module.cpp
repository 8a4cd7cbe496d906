#include "plugin/sorrel/src/common/filter_module/levels_and_curves_module.h"

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/gui/ParameterSlider.h"
#include "filtermodule/gui/PluginComboBox.h"
#include "gui/widgets/FrameLayout.h"
#include "guiext/widgets/LevelAndCurvesWidget.h"
#include "plugin/common/filtering/LevelsAndCurvesModel.h"
#include "plugin/sorrel/src/common/filter_module/curve_channels.h"
#include "plugin/sorrel/src/common/filter_module/module_panel.h"

namespace lumo::sorrel {

namespace {

using String = OrlenFilterModule::String;

String literal(const char* s) {
    return String(s, text::MrmStatic);
}

}  // namespace

filtermodule::IFilterModule::Ptr createLevelsAndCurvesFilterModule(const String& id) {
    util::SharedPtr<LevelsAndCurvesFilterModule> module(new LevelsAndCurvesFilterModule);
    module->initialize(id);
    return module;
}

LevelsAndCurvesFilterModule::~LevelsAndCurvesFilterModule() {
    _panelConnections.clear();
}

void LevelsAndCurvesFilterModule::initialize(const String& id) {
    OrlenFilterModule::initialize(id);
    setModel(util::SharedPtr<filtermodule::FilterModel>(new pluginfilter::LevelsAndCurvesModel));
}

OrlenFilterModule::UserInterface LevelsAndCurvesFilterModule::createUserInterface() {
    return {createPanel(), {}};
}

LevelsAndCurvesFilterModule::DataPtr& LevelsAndCurvesFilterModule::data(size_t channel) {
    DataPtr* const members[] = {&_rgbData, &_smartBrightnessData, &_redData, &_greenData,
                                &_blueData};
    return *members[channel];
}

LevelsAndCurvesFilterModule::DataPtr LevelsAndCurvesFilterModule::channelData(
    size_t channel) const {
    return channel < 5 ? const_cast<LevelsAndCurvesFilterModule*>(this)->data(channel) : DataPtr();
}

gui::Widget* LevelsAndCurvesFilterModule::createPanel() {
    auto* panel = asModulePanel(new gui::FrameLayout(false, true));
    while (!_panelConnections.empty()) {
        _panelConnections.pop_back();
    }
    auto* editor = new CurvesEditor(literal("LAC"));
    const util::SharedPtr<filtermodule::FilterModel> m = model();
    for (size_t c = 0; c < kCurveChannelCount; ++c) {
        if (!bindCurveSet(data(c), c, m.get(), _panelConnections)) {
            LUMO_FAIL("value");
        }
        editor->addChannel(c, data(c));
    }
    connectCurveDrags(editor, m.get());

    filtermodule::PluginComboBox* selector = nullptr;
    gui::FrameLayout* row = createCurveChannelRow(editor, "BrComboBoxDark", "BrSliderLabelFont",
                                                  "BrSliderLabel", &selector);
    _panelConnections.push_back(plugin_common::scoped(_resetSignal.connect([selector, editor] {
        selector->setCurrentIndex(0);
        editor->setChannel(0);
    })));

    panel->addOwnedWidget(row, gui::FrameLayout::Top, 0, 0, 6, 10, 0);
    if (filtermodule::ParameterBase* strength =
            m ? m->findParameter(literal("strength")) : nullptr) {
        if (gui::Widget* slider = filtermodule::createSlider(strength)) {
            panel->addOwnedWidget(slider, gui::FrameLayout::Top, 0, 0, 0, 0, 0);
        }
    }
    panel->addOwnedWidget(editor, gui::FrameLayout::Top, 0, 0, 21, -7, 15);
    return panel;
}

void LevelsAndCurvesFilterModule::randomize(bool, float amount) {
    randomizeFloatParameters({literal("strength")}, amount);
}

void LevelsAndCurvesFilterModule::reset() {
    OrlenFilterModule::reset();
    _resetSignal.emit();
}

}  // namespace lumo::sorrel
