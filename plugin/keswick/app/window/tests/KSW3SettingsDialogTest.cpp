// The stand-alone settings window on the 1280 x 800 screen: what it shows for stored
// preferences, and what OK, Cancel and the two Resets store, clicked with the mouse.
#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>

#include "classic/controls/ComboBox.h"
#include "classic/panels/CheckBox.h"
#include "classic/panels/tests/ScreenTesting.h"
#include "plugin/keswick/app/KSW3SettingsDialog.h"
#include "plugin/keswick/app/Localisation.h"

namespace {

using keswick::SettingsDialog;
using panels_screen_testing::ScreenEnvironment;

constexpr long kMissing = -99;

// Preferences in a file of the test's folder as the process-wide store, and the
// application's own English texts.
struct Bench {
    Bench() {
        InitLocalization(wxString::FromUTF8(env.folder.file("install")),
                         wxString::FromUTF8(env.folder.file("Keswick3.cfg")));
        config =
            new wxFileConfig("", "", env.folder.file("prefs.ini"), "", wxCONFIG_USE_LOCAL_FILE);
        previous = wxConfigBase::Set(config);
    }
    ~Bench() {
        wxConfigBase::Set(previous);
        delete config;
        Translation::Cleanup();
    }
    long Read(const char* key) const {
        long value = kMissing;
        config->Read(key, &value, kMissing);
        return value;
    }
    ScreenEnvironment env;
    wxFileConfig* config;
    wxConfigBase* previous;
};

// Runs the dialog modally: `act` inside its loop, then a real mouse click on the centre of
// the window of id `target`. A dialog still open after ten seconds ends with -1.
int ClickModal(SettingsDialog* dialog, int target, const std::function<void()>& act = {}) {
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

// A real mouse click on the centre of a window, with the dialog's loop running.
void ClickWindow(wxWindow* window) {
    wxUIActionSimulator mouse;
    mouse.MouseMove(window->GetScreenRect().GetPosition() + window->GetSize() / 2);
    lumo::guitest::WaitFor([] { return false; }, 0.2);
    mouse.MouseClick();
    lumo::guitest::WaitFor([] { return false; }, 0.3);
}

// Every text the dialog's windows show: labels and every list entry.
void CollectTexts(wxWindow* window, wxArrayString* texts) {
    if (auto* list = dynamic_cast<ComboBox*>(window)) {
        for (unsigned i = 0; i < list->GetCount(); ++i) {
            texts->Add(list->GetString(i));
        }
    } else if (dynamic_cast<wxStaticText*>(window) || dynamic_cast<CheckBox*>(window)) {
        texts->Add(window->GetLabel());
    }
    for (wxWindow* child : window->GetChildren()) {
        CollectTexts(child, texts);
    }
}

TEST(KSW3SettingsDialog, FitsTheScreenShowsTextsAndStoresWhatOKWasClickedFor) {
    Bench bench;
    auto* dialog = new SettingsDialog(nullptr, true);
    EXPECT_TRUE(dialog->BrushEnabled());
    const wxRect screen(0, 0, 1280, 800);
    EXPECT_TRUE(screen.Contains(dialog->GetScreenRect())) << dialog->GetScreenRect().x;
    EXPECT_GE(dialog->GetSize().x, 510);
    EXPECT_GE(dialog->GetSize().y, 550);

    wxArrayString texts;
    CollectTexts(dialog, &texts);
    EXPECT_GT(texts.size(), 20u);
    for (const wxString& text : texts) {
        EXPECT_FALSE(text.StartsWith("@")) << text;
        EXPECT_FALSE(text.Contains("SettingsDialog")) << text;
    }

    // Nothing stored: "Use Last Setting" on the first page, the product defaults on the
    // second (the English texts' region is "us", so centimetres).
    EXPECT_EQ(dialog->GetZoomChoice()->GetSelection(), 3);
    EXPECT_EQ(dialog->GetPreviewChoice()->GetSelection(), 5);
    EXPECT_EQ(dialog->GetAppearanceChoice()->GetSelection(), 4);
    EXPECT_EQ(dialog->GetInkChoice()->GetSelection(), 1);
    EXPECT_EQ(dialog->GetUnitChoice()->GetSelection(), 1);
    EXPECT_EQ(dialog->GetCPSettingsChoice()->GetSelection(), 0);
    EXPECT_EQ(dialog->GetCPSlidersChoice()->GetSelection(), 0);
    EXPECT_EQ(dialog->GetPrintingSizeChoice()->GetSelection(), 0);
    EXPECT_FALSE(dialog->GetStatisticsBox()->IsChecked());

    const int result = ClickModal(dialog, wxID_OK, [&] {
        ClickWindow(dialog->GetStatisticsBox());
        dialog->GetPreviewChoice()->SetSelection(3);
        dialog->GetInkChoice()->SetSelection(2);
        const wxRect rect = dialog->GetScreenRect();
        wxBitmap bitmap(rect.width, rect.height, 24);
        wxMemoryDC memory(bitmap);
        wxScreenDC display;
        memory.Blit(0, 0, rect.width, rect.height, &display, rect.x, rect.y);
        memory.SelectObject(wxNullBitmap);
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
            wxImage::AddHandler(new wxPNGHandler);
        }
        bitmap.ConvertToImage().SaveFile("KSW3SettingsDialog.png", wxBITMAP_TYPE_PNG);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(bench.Read("ZoomDefault"), -1);
    EXPECT_EQ(bench.Read("PreviewModeDefault"), 4);
    EXPECT_EQ(bench.Read("AppearanceDefault"), -1);
    EXPECT_EQ(bench.Read("InkNumber"), 2);
    EXPECT_EQ(bench.Read("MeasurementUnit"), 1);
    EXPECT_EQ(bench.Read("CPSettings"), 0);
    EXPECT_EQ(bench.Read("CPSliders"), 0);
    EXPECT_EQ(bench.Read("EditPrintingSize"), 0);
    EXPECT_EQ(bench.Read("ShowWarningDelCP"), kMissing);  // no Reset: left alone
    EXPECT_TRUE(bench.env.Suite().getPropertyAsBool("Instrumentation", "AllowSending", false));
    dialog->Destroy();
}

TEST(KSW3SettingsDialog, StoredValuesComeBackThroughTheListsMappings) {
    struct Case {
        const char* key;
        long stored;
        long written;
    };
    const Case cases[] = {
        {"ZoomDefault", 1, 1},        {"ZoomDefault", 0, 0},        {"ZoomDefault", 5, 0},
        {"PreviewModeDefault", 2, 1}, {"PreviewModeDefault", 3, 1}, {"PreviewModeDefault", 6, 4},
        {"PreviewModeDefault", 7, 8}, {"PreviewModeDefault", 8, 8}, {"AppearanceDefault", 2, 2},
        {"AppearanceDefault", 9, 0},  {"InkNumber", 0, 0},          {"InkNumber", 7, 1},
        {"MeasurementUnit", 0, 0},    {"CPSliders", 2, 2},          {"EditPrintingSize", 1, 1},
        {"CPSettings", -3, 0},
    };
    Bench bench;
    for (const Case& c : cases) {
        bench.config->DeleteAll();
        bench.config->Write(c.key, c.stored);
        auto* dialog = new SettingsDialog(nullptr, false);
        EXPECT_EQ(ClickModal(dialog, wxID_OK), wxID_OK) << c.key;
        EXPECT_EQ(bench.Read(c.key), c.written) << c.key << " " << c.stored;
        dialog->Destroy();
    }
}

TEST(KSW3SettingsDialog, ResetsSelectDefaultsAndOnlyOKStoresThem) {
    Bench bench;
    bench.config->Write("ZoomDefault", 1L);
    bench.config->Write("PreviewModeDefault", 8L);
    bench.config->Write("AppearanceDefault", 2L);
    bench.config->Write("InkNumber", 2L);
    bench.config->Write("CPSliders", 2L);
    const char* const questions[] = {"ShowWarningDelCP", "ShowWarningResetCP",
                                     "ShowWarningDeletePreset"};
    for (const char* key : questions) {
        bench.config->Write(key, false);
    }
    bench.config->Flush();

    // Cancel after both Resets and a ticked box: nothing stored, the consent untouched.
    auto* dialog = new SettingsDialog(nullptr, false);
    EXPECT_EQ(ClickModal(dialog, wxID_CANCEL,
                         [&] {
                             ClickWindow(dialog->GetStatisticsBox());
                             panels_screen_testing::ClickId(dialog, SettingsDialog::kResetAppId);
                             panels_screen_testing::ClickId(dialog,
                                                            SettingsDialog::kResetProductId);
                         }),
              wxID_CANCEL);
    dialog->Destroy();
    EXPECT_EQ(bench.Read("ZoomDefault"), 1);
    EXPECT_EQ(bench.Read("PreviewModeDefault"), 8);
    EXPECT_EQ(bench.Read("InkNumber"), 2);
    for (const char* key : questions) {
        EXPECT_EQ(bench.Read(key), 0) << key;
    }
    EXPECT_EQ(bench.Read("MeasurementUnit"), kMissing);
    EXPECT_FALSE(bench.env.Suite().getPropertyAsBool("Instrumentation", "AllowSending", false));

    // OK after the Resets: "Use Last Setting" everywhere, the product defaults, every question
    // the user had turned off asked again.
    dialog = new SettingsDialog(nullptr, false);
    EXPECT_EQ(ClickModal(dialog, wxID_OK,
                         [&] {
                             panels_screen_testing::ClickId(dialog, SettingsDialog::kResetAppId);
                             panels_screen_testing::ClickId(dialog,
                                                            SettingsDialog::kResetProductId);
                         }),
              wxID_OK);
    dialog->Destroy();
    for (const char* key : {"ZoomDefault", "PreviewModeDefault", "AppearanceDefault"}) {
        EXPECT_EQ(bench.Read(key), -1) << key;
    }
    for (const char* key : questions) {
        EXPECT_EQ(bench.Read(key), 1) << key;
    }
    EXPECT_EQ(bench.Read("InkNumber"), 1);
    EXPECT_EQ(bench.Read("CPSliders"), 0);
    EXPECT_EQ(bench.Read("MeasurementUnit"), 1);  // region "us"
}

TEST(KSW3SettingsDialog, TheRegionChoosesTheUnitShownAndTheUnitOfReset) {
    struct Case {
        const char* region;
        int shown;   // nothing stored
        long reset;  // after the product page's Reset
    };
    const Case cases[] = {{"en", 0, 0}, {"ja", 1, 0}, {"us", 1, 1}, {"jp", 1, 1}, {"gb", 1, 1}};
    Bench bench;
    for (const Case& c : cases) {
        bench.config->DeleteAll();
        Translation::Cleanup();
        Translation::Create("en", c.region, true);
        auto* dialog = new SettingsDialog(nullptr, false);
        EXPECT_EQ(dialog->GetUnitChoice()->GetSelection(), c.shown) << c.region;
        EXPECT_EQ(
            ClickModal(
                dialog, wxID_OK,
                [&] { panels_screen_testing::ClickId(dialog, SettingsDialog::kResetProductId); }),
            wxID_OK);
        EXPECT_EQ(bench.Read("MeasurementUnit"), c.reset) << c.region;
        EXPECT_EQ(bench.Read("ShowWarningDelCP"), kMissing) << c.region;
        dialog->Destroy();
    }
}

TEST(KSW3SettingsDialog, TheLanguageSetsTheMinimumSizes) {
    struct Case {
        const char* language;
        wxSize dialog;
        wxSize list;
    };
    const Case cases[] = {
        {"it", wxSize(625, 550), wxSize(300, -1)}, {"fr", wxSize(540, 550), wxSize(280, -1)},
        {"es", wxSize(540, 550), wxSize(280, -1)}, {"de", wxSize(510, 550), wxDefaultSize},
        {"ja", wxSize(510, 550), wxDefaultSize},
    };
    for (const Case& c : cases) {
        Translation::Create(c.language, "us", true);
        EXPECT_EQ(SettingsDialog::GetRequiredDialogSize(), c.dialog) << c.language;
        EXPECT_EQ(SettingsDialog::GetRequiredKSW3PageComboBoxSize(), c.list) << c.language;
        Translation::Cleanup();
    }
}

}  // namespace
