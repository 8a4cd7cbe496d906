#pragma once

#include <memory>

#include "plugin/common/gui/LanguageOptionsDialogItem.h"
#include "plugin/common/gui/OptionsDialogItem.h"
#include "plugin/common/gui/Options_dialog/OptionsDialogPage.h"

namespace lumo::plugin_common {

// The interface language and the preview mode, background and zoom the product window opens
// with, each of them or "Use Last Settings" ("General Settings").
class OptionsDialogGeneralSettingsPage : public OptionsDialogPage {
public:
    OptionsDialogGeneralSettingsPage();
    ~OptionsDialogGeneralSettingsPage() override;

    void applySettings() override;
    void loadSettings() override;
    void restoreDefaults() override;
    String title() override;

    LanguageOptionsDialogItem& languageItem() { return _language; }
    OptionsDialogItem& previewItem() { return _preview; }
    OptionsDialogItem& backgroundItem() { return _background; }
    OptionsDialogItem& zoomItem() { return _zoom; }
    gui::FrameLayout& content() { return *_content; }

private:
    std::unique_ptr<gui::FrameLayout> _content;
    LanguageOptionsDialogItem _language;
    OptionsDialogItem _preview;
    OptionsDialogItem _background;
    OptionsDialogItem _zoom;
    NamedOptions _previewOptions;
    NamedOptions _backgroundOptions;
    NamedOptions _zoomOptions;
};

}  // namespace lumo::plugin_common
