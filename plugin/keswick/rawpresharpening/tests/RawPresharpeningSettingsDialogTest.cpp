// The raw pre-sharpening settings window: one page in every language, and what OK, Cancel
// and Reset store, clicked with the mouse.
#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>

#include "classic/controls/ComboBox.h"
#include "classic/panels/RoundEdgeNotebook.h"
#include "classic/panels/tests/ScreenTesting.h"
#include "plugin/keswick/app/Localisation.h"
#include "plugin/keswick/rawpresharpening/RawPresharpeningSettingsDialog.h"

namespace {

using panels_screen_testing::ScreenEnvironment;
using RawSettings = rawpresharpening::SettingsDialog;

constexpr long kRawMissing = -99;

// Preferences in a file of the test's folder as the process-wide store, English texts.
struct RawSettingsBench {
    RawSettingsBench() {
        InitLocalization(wxString::FromUTF8(env.folder.file("install")),
                         wxString::FromUTF8(env.folder.file("Keswick3.cfg")));
        config =
            new wxFileConfig("", "", env.folder.file("prefs.ini"), "", wxCONFIG_USE_LOCAL_FILE);
        previous = wxConfigBase::Set(config);
    }
    ~RawSettingsBench() {
        wxConfigBase::Set(previous);
        delete config;
        Translation::Cleanup();
    }
    long Read(const char* key) const {
        long value = kRawMissing;
        config->Read(key, &value, kRawMissing);
        return value;
    }
    ScreenEnvironment env;
    wxFileConfig* config;
    wxConfigBase* previous;
};

// Runs the dialog modally: `act` inside its loop, then a real mouse click on the window of
// id `target`. A dialog still open after ten seconds ends with -1.
int RawClickModal(RawSettings* dialog, int target, const std::function<void()>& act = {}) {
    wxTimer fallback;
    fallback.Bind(wxEVT_TIMER, [dialog](wxTimerEvent&) {
        if (dialog->IsModal()) {
            dialog->EndModal(-1);
        }
    });
    fallback.StartOnce(10000);
    dialog->CallAfter([dialog, target, act] {
        if (act) {
            act();
        }
        wxWindow* button = wxWindow::FindWindowById(target, dialog);
        ASSERT_NE(button, nullptr) << target;
        wxUIActionSimulator mouse;
        mouse.MouseMove(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
        lumo::guitest::WaitFor([] { return false; }, 0.2);
        mouse.MouseClick();
    });
    return dialog->ShowModal();
}

RoundEdgeNotebook* NotebookOf(wxWindow* window) {
    if (auto* notebook = dynamic_cast<RoundEdgeNotebook*>(window)) {
        return notebook;
    }
    for (wxWindow* child : window->GetChildren()) {
        if (RoundEdgeNotebook* found = NotebookOf(child)) {
            return found;
        }
    }
    return nullptr;
}

const char* const kOutputSharpeningKeys[] = {"InkNumber", "MeasurementUnit", "CPSettings",
                                             "CPSliders", "EditPrintingSize"};

}  // namespace

TEST(RawPresharpeningSettingsDialog, OnePageAtLeast510By550InEveryLanguage) {
    RawSettingsBench bench;
    for (const char* language : {"en", "it", "fr", "es", "de"}) {
        Translation::Cleanup();
        Translation::Create(language, "us", true);
        EXPECT_EQ(RawSettings::GetRequiredDialogSize(), wxSize(510, 550)) << language;
        auto* dialog = new RawSettings(nullptr);
        EXPECT_GE(dialog->GetSize().x, 510) << language;
        EXPECT_GE(dialog->GetSize().y, 550) << language;
        RoundEdgeNotebook* notebook = NotebookOf(dialog);
        ASSERT_NE(notebook, nullptr);
        EXPECT_EQ(notebook->GetPageCount(), 1) << language;
        EXPECT_EQ(dialog->GetInkChoice(), nullptr);
        EXPECT_NE(dialog->GetZoomChoice(), nullptr);
        dialog->Destroy();
    }
}

TEST(RawPresharpeningSettingsDialog, OKStoresTheGeneralPageAndNoOutputSharpeningKey) {
    RawSettingsBench bench;
    bench.config->Write("ZoomDefault", 1L);
    bench.config->Write("PreviewModeDefault", 4L);
    bench.config->Write("ShowWarningDelCP", false);
    bench.config->Flush();

    // Unchanged: the shown values are written back, the warning switches left alone.
    auto* dialog = new RawSettings(nullptr);
    EXPECT_EQ(RawClickModal(dialog, wxID_OK), wxID_OK);
    dialog->Destroy();
    EXPECT_EQ(bench.Read("ZoomDefault"), 1);
    EXPECT_EQ(bench.Read("PreviewModeDefault"), 4);
    EXPECT_EQ(bench.Read("AppearanceDefault"), -1);
    EXPECT_EQ(bench.Read("ShowWarningDelCP"), 0);
    EXPECT_EQ(bench.Read("ShowWarningReset"), kRawMissing);
    EXPECT_TRUE(bench.env.Suite().hasProperty("Instrumentation", "AllowSending"));

    // Reset then Cancel: nothing.
    dialog = new RawSettings(nullptr);
    EXPECT_EQ(
        RawClickModal(dialog, wxID_CANCEL,
                      [&] { panels_screen_testing::ClickId(dialog, RawSettings::kResetAppId); }),
        wxID_CANCEL);
    dialog->Destroy();
    EXPECT_EQ(bench.Read("ZoomDefault"), 1);
    EXPECT_EQ(bench.Read("ShowWarningDelCP"), 0);
    EXPECT_EQ(bench.Read("ShowWarningReset"), kRawMissing);

    // Reset then OK: "Use Last Setting" three times and both warning switches on; the switch
    // for resetting all control points is not touched.
    bench.config->Write("ShowWarningResetCP", false);
    dialog = new RawSettings(nullptr);
    EXPECT_EQ(
        RawClickModal(dialog, wxID_OK,
                      [&] { panels_screen_testing::ClickId(dialog, RawSettings::kResetAppId); }),
        wxID_OK);
    dialog->Destroy();
    for (const char* key : {"ZoomDefault", "PreviewModeDefault", "AppearanceDefault"}) {
        EXPECT_EQ(bench.Read(key), -1) << key;
    }
    EXPECT_EQ(bench.Read("ShowWarningDelCP"), 1);
    EXPECT_EQ(bench.Read("ShowWarningReset"), 1);
    EXPECT_EQ(bench.Read("ShowWarningResetCP"), 0);
    for (const char* key : kOutputSharpeningKeys) {
        EXPECT_EQ(bench.Read(key), kRawMissing) << key;
    }
}
