#pragma once

#include "gui/widgets/Button.h"
#include "gui/widgets/HyperlinkCtrl.h"
#include "plugin/common/gui/Options_dialog/OptionsDialogPage.h"

namespace lumo::plugin_common {

// The user's consent to sending anonymous usage statistics, kept in the suite's shared
// configuration ("Instrumentation"/"AllowSending"), with a link to the page that explains
// them. Consent is opt-in: the box starts, and resets to, unticked.
class OptionsDialogSendDataSettingsPage : public OptionsDialogPage {
public:
    OptionsDialogSendDataSettingsPage();
    ~OptionsDialogSendDataSettingsPage() override;

    void applySettings() override;
    void loadSettings() override;
    void restoreDefaults() override;
    String title() override;

    gui::Checkbox& consentBox() { return _consent; }
    gui::HyperlinkCtrl& link() { return _link; }

private:
    gui::FrameLayout _inner;
    gui::Checkbox _consent;
    gui::HyperlinkCtrl _link;
};

}  // namespace lumo::plugin_common
