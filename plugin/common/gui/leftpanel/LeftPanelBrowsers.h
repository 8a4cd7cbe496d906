#pragma once

#include <memory>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "plugin/common/stylebrowser/PresetTag.h"

namespace lumo::gui {
class Widget;
}

namespace lumo::plugin_common {

class PresetTagList;

// The browsers the left panel shows in its sections. The preset browser's area makes them
// over one thumbnail calculator that they share; the panel only places and drives them.
class LeftPanelBrowsers {
public:
    // A list of the presets of one tag, with its own scroll area.
    class PresetList {
    public:
        virtual ~PresetList() = default;
        virtual gui::Widget* widget() = 0;
        // Clears the list and shows the tag's presets.
        virtual void showTag(const PresetTag::Ptr& tag) = 0;
        // Shadows of that size over the list's scroll area.
        virtual void setScrollShadows(int size) = 0;
        // Every preset of the shown tag, to a folder the user chooses.
        virtual void exportAllPresets() = 0;
    };

    virtual ~LeftPanelBrowsers() = default;

    // The preset library: the presets of the tag chosen in `tagList`, beside it.
    virtual std::unique_ptr<gui::Widget> createPresetLibrary(
        const util::SharedPtr<PresetTagList>& tagList) = 0;
    virtual std::unique_ptr<PresetList> createPresetList() = 0;
    virtual std::unique_ptr<gui::Widget> createHistoryBrowser() = 0;
};

}  // namespace lumo::plugin_common
