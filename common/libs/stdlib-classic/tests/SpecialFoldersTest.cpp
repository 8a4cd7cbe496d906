/*
 * Checks where the special folders point: the home folder, the XDG folders, the media folders from
 * user-dirs.dirs, the temporary folder and the folders inside a bundle. The home rules are tested
 * on chooseHome alone with a fake access check, while the other tests change real environment
 * variables or build files in a temporary folder. A ScopedEnvironment puts the variables back at
 * the end of each test that changes them, so the tests do not affect each other.
 */
#include "common/libs/stdlib-classic/eos/src/Core/SpecialFolders.h"
#include "common/libs/stdlib-classic/eos/src/Mac/Bundle.h"
#include "common/libs/stdlib-classic/eos/src/Mac/ModuleMac.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "common/libs/stdlib-classic/tests/ScopedEnvironment.h"
#include "platform/machine/UserFolders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

using lumo::eos::SpecialFolders;

namespace {

std::string str(const lumo::text::FastString<char>& text) {
    return text.str();
}

// The answer that fakeAccess gives for every path. The loop sets it before each call of
// chooseHome.
bool g_accessible = true;
bool fakeAccess(const std::string&) {
    return g_accessible;
}

}  // namespace

TEST(SpecialFolders, HomePrefersThePasswordDatabase) {
    using orvane::machine::chooseHome;
    struct Case {
        const char* environmentHome;
        const char* passwordHome;
        bool accessible;
        const char* home;
    };
    // An accessible password home wins over the environment. Without a password home, a container
    // path is cut back to the part before /Library, but only if that folder is accessible. A path
    // that merely ends in /Library/ is not cut.
    const Case cases[] = {
        {"/Users/u/Library/Containers/x/Data", nullptr, true, "/Users/u"},
        {"/Users/u/Library/Containers/x/Data", nullptr, false,
         "/Users/u/Library/Containers/x/Data"},
        {"/Users/u/Library/", nullptr, true, "/Users/u/Library/"},
        {"/home/test", "/home/real", true, "/home/real"},
        {"/home/test", "/home/real", false, "/home/test"},
        {"/home/same", "/home/same", true, "/home/same"},
        {"/home/plain", nullptr, true, "/home/plain"},
    };
    for (const Case& c : cases) {
        g_accessible = c.accessible;
        EXPECT_EQ(chooseHome(c.environmentHome, c.passwordHome, fakeAccess), c.home)
            << c.environmentHome;
    }
    EXPECT_FALSE(str(SpecialFolders::home()).empty());
}

TEST(SpecialFolders, PreferencesAndDataFollowTheXdgVariables) {
    TempFolder folder;
    ScopedEnvironment environment;
    environment.set("XDG_CONFIG_HOME", folder.file("config"));
    environment.set("XDG_DATA_HOME", folder.file("data"));
    // XDG_CONFIG_DIRS is a list separated by colons, and the first entry is the one returned.
    environment.set("XDG_CONFIG_DIRS", folder.file("machine") + ":/etc/xdg");
    EXPECT_EQ(str(SpecialFolders::myPreferences()), folder.file("config"));
    EXPECT_EQ(str(SpecialFolders::myApplicationData()), folder.file("data"));
    EXPECT_EQ(str(SpecialFolders::myApplicationSupportPath()), folder.file("data"));
    EXPECT_EQ(str(SpecialFolders::globalPreferences()), folder.file("machine"));

    // Relative XDG paths do not count.
    environment.set("XDG_CONFIG_HOME", "relative");
    // An empty value is treated like an unset one, so the default below the home folder applies.
    environment.set("XDG_DATA_HOME", "");
    environment.unset("XDG_CONFIG_DIRS");
    const std::string home = str(SpecialFolders::home());
    EXPECT_EQ(str(SpecialFolders::myPreferences()), home + "/.config");
    EXPECT_EQ(str(SpecialFolders::myApplicationData()), home + "/.local/share");
    EXPECT_EQ(str(SpecialFolders::globalPreferences()), "/etc/xdg");
}

