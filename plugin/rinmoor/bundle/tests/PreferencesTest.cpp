#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <wx/confbase.h>
#include <wx/fileconf.h>

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/plugin_common/base/BasePluginConstantsStore.h"
#include "common/libs/stdlib-classic/plugin_common/io/GlobalConfiguration.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "plugin/rinmoor/bundle/Preferences.h"
#include "plugin/rinmoor/dialog/ProductIdentity.h"

namespace preferences_test {

// The user's and the machine's preference folders inside the test's folder.
class PreferencesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", folder.file("user").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", folder.file("machine").c_str(), 1);
        mkdir(folder.file("user").c_str(), 0755);
        mkdir(folder.file("machine").c_str(), 0755);
        store = BasePluginConstantsStore::create();
    }
    void TearDown() override {
        cleanLocalization();
        cleanConfig();
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_CONFIG_DIRS");
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder.file(name)) << text;
    }
    std::string read(const std::string& name) {
        std::ifstream in(folder.file(name));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempFolder folder;
    lumo::util::SharedPtr<lumo::plugin_common::PluginConstantsStore> store;
};

TEST_F(PreferencesFixture, EarlierPreferencesAreCopiedOnce) {
    write("user/com.corvia.rinmoor2.prefs",
          "Layer=1\n[Profiles]\nMaxRecent=5\n[Profiles/Deep]\nPath0=/x\n");
    initConfig();
    wxConfigBase* common = wxConfigBase::Get(false);
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->Read("/Layer", ""), "1");
    EXPECT_EQ(common->Read("/Profiles/MaxRecent", ""), "5");
    EXPECT_EQ(common->Read("/Profiles/Deep/Path0", ""), "/x");
    cleanConfig();
    // Once anything is stored the earlier file is not read again.
    write("user/com.corvia.rinmoor2.prefs", "Layer=0\nNew=1\n");
    initConfig();
    EXPECT_EQ(wxConfigBase::Get(false)->Read("/Layer", ""), "1");
    EXPECT_FALSE(wxConfigBase::Get(false)->HasEntry("/New"));
    cleanConfig();
    EXPECT_NE(read("user/com.corvia.rinmoor2.common.prefs").find("MaxRecent=5"), std::string::npos);
    EXPECT_NE(read("user/com.corvia.rinmoor2.prefs").find("New=1"), std::string::npos);
}

TEST_F(PreferencesFixture, AnyCommonEntryPreventsTheMigration) {
    write("user/com.corvia.rinmoor2.common.prefs", "[Deep/Inside]\nKey=v\n");
    write("user/com.corvia.rinmoor2.prefs", "Layer=1\n");
    initConfig();
    EXPECT_FALSE(wxConfigBase::Get(false)->HasEntry("/Layer"));
}

TEST_F(PreferencesFixture, LanguageChoice) {
    struct Case {
        const char* setting;
        const char* language;
        const char* region;
        const char* web;
    };
    const Case cases[] = {{"pt", "pt", "br", "pt"},      {"pt_BR", "pt", "br", "pt"},
                          {"ko", "ko", "kr", "kr"},      {"ar", "en", "us", "en"},
                          {"EN", "en", "us", "en"},      {"", "en", "us", "en"},
                          {"en-GB", "en", "gb", "en-GB"}};
    for (const Case& c : cases) {
        auto configuration = lumo::plugin_common::GlobalConfiguration::Init();
        configuration->setProperty("Language", "Language", lumo::text::FastString<char>(c.setting),
                                   true);
        initLocalization(folder.path());
        EXPECT_EQ(Translation::GetLanguage(), c.language) << c.setting;
        EXPECT_EQ(Translation::GetRegion(), c.region) << c.setting;
        EXPECT_EQ(Translation::GetWebLanguage(), c.web) << c.setting;
        cleanLocalization();
    }
}

TEST_F(PreferencesFixture, InstallationTextsComeFirst) {
    mkdir(folder.file("loc").c_str(), 0755);
    write("loc/Rinmoor2.loc",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><localization><key name=\"WarningsErrors\">"
          "<key name=\"TitleWarning\"><language regioncode=\"en:us\">Careful</language></key>"
          "</key></localization>");
    auto configuration = lumo::plugin_common::GlobalConfiguration::Init();
    initLocalization(folder.path());
    EXPECT_EQ(Translation::GetString("@Rinmoor2.WarningsErrors.TitleWarning"), "Careful");
    EXPECT_TRUE(Translation::GetString("@Rinmoor2.WarningsErrors.ErrorCreateLayer")
                    .StartsWith("Rinmoor 2 was not able to apply the noise reduction"));
    EXPECT_EQ(Translation::GetString("@CommonCtrl.DialogButtons.NotAgain.Label"),
              "Don't show this message again");
}

// The build ships the texts beside the bundle, where the plug-in reads them at start: texts
// of the dialog, its tools, its working badge, the settings and the first-run screen.
TEST_F(PreferencesFixture, TheShippedTextsAreReadFromBesideTheBundle) {
    const std::string bundle = ORVANE_RINMOOR_BUNDLE;
    auto configuration = lumo::plugin_common::GlobalConfiguration::Init();
    initLocalization(wxString::FromUTF8(bundle.substr(0, bundle.rfind('/')).c_str()));
    for (const char* key :
         {"@Rinmoor2.CtrlPanel.NoiseReduction.Title", "@Rinmoor2.CtrlPanel.View.Loupe.Title",
          "@Rinmoor2.CtrlPanel.NoiseReduction.Measure.CommonButtons.Load.Label",
          "@CommonCtrl.PreviewControlPanel.Preview.Label", "@CommonCtrl.Colour.RGB",
          "@CommonCtrl.Preview.WorkingIndicator.Label", "@Rinmoor2.SettingsDialog.Title",
          "@Rinmoor2.InstrumentationScreen.Headline", "@Rinmoor2.InstrumentationScreen.Proceed"}) {
        const wxString text = Translation::GetString(key);
        EXPECT_FALSE(text.empty()) << key;
        EXPECT_FALSE(text.StartsWith("@")) << key << " is shown as " << text;
    }
}

// The bundle declares the identifier the plug-in finds its own bundle by.
TEST(BundleIdentifier, TheBundleDeclaresTheOneThePlugInLooksFor) {
    std::ifstream plist(std::string(ORVANE_RINMOOR_BUNDLE) + "/Contents/Info.plist");
    const std::string text((std::istreambuf_iterator<char>(plist)),
                           std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<key>CFBundleIdentifier</key>\n  <string>" +
                        std::string(kRinmoorBundleIdentifier) + "</string>"),
              std::string::npos)
        << text;
}

}  // namespace preferences_test
