#include "plugin/sorrel/src/common/gui/window/multi_panel.h"

#include <memory>

#include "common/libs/stdlib/i18n/Translation.h"
#include "plugin/common/gui/leftpanel/PresetBrowsers.h"
#include "plugin/common/stylebrowser/PresetTagList.h"
#include "plugin/sorrel/src/common/gui/window/combined_preset_browser.h"

namespace lumo::sorrel {

namespace {

using String = plugin_common::LeftPanel::String;

String text(const char* s) {
    return String(s, text::MrmStatic);
}

// The left panel's browsers with the camera browser as the library; the list sections show
// recipes without favourite buttons and without a search caption.
class CameraBrowsers : public plugin_common::PresetBrowsers {
public:
    CameraBrowsers() : PresetBrowsers(ListStyle{true, false, false}) {}

    std::unique_ptr<gui::Widget> createPresetLibrary(
        const util::SharedPtr<plugin_common::PresetTagList>&) override {
        return std::unique_ptr<gui::Widget>(new CombinedPresetBrowser);
    }
};

}  // namespace

util::SharedPtr<OrlenMultiPanel> OrlenMultiPanel::create() {
    util::SharedPtr<OrlenMultiPanel> panel(new OrlenMultiPanel);
    panel->setShowRestoreButton(true);
    panel->createContents();
    // The help menu's entry and the panel's close button open and close it.
    panel->addInstantHelpPanel(HelpPanelFollows::InstantHelpOpen);
    return panel;
}

OrlenMultiPanel::OrlenMultiPanel() : LeftPanel(std::make_unique<CameraBrowsers>()) {}

util::SharedPtr<plugin_common::PresetTagList> OrlenMultiPanel::createTagList() {
    return util::SharedPtr<plugin_common::PresetTagList>();
}

void OrlenMultiPanel::createSections() {
    addSection(i18n::translate(text("Cameras")), text("CamerasHeaderButtonDrawStyle"),
               presetLibrary(), nullptr, text("CommonPresetBrowserArea"));
    addListAndHistorySections();
}

}  // namespace lumo::sorrel