TEST(SpecialFolders, MediaFoldersFromUserDirs) {
    TempFolder folder;
    ScopedEnvironment environment;
    environment.set("HOME", folder.file("home"));
    environment.set("XDG_CONFIG_HOME", folder.file("config"));
    // The stream below creates the file but not its folder, so the folder has to exist first.
    mkdir(folder.file("config").c_str(), 0700);
    {
        // The inner block closes the stream, which puts the text on disk before the folders are
        // looked up.
        std::ofstream dirs(folder.file("config") + "/user-dirs.dirs");
        dirs << "# written by xdg-user-dirs-update\n"
                "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
                "XDG_MUSIC_DIR=\"/srv/music\"\n"
                "XDG_DOCUMENTS_DIR=relative\n";
    }
    // $HOME in an entry is replaced by the value of HOME, and an absolute path is taken as it is.
    // The relative entry for documents is ignored, so that folder falls back to its default name
    // below home, as does the movies folder, which has no entry.
    EXPECT_EQ(str(SpecialFolders::myPictures()), folder.file("home") + "/Bilder");
    EXPECT_EQ(str(SpecialFolders::myMusic()), "/srv/music");
    EXPECT_EQ(str(SpecialFolders::myDocuments()), folder.file("home") + "/Documents");
    EXPECT_EQ(str(SpecialFolders::myMovies()), folder.file("home") + "/Movies");

    environment.set("TMPDIR", "/var/tmp");
    // The result ends in a slash even though the variable has none.
    EXPECT_EQ(str(SpecialFolders::tempPath()), "/var/tmp/");
    environment.unset("TMPDIR");
    EXPECT_EQ(str(SpecialFolders::tempPath()), "/tmp/");
}

TEST(SpecialFolders, BundleFolders) {
    TempFolder folder;
    const std::string bundlePath = folder.file("P.plugin");
    ASSERT_EQ(system(("mkdir -p '" + bundlePath + "/Contents/MacOS'").c_str()), 0);
    {
        std::ofstream plist(bundlePath + "/Contents/Info.plist");
        plist << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                 "<key>CFBundleName</key><string>P</string>"
                 "<key>CFBundleIdentifier</key><string>com.corvia.p</string></dict></plist>";
    }
    // The path of the executable leads to the folder above Contents. The executable itself is not
    // created here; the folders and Info.plist are enough.
    const lumo::eos::Bundle* bundle =
        lumo::eos::Bundle::bundleForObject(bundlePath + "/Contents/MacOS/P");
    EXPECT_EQ(bundle->path(), bundlePath);
    EXPECT_EQ(bundle->identifier(), "com.corvia.p");
    // A second lookup returns the same object, so the pointers can be compared.
    EXPECT_EQ(lumo::eos::Bundle::bundleForObject(bundlePath + "/Contents/MacOS/P"), bundle);

    const lumo::eos::ModuleMac module(bundle);
    EXPECT_EQ(str(module.getPath()), bundlePath);
    EXPECT_EQ(str(module.getID()), "com.corvia.p");
    EXPECT_EQ(str(SpecialFolders::myProfilesPath(&module)),
              bundlePath + "/Contents/Frameworks/Profiles");
    EXPECT_EQ(str(SpecialFolders::myApplicationResourcePath(&module)),
              bundlePath + "/Contents/Resources");
    // The execution path is the folder that holds the bundle, not a folder inside it.
    EXPECT_EQ(str(SpecialFolders::myApplicationExecutionPath(&module)), folder.path());

    // The test program is no bundle: its folder stands for the main bundle.
    const lumo::eos::ModuleMac unknown(lumo::text::FastString<char>("com.corvia.unknown"));
    // An identifier without a known bundle falls back to the main bundle, yet the module keeps the
    // identifier it was given. A null bundle, as below, falls back in the same way.
    EXPECT_EQ(unknown.getBundle(), lumo::eos::Bundle::mainBundle());
    EXPECT_EQ(str(unknown.getID()), "com.corvia.unknown");
    EXPECT_EQ(str(SpecialFolders::myApplicationResourcePath()),
              lumo::eos::Bundle::mainBundle()->path());
    const lumo::eos::ModuleMac main(nullptr);
    EXPECT_EQ(main.getBundle(), lumo::eos::Bundle::mainBundle());
}
