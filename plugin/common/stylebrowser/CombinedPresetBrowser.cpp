/*
 * Lays out the tag list, the preset list and the separators, and passes a chosen tag from the
 * first to the second. Selection arrives through the tag list's signal, and changes of the preset
 * data through the controller's. The layout works on raw pointers to widgets that the members own,
 * which is why the destructor takes things down in order.
 */
#include "plugin/common/stylebrowser/CombinedPresetBrowser.h"

#include "common/libs/stdlib/debug/Report.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/stylebrowser/PresetDataController.h"

namespace lumo::plugin_common {

namespace {

using String = CombinedPresetBrowser::String;

const String kRecentlyUsed("RecentlyUsed", text::MrmStatic);
const String kFavorites("Favorites", text::MrmStatic);

}  // namespace

// `tagList` must not be null, as it is used at once. If the data controller is missing, the panel
// still reacts to tags but hears of no preset changes.
CombinedPresetBrowser::CombinedPresetBrowser(const PresetImageCalculator::Ptr& calculator,
                                             const util::SharedPtr<PresetTagList>& tagList)
    : gui::FrameLayout(false, true), _tagList(tagList) {
    _tagList->setAutoResize(true);
    _tagList->setStylePart(String("FilterTagButton"));
    _listBrowser.reset(PresetListBrowser::create(calculator, false, true));

    setStylePart(String("PresetBrowserBackgroundDark"));
    addWidget(_tagList.get(), Top, 0, 0, 0, 0, 0);
    for (const gui::CanvasColor& color : {gui::CanvasColor{0.23f, 0.23f, 0.23f, 1.0f},
                                          gui::CanvasColor{0.11f, 0.11f, 0.11f, 1.0f}}) {
        _separators.emplace_back(new SeparatorLine(color));
        addWidget(_separators.back().get(), Bottom, 0, 0, 0, 0, 0);
    }
    setClientWidget(_listBrowser.get(), 0, 0, 0, 0, 0);

    _connections.push_back(scoped(
        _tagList->tagSelected.connect([this](const PresetTag::Ptr& tag) { onTagSelected(tag); })));
    const util::SharedPtr<ApplicationController> apctrl = ApplicationController::getInstance();
    if (!apctrl || !apctrl->presetDataController) {
        LUMO_FAIL("apctrl");
        return;
    }
    // The call through `this` is virtual, so a derived class's override is reached.
    _connections.push_back(scoped(
        apctrl->presetDataController->presetsChanged.connect([this] { onPresetsChanged(); })));
}

CombinedPresetBrowser::~CombinedPresetBrowser() {
    // The slots capture `this`, so they are cut first. The children then leave the layout before
    // the members that own them are destroyed.
    _connections.clear();
    removeAllChildren();
}

void CombinedPresetBrowser::onTagSelected(const PresetTag::Ptr& tag) {
    if (!tag) {
        return;
    }
    const String name = tag->name();
    // Choosing "Custom" twice stops here the second time; choosing "Favorites" twice fills the
    // list again.
    if (name == _currentTagName && !(name == kRecentlyUsed) && !(name == kFavorites)) {
        return;
    }
    _currentTagName = name;
    _listBrowser->showTag(tag);
}

}  // namespace lumo::plugin_common
