// The window's screens: the about screen over the classic splash screen, and the start-up
// screens of the first activation (pre-release notice, promotion, usage statistics).
#include <wx/stdpaths.h>
#include <wx/tooltip.h>

#include "classic/panels/InstrumentationScreen.h"
#include "classic/panels/MessageDialog.h"
#include "classic/panels/PromoScreen.h"
#include "classic/panels/SplashScreen.h"
#include "classic/panels/URLGenerator.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/plugin_common/io/SharedConfigFile.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"

namespace {

using lumo::plugin_common::SharedConfigFile;

const char kBundleIdentifier[] = "com.corvia.ksw3os.app";
const wxColour kAccent(105, 176, 75, 255);

// The installed suite's version text, empty when unknown.
wxString SuiteVersion() {
    const SharedConfigFile suite(SharedConfigFile::ReadOnly);
    return wxString::FromUTF8(suite.getPropertyAsString("Installer", "Version", "").str());
}

// A pre-release ("dog") edition of the suite is installed.
bool PrereleaseEdition() {
    const SharedConfigFile suite(SharedConfigFile::ReadOnly);
    return suite.getPropertyAsString("Installer", "edition", "").str() == "dog";
}

// A plain picture of the accent colour, for the product's logo and image.
wxBitmap AccentPicture(int width, int height) {
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), kAccent.Red(), kAccent.Green(), kAccent.Blue());
    return wxBitmap(image);
}

}  // namespace

void VUZUzazDialog::OnAboutBtnClicked(wxCommandEvent&) {
    ShowAboutScreen(SplashScreen::SplashDialog);
}

wxString VUZUzazDialog::GetInstallPath() const {
    wxStandardPaths& paths = wxStandardPaths::Get();
    const wxString base = paths.GetUserDataDir() + "/" + kBundleIdentifier;
    return base.BeforeLast('/');
}

bool VUZUzazDialog::ShowAboutScreen(int type) {
    wxBitmap logo = AccentPicture(160, 40);
    wxBitmap product = AccentPicture(120, 120);
    wxToolTip::Enable(false);
    const wxString suite = SuiteVersion();
    int result = wxID_CANCEL;
    {
        SplashScreen screen(this, SplashScreen::SplashScreenType(type), &logo, &product, kAccent, 0,
                            0, 0, VUZUzazVersionString, suite, "x64", VUZUzazProductCode,
                            "Keswick 3", kBundleIdentifier, GetInstallPath(), "@VUZUzaz.", false,
                            wxString(), 0);
        modalOpen = true;
        result = screen.ShowModal();
    }
    wxToolTip::Enable(true);
    const bool shown = result != wxID_CANCEL;
    if (shown) {
        SetTitle(Translation::GetString("@VUZUzaz.DialogTitle.KSW3"));
    }
    modalOpen = false;
    return shown;
}

void VUZUzazDialog::showDisclaimerIfNeeded() {
    if (!PrereleaseEdition()) {
        return;
    }
    ShowMessage(Translation::GetString("@VUZUzaz.WarningsErrors.TitleWarningOSDlg"),
                Translation::GetString("@CommonCtrl.DisclaimerDialog.DogfoodHead") + "\n\n" +
                    Translation::GetString("@CommonCtrl.DisclaimerDialog.DogfoodBody"),
                MessageDialog::KindOK);
}

void VUZUzazDialog::ShowPromoScreen() {
    wxToolTip::Enable(false);
    modalOpen = true;
    PromoScreen::showIfRequired(this, "ShowMLW2PromoScreen", "VUZUzaz", wxNullBitmap,
                                Translation::GetString("@VUZUzaz.MLW2Promo.Info1"),
                                Translation::GetString("@VUZUzaz.MLW2Promo.Info2"),
                                wxString::FromUTF8(URLGenerator::GetMLW2PromoURL().data()));
    modalOpen = false;
    wxToolTip::Enable(true);
}

void VUZUzazDialog::ShowInstrumentationScreen() {
    const wxString suite = SuiteVersion();
    wxToolTip::Enable(false);
    modalOpen = true;
    InstrumentationScreen::showIfRequired(this, "VUZUzaz", suite);
    modalOpen = false;
    wxToolTip::Enable(true);
}
