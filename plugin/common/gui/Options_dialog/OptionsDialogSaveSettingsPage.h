#pragma once

#include <memory>

#include "filtermodule/gui/LabeledSlider.h"
#include "plugin/common/gui/OptionsDialogItem.h"
#include "plugin/common/gui/Options_dialog/OptionsDialogPage.h"

namespace lumo::plugin_common {

// The output settings of the image files the product writes itself: TIFF compression, TIFF in
// stripes or tiles, and the JPEG quality ("Save Settings").
class OptionsDialogSaveSettingsPage : public OptionsDialogPage {
public:
    OptionsDialogSaveSettingsPage();
    ~OptionsDialogSaveSettingsPage() override;

    void applySettings() override;
    void loadSettings() override;
    void restoreDefaults() override;
    String title() override;

    OptionsDialogItem& compressionItem() { return _compression; }
    OptionsDialogItem& layoutItem() { return _layout; }
    filtermodule::LabeledSlider& qualitySlider() { return _quality; }

private:
    std::unique_ptr<gui::FrameLayout> _content;
    OptionsDialogItem _compression;
    OptionsDialogItem _layout;
    filtermodule::LabeledSlider _quality;
    NamedOptions _compressionOptions;
    NamedOptions _layoutOptions;
};

}  // namespace lumo::plugin_common
