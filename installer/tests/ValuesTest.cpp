#include <gtest/gtest.h>

#include <filesystem>

#include "installer/plist/SuitePreferenceList.h"
#include "installer/state/Values.h"
#include "installer/tests/HostTree.h"
#include "installer/tests/LogRecords.h"

namespace orvane::installer {
namespace {

using testing::hasRecord;
using testing::logLines;
using testing::recordOf;

struct State : ::testing::Test {
    testing::HostTree tree;
    Environment environment(std::vector<std::string> languages = {}) const {
        return Environment{tree.places, "ann", tree.folder.file("tmp"), std::move(languages), {}};
    }
};

TEST_F(State, SystemLanguageFromThePreferredTags) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"sv", "de-CH", "en"}, "de"},
        {{"en-GB", "de"}, "en-GB"},
        {{"fr-CA"}, "en"},
        {{"zh-Hans"}, "zh-CN"},
        {{}, "en"},
        {{"de-AT", "pt-PT", "es-419"}, "es-419"},
        {{"jp"}, "ja"},
        {{"ar", "zh-HK"}, "en"},
    };
    for (const auto& [tags, expected] : cases) {
        Values values({}, environment(tags));
        EXPECT_EQ(values.getLanguageOnStart(), expected) << ::testing::PrintToString(tags);
        EXPECT_EQ(values.getLanguage(), expected);
    }
}

TEST_F(State, ParametersSetOnlyTheProductsLanguage) {
    Values values({"/Installer", "language=fr", "x", "a=b=c"}, environment({"de"}));
    EXPECT_EQ(values.getLanguage(), "fr");
    EXPECT_EQ(values.getLanguageOnStart(), "de");
    EXPECT_EQ(values.getLocalizedStringFrom("ButtonBack"), "Zurück");
    EXPECT_EQ(values.getLocalizedStringFromForLicensePage("ButtonBack"), "Retour");
    const auto lines = logLines(values.getLog().getFileName());
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(hasRecord(
            lines, recordOf("Value", "analyzeParameter", "parameter_" + std::to_string(i), "string",
                            std::vector<std::string>{"", "language=fr", "x", "a=b=c"}[i])));
    }
    EXPECT_FALSE(hasRecord(lines, recordOf("Value", "setVariableFor", "name", "string", "a")));
    EXPECT_TRUE(hasRecord(lines, recordOf("Value", "setVariableFor", "language", "string", "fr")));
    Values empty({"/Installer", "language="}, environment());
    EXPECT_EQ(empty.getLanguage(), "");
}

TEST_F(State, LogFileAndHeader) {
    Values values({}, environment());
    const std::string folder =
        tree.places.home + "/Library/Preferences/Corvia/Orvane Installer Logs";
    EXPECT_EQ(values.getLogPath(), folder);
    const std::string name =
        std::filesystem::path(values.getLog().getFileName()).filename().string();
    ASSERT_EQ(name.size(), std::string("Orvane_201507-10_2015-07-21_14-03-59.txt").size()) << name;
    EXPECT_EQ(name.substr(0, 17), "Orvane_201507-10_");
    EXPECT_TRUE(std::filesystem::exists(values.getLog().getFileName()));
    const auto lines = logLines(values.getLog().getFileName());
    const std::pair<const char*, const char*> header[] = {
        {"Revision", "201507-10"},
        {"Support", "pal"},
        {"Region", "all"},
        {"Type", "full"},
        {"Languages", " en en-GB de es fr ja it pt zh-CN zh-TW nl ko pl ru th tr es-419"},
        {"BID", "8910"},
        {"OS Requirement", "10.7"},
        {"Photoshop", "4"},
        {"Elements", "9"},
        {"Lightroom", "3"},
    };
    for (std::size_t i = 0; i < std::size(header); ++i) {
        ASSERT_LT(i, lines.size());
        EXPECT_EQ(
            lines[i].rfind(
                recordOf("Value", "generateLog", header[i].first, "string", header[i].second), 0),
            0u)
            << lines[i];
    }
    EXPECT_TRUE(values.checkSupportFor("pt"));
    EXPECT_FALSE(values.checkSupportFor("pt-BR"));
    EXPECT_FALSE(values.checkSupportFor("ar"));
    EXPECT_EQ(values.getPluginsArray().size(), 7u);
    EXPECT_EQ(values.getHelpersPath(), tree.folder.path() + "/Helpers");
    EXPECT_EQ(values.getTmpPath(), tree.folder.file("tmp"));
}

