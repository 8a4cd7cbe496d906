/*
 * Checks how preferences and translated texts are set up and torn down, with real files in a
 * temporary folder. The fixture points the XDG variables at a user and a machine folder; a case
 * writes the files it needs, calls initConfig or initLocalization, and reads the outcome through
 * wxConfigBase or Translation. Both of these are shared by the whole process, so the teardown
 * cleans them up before the next case. The last two cases read the built bundle and the texts
 * beside it instead of files of their own.
 */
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
    // The variables have to be set before a case calls initConfig, which is expected to find its
    // files below them. Both folders are created here because std::ofstream makes no folders, and
    // write() would then store nothing without reporting it.
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", folder.file("user").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", folder.file("machine").c_str(), 1);
        mkdir(folder.file("user").c_str(), 0755);
        mkdir(folder.file("machine").c_str(), 0755);
        store = BasePluginConstantsStore::create();
    }
    // Several cases have already called one of these clean functions themselves, and others never
    // called the matching init, so both must cope with having nothing left to do.
    void TearDown() override {
        cleanLocalization();
        cleanConfig();
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_CONFIG_DIRS");
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the caller goes on.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder.file(name)) << text;
    }
    // A file that cannot be opened reads as an empty string, not as an error.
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
    // With false wxWidgets does not create a configuration object on demand, so a null pointer
    // here means that initConfig installed none.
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
    // The files are compared only after cleanConfig, when the copied entries have been written
    // out. The earlier file must still hold the text written above, which shows that the migration
    // copies and does not move.
    cleanConfig();
    EXPECT_NE(read("user/com.corvia.rinmoor2.common.prefs").find("MaxRecent=5"), std::string::npos);
    EXPECT_NE(read("user/com.corvia.rinmoor2.prefs").find("New=1"), std::string::npos);
}

TEST_F(PreferencesFixture, AnyCommonEntryPreventsTheMigration) {
    // The only entry sits two groups deep and the root has none. A check that looked at root
    // entries alone would take this file for empty and copy Layer over.
    write("user/com.corvia.rinmoor2.common.prefs", "[Deep/Inside]\nKey=v\n");
    write("user/com.corvia.rinmoor2.prefs", "Layer=1\n");
    initConfig();
    EXPECT_FALSE(wxConfigBase::Get(false)->HasEntry("/Layer"));
}

// What wxFileConfig would assert on, wait on or take long over is not read: the defaults
// are used, with a warning, and the file is left as it is.
TEST_F(PreferencesFixture, UnusableFilesGiveTheDefaultsAndStayAsTheyAre) {
    struct Case {
        const char* name;
        std::string text;
        // The beginning of the reason is enough, because the warning is searched for it and the
        // closing bracket is not part of the comparison.
        const char* why;
    };
    // These keys come to about 3 MB, well over 1024 KiB. They also exceed 10000 lines, so the
    // expected reason fixes that the size is reported ahead of the line count.
    std::string manyKeys;
    for (int i = 0; i < 200000; ++i) {
        manyKeys += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    }
    // Only about 10 KB, so the size limit lets it through and the line limit has to catch it.
    std::string manyLines(10001, '\n');
    // Line numbers count from 1 and include every line of the file. Group names are compared
    // without regard to case, so [profiles] repeats [Profiles], and by their resolved path:
    // a/./c/../b goes into c and out again, which leaves a/b.
    const Case cases[] = {
        {"an empty key", "Keep=1\n=5\n", "line 2: the key before \"=\" is empty"},
        {"a bare equals sign", "Keep=1\n[Group]\n  =\n", "line 3: the key before"},
        {"a key of blanks and escapes", "Keep=1\n \\ \t=x\n", "line 2: the key before"},
        {"a group named twice", "Keep=1\n[Profiles]\nA=1\n[Other]\n[profiles]\n",
         "line 5: the group [profiles] is named a second time"},
        {"a group named twice by its path", "Keep=1\n[a/b]\n[a/./c/../b]\n",
         "line 3: the group [a/./c/../b] is named a second time"},
        {"200000 keys", "Keep=1\n" + manyKeys, "it is larger than 1024 KiB"},
        {"10001 lines", "Keep=1\n" + manyLines, "it has more than 10000 lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("user/com.corvia.rinmoor2.common.prefs", c.text);
        // The capture has to start before initConfig, which prints the warning, and it ends when
        // the text is fetched.
        testing::internal::CaptureStderr();
        initConfig();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("Rinmoor 2: the preferences file " +
                            folder.file("user/com.corvia.rinmoor2.common.prefs") +
                            " is not used (" + c.why),
                  std::string::npos)
            << said;
        wxConfigBase* common = wxConfigBase::Get(false);
        ASSERT_NE(common, nullptr);
        EXPECT_FALSE(common->HasEntry("/Keep"));
        // The write gives the configuration something to save, so the comparison after cleanConfig
        // shows that the defaults are not saved over the rejected file.
        common->Write("/Written", 1);
        cleanConfig();
        EXPECT_EQ(read("user/com.corvia.rinmoor2.common.prefs"), c.text);
    }
}

TEST_F(PreferencesFixture, FilesThatAreNoRegularFilesAreNotWaitedOn) {
    // Opening a FIFO for reading blocks until some process opens it for writing. None does here,
    // so an initConfig that simply opened the file would hang the test. The directory in the
    // machine folder covers another kind of path that is no regular file.
    ASSERT_EQ(mkfifo(folder.file("user/com.corvia.rinmoor2.common.prefs").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(folder.file("machine/com.corvia.rinmoor2.common.prefs").c_str(), 0755), 0);
    testing::internal::CaptureStderr();
    initConfig();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("common.prefs is not used (it is not a regular file)"), std::string::npos)
        << said;
    ASSERT_NE(wxConfigBase::Get(false), nullptr);
    // Passing true counts the entries of nested groups as well, so nothing at any depth was taken
    // over.
    EXPECT_EQ(wxConfigBase::Get(false)->GetNumberOfEntries(true), 0u);
}

