/*
 * Keeps a camera selector and a stack of two pages, the presets and the Camera Kit, in step. User
 * choices, K, preset loads and restored states run through selectEntry(), which compares the index
 * with the kit's to pick the page and looks a camera's tag up by its translated name. selectTag()
 * then records the tag's untranslated name in _currentTagName, which later additions and the saved
 * state rely on. The signals are connected in the constructor and cut first thing after the
 * browser leaves the controller's list of stateful elements.
 */
#include "plugin/sorrel/src/common/gui/window/combined_preset_browser.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/UiStateFlags.h"
#include "plugin/common/gui/SeparatorLine.h"
#include "plugin/common/stylebrowser/BasePresetImageProvider.h"
#include "plugin/common/stylebrowser/PresetDataController.h"
#include "plugin/common/stylebrowser/PresetImageCalculator.h"
#include "plugin/sorrel/src/common/filter_module/filter_list_browser.h"
#include "plugin/sorrel/src/common/gui/app/application_controller.h"
#include "plugin/sorrel/src/common/preset_browser/preset_list_browser.h"

namespace lumo::sorrel {

namespace {

using String = CombinedPresetBrowser::String;
using plugin_common::PresetTag;

String text(const char* s) {
    return String(s, text::MrmStatic);
}

String cameraKitCaption() {
    return i18n::translate(text("Camera Kit"));
}

// Null without an application controller or without its preset data, so callers check. The pointer
// is borrowed from the controller: use it at once and do not store it.
plugin_common::PresetDataController* presetData() {
    const auto application = plugin_common::ApplicationController::getInstance();
    return application ? application->presetDataController.get() : nullptr;
}

// Compares untranslated names, so callers pass tag->name() and not the text shown in the selector.
bool isListTag(const String& name) {
    return name == text("Custom") || name == text("Imported");
}

const gui::Widget::Vec kComboSize(250, 55);
constexpr int kStretched = 0;
constexpr int kStretchedBothWays = 3;
constexpr int kCentred = 15;

}  // namespace

CombinedPresetBrowser::CombinedPresetBrowser() {
    _registrations.registerWidget(&_cameraComboBox, text("OrlenPresetComboBox"));

    const plugin_common::PresetImageCalculator::Ptr calculator(
        new plugin_common::PresetImageCalculator(
            util::SharedPtr<plugin_common::IPresetImageProvider>(
                new plugin_common::BasePresetImageProvider)));
    _presetList =
        util::SharedPtr<PresetListBrowser>(new PresetListBrowser(calculator, true, false));
    _registrations.registerWidget(_presetList.get(), text("OrlenCameraPresetArea"));
    _cameraKit = util::SharedPtr<FilterListBrowser>(new FilterListBrowser);
    _registrations.registerWidget(_cameraKit.get(), text("OrlenCameraKitFilterArea"));

    _headerFrame.setStylePart(text("FilterListBackgroundDark"));
    _headerFrame.setAutoResize(true);
    _separator.reset(new plugin_common::SeparatorLine(gui::CanvasColor(0.23f, 0.23f, 0.23f, 1.0f)));
    _headerFrame.addWidget(_separator.get(), Top, 0, 0, 0, 0, kStretched);
    _cameraComboBox.setMinimumSize(kComboSize);
    _cameraComboBox.setMaximumSize(kComboSize);
    _cameraComboBox.setOverlayPart(text("BsComboBoxDark"));
    // The callbacks capture this, so each connection is kept in _connections, which the destructor
    // clears while the widgets still exist.
    _connections.push_back(plugin_common::scoped(_cameraComboBox.selectionChanged.connect(
        [this](uint64_t index) { selectEntry(int64_t(index)); })));
    _headerFrame.addWidget(&_cameraComboBox, Top, 0, 0, 0, 0, kCentred);

    _contentFrame.setStylePart(text("FilterListBackgroundDark"));
    _contentFrame.addWidget(&_headerFrame, Top, 0, 0, 0, 0, kStretchedBothWays);
    _pages.setAutoResize(true);
    _pages.addChild(_presetList.get());
    _pages.addChild(_cameraKit.get());
    _contentFrame.setClientWidget(&_pages, 0, 0, 0, 0, 0);
    showPage(PresetPage);
    setClientWidget(&_contentFrame, 0, 0, 0, 0, 0);

    if (plugin_common::PresetDataController* data = presetData()) {
        _connections.push_back(plugin_common::scoped(data->presetAddedToTag.connect(
            [this](const PresetTag::Ptr& tag, const plugin_common::Preset::Ptr& preset) {
                onPresetAddedToTag(tag, preset);
            })));
        _connections.push_back(
            plugin_common::scoped(data->presetsChanged.connect([this] { onPresetsChanged(); })));
    }
    const auto application = plugin_common::ApplicationController::getInstance();
    // With a controller of another type the cast gives null and the browser works without the K
    // shortcut.
    if (auto* film = dynamic_cast<OrlenApplicationController*>(application.get())) {
        _connections.push_back(plugin_common::scoped(
            film->cameraKitRequested.connect([this] { onCameraKitRequested(); })));
    }
    if (application) {
        application->registerStatefulUiElement(this);
    }
}

CombinedPresetBrowser::~CombinedPresetBrowser() {
    // The controller collects the window's states from its elements: it must not reach this
    // one once it is gone.
    if (const auto application = plugin_common::ApplicationController::getInstance()) {
        application->unregisterStatefulUiElement(this);
    }
    // The connections go first, so that no signal reaches a browser being taken apart. The frames
    // must then let go of their children by hand: members are destroyed in reverse order of
    // declaration, so the separator, the Camera Kit and the preset list go before the frames and
    // the stack that refer to them.
    _connections.clear();
    _registrations.unregisterAll();
    removeAllChildren();
    _contentFrame.removeAllChildren();
    _headerFrame.removeAllChildren();
    _pages.removeAllChildren();
}

void CombinedPresetBrowser::showPage(Page page) {
    _pages.setCurrentIndex(page, nullptr);
    _pages.updateLayout(nullptr);
    updateLayout(nullptr);
}

std::vector<PresetTag::Ptr> CombinedPresetBrowser::sortedTags() const {
    plugin_common::PresetDataController* data = presetData();
    return data ? data->sortedTags(plugin_common::TagNameSorter()) : std::vector<PresetTag::Ptr>();
}

void CombinedPresetBrowser::selectEntry(int64_t index) {
    const String entry = _cameraComboBox.itemText(index);
    // Indexes below the kit's are cameras, all others show the kit. With the kit at 12, entry 3
    // opens a camera's presets, while 12 and 14 both open the Camera Kit page.
    if (index < int64_t(_cameraComboBox.cameraKitIndex())) {
        showPage(PresetPage);
        // The selector gives only a text, so the tag is found by comparing translated names; the
        // first match in sorted order wins.
        for (const PresetTag::Ptr& tag : sortedTags()) {
            if (i18n::translate(tag->name()) == entry) {
                selectTag(tag);
                return;
            }
        }
        // No tag bears this text: the preset page is showing, but its list and _currentTagName
        // stay as they were.
        return;
    }
    const String caption = cameraKitCaption();
    // A single filter's entry is replaced by the kit's own caption and item. _currentTagName is
    // left alone, so it still names the last camera.
    _cameraComboBox.setCaption(caption);
    _cameraComboBox.selectItemByText(caption);
    showPage(CameraKitPage);
}

void CombinedPresetBrowser::selectTag(const PresetTag::Ptr& tag) {
    if (!tag) {
        return;
    }
    // The untranslated name is kept because onPresetAddedToTag() compares it with tag->name(); the
    // translated one is only for the selector.
    _currentTagName = tag->name();
    const String name = i18n::translate(_currentTagName);
    _cameraComboBox.selectItemByText(name);
    _cameraComboBox.setCaption(name);
    _presetList->showTag(tag);
}

void CombinedPresetBrowser::selectTagByName(const String& name) {
    static const char* const kNeverMatched[] = {"All",       "Custom",       "Imported",
                                                "Favorites", "RecentlyUsed", "Sample Recipes"};
    bool matched = false;
    // The loop goes on after a match, so each matching tag is selected in turn and the last in
    // sorted order stays. The exclusions test the untranslated name: asking for the Favorites tag
    // by its translated name does not select it.
    for (const PresetTag::Ptr& tag : sortedTags()) {
        const String tagName = tag->name();
        bool excluded = false;
        for (const char* never : kNeverMatched) {
            excluded = excluded || tagName == text(never);
        }
        if (!excluded && i18n::translate(tagName) == name) {
            selectTag(tag);
            matched = true;
        }
    }
    if (!matched) {
        selectEntry(0);
    }
}

void CombinedPresetBrowser::onPresetAddedToTag(const PresetTag::Ptr& tag,
                                               const plugin_common::Preset::Ptr& preset) {
    // An addition to a list tag, or to the tag that is already current, leaves the selection
    // alone.
    if (!tag || isListTag(tag->name()) || tag->name() == _currentTagName) {
        return;
    }
    // The order matters: the list needs the tag before the preset can be selected in it, and a
    // selection before it can scroll there.
    selectTag(tag);
    _presetList->selectPreset(preset);
    _presetList->scrollToSelection();
}

void CombinedPresetBrowser::onPresetsChanged() {
    // The selector is filled once: a later load must not list every camera a second time.
    if (_cameraComboBox.itemCount() == 0) {
        // Cameras are added before filters because selectEntry() tells them apart by position
        // alone.
        _cameraComboBox.addCameraItems();
        _cameraComboBox.addFilterItems();
    }
    // Every load ends on the first entry, not just the one that fills the selector, so an open
    // Camera Kit gives way to it.
    _cameraComboBox.setCurrentIndex(0);
    selectEntry(0);
}

void CombinedPresetBrowser::onCameraKitRequested() {
    const int64_t kit = int64_t(_cameraComboBox.cameraKitIndex());
    _cameraComboBox.setCurrentIndex(kit);
    selectEntry(kit);
}

void CombinedPresetBrowser::fillUiState(plugin_common::UiStateFlags& flags) {
    flags.selectedFilterCategory = _currentTagName;
    // Equality is enough here, although several entries open the kit, because selectEntry() moves
    // the selection from a single filter's entry to the kit's own.
    flags.productFlag = _cameraComboBox.currentIndex() == int64_t(_cameraComboBox.cameraKitIndex());
}

void CombinedPresetBrowser::applyUiState(const plugin_common::UiStateFlags& flags) {
    const int64_t kit = int64_t(_cameraComboBox.cameraKitIndex());
    const int64_t current = _cameraComboBox.currentIndex();
    // Acts only when the state asks for the other kind of page. With the kit at 12, a set flag
    // moves entry 3 to 12 and a cleared one moves 12 to 0, but a cleared flag leaves entry 3 as it
    // is. The stored category name is not read.
    if (flags.productFlag && current < kit) {
        selectEntry(kit);
    } else if (!flags.productFlag && current >= kit) {
        selectEntry(0);
    }
}

}  // namespace lumo::sorrel