TEST_F(State, DestinationFromAnEarlierInstallationWhileItsFolderExists) {
    EXPECT_EQ(Values({}, environment()).getDestination(),
              tree.places.system("/Applications/Orvane"));
    const std::string earlier = tree.mkdir("/Volumes/Other/Apps");
    SuitePreferenceList list;
    list.set("InstDir", earlier);
    tree.mkdir("/Library/Preferences");
    ASSERT_TRUE(list.save(tree.places.system("/Library/Preferences/Orvane.plist")));
    EXPECT_EQ(Values({}, environment()).getDestination(), earlier);
    std::filesystem::remove_all(earlier);
    EXPECT_EQ(Values({}, environment()).getDestination(),
              tree.places.system("/Applications/Orvane"));
}

TEST_F(State, PathEscapingForLightroomFiles) {
    Values values({}, environment());
    const std::pair<const char*, const char*> cases[] = {
        {"/Applications/Orvane", "/Applications/Orvane"},
        {"/Apps/My Tools (x)", "/Apps/My Tools \\(x\\)"},
        {"/a.b\\c", "/a\\.b\\\\c"},
        {"/$HOME;`x`#!&*?|[]<>^@~%'", "/\\$HOME\\;\\`x\\`\\#\\!\\&\\*\\?\\|\\[\\]\\<\\>\\^\\@~%'"},
    };
    for (const auto& [path, escaped] : cases) {
        EXPECT_EQ(values.transformPath(path), escaped) << path;
    }
    EXPECT_EQ(values.transformPathForLrtemplate("/a.b"), "/a\\.b");
    EXPECT_EQ(values.transformPathForLrplugin("/a\\b\"c"), "/a\\\\\\\\b\\\\\\\"c");
}

TEST_F(State, ClientIdsAreFreshHexTexts) {
    const std::string a = Values::createClientID(), b = Values::createClientID();
    EXPECT_EQ(a.size(), 20u);
    EXPECT_EQ(a.find_first_not_of("abcdef0123456789"), std::string::npos);
    EXPECT_NE(a, b);
    Values values({}, environment());
    EXPECT_EQ(values.getClientID().size(), 20u);
}

TEST_F(State, AuthorizationNeedsAPrefixTheUserCanWrite) {
    Values values({}, environment());
    EXPECT_TRUE(values.setAuthorization());
    ASSERT_TRUE(values.getAuthorization());
    EXPECT_TRUE(values.getAuthorization()->allows(tree.places.system("/Library/x"), nullptr));
    // A prefix that the user cannot write (here: one that does not exist) is refused.
    Environment elsewhere = environment();
    elsewhere.places.root = tree.folder.file("missing");
    Values refused({}, elsewhere);
    EXPECT_FALSE(refused.setAuthorization());
    const auto lines = logLines(refused.getLog().getFileName());
    EXPECT_TRUE(hasRecord(lines, recordOf("Value", "setAuthorization", "error", "string",
                                          "the installation prefix \"" + elsewhere.places.root +
                                              "\" cannot be written with this user's rights")));
    EXPECT_TRUE(hasRecord(lines, recordOf("Value", "getAndLogStatusReturnCodeForCommand", "command",
                                          "string", "errAuthorizationDenied")));
}

}  // namespace
}  // namespace orvane::installer