TEST_F(PreferencesFixture, LanguageChoice) {
    struct Case {
        const char* setting;
        const char* language;
        const char* region;
        // The web code has its own rules: Korean is "kr" and not "ko", and British English keeps
        // its region as "en-GB" where American English is plain "en".
        const char* web;
    };
    // A bare language gets a default region (pt gives br), both "_" and "-" separate the region,
    // and case does not matter. A language without texts, such as ar, and an empty setting both
    // end at en and us.
    const Case cases[] = {{"pt", "pt", "br", "pt"},      {"pt_BR", "pt", "br", "pt"},
                          {"ko", "ko", "kr", "kr"},      {"ar", "en", "us", "en"},
                          {"EN", "en", "us", "en"},      {"", "en", "us", "en"},
                          {"en-GB", "en", "gb", "en-GB"}};
    for (const Case& c : cases) {
        auto configuration = lumo::plugin_common::GlobalConfiguration::Init();
        // The setting must be in place before initLocalization, which picks the language from it.
        configuration->setProperty("Language", "Language", lumo::text::FastString<char>(c.setting),
                                   true);
        initLocalization(folder.path());
        EXPECT_EQ(Translation::GetLanguage(), c.language) << c.setting;
        EXPECT_EQ(Translation::GetRegion(), c.region) << c.setting;
        EXPECT_EQ(Translation::GetWebLanguage(), c.web) << c.setting;
        // Each pass ends with a cleanup, so the next setting is not judged by the language of the
        // one before.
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
    // The file supplies just this one key. The next two are absent from it and must still come
    // from the built-in texts, so the two sources are merged key by key.
    EXPECT_EQ(Translation::GetString("@Rinmoor2.WarningsErrors.TitleWarning"), "Careful");
    EXPECT_TRUE(Translation::GetString("@Rinmoor2.WarningsErrors.ErrorCreateLayer")
                    .StartsWith("Rinmoor 2 was not able to apply the noise reduction"));
    EXPECT_EQ(Translation::GetString("@CommonCtrl.DialogButtons.NotAgain.Label"),
              "Don't show this message again");
}

// Without the installation's texts (a brush filter run away from Rinmoor 2's folder) the
// built-in ones still label every button a warning box shows.
TEST_F(PreferencesFixture, BuiltInTextsLabelTheMessageBoxButtons) {
    auto configuration = lumo::plugin_common::GlobalConfiguration::Init();
    initLocalization(folder.path());
    for (const auto& [key, text] : {std::pair{"@CommonCtrl.DialogButtons.OK.Label", "OK"},
                                    {"@CommonCtrl.DialogButtons.Cancel.Label", "Cancel"},
                                    {"@CommonCtrl.DialogButtons.Yes.Label", "Yes"},
                                    {"@CommonCtrl.DialogButtons.No.Label", "No"}}) {
        EXPECT_EQ(Translation::GetString(key), text) << key;
    }
    cleanLocalization();
}

// The build ships the texts beside the bundle, where the plug-in reads them at start: texts
// of the dialog, its tools, its working badge, the settings and the first-run screen.
TEST_F(PreferencesFixture, TheShippedTextsAreReadFromBesideTheBundle) {
    const std::string bundle = ORVANE_RINMOOR_BUNDLE;
    auto configuration = lumo::plugin_common::GlobalConfiguration::Init();
    // Cutting at the last slash gives the folder that holds the bundle: /a/b/X.bundle becomes
    // /a/b. A path that ended in a slash would yield the bundle itself.
    initLocalization(wxString::FromUTF8(bundle.substr(0, bundle.rfind('/')).c_str()));
    for (const char* key :
         {"@Rinmoor2.CtrlPanel.NoiseReduction.Title", "@Rinmoor2.CtrlPanel.View.Loupe.Title",
          "@Rinmoor2.CtrlPanel.NoiseReduction.Measure.CommonButtons.Load.Label",
          "@CommonCtrl.PreviewControlPanel.Preview.Label", "@CommonCtrl.Colour.RGB",
          "@CommonCtrl.Preview.WorkingIndicator.Label", "@Rinmoor2.SettingsDialog.Title",
          "@Rinmoor2.InstrumentationScreen.Headline", "@Rinmoor2.InstrumentationScreen.Proceed"}) {
        const wxString text = Translation::GetString(key);
        EXPECT_FALSE(text.empty()) << key;
        // A text that begins with "@" is a key shown in place of its translation, so being
        // non-empty is not enough.
        EXPECT_FALSE(text.StartsWith("@")) << key << " is shown as " << text;
    }
}

// The bundle declares the identifier the plug-in finds its own bundle by.
TEST(BundleIdentifier, TheBundleDeclaresTheOneThePlugInLooksFor) {
    std::ifstream plist(std::string(ORVANE_RINMOOR_BUNDLE) + "/Contents/Info.plist");
    const std::string text((std::istreambuf_iterator<char>(plist)),
                           std::istreambuf_iterator<char>());
    // The search text includes the line break and the two blanks before the string element, so a
    // change of indentation in the plist fails this test too. A plist that cannot be opened gives
    // an empty text and fails as well.
    EXPECT_NE(text.find("<key>CFBundleIdentifier</key>\n  <string>" +
                        std::string(kRinmoorBundleIdentifier) + "</string>"),
              std::string::npos)
        << text;
}

}  // namespace preferences_test
