#pragma once

#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "plugin/common/gui/Options_dialog/OptionsDialogPage.h"
#include "plugin/common/gui/Options_dialog/OptionsDialogPageFactory.h"

namespace lumo::plugin_common {

// GPU processing on or off ("GPU settings"/"gpu"), with the model, memory and driver of the
// active GPU. A GPU that fails the support test cannot be switched on: the box is disabled and
// unchecked, and a warning says why.
class OptionsDialogGPUSettingsPage : public OptionsDialogPage {
public:
    explicit OptionsDialogGPUSettingsPage(const GpuFacts& gpu);
    ~OptionsDialogGPUSettingsPage() override;

    void applySettings() override;
    void loadSettings() override;
    void restoreDefaults() override;
    String title() override;

    // "Info about the active GPU" with the model, the memory in MB and the driver.
    static String gpuInfoText(const eos::SystemInformation::VideoControllerInfo& gpu);

    gui::Checkbox& checkbox() { return _checkbox; }
    gui::Label& warningLabel() { return _warningLabel; }
    gui::Label& infoLabel() { return *_infoLabel; }

private:
    GpuFacts _gpu;
    bool _supported;
    gui::FrameLayout _inner;
    gui::Checkbox _checkbox;
    gui::Label _warningLabel;
    gui::Label* _infoLabel;
};

}  // namespace lumo::plugin_common
