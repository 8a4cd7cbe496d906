#include "plugin/sorrel/src/common/filter_module/levels_and_curves_module.h"

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/gui/ParameterSlider.h"
#include "filtermodule/gui/PluginComboBox.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "guiext/widgets/LevelAndCurvesWidget.h"
#include "plugin/common/filtering/LacDataValue.h"
#include "plugin/common/filtering/LevelsAndCurvesModel.h"
#include "plugin/sorrel/src/common/filter_module/module_panel.h"

namespace lumo::sorrel {

namespace {

using String = OrlenFilterModule::String;

String literal(const char* s) {
    return String(s, text::MrmStatic);
}

struct Channel {
    const char* entry;
    const char* parameter;
};

// Editor channel index = selector entry index.
const Channel kChannels[] = {{"RGB", "lacdataRGB"},
                             {"Luminosity", "lacdataSmartBrightness"},
                             {"Red", "lacdataR"},
                             {"Green", "lacdataG"},
                             {"Blue", "lacdataB"}};

// The curves editor with its whole press, from the button going down to its release, as one
// change: the press on the curve adds the point that the drag then moves, and a release
// outside the editor removes the dragged point, so the drag alone would leave these steps
// apart.
class CurvesEditor : public guiext::LevelAndCurvesWidget {
public:
    using LevelAndCurvesWidget::LevelAndCurvesWidget;

    util::Signal0 pressStarted;
    util::Signal0 pressFinished;

    bool onMouseDown(const gui::MouseButtonEvent& event) override {
        if (event.button == gui::MbLeft && !_pressed) {
            _pressed = true;
            pressStarted.emit();
        }
        return LevelAndCurvesWidget::onMouseDown(event);
    }
    bool onMouseUp(const gui::MouseButtonEvent& event) override {
        const bool handled = LevelAndCurvesWidget::onMouseUp(event);
        if (event.button == gui::MbLeft && _pressed) {
            _pressed = false;
            pressFinished.emit();
        }
        return handled;
    }

private:
    bool _pressed = false;
};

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
    for (size_t c = 0; c < 5; ++c) {
        if (!data(c)) {
            data(c) = DataPtr(new filtering::LevelsAndCurvesData);
        }
        editor->addChannel(c, data(c));
    }
    for (size_t c = 0; c < 5; ++c) {
        auto* value = dynamic_cast<pluginfilter::LacDataValue*>(
            m ? m->getValue(literal(kChannels[c].parameter)) : nullptr);
        if (!value) {
            LUMO_FAIL("value");
            continue;
        }
        filtering::LevelsAndCurvesData* channel = data(c).get();
        _panelConnections.push_back(plugin_common::scoped(
            channel->changed().connect([value, channel] { value->set(*channel); })));
        _panelConnections.push_back(plugin_common::scoped(
            value->changed().connect([value, channel] { channel->assign(value->get()); })));
        channel->assign(value->get());
    }
    if (m) {
        filtermodule::FilterModel* raw = m.get();
        filtermodule::ParameterBase* last = raw->findParameter(literal("lacdataB"));
        editor->pressStarted.connect([raw] { raw->changeStarted.emit(); });
        editor->pressFinished.connect([raw, last] { raw->changeCommitted.emit(last); });
    }

    auto* selector = new filtermodule::PluginComboBox(literal("BrComboBoxDark"), literal("Button"));
    for (const Channel& c : kChannels) {
        selector->addItem(i18n::translate(literal(c.entry)), String(), String(), 2, 0);
    }
    selector->setAutoResize(true);
    selector->setMinimumSize(gui::Widget::Vec(100, 18));
    selector->setOverlayPart(literal("ComboboxText"));
    selector->setCurrentIndex(0);

    auto* label = new gui::Label;
    label->setCaption(i18n::translate(literal("Channel")));
    label->setFontName(literal("BrSliderLabelFont"));
    label->setStylePart(literal("BrSliderLabel"));
    label->setWrapMode(4);

    auto* row = new gui::FrameLayout(false, true);
    row->setAutoResize(true);
    row->addOwnedWidget(label, gui::FrameLayout::Left, 0, 5, 0, 0, 12);
    row->addOwnedWidget(selector, gui::FrameLayout::Right, 0, 0, 0, 0, 0);

    selector->selectionChanged.connect([editor](const uint64_t& index) {
        if (index < 5) {
            editor->setChannel(index);
        }
    });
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
