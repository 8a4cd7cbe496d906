// The raw pre-sharpening application's main window on a virtual display: the filter it
// edits, its display list and what a choice there stores, the settings button, and the
// control panel's width by language.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/timer.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "classic/controls/ComboBox.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/DialogButtonPanel.h"
#include "classic/panels/FoldPanel.h"
#include "classic/panels/PreviewControlPanel.h"
#include "classic/panels/tests/ScreenTesting.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/keswick/app/KSW3Host.h"
#include "plugin/keswick/app/Localisation.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/engine/TileCache.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogVariant.h"
#include "plugin/keswick/rawpresharpening/KSW3RawPresharpeningProduct.h"
#include "plugin/keswick/rawpresharpening/RawPresharpeningDialog.h"
#include "plugin/keswick/rawpresharpening/RawPresharpeningSettingsDialog.h"

namespace {

const wxString kRawSection = "KSW_3_0.RawPresharpening.";

// The raw pre-sharpening application as its program sets it up, with no image read yet;
// the output-sharpening application again afterwards.
class RawPresharpeningDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        _window = &DialogVariant();
        UseRawPresharpeningApplication();
        ::setenv("XDG_RUNTIME_DIR", (_env.folder.file("run")).c_str(), 1);
        std::filesystem::create_directories(_env.folder.file("run"));
        _env.WriteSuite(
            "<group name=\"Instrumentation\"><key name=\"ShowInstrumentationScreen\" "
            "type=\"bool\" value=\"0\"/></group>");
        Translation::Cleanup();
        InitLocalization(wxString::FromUTF8(_env.folder.file("install")),
                         wxString::FromUTF8(_env.folder.file("missing.cfg")));
        _config =
            new wxFileConfig("", "", _env.folder.file("prefs.ini"), "", wxCONFIG_USE_LOCAL_FILE);
        _previousConfig = wxConfigBase::Set(_config);
        _host = std::make_unique<KSW3Host>(wxString::FromUTF8(_env.folder.file("work")));
        kRawPresharpeningProduct.initParameters(_host->Record(), &_parameters);
        _cache.open();
        _filter =
            kRawPresharpeningProduct.makeFilter(&_cache, &_parameters, wxSize(0, 0), wxRect(), 1);
    }
    void TearDown() override {
        _filter.reset();
        _host.reset();
        _cache.close();
        wxConfigBase::Set(_previousConfig);
        delete _config;
        Translation::Cleanup();
        UseKSW3Product(kOutputSharpeningProduct);
        UseDialogVariant(*_window);
    }

    VUZUzazDialog* Open() {
        auto* dialog = new VUZUzazDialog(nullptr, &_parameters, _host->Record(), _filter.get(),
                                         &_cache, nullptr, 1, nullptr);
        dialog->Show();
        wxActivateEvent activate(wxEVT_ACTIVATE, true);
        dialog->GetEventHandler()->ProcessEvent(activate);
        lumo::guitest::Flush();
        return dialog;
    }
    // Gone for good before the record it reads is taken down.
    static void Close(VUZUzazDialog* dialog) {
        dialog->Destroy();
        lumo::guitest::Flush();
        wxTheApp->ProcessIdle();
        ASSERT_EQ(wxTopLevelWindows.Find(dialog), nullptr);
    }
    static PreviewControlPanel* ControlPanelOf(VUZUzazDialog* dialog) {
        return dynamic_cast<PreviewControlPanel*>(wxWindow::FindWindowById(1000, dialog));
    }
    // What the preview control panel reports for a choice of entry `index` in its list.
    static void ChooseDisplay(VUZUzazDialog* dialog, int index) {
        PreviewControlPanel* panel = ControlPanelOf(dialog);
        wxCommandEvent event(wxEVT_COMMAND_COMBOBOX_SELECTED, panel->GetId());
        event.SetInt(index);
        event.SetEventObject(panel);
        panel->GetEventHandler()->ProcessEvent(event);
    }

    panels_screen_testing::ScreenEnvironment _env;
    const VUZUzazDialogVariant* _window = nullptr;
    wxFileConfig* _config = nullptr;
    wxConfigBase* _previousConfig = nullptr;
    DynamicParametersHostZUZ _parameters;
    keswick::TileCache _cache{512000};
    std::unique_ptr<KSW3Host> _host;
    std::unique_ptr<KSW3FilterObjectPreview> _filter;
};

}  // namespace

