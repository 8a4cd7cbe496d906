#pragma once

#include <memory>

#include "plugin/common/gui/leftpanel/LeftPanelBrowsers.h"
#include "plugin/common/stylebrowser/PresetImageCalculator.h"

namespace lumo::plugin_common {

// How the left panel's list sections show their presets.
struct PresetListStyle {
    bool recipeWording = false;
    bool favoriteButtons = true;
    // "Search Results (n)" over the list.
    bool searchCaption = true;
};

// The left panel's browsers over the preset data and the edit history: the combined preset
// browser for the library, a preset list browser (preset wording and favourite buttons unless
// the list style says otherwise) for each list section and the history browser. Every browser
// made here asks the same thumbnail calculator, so a preset shown in two sections is rendered
// once per request. GUI thread only.
class PresetBrowsers : public LeftPanelBrowsers {
public:
    using ListStyle = PresetListStyle;

    // Over a calculator on the framework's thumbnail provider.
    explicit PresetBrowsers(const ListStyle& listStyle = ListStyle());
    explicit PresetBrowsers(const PresetImageCalculator::Ptr& calculator,
                            const ListStyle& listStyle = ListStyle());
    ~PresetBrowsers() override;

    std::unique_ptr<gui::Widget> createPresetLibrary(
        const util::SharedPtr<PresetTagList>& tagList) override;
    std::unique_ptr<PresetList> createPresetList() override;
    std::unique_ptr<gui::Widget> createHistoryBrowser() override;

    const PresetImageCalculator::Ptr& calculator() const { return _calculator; }

private:
    PresetImageCalculator::Ptr _calculator;
    ListStyle _listStyle;
};

}  // namespace lumo::plugin_common
