#include <wx/confbase.h>
#include <wx/tooltip.h>

#include "classic/panels/DialogButtonPanel.h"
#include "classic/panels/InstrumentationScreen.h"
#include "classic/panels/LicenseDialog.h"
#include "classic/panels/MessageDialog.h"
#include "classic/panels/PromoScreen.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/plugin_common/io/SharedConfigFile.h"
#include "plugin/rinmoor/dialog/ProductIdentity.h"
#include "plugin/rinmoor/dialog/Rinmoor2Dialog.h"
#include "plugin/rinmoor/dialog/art/AboutPictures.xpm"

namespace {

using lumo::plugin_common::SharedConfigFile;

const char kProductVersion[] = "2.2.21.10";
const char kProductFamilyPage[] = "https://www.corvia.com/products";

// The installer's version from the suite configuration.
wxString InstallerVersion() {
    const SharedConfigFile suite(SharedConfigFile::ReadOnly);
    return wxString::FromUTF8(suite.getPropertyAsString("Installer", "Version", "").str());
}

// An agreement version of the suite configuration: the text's integer, with
// a missing, unreadable or negative one counting as 0.
long AgreementVersion(const SharedConfigFile& suite, const char* key) {
    long version = 0;
    if (!wxString::FromUTF8(suite.getPropertyAsString("EULA", key, "").str()).ToLong(&version)) {
        return 0;
    }
    return version < 0 ? 0 : version;
}

// Whether the installed agreement has been accepted.
bool AgreementAccepted() {
    const SharedConfigFile suite(SharedConfigFile::ReadOnly);
    return AgreementVersion(suite, "Accepted") >= AgreementVersion(suite, "Installed");
}

}  // namespace

int Rinmoor2Dialog::ShowMessage(const wxString& title, const wxString& text, int kind,
                                const wxString& key) {
    wxToolTip::Enable(false);
    int result = ResultApply;
    {
        MessageDialog box(this, title, text, kind);
        m_openDialog = true;
        result = box.ShowModal();
    }
    wxToolTip::Enable(true);
    m_openDialog = false;
    if (result == DialogButtonPanel::kNotAgainResult) {
        if (wxConfigBase* config = wxConfigBase::Get(false); config && !key.empty()) {
            config->Write(key, false);
        }
    }
    return result;
}

void Rinmoor2Dialog::ShowErrorDialog(const wxString& text) {
    ShowMessage(Translation::GetString("@Rinmoor2.WarningsErrors.TitleErrorOSDlg"), text,
                MessageDialog::KindOK, wxString());
}

bool Rinmoor2Dialog::NotAgainChosen(const wxString& key) {
    wxConfigBase* config = wxConfigBase::Get(false);
    return !key.empty() && config && !config->ReadBool(key, true);
}

int Rinmoor2Dialog::ShowWarningDialog(const wxString& text, const wxString& key, bool show) {
    if (!show || NotAgainChosen(key)) {
        return ResultApply;
    }
    const int result = ShowMessage(
        Translation::GetString("@Rinmoor2.WarningsErrors.TitleWarningOSDlg"), text,
        key.empty() ? MessageDialog::KindOKCancel : MessageDialog::KindOKCancelNotAgain, key);
    return result == DialogButtonPanel::kNotAgainResult ? ResultApply : result;
}

int Rinmoor2Dialog::ShowQuestionDialog(const wxString& text, const wxString& key, bool show) {
    if (!show || NotAgainChosen(key)) {
        return ResultLayer;
    }
    const int result =
        ShowMessage(Translation::GetString("@Rinmoor2.WarningsErrors.TitleWarningOSDlg"), text,
                    key.empty() ? MessageDialog::KindYesNo : MessageDialog::KindYesNoNotAgain, key);
    return result == DialogButtonPanel::kNotAgainResult ? ResultLayer : result;
}

void Rinmoor2Dialog::ShowNotice(wxWindow* parent, const wxString& text, const wxString& key) {
    if (NotAgainChosen(key)) {
        return;
    }
    MessageDialog notice(parent,
                         Translation::GetString("@Rinmoor2.WarningsErrors.TitleWarningOSDlg"), text,
                         MessageDialog::KindOKNotAgain);
    m_openDialog = true;
    if (notice.ShowModal() == DialogButtonPanel::kNotAgainResult) {
        if (wxConfigBase* config = wxConfigBase::Get(false)) {
            config->Write(key, false);
        }
    }
    m_openDialog = false;
}

bool Rinmoor2Dialog::ShowLicenseDialog() {
    // The agreement is asked for only while the installed version is newer
    // than the accepted one; what the dialog stored decides, not its answer.
    if (AgreementAccepted()) {
        return true;
    }
    wxToolTip::Enable(false);
    m_openDialog = true;
    {
        LicenseDialog agreement(this);
        agreement.ShowModal();
    }
    wxToolTip::Enable(true);
    m_openDialog = false;
    return AgreementAccepted();
}

bool Rinmoor2Dialog::ShowAboutScreen(SplashScreen::SplashScreenType type) {
    if (!ShowLicenseDialog()) {
        return false;
    }
    wxBitmap logo(AboutLogo_xpm);
    wxBitmap product(AboutProduct_xpm);
    const wxColour accent(68, 135, 241, 255);
    wxToolTip::Enable(false);
    const wxString installerVersion = InstallerVersion();
    int result = ResultCancel;
    {
        SplashScreen screen(this, type, &logo, &product, accent, 0, 0, 0, kProductVersion,
                            installerVersion, "x64", "RINMOOR2", "Rinmoor 2",
                            kRinmoorBundleIdentifier, GetInstallPath(), "@Rinmoor2.", false,
                            wxString(), 0);
        m_openDialog = true;
        result = screen.ShowModal();
    }
    wxToolTip::Enable(true);
    const bool shown = result != ResultCancel;
    if (shown) {
        SetTitle("Rinmoor 2");
    }
    m_openDialog = false;
    return shown;
}

void Rinmoor2Dialog::ShowInstrumentationScreen() {
    wxToolTip::Enable(false);
    const wxString version = InstallerVersion();
    m_openDialog = true;
    InstrumentationScreen::showIfRequired(this, "Rinmoor2", version);
    wxToolTip::Enable(true);
    m_openDialog = false;
}

void Rinmoor2Dialog::ShowPromoScreen() {
    wxToolTip::Enable(false);
    m_openDialog = true;
    PromoScreen::showIfRequired(this, "ShowMLW2PromoScreen", "Rinmoor2", wxNullBitmap,
                                Translation::GetString("@Rinmoor2.MLW2Promo.Info1"),
                                Translation::GetString("@Rinmoor2.MLW2Promo.Info2"),
                                kProductFamilyPage);
    wxToolTip::Enable(true);
    m_openDialog = false;
}

wxString Rinmoor2Dialog::GetInstallPath() {
    return RinmoorInstallFolder();
}