TEST_F(RawPresharpeningDialogTest, EditsTheRawFilterWithTheListWithoutSoftProof) {
    _parameters.SetStringParam("SelectedFilter", "KSW_3_0.OutputSharpening", false);
    VUZUzazDialog* dialog = Open();
    EXPECT_EQ(dialog->GetSelectedFilter(), "KSW_3_0.RawPresharpening");
    PreviewControlPanel* panel = ControlPanelOf(dialog);
    ASSERT_NE(panel, nullptr);
    ComboBox* list = panel->GetChannelSelector();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 4u);
    EXPECT_EQ(list->GetString(0), "Sharpened Image");
    EXPECT_EQ(list->GetString(1), "");
    EXPECT_EQ(list->GetString(2), "Effect Overlay");
    EXPECT_EQ(list->GetString(3), "Effect Mask");
    EXPECT_GE(dialog->GetControlPanel()->GetMinSize().x, 270);
    // The brush switch of the raw set keeps the brush out of the bar.
    EXPECT_EQ(wxWindow::FindWindowById(5102, dialog->GetButtonPanel()), nullptr);
    Close(dialog);
}

// The choice is stored as it comes, under the application's own key; nothing of the soft
// proof or of the output-sharpening display changes.
TEST_F(RawPresharpeningDialogTest, ADisplayChoiceIsStoredAsItComes) {
    VUZUzazDialog* dialog = Open();
    _parameters.SetIntParam("KSW_3_0.OutputSharpening.Inking", 1, false);
    for (int index : {3, 2, 0}) {
        ChooseDisplay(dialog, index);
        EXPECT_EQ(_parameters.GetIntParam(kRawSection + "Inking"), index);
    }
    EXPECT_EQ(_parameters.GetIntParam("KSW_3_0.OutputSharpening.Inking"), 1);
    EXPECT_FALSE(_parameters.GetBoolParam("KSW_3_0.OutputSharpening.IsInSoftProof", nullptr));
    Close(dialog);
}

// The settings button shows the raw pre-sharpening settings modally with the window marked;
// OK there changes nothing of the window's parameters.
TEST_F(RawPresharpeningDialogTest, TheSettingsButtonOpensTheRawSettingsAndChangesNothing) {
    VUZUzazDialog* dialog = Open();
    _parameters.SetIntParam(kRawSection + "StrengthSlider", 70, false);
    const int countBefore = _parameters.GetParamCount();
    bool sawSettings = false, markedMeanwhile = false;
    wxTimer answer;
    answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* top : wxTopLevelWindows) {
            auto* settings = dynamic_cast<rawpresharpening::SettingsDialog*>(top);
            if (settings && settings->IsModal()) {
                sawSettings = true;
                markedMeanwhile = dialog->hasOpenDialog();
                panels_screen_testing::ClickId(settings, wxID_OK);
            }
        }
    });
    answer.Start(100);
    wxCommandEvent click(wxEVT_COMMAND_BUTTON_CLICKED, 1003);
    click.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(click);
    answer.Stop();
    EXPECT_TRUE(sawSettings);
    EXPECT_TRUE(markedMeanwhile);
    EXPECT_FALSE(dialog->hasOpenDialog());
    EXPECT_EQ(_parameters.GetIntParam(kRawSection + "StrengthSlider"), 70);
    EXPECT_EQ(_parameters.GetParamCount(), countBefore);
    EXPECT_EQ(_config->ReadLong("ZoomDefault", -99), -1);  // OK stored the page
    Close(dialog);
}

TEST(RawPresharpeningDialog, TheControlPanelIsWiderInFrenchAndItalian) {
    const RawPresharpeningDialog window;
    const struct {
        const char* language;
        int width;
    } cases[] = {{"fr", 300}, {"FR", 300}, {"it", 300}, {"en", 270}, {"es", 270}, {"de", 270}};
    for (const auto& c : cases) {
        EXPECT_EQ(window.PanelMinWidth(c.language), c.width) << c.language;
    }
}
