#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/StackedLayout.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/base/StatefulUiElement.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"
#include "plugin/common/stylebrowser/PresetTag.h"
#include "plugin/sorrel/src/common/gui/camera_combo_box/camera_combo_box.h"

namespace lumo::plugin_common {
class SeparatorLine;
}

namespace lumo::sorrel {

class FilterListBrowser;
class PresetListBrowser;

// The camera browser of the left pane: the camera selector on top, below it either the presets
// of the chosen camera or the Camera Kit (chosen with its entry, any single filter's entry or
// K). It follows the preset data's loads and additions and keeps whether the Camera Kit is
// shown in the window's user-interface states. GUI thread only.
class CombinedPresetBrowser : public gui::FrameLayout, public plugin_common::StatefulUiElement {
public:
    using String = text::FastString<char>;

    enum Page : size_t { PresetPage = 0, CameraKitPage = 1 };

    // The thumbnails keep their size; they do not follow the controller's thumbnail size.
    CombinedPresetBrowser();
    ~CombinedPresetBrowser() override;

    // Shows the entry of the camera selector: a camera's presets, or the Camera Kit.
    void selectEntry(int64_t index);
    // Shows the presets of the tag; nothing for an empty one.
    void selectTag(const plugin_common::PresetTag::Ptr& tag);
    // The last camera tag whose translated name is `name`; the first entry without one.
    void selectTagByName(const String& name);

    void applyUiState(const plugin_common::UiStateFlags& flags) override;
    void fillUiState(plugin_common::UiStateFlags& flags) override;

    void onPresetAddedToTag(const plugin_common::PresetTag::Ptr& tag,
                            const plugin_common::Preset::Ptr& preset);
    void onPresetsChanged();
    void onCameraKitRequested();

    CameraComboBox& cameraComboBox() { return _cameraComboBox; }
    PresetListBrowser& presetList() { return *_presetList; }
    FilterListBrowser& cameraKit() { return *_cameraKit; }
    gui::StackedLayout& pages() { return _pages; }
    const String& currentTagName() const { return _currentTagName; }

private:
    void showPage(Page page);
    std::vector<plugin_common::PresetTag::Ptr> sortedTags() const;

    CameraComboBox _cameraComboBox;
    gui::FrameLayout _headerFrame;
    gui::FrameLayout _contentFrame;
    gui::StackedLayout _pages;
    String _currentTagName;
    util::SharedPtr<PresetListBrowser> _presetList;
    util::SharedPtr<FilterListBrowser> _cameraKit;
    std::vector<plugin_common::ScopedConnection> _connections;
    std::unique_ptr<plugin_common::SeparatorLine> _separator;
    plugin_common::WidgetIdContainer _registrations;
};

}  // namespace lumo::sorrel
