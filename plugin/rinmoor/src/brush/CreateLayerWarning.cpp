// The warning a brush filter shows when the palette could not make a separate layer for it.
#include <cstdio>

#include <wx/app.h>
#include <wx/config.h>

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/rinmoor/bundle/Preferences.h"
#include "plugin/rinmoor/src/brush/HiddenFilter.h"
#include "plugin/rinmoor/src/brush/MessageDialog.h"

namespace brush {

void showWarningDialog(wxWindow* parent, const wxString& message, const wxString& key) {
    wxConfigBase* preferences = wxConfigBase::Get(false);
    if (!key.empty() && preferences != nullptr && !preferences->ReadBool(key, true)) {
        return;
    }
    const int kind = key.empty() ? MessageDialog::KindOK : MessageDialog::KindOKNotAgain;
    auto* dialog = new MessageDialog(
        parent, Translation::GetString("@Rinmoor2.WarningsErrors.TitleWarning"), message, kind);
    const int result = dialog->ShowModal();
    dialog->Destroy();
    delete dialog;
    if (result == DialogButtonPanel::kNotAgainResult && preferences != nullptr) {
        preferences->Write(key, false);
        preferences->Flush();
    }
}

}  // namespace brush

void ShowCreateLayerError(FilterRecord*) {
    if (dynamic_cast<wxApp*>(wxApp::GetInstance()) == nullptr) {
        // Called outside a bundle's Prepare, where no toolkit runs: the error output.
        std::fprintf(stderr,
                     "Rinmoor 2: WARNING: Rinmoor 2 was not able to apply the noise reduction to "
                     "a separate layer. The noise reduction effect will be applied to the active "
                     "layer.\n");
        return;
    }
    const wxString installDir = getInstallDir();
    initConfig();
    initLocalization(installDir);
    brush::showWarningDialog(nullptr,
                             Translation::GetString("@Rinmoor2.WarningsErrors.ErrorCreateLayer"),
                             "ShowErrorCreateLayer");
    Translation::Cleanup();
    cleanConfig();
}
