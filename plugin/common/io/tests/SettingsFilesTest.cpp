/*
 * Exercises the settings files on disk: the product's global configuration, the suite file shared
 * between products, and the upgrade of old integer options to names. Each test that opens these
 * files gets a temporary home for user and machine settings, places files there, opens the
 * settings and looks at what is left on disk. Saving happens when the last owner or the file
 * object goes away, so inner scopes decide when a file may be read. Much of the checking is about
 * what must stay untouched when a file is broken, misplaced or not writable.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "common/libs/stdlib/filesystem/FSException.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/io/LegacySettings.h"
#include "plugin/common/io/SharedConfigFile.h"
#include "plugin/common/io/tests/TempSettingsHome.h"

namespace plugin_io_settings_files_test {

using lumo::plugin_common::Configuration;
using lumo::plugin_common::GlobalConfiguration;
using lumo::plugin_common::SharedConfigFile;
using String = Configuration::String;

String S(const std::string& text) {
    return String(text);
}

std::string str(const String& text) {
    return std::string(text.data(), text.length());
}

std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// True for folders as well as files, which the checks for created or renamed folders rely on.
bool exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

// Creates the parent folders first. The path is quoted for the shell because it contains spaces,
// as in "Marlow 2", and must not contain a single quote. A failed assertion leaves only this
// helper, not the calling test.
void writeFile(const std::string& path, const std::string& text) {
    ASSERT_EQ(system(("mkdir -p \"$(dirname '" + path + "')\"").c_str()), 0);
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // when the helper returns.
    std::ofstream(path) << text;
}

TEST(PluginGlobalConfigurationTest, FirstRunWritesAnEmptyFileAndTheLastOwnerSaves) {
    TempSettingsHome home;
    const std::string file = home.user("/Corvia/Marlow 2/Marlow2.cfg");
    EXPECT_FALSE(GlobalConfiguration::isDeveloperBuild());
    {
        const auto configuration = GlobalConfiguration::Init();
        // Init already writes the file on a first run, before any property is set.
        EXPECT_EQ(readFile(file), "<configuration/>\n\n");
        // Instance hands out a weak reference and does not keep the configuration alive, so the
        // scope's own pointer decides when it is saved.
        EXPECT_EQ(GlobalConfiguration::Instance().lock().get(), configuration.get());
        configuration->setProperty(S("INTERN"), S("showDeveloperOptions"), true, true);
        // The answer follows the property at once, without saving or reopening.
        EXPECT_TRUE(GlobalConfiguration::isDeveloperBuild());
    }
    // The file does contain the flag by now, but without a live configuration the answer is false.
    EXPECT_FALSE(GlobalConfiguration::isDeveloperBuild()) << "no owner left";
    EXPECT_NE(readFile(file).find("showDeveloperOptions"), std::string::npos);
    // No temporary neighbour of the settings file may remain after the save.
    EXPECT_FALSE(exists(file + ".tmp"));
    // Opening again has to read the saved flag back, which completes the round trip.
    const auto again = GlobalConfiguration::Init();
    EXPECT_TRUE(GlobalConfiguration::isDeveloperBuild());
}

TEST(PluginGlobalConfigurationTest, UnreadableFilesAreKeptAsideWithOneWarning) {
    // The binary text is built with an explicit length of 4, as it starts with a zero byte and
    // would otherwise end up empty.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated", "<configuration><group name=\"INTERN\"><key name=\"a\" type=\"bool\""},
        {"not xml", "Marlow settings v1\n"},
        {"binary", std::string("\0\x01\x02\xff", 4)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        TempSettingsHome home;
        const std::string file = home.user("/Corvia/Marlow 2/Marlow2.cfg");
        writeFile(file, c.text);
        // Installed before Init and alive until after the configuration is gone, so the count of
        // one covers both opening and saving.
        LogCapture log;
        {
            const auto configuration = GlobalConfiguration::Init();
            EXPECT_TRUE(configuration->getGroupNames().empty()) << c.name;
        }
        EXPECT_EQ(log.count("", lumo::debug::WARNING), 1) << c.name;
        EXPECT_EQ(readFile(file + ".bad"), c.text) << c.name << ": kept as it was";
        EXPECT_EQ(readFile(file), "<configuration/>\n\n") << c.name;
    }

    // A file that cannot be moved aside is left alone, and nothing is written over it.
    TempSettingsHome home;
    const std::string folder = home.user("/Corvia/Marlow 2");
    writeFile(folder + "/Marlow2.cfg", "broken");
    // A file cannot be renamed onto a folder, and the child created next keeps this one from being
    // removed as empty. That blocks the ".bad" name for the product file.
    ASSERT_EQ(mkdir((folder + "/Marlow2.cfg.bad").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((folder + "/Marlow2.cfg.bad/x").c_str(), 0700), 0);
    {
        const auto configuration = GlobalConfiguration::Init();
        // Gives the closing save something to write, so the unchanged text below shows that
        // writing was really held back.
        configuration->setProperty(S("G"), S("k"), 1, true);
    }
    EXPECT_EQ(readFile(folder + "/Marlow2.cfg"), "broken");
}

// Settings opened before their locations are registered, or with a folder where the file
// belongs, leave every preferences folder and everything in it where it was.
TEST(PluginGlobalConfigurationTest, NoFolderIsEverMovedAside) {
    // The four strings are the folder and file name of the product file, then those of the suite
    // file.
    const struct {
        const char* name;
        lumo::plugin_common::SettingsLocations locations;
    } cases[] = {
        {"nothing registered", {}},
        {"no file names", {S("/Corvia/Marlow 2/"), S(""), S("/Corvia/Orvane/"), S("")}},
        {"no folders", {S(""), S("Marlow2.cfg"), S(""), S("Orvane.cfg")}},
    };
    for (const auto& c : cases) {
        TempSettingsHome home;
        // These files belong to neither settings file and serve as witnesses: if a whole
        // preferences folder were moved or replaced, they would no longer be found.
        writeFile(home.user("/other/settings.conf"), "another program's");
        writeFile(home.machine("/other/settings.conf"), "the machine's");
        lumo::plugin_common::setSettingsLocations(c.locations);
        // The two kinds of settings differ here. Init throws when the location is incomplete,
        // whereas the suite file below opens, accepts a property and drops it without an
        // exception.
        EXPECT_THROW(GlobalConfiguration::Init(), lumo::filesystem::FSException) << c.name;
        {
            SharedConfigFile suite(SharedConfigFile::ReadWrite);
            suite.setProperty(S("Startup"), S("ShowMLW2PromoScreen"), false, true);
        }
        EXPECT_EQ(readFile(home.user("/other/settings.conf")), "another program's") << c.name;
        EXPECT_EQ(readFile(home.machine("/other/settings.conf")), "the machine's") << c.name;
        // With an empty location the path shrinks to the preferences folder itself, and keeping
        // that aside would leave a folder named "user.bad".
        EXPECT_FALSE(exists(home.folder.file("user.bad"))) << c.name;
        EXPECT_FALSE(exists(home.folder.file("machine.bad"))) << c.name;
        // With a file name but no folder, a simple join would put the file directly into the
        // preferences folder.
        EXPECT_FALSE(exists(home.user("/Marlow2.cfg"))) << c.name;
        EXPECT_FALSE(exists(home.user("/Orvane.cfg"))) << c.name;
        EXPECT_FALSE(exists(home.user("/Corvia"))) << c.name << ": nothing is created";
        EXPECT_FALSE(exists(home.machine("/Corvia"))) << c.name << ": nothing is created";
    }

    // A folder standing where the product file belongs is not moved either.
    TempSettingsHome home;
    const std::string file = home.user("/Corvia/Marlow 2/Marlow2.cfg");
    // Writing a file below the settings path turns Marlow2.cfg itself into a folder.
    writeFile(file + "/kept", "x");
    EXPECT_FALSE(lumo::plugin_common::keepUnreadableFileAside(S(file)));
    {
        LogCapture log;
        // Unlike an incomplete location, a folder in the file's place does not make Init throw; it
        // gives a warning and a usable object.
        const auto configuration = GlobalConfiguration::Init();
        EXPECT_TRUE(log.contains("is no regular file", lumo::debug::WARNING));
    }
    EXPECT_EQ(readFile(file + "/kept"), "x");
    EXPECT_FALSE(exists(file + ".bad"));
}

TEST(PluginSharedConfigFileTest, MachineFileUserFileAndModes) {
    TempSettingsHome home;
    const std::string user = home.user("/Corvia/Orvane/Orvane.cfg");
    const std::string machine = home.machine("/Corvia/Orvane/Orvane.cfg");
    {
        // Neither file exists yet, so the default passed by the caller comes back.
        const SharedConfigFile suite(SharedConfigFile::ReadOnly);
        EXPECT_FALSE(suite.getPropertyAsBool(S("Instrumentation"), S("AllowSending"), false));
    }
    EXPECT_FALSE(exists(user));
    // An empty name stands for the machine settings folder itself, so not even that may have been
    // created.
    EXPECT_FALSE(exists(home.machine(""))) << "read only creates nothing";

    {
        SharedConfigFile suite(SharedConfigFile::ReadWrite);
        suite.setProperty(S("Instrumentation"), S("AllowSending"), true, true);
    }
    EXPECT_TRUE(exists(user)) << "no machine file: the user's is made";
    EXPECT_TRUE(SharedConfigFile(SharedConfigFile::ReadOnly)
                    .getPropertyAsBool(S("Instrumentation"), S("AllowSending"), false));

    // The user's file from the step above still exists but has no Installer group, so finding the
    // version shows that the machine file takes precedence.
    writeFile(machine,
              "<configuration><group name=\"Installer\"><key name=\"Version\" type=\"string\" "
              "value=\"3.1.0.7\"/></group></configuration>");
    EXPECT_EQ(str(SharedConfigFile(SharedConfigFile::ReadOnly)
                      .getPropertyAsString(S("Installer"), S("Version"), S(""))),
              "3.1.0.7");
    if (geteuid() != 0) {  // root may write any file
        // Mode 0444 leaves the file readable, yet it is skipped even for read-only use. The user's
        // file answers instead, and as it has no version the default "none" comes back.
        ASSERT_EQ(chmod(machine.c_str(), 0444), 0);
        EXPECT_EQ(str(SharedConfigFile(SharedConfigFile::ReadOnly)
                          .getPropertyAsString(S("Installer"), S("Version"), S("none"))),
                  "none")
            << "a machine file the user cannot write is not used";
    }
}

TEST(PluginSharedConfigFileTest, AnUnreadableSuiteFileIsReplacedOnlyWhenWriting) {
    TempSettingsHome home;
    const std::string user = home.user("/Corvia/Orvane/Orvane.cfg");
    writeFile(user, "<configuration><group");
    {
        LogCapture log;
        const SharedConfigFile suite(SharedConfigFile::ReadOnly);
        // Reading reports the broken file but must not rename it, since a read-only user changes
        // nothing on disk.
        EXPECT_EQ(log.count("", lumo::debug::WARNING), 1);
    }
    EXPECT_EQ(readFile(user), "<configuration><group");
    {
        // Opening for writing moves the broken text to ".bad" and starts a new file, which is
        // saved when this scope ends.
        SharedConfigFile suite(SharedConfigFile::ReadWrite);
        suite.setProperty(S("Startup"), S("ShowMLW2PromoScreen"), false, true);
    }
    EXPECT_EQ(readFile(user + ".bad"), "<configuration><group");
    EXPECT_NE(readFile(user).find("ShowMLW2PromoScreen"), std::string::npos);
}

TEST(PluginLegacySettingsTest, IntegerOptionsBecomeNames) {
    struct Case {
        const char* file;
        const char* key;
        int value;
        const char* stored;  // the key's text afterwards, or null when it stays an int
    };
    // The integer is an index into a list of names. Values outside the list, here 9 and -1, stay
    // as they are. The list for def_zoom_state depends on the product: 5 means LAST_SETTING for
    // Marlow2.cfg but Z_012 for Tessel2.cfg.
    const Case cases[] = {
        {"Marlow2.cfg", "def_preview_mode", 2, "SIDE_BY_SIDE_VIEW"},
        {"Marlow2.cfg", "def_preview_mode", 9, nullptr},
        {"Marlow2.cfg", "def_zoom_state", 5, "LAST_SETTING"},
        {"Tessel2.cfg", "def_zoom_state", 5, "Z_012"},
        {"Marlow2.cfg", "def_zoom_state", 6, "Z_006"},
        {"Marlow2.cfg", "def_backgroundColorMode", 1, "GRAY"},
        {"Marlow2.cfg", "def_zoom_state", -1, nullptr},
    };
    const String general = S("General Settings");
    for (const Case& c : cases) {
        TempFolder folder;
        Configuration configuration;
        configuration.setProperty(general, S(c.key), c.value, true);
        // The upgrade receives nothing but the configuration, so writing it first is what ties it
        // to a file name, the only difference between the two cases with value 5.
        ASSERT_TRUE(configuration.writeToFile(S(folder.file(c.file)), true));
        lumo::plugin_common::upgradeLegacySettings(&configuration);
        if (c.stored != nullptr) {
            EXPECT_EQ(str(configuration.getPropertyAsString(general, S(c.key), S(""))), c.stored)
                << c.file << " " << c.key << " " << c.value;
        } else {
            // An option that was not converted must still be readable as the integer it was.
            EXPECT_EQ(configuration.getPropertyAsInt(general, S(c.key), 0), c.value);
        }
    }

    // This configuration never had a file, and the upgrade has to work without one. It mixes an
    // old key, a value that is already a name and an option from another group.
    Configuration configuration;
    configuration.setProperty(general, S("def_appearance"), 2, true);
    configuration.setProperty(general, S("def_preview_mode"), S("SPLIT_VIEW"), true);
    configuration.setProperty(S("AfterOKClick Settings"), S("action_after_ok"), 1, true);
    lumo::plugin_common::upgradeLegacySettings(&configuration);
    // def_appearance moves to a new key: 2 becomes BLACK under def_backgroundColorMode, and the
    // old key is removed.
    EXPECT_EQ(str(configuration.getPropertyAsString(general, S("def_backgroundColorMode"), S(""))),
              "BLACK");
    EXPECT_FALSE(configuration.hasProperty(general, S("def_appearance")));
    // A value already stored as a name passes through unchanged, so running the upgrade on
    // converted settings does no harm to it.
    EXPECT_EQ(str(configuration.getPropertyAsString(general, S("def_preview_mode"), S(""))),
              "SPLIT_VIEW");
    EXPECT_EQ(str(configuration.getPropertyAsString(S("AfterOKClick Settings"),
                                                    S("action_after_ok"), S(""))),
              "FILTER_TO_SEPERATE_LAYER");

    // The appearance wins over an existing background mode, and goes even when out of range.
    Configuration both;
    both.setProperty(general, S("def_backgroundColorMode"), 0, true);
    // Appearance 1 maps to GRAY, which differs from what the existing background mode 0 would give
    // if it were converted on its own.
    both.setProperty(general, S("def_appearance"), 1, true);
    lumo::plugin_common::upgradeLegacySettings(&both);
    EXPECT_EQ(str(both.getPropertyAsString(general, S("def_backgroundColorMode"), S(""))), "GRAY");
    Configuration outside;
    outside.setProperty(general, S("def_appearance"), 7, true);
    lumo::plugin_common::upgradeLegacySettings(&outside);
    EXPECT_FALSE(outside.hasProperty(general, S("def_appearance")));
    // The value 7 has no name, so the old key goes without a background mode being made up for it.
    EXPECT_FALSE(outside.hasProperty(general, S("def_backgroundColorMode")));
    // A null configuration must be accepted; there is nothing to compare, the call only has to
    // return.
    lumo::plugin_common::upgradeLegacySettings(nullptr);
}

}  // namespace plugin_io_settings_files_test
