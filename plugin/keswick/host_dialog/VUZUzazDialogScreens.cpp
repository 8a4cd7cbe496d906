// The about screen, over the classic splash screen.
#include <wx/stdpaths.h>
#include <wx/tooltip.h>

#include "classic/panels/SplashScreen.h"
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
