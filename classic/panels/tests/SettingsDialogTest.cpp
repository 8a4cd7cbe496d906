// The settings dialog: the rows shown for stored preferences, what OK, Reset
// and Cancel write, the consent in the suite configuration, the window's size
// and the statistics page link; and the product's settings file.
#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/fileconf.h>

#include <fstream>
#include <functional>
#include <memory>

#include "classic/controls/ComboBox.h"
#include "classic/controls/TextCtrl.h"
#include "classic/panels/CheckBox.h"
#include "classic/panels/SettingsConfigFile.h"
#include "classic/panels/SettingsDialog.h"
#include "classic/panels/tests/ScreenTesting.h"

namespace settings_dialog_test {

using panels_screen_testing::ClickId;
using panels_screen_testing::RunModal;
using panels_screen_testing::ScreenEnvironment;

// Preferences in a file of the test's folder, as the process-wide store.
struct Bench {
    Bench() {
        config =
            new wxFileConfig("", "", env.folder.file("prefs.ini"), "", wxCONFIG_USE_LOCAL_FILE);
        previous = wxConfigBase::Set(config);
    }
    ~Bench() {
        wxConfigBase::Set(previous);
        delete config;
    }
    std::unique_ptr<SettingsDialog> Make(bool layerOption = true) {
        return std::make_unique<SettingsDialog>(nullptr, "/profiles/default", layerOption);
    }
    long Read(const char* key, long missing = -99) const {
        long value = missing;
        config->Read(key, &value, missing);
        return value;
    }
    ScreenEnvironment env;
    wxFileConfig* config;
    wxConfigBase* previous;
};

TEST(SettingsDialog, StoredPreferencesChooseTheRowsAndOKStoresTheirValues) {
    struct Case {
        const char* key;
        long stored;  // -99: missing
        int shown;
        long written;
    };
    const Case cases[] = {
        {"ZoomDefault", -99, 3, -1},     {"ZoomDefault", 1, 1, 1},
        {"ZoomDefault", 7, 0, 0},        {"PreviewModeDefault", -99, 5, -1},
        {"PreviewModeDefault", 6, 2, 8}, {"PreviewModeDefault", 7, 2, 8},
        {"PreviewModeDefault", 4, 3, 4}, {"PreviewModeDefault", 99, 0, 1},
        {"AppearanceDefault", 2, 2, 2},  {"AppearanceDefault", -99, 4, -1},
        {"AppearanceDefault", 3, 0, 0},  {"AutoLoad", -99, 2, 1},
        {"AutoLoad", 3, 4, 3},           {"AutoLoad", 0, 0, 0},
        {"AutoLoad", -1, 0, 0},
    };
    for (const Case& c : cases) {
        Bench bench;
        if (c.stored != -99) {
            bench.config->Write(c.key, c.stored);
        }
        auto dialog = bench.Make();
        const std::string key = c.key;
        ComboBox* choice = key == "ZoomDefault"          ? dialog->GetZoomChoice()
                           : key == "PreviewModeDefault" ? dialog->GetPreviewChoice()
                           : key == "AppearanceDefault"  ? dialog->GetAppearanceChoice()
                                                         : dialog->GetAutoLoadChoice();
        EXPECT_EQ(choice->GetSelection(), c.shown) << c.key << " " << c.stored;
        EXPECT_EQ(RunModal(dialog.get(), [&] { ClickId(dialog.get(), wxID_OK); }), wxID_OK);
        EXPECT_EQ(bench.Read(c.key), c.written) << c.key << " " << c.stored;
    }
}

TEST(SettingsDialog, LayerRowFollowsTheOption) {
    {
        Bench bench;
        bench.config->Write("Layer", 0L);
        auto dialog = bench.Make(true);
        EXPECT_EQ(dialog->GetLayerChoice()->GetSelection(), 0);
        dialog->GetLayerChoice()->SetSelection(1);
        RunModal(dialog.get(), [&] { ClickId(dialog.get(), wxID_OK); });
        EXPECT_EQ(bench.Read("Layer"), 1);
    }
    Bench bench;
    bench.config->Write("Layer", 1L);
    auto dialog = bench.Make(false);
    EXPECT_EQ(dialog->GetLayerChoice()->GetSelection(), 0);
    EXPECT_FALSE(dialog->GetLayerChoice()->IsEnabled());
    bench.config->Write("Layer", 5L);
    RunModal(dialog.get(), [&] { ClickId(dialog.get(), wxID_OK); });
    EXPECT_EQ(bench.Read("Layer"), 5);
}

TEST(SettingsDialog, ResetWritesOnlyWithOK) {
    Bench bench;
    bench.config->Write("ZoomDefault", 0L);
    bench.config->Write("ProfilesPath", "/mine");
    bench.config->Write("ShowWarningReset", false);
    {
        auto dialog = bench.Make();
        EXPECT_EQ(dialog->GetProfilesField()->GetValue(), "/mine");
        EXPECT_EQ(RunModal(dialog.get(),
                           [&] {
                               ClickId(dialog.get(), SettingsDialog::kResetId);
                               ClickId(dialog.get(), wxID_CANCEL);
                           }),
                  wxID_CANCEL);
    }
    EXPECT_EQ(bench.Read("ZoomDefault"), 0);
    EXPECT_FALSE(bench.config->ReadBool("ShowWarningReset", true));
    EXPECT_FALSE(bench.config->HasEntry("AutoLoad"));

    auto dialog = bench.Make();
    RunModal(dialog.get(), [&] {
        ClickId(dialog.get(), SettingsDialog::kResetId);
        ClickId(dialog.get(), wxID_OK);
    });
    EXPECT_EQ(bench.Read("ZoomDefault"), -1);
    EXPECT_EQ(bench.Read("PreviewModeDefault"), -1);
    EXPECT_EQ(bench.Read("AppearanceDefault"), -1);
    EXPECT_EQ(bench.Read("AutoLoad"), 1);
    EXPECT_EQ(bench.Read("Layer"), 1);
    EXPECT_EQ(bench.config->Read("ProfilesPath", "x"), "/profiles/default");
    for (const char* warning :
         {"ShowWarningDelCP", "ShowWarningDelRect", "ShowWarningReset", "ShowWarningCreateDir",
          "ShowWarningSLImgSizeChange", "showWarningSmartObject", "ShowErrorCreateLayer"}) {
        EXPECT_TRUE(bench.config->ReadBool(warning, false)) << warning;
    }
}

// Escape cancels like the Cancel button; other keys pass on.
TEST(SettingsDialog, EscapeCancels) {
    Bench bench;
    auto dialog = bench.Make();
    auto press = [&](int code) {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = code;
        key.SetEventObject(dialog.get());
        dialog->GetEventHandler()->ProcessEvent(key);
    };
    EXPECT_EQ(RunModal(dialog.get(), [&] { press('A'); }), -1);
    EXPECT_EQ(RunModal(dialog.get(), [&] { press(WXK_ESCAPE); }), wxID_CANCEL);
    EXPECT_FALSE(bench.config->HasEntry("ZoomDefault"));
}

TEST(SettingsDialog, ConsentIsReadFromAndWrittenToTheSuiteOnEveryOK) {
    Bench bench;
    bench.env.WriteSuite(
        "<group name=\"Instrumentation\"><key name=\"AllowSending\" type=\"bool\" "
        "value=\"1\"/></group>\n<group name=\"Installer\"><key name=\"Version\" type=\"string\" "
        "value=\"4.1\"/></group>\n");
    {
        auto dialog = bench.Make();
        EXPECT_TRUE(dialog->GetStatisticsBox()->IsChecked());
        dialog->GetStatisticsBox()->SetValue(false);
        dialog->GetProfilesField()->SetValue("");
        RunModal(dialog.get(), [&] { ClickId(dialog.get(), wxID_OK); });
    }
    EXPECT_FALSE(bench.env.Suite().getPropertyAsBool("Instrumentation", "AllowSending", true));
    EXPECT_EQ(bench.env.Suite().getPropertyAsString("Installer", "Version", "").str(), "4.1");
    EXPECT_EQ(bench.config->Read("ProfilesPath", "x"), "");

    // Without a suite file the box starts unchecked; OK creates the entry.
    Bench fresh;
    auto dialog = fresh.Make();
    EXPECT_FALSE(dialog->GetStatisticsBox()->IsChecked());
    RunModal(dialog.get(), [&] { ClickId(dialog.get(), wxID_OK); });
    EXPECT_TRUE(fresh.env.Suite().hasProperty("Instrumentation", "AllowSending"));
}

TEST(SettingsDialog, LongPathsDoNotWidenTheWindow) {
    Bench bench;
    const wxSize plain = bench.Make()->GetSize();
    EXPECT_GE(plain.x, 460);
    EXPECT_GE(plain.y, 550);
    bench.config->Write("ProfilesPath", wxString('p', 600));
    EXPECT_EQ(bench.Make()->GetSize(), plain);
}

TEST(SettingsDialog, MoreInfoOpensTheStatisticsPage) {
    Bench bench;
    auto dialog = bench.Make();
    EXPECT_EQ(RunModal(dialog.get(), [&] { ClickId(dialog.get(), SettingsDialog::kMoreInfoId); }),
              -1);
    EXPECT_EQ(bench.env.WaitForBrowser(),
              "https://support.corvia.com/orvane/answer/6090708?hl=en&ref_topic=3001406\n");
}

TEST(SettingsDialog, ShowsTheProductsTexts) {
    Bench bench;
    Translation::Create("en", "us", true);
    Translation::Init(wxString(ORVANE_RINMOOR2_TEXTS), wxString("@Rinmoor2"));
    auto dialog = bench.Make();
    EXPECT_EQ(dialog->GetTitle(), "Settings");
    EXPECT_EQ(dialog->GetZoomChoice()->GetString(0), "100%");
    EXPECT_EQ(dialog->GetZoomChoice()->GetString(2), "");
    EXPECT_EQ(dialog->GetZoomChoice()->GetString(3), "Use Last Setting");
    EXPECT_EQ(dialog->GetLayerChoice()->GetString(1),
              "apply the filtered effect to a separate layer");
    Translation::Cleanup();
}

TEST(SettingsConfigFile, IsCreatedLoadedAndKeptWhole) {
    ScreenEnvironment env;
    const std::string path = env.folder.file("user/Corvia/Rinmoor 2/Rinmoor2.cfg");
    {
        lumo::SettingsConfigFile settings;
        EXPECT_EQ(settings.fileName().str(), path);
        EXPECT_EQ(settings.getPropertyAsString("Language", "Language", "en").str(), "en");
        settings.setProperty("Language", "Language", "de", true);
    }
    {
        lumo::SettingsConfigFile settings;
        EXPECT_EQ(settings.getPropertyAsString("Language", "Language", "en").str(), "de");
    }
    // An unreadable file is put aside whole, not overwritten.
    std::ofstream(path) << "<configuration><group";
    { lumo::SettingsConfigFile settings; }
    std::ifstream reread(path);
    const std::string text((std::istreambuf_iterator<char>(reread)), {});
    EXPECT_NE(text.find("<configuration"), std::string::npos);
    EXPECT_EQ(text.find("<configuration><group"), std::string::npos);
}

TEST(SettingsConfigFile, AFolderThatCannotBeMadeLeavesTheDefaults) {
    ScreenEnvironment env;
    std::ofstream(env.folder.file("blocker")) << "a file where a folder should be";
    setenv("XDG_CONFIG_HOME", env.folder.file("blocker").c_str(), 1);
    lumo::SettingsConfigFile settings;
    EXPECT_TRUE(settings.fileName().empty());
    EXPECT_EQ(settings.getPropertyAsString("Language", "Language", "en").str(), "en");
}

}  // namespace settings_dialog_test
