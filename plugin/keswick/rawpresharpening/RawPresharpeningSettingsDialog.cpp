/*
 * Narrows the shared settings dialog to the raw application's options and size, and limits what a
 * reset turns back on to two warnings.
 */
#include "plugin/keswick/rawpresharpening/RawPresharpeningSettingsDialog.h"

#include <wx/confbase.h>

namespace rawpresharpening {

SettingsDialog::SettingsDialog(wxWindow* parent)
    : keswick::SettingsDialog(parent, false, false, GetRequiredDialogSize()) {}

void SettingsDialog::StoreResetWarnings(wxConfigBase* preferences) {
    preferences->Write("ShowWarningDelCP", true);
    preferences->Write("ShowWarningReset", true);
}

}  // namespace rawpresharpening
