#pragma once

#include <memory>

#include "plugin/common/gui/leftpanel/LeftPanelBrowsers.h"
#include "plugin/common/stylebrowser/PresetImageCalculator.h"

namespace lumo::plugin_common {

// The left panel's browsers over the preset data and the edit history: the combined preset
// browser for the library, a preset list browser (preset wording, favourite buttons) for each
// list section and the history browser. Every browser made here asks the same thumbnail
// calculator, so a preset shown in two sections is rendered once per request. GUI thread only.
class PresetBrowsers : public LeftPanelBrowsers {
public:
    // Over a calculator on the framework's thumbnail provider.
    PresetBrowsers();
    explicit PresetBrowsers(const PresetImageCalculator::Ptr& calculator);
    ~PresetBrowsers() override;

    std::unique_ptr<gui::Widget> createPresetLibrary(
        const util::SharedPtr<PresetTagList>& tagList) override;
    std::unique_ptr<PresetList> createPresetList() override;
    std::unique_ptr<gui::Widget> createHistoryBrowser() override;

    const PresetImageCalculator::Ptr& calculator() const { return _calculator; }

private:
    PresetImageCalculator::Ptr _calculator;
};

}  // namespace lumo::plugin_common
