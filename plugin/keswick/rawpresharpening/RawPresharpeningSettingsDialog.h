#pragma once

#include <wx/gdicmn.h>

#include "plugin/keswick/app/KSW3SettingsDialog.h"

namespace rawpresharpening {

// The raw pre-sharpening application's "Settings" window: the stand-alone applications'
// general page alone (zoom, preview mode, appearance, usage statistics), one tab, at least
// 510 by 550 pixels in every language. OK stores those and, after Reset, turns both
// "ShowWarningDelCP" and "ShowWarningReset" on; no output-sharpening preference is written.
class SettingsDialog : public keswick::SettingsDialog {
public:
    explicit SettingsDialog(wxWindow* parent);

    static wxSize GetRequiredDialogSize() { return wxSize(510, 550); }

protected:
    void StoreResetWarnings(wxConfigBase* preferences) override;
};

}  // namespace rawpresharpening
