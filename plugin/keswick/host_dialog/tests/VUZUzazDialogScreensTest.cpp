// The window's first activation with its start-up screens, and the picture information it
// reads from the shell for the text under the preview.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/timer.h>

#include <string>
#include <vector>

#include "classic/panels/InstrumentationScreen.h"
#include "classic/panels/MessageDialog.h"
#include "classic/panels/PictureInfo.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogLayout.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogVariant.h"
#include "plugin/keswick/host_dialog/tests/ImageWindowBench.h"

namespace {

class VUZUzazDialogScreensTest : public ImageWindowBench {
protected:
    void SetUp() override {
        ImageWindowBench::SetUp();
        _config = new wxFileConfig("", "", wxString::FromUTF8(_folder.path() + "/prefs.ini"), "",
                                   wxCONFIG_USE_LOCAL_FILE);
        _previous = wxConfigBase::Set(_config);
    }
    void TearDown() override {
        ImageWindowBench::TearDown();
        wxConfigBase::Set(_previous);
        delete _config;
    }

    wxFileConfig* _config = nullptr;
    wxConfigBase* _previous = nullptr;
};

// What the shell tells about the current image, for a window over no real image side.
struct ShellPicture {
    static inline double iso = 0;
    static void Info(wxString* name, double* speed, wxString* model, int* width, int* height) {
        *name = "photo.tif";
        *speed = iso;
        *model = "Camera X";
        *width = 6000;
        *height = 4000;
    }
};

}  // namespace

// A pre-release edition and a suite that never answered the usage-statistics question: the
// first activation shows the notice, then the statistics screen, each modally with the window
// marked, and only then takes the image over; a second activation shows nothing.
TEST_F(VUZUzazDialogScreensTest, TheFirstActivationShowsTheNoticeThenTheStatisticsScreen) {
    WriteSuite(
        "<group name=\"Installer\"><key name=\"edition\" type=\"string\" "
        "value=\"dog\"/></group>");
    Open({"a.png"});
    std::vector<std::string> shown;
    std::vector<bool> marked;
    wxTimer answer;
    answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* top : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(top);
            if (!dialog || !dialog->IsModal()) {
                continue;
            }
            marked.push_back(_dialog && _dialog->hasOpenDialog());
            if (dynamic_cast<MessageDialog*>(dialog)) {
                shown.push_back("notice: " + dialog->GetTitle().ToStdString());
            } else if (dynamic_cast<InstrumentationScreen*>(dialog)) {
                shown.push_back("statistics");
                EXPECT_FALSE(_dialog->IsImageValid());  // the image waits for the screens
            } else {
                shown.push_back("other");
            }
            dialog->EndModal(wxID_OK);
        }
    });
    answer.Start(50);
    OpenWindow();
    answer.Stop();
    EXPECT_EQ(shown, (std::vector<std::string>{"notice: Warning", "statistics"}));
    EXPECT_EQ(marked, (std::vector<bool>{true, true}));
    EXPECT_FALSE(_dialog->hasOpenDialog());

    shown.clear();
    answer.Start(50);
    wxActivateEvent again(wxEVT_ACTIVATE, true);
    _dialog->GetEventHandler()->ProcessEvent(again);
    lumo::guitest::Flush();
    answer.Stop();
    EXPECT_TRUE(shown.empty());
}

// The shell's ISO speed is written whole and truncated; an unknown one (0) leaves the text as
// it was. The output-sharpening window's line is the printing size.
TEST_F(VUZUzazDialogScreensTest, PictureInformationComesFromTheShell) {
    DialogCallbacks callbacks{};
    callbacks.getImageInfo = &ShellPicture::Info;
    _dialog = new VUZUzazDialog(nullptr, &_parameters, _host->Record(), _filter.get(), &_cache,
                                &callbacks, 0, nullptr);
    wxString name, iso = "unchanged", model;
    wxSize size;
    ShellPicture::iso = 0;
    _dialog->GetPictureInformation(&name, &iso, &model, &size);
    EXPECT_EQ(name, "photo.tif");
    EXPECT_EQ(iso, "unchanged");
    EXPECT_EQ(model, "Camera X");
    EXPECT_EQ(size, wxSize(6000, 4000));
    ShellPicture::iso = 199.9;
    _dialog->GetPictureInformation(nullptr, &iso, nullptr, nullptr);
    EXPECT_EQ(iso, "199");

    _config->Write("MeasurementUnit", 0L);
    _parameters.SetIntParam("ImageResolutionX", 300, false);
    _parameters.SetIntParam("ImageResolutionY", 300, false);
    EXPECT_EQ(DialogVariant().PictureInfo(*_dialog), "20.00 x 13.33 inch, 300ppi");
    delete _dialog;
    _dialog = nullptr;
}

TEST_F(VUZUzazDialogScreensTest, TheRawInformationLineNamesWhatIsKnown) {
    const struct {
        const char* iso;
        const char* model;
        wxSize size;
        const char* text;
    } cases[] = {
        {"200", "Camera X", wxSize(6000, 4000), "(24.0MP, ISO 200, Camera X)"},
        {"", "Camera X", wxSize(6000, 4000), "(24.0MP, Camera X)"},
        {"800", "", wxSize(3000, 2000), "(6.0MP, ISO 800)"},
        {"", "", wxSize(40, 30), "(40 x 30)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrepareFileInfo(c.iso, c.model, c.size), c.text) << c.text;
    }
}
