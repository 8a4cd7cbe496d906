// Pellow 2's values of the shared product constants: the store's words and paths, the
// settings file in "Corvia/Pellow 2" and the online help's path.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "classic/panels/SettingsConfigFile.h"
#include "classic/panels/URLGenerator.h"
#include "classic/panels/tests/ScreenTesting.h"
#include "common/libs/stdlib-classic/plugin_common/base/BasePluginConstantsStore.h"
#include "plugin/pellow/src/builds/tests/PellowForms.h"

namespace pellow_builds_test {

class ProductConstantsBuild : public PellowForms {};

// Reads the values through a store made after SetUp has put Pellow's values in place; under the
// common forms the abbreviation would be "RMR".
TEST_F(ProductConstantsBuild, TheStoreAnswersPellowsWordsAndPaths) {
    const auto store = BasePluginConstantsStore::create();
    const std::pair<lumo::text::FastString<char>, const char*> cases[] = {
        {store->PLUGINPROJECTNAME(), "pellow"},
        {store->PLUGIN_NAME_ABBREVIATION(), "PLW"},
        {store->GetStatsreportID(), "orvane-plw"},
        {store->PLUGINUSERFILESPATH(), "/Corvia/Pellow 2/"},
        {store->MAINCONFIGFILENAME(), "Pellow2.cfg"},
        {store->ORVEFILEPATH(), "/Corvia/Orvane/"},
        {store->ORVECONFIGFILENAME(), "Orvane.cfg"},
        {store->LANGUAGE(), "en"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(value.str(), expected);
    }
    const std::string help = URLGenerator::GetOnlineHelpURL().str();
    // "/help/plw2" is ten characters long, so the tail is compared and the host in front of it
    // stays open.
    EXPECT_EQ(help.substr(help.size() - 10), "/help/plw2");
    // Searching backwards from position 0 can match only at the very start, so this accepts both
    // http and https.
    EXPECT_EQ(help.rfind("http", 0), 0u);
}

TEST_F(ProductConstantsBuild, AFirstStartMakesTheSettingsFolderAndStartsEmpty) {
    // The environment has to exist first, because the expected path is built from its folder.
    panels_screen_testing::ScreenEnvironment env;
    const std::string folder = env.folder.file("user") + "/Corvia/Pellow 2";
    struct stat info {};
    // If the folder were already there, finding it at the end would prove nothing, so the test
    // stops here.
    ASSERT_NE(stat(folder.c_str(), &info), 0);
    {
        // The block ends the life of the settings object before the folder is looked up.
        lumo::SettingsConfigFile settings;
        EXPECT_TRUE(settings.getGroupNames().empty());
        EXPECT_EQ(settings.fileName().str(), folder + "/Pellow2.cfg");
    }
    EXPECT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

}  // namespace pellow_builds_test
