// The window's message boxes: errors, and questions the user may turn off.
#include <wx/confbase.h>
#include <wx/tooltip.h>

#include "classic/panels/DialogButtonPanel.h"
#include "classic/panels/MessageDialog.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"

int VUZUzazDialog::ShowMessage(const wxString& title, const wxString& text, int kind) {
    wxToolTip::Enable(false);
    modalOpen = true;
    int result = 0;
    {
        MessageDialog box(this, title, text, kind);
        result = box.ShowModal();
    }
    modalOpen = false;
    wxToolTip::Enable(true);
    return result;
}

void VUZUzazDialog::ShowErrorDialog(const wxString& text) {
    ShowMessage(Translation::GetString("@VUZUzaz.WarningsErrors.TitleErrorOSDlg"), text,
                MessageDialog::KindOK);
}

int VUZUzazDialog::ShowQuestionDialog(const wxString& message, const wxString& key, bool ask) {
    wxConfigBase* config = wxConfigBase::Get(false);
    const bool suppressed = !key.empty() && config && !config->ReadBool(key, true);
    if (suppressed || !ask) {
        return wxID_YES;
    }
    const int result =
        ShowMessage(Translation::GetString("@VUZUzaz.WarningsErrors.TitleWarningOSDlg"), message,
                    key.empty() ? MessageDialog::KindYesNo : MessageDialog::KindYesNoNotAgain);
    if (result == DialogButtonPanel::kNotAgainResult) {
        if (config) {
            config->Write(key, false);
        }
        return wxID_YES;
    }
    return result;
}
