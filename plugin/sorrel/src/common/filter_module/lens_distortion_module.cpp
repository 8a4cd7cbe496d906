#include "plugin/sorrel/src/common/filter_module/lens_distortion_module.h"

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ToggleButtonGroup.h"
#include "plugin/common/gui/KeyboardFocusChangeLayout.h"
#include "plugin/sorrel/src/common/filter_module/module_panel.h"
#include "plugin/sorrel/src/common/filtering/LensModels.h"

namespace lumo::sorrel {

namespace {

using String = OrlenFilterModule::String;

const char* const kChromaType = "ChromaType";

String literal(const char* s) {
    return String(s, text::MrmStatic);
}

// A frame whose connections end before the widgets it owns are deleted.
class FrameLayoutWithConnections : public gui::FrameLayout {
public:
    using gui::FrameLayout::FrameLayout;
    ~FrameLayoutWithConnections() override { _connections.clear(); }

    void keep(const plugin_common::ScopedConnection& connection) {
        _connections.push_back(connection);
    }

private:
    std::vector<plugin_common::ScopedConnection> _connections;
};

struct ColourPair {
    const char* icon;
    const char* toolTip;
};

const ColourPair kColourPairs[] = {
    {"LensDistortionIconRedCyan", "Red / Cyan"},
    {"LensDistortionIconGreenPurple", "Green / Magenta"},
    {"LensDistortionIconBlueYellow", "Blue / Yellow"},
};

}  // namespace

filtermodule::IFilterModule::Ptr createLensDistortionModule(const String& id) {
    util::SharedPtr<LensDistortionModule> module(new LensDistortionModule);
    module->initialize(id);
    return module;
}

void LensDistortionModule::initialize(const String& id) {
    OrlenFilterModule::initialize(id);
    setModel(util::SharedPtr<filtermodule::FilterModel>(new LensDistortionModel));
}

OrlenFilterModule::UserInterface LensDistortionModule::createUserInterface() {
    return {createPanel(), {}};
}

gui::Widget* LensDistortionModule::createPanel() {
    auto* panel = new plugin_common::KeyboardFocusChangeLayout(false, true);
    asModulePanel(panel);
    filtermodule::FilterModel* m = model().get();
    addModuleSlider("strength", m, panel, 0, 19);
    addModuleSlider("ChromaStrength", m, panel, 0, -1);

    auto* row = new FrameLayoutWithConnections(false, true);
    row->setAutoResize(true);
    auto* label = new gui::Label;
    label->setCaption(i18n::translate(literal("Chromatic Aberration")));
    label->setFontName(literal("BrSliderLabelFont"));
    label->setStylePart(literal("BrSliderLabel"));
    label->setWrapMode(4);
    auto* group = new gui::MultiToggleButtonGroup(3, literal("ToggleButtonSimpleBG"), true,
                                                  literal("Button"));
    group->setAutoResize(true);
    group->setMinimumSize(gui::Widget::Vec(group->minimumSize().x, 18));
    group->setMaximumSize(gui::Widget::Vec(group->maximumSize().x, 18));
    group->spacing = 8;
    for (size_t i = 0; i < 3; ++i) {
        group->setButtonOverlayPart(literal(kColourPairs[i].icon), i);
        group->setButtonToolTip(i18n::translate(literal(kColourPairs[i].toolTip)), i);
    }
    group->OnButtonSelected.connect([this](const size_t& index) { onChromaTypeSelected(index); });
    if (auto* value = m ? m->getValue<int>(literal(kChromaType)) : nullptr) {
        row->keep(plugin_common::scoped(
            value->changed().connect([this, group] { onChromaTypeChanged(group); })));
    }
    onChromaTypeChanged(group);
    row->setOwnedClientWidget(label, 0, 0, 0, 0, 13);
    row->addOwnedWidget(group, gui::FrameLayout::Right, 0, -2, 0, 0, 14);
    panel->addOwnedWidget(row, gui::FrameLayout::Top, 0, 0, 6, 14, 0);

    addModuleSlider("defocus_radius", m, panel, 19, 6);
    return panel;
}

void LensDistortionModule::onChromaTypeSelected(size_t index) {
    if (const util::SharedPtr<filtermodule::FilterModel> m = model()) {
        m->setValue<int>(literal(kChromaType), static_cast<int>(index));
    }
}

void LensDistortionModule::onChromaTypeChanged(gui::MultiToggleButtonGroup* group) {
    const util::SharedPtr<filtermodule::FilterModel> m = model();
    const auto* value = m ? m->getValue<int>(literal(kChromaType)) : nullptr;
    const int pair = value ? value->get() : 0;
    // A stored pair outside the three checks none; the group reports the index.
    if (pair < 0) {
        LUMO_FAIL("pair >= 0");
        return;
    }
    if (!group->isButtonChecked(size_t(pair))) {
        group->checkOnly(size_t(pair));
    }
}

void LensDistortionModule::randomize(bool includeDiscrete, float amount) {
    randomizeFloatParameters(
        {literal("strength"), literal("ChromaStrength"), literal("defocus_radius")}, amount);
    if (includeDiscrete) {
        randomizeIntParameters({literal(kChromaType)});
    }
}

}  // namespace lumo::sorrel
