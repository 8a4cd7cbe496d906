/*
 * Checks the folders that the program uses for settings, data, media, temporary files and module
 * resources, along with helpers for paths, devices and rectangles. Environment variables point the
 * look-ups into a temporary folder, and an object with a destructor puts the old values back, so
 * that later tests see the real environment. Modules are made from hand-written bundle records,
 * which shows how a bundle and a plain folder differ.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "eos/src/Core/SpecialFolders.h"
#include "eos/src/Mac/ModuleMac.h"
#include "eos/src/Mac/NSPathUtil.h"
#include "eos/src/Mac/RectConversions.h"
#include "eos/src/Mac/SpecialFoldersMac.h"

namespace eos_special_folders_test {

using lumo::eos::SpecialFolders;

// Copies by length, so the result does not depend on a terminating zero.
std::string str(const lumo::text::FastString<char>& text) {
    return std::string(text.data(), text.length());
}

// Sets environment variables for the life of the object, then restores their values.
class EnvironmentVariables {
public:
    void set(const char* name, const std::string& value) {
        const char* old = getenv(name);
        // The old value is copied before setenv(), which may overwrite the text that getenv()
        // points to. A variable that was not set is remembered as such, to be removed again
        // instead of left empty.
        saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentVariables() {
        // Goes backwards because a name can be set twice, as XDG_CONFIG_DIRS is below. The value
        // saved first is the original one and has to be written last.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second) {
                setenv(it->first, it->second->c_str(), 1);
            } else {
                unsetenv(it->first);
            }
        }
    }

private:
    // Keeps the pointers to the names, not copies, so the names must outlive this object. String
    // literals do.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST(EosSpecialFoldersTest, PreferencesDataAndMediaFollowTheXdgFolders) {
    TempFolder folder;
    EnvironmentVariables environment;
    environment.set("XDG_CONFIG_HOME", folder.file("config"));
    environment.set("XDG_DATA_HOME", folder.file("data"));
    environment.set("XDG_CONFIG_DIRS", folder.file("machine") + ":/etc/xdg");
    environment.set("HOME", folder.path());
    environment.set("TMPDIR", folder.file("tmp"));
    ASSERT_EQ(mkdir(folder.file("config").c_str(), 0700), 0);
    // The file has to lie in the folder that XDG_CONFIG_HOME names, which is why that folder is
    // made first. The three entries stand for a path below $HOME, a relative path and an absolute
    // one.
    std::ofstream(folder.file("config/user-dirs.dirs"))
        << "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
        << "XDG_MUSIC_DIR=\"relative/Musik\"\nXDG_DOCUMENTS_DIR=\"/srv/docs\"\n";

    EXPECT_EQ(str(SpecialFolders::myPreferences()), folder.file("config"));
    // Only the first folder of the colon-separated list is returned.
    EXPECT_EQ(str(SpecialFolders::globalPreferences()), folder.file("machine"));
    EXPECT_EQ(str(SpecialFolders::myApplicationData()), folder.file("data"));
    EXPECT_EQ(str(SpecialFolders::myApplicationSupportPath()), folder.file("data"));
    EXPECT_EQ(str(SpecialFolders::myPictures()), folder.file("Bilder"));
    EXPECT_EQ(str(SpecialFolders::myDocuments()), "/srv/docs");
    EXPECT_EQ(str(SpecialFolders::myMusic()), folder.file("Music"))
        << "a relative entry is ignored";
    // The file has no entry for films, so the default folder below HOME is used.
    EXPECT_EQ(str(SpecialFolders::myMovies()), folder.file("Movies"));
    // Unlike the other folders, this one ends in a slash, although TMPDIR was set without it.
    EXPECT_EQ(str(SpecialFolders::tempPath()), folder.file("tmp") + "/");

    // Relative XDG values do not count.
    environment.set("XDG_CONFIG_DIRS", "relative:/etc/xdg");
    environment.set("XDG_CONFIG_HOME", "relative");
    // The relative first entry is passed over and the next one is taken, so the list does not fail
    // as a whole.
    EXPECT_EQ(str(SpecialFolders::globalPreferences()), "/etc/xdg");
    // A relative value is treated like a missing one and gives the default below the home folder.
    EXPECT_EQ(str(SpecialFolders::myPreferences()), str(SpecialFolders::home()) + "/.config");
    EXPECT_FALSE(str(SpecialFolders::home()).empty());
    EXPECT_NE(str(SpecialFolders::home()).back(), '/');
}

TEST(EosSpecialFoldersTest, ModuleFoldersOfABundleAndOfAPlainFolder) {
    TempFolder folder;
    const std::string bundle = folder.file("Sample.plugin");
    // The option -p makes the nested folders in one go. The quotes keep a path with spaces
    // together in the shell.
    ASSERT_EQ(system(("mkdir -p '" + bundle + "/Contents/MacOS'").c_str()), 0);
    // The module is given a pointer to this record, so the record is declared first and outlives
    // it.
    const lumo::eos::ModuleMac::Bundle record{bundle, "com.example.sample"};
    lumo::eos::ModuleMac module(&record);
    // The folder that holds the bundle is expected here, not the one inside it that holds the
    // program.
    EXPECT_EQ(str(SpecialFolders::myApplicationExecutionPath(&module)), folder.path());
    EXPECT_EQ(str(SpecialFolders::myApplicationResourcePath(&module)),
              bundle + "/Contents/Resources");
    EXPECT_EQ(str(SpecialFolders::myApplicationFrameworkPath(&module)),
              bundle + "/Contents/Frameworks");
    EXPECT_EQ(str(SpecialFolders::myProfilesPath(&module)),
              bundle + "/Contents/Frameworks/Profiles");

    const lumo::eos::ModuleMac::Bundle plain{folder.path(), ""};
    lumo::eos::ModuleMac loose(&plain);
    // Without the Contents structure the folder itself holds the resources, and Frameworks lies
    // directly below it.
    EXPECT_EQ(str(SpecialFolders::myApplicationResourcePath(&loose)), folder.path());
    EXPECT_EQ(str(SpecialFolders::myApplicationFrameworkPath(&loose)), folder.file("Frameworks"));

    // No module: the main bundle, here the test program's folder.
    lumo::eos::ModuleMac main;
    EXPECT_EQ(str(SpecialFolders::myApplicationResourcePath()),
              str(SpecialFolders::myApplicationResourcePath(&main)));
}

TEST(EosSpecialFoldersTest, PathHelpers) {
    using lumo::eos::NSPathUtilNameSpace::nameForRootDisk;
    using lumo::eos::NSPathUtilNameSpace::normalizeMacPathToRoot;
    // Each path has to come back unchanged, including the empty one and the one with a slash at
    // the end.
    for (const char* path : {"/", "/a/b/", "relative", "", "/media/disk/x"}) {
        EXPECT_EQ(str(normalizeMacPathToRoot(lumo::text::FastString<char>(std::string(path)))),
                  path);
    }
    EXPECT_FALSE(str(nameForRootDisk()).empty());
    EXPECT_EQ(str(nameForRootDisk()), sorrelNSPathUtil::getNameForRootDisk());

    TempFolder folder;
    ASSERT_EQ(symlink("/", folder.file("root").c_str()), 0);
    // The link leads to a folder, so the test must look at the link itself and not follow it. A
    // path that does not exist is simply no link.
    EXPECT_TRUE(sorrelNSPathUtil::isLink(folder.file("root")));
    EXPECT_FALSE(sorrelNSPathUtil::isLink(folder.path()));
    EXPECT_FALSE(sorrelNSPathUtil::isLink(folder.file("missing")));

    std::string device = "unset", mountPoint = "unset", fileSystem = "unset";
    // Each output may be null when the caller does not need it; the result still tells whether the
    // path was found.
    EXPECT_TRUE(lumo::eos::deviceInfoForFilePath(folder.path(), nullptr, nullptr, nullptr));
    ASSERT_TRUE(lumo::eos::deviceInfoForFilePath("/", &device, &mountPoint, &fileSystem));
    EXPECT_EQ(mountPoint, "/");
    EXPECT_FALSE(fileSystem.empty());
    device = "unset";
    EXPECT_FALSE(
        lumo::eos::deviceInfoForFilePath(folder.file("missing"), &device, nullptr, nullptr));
    EXPECT_EQ(device, "unset") << "nothing is stored on failure";
}

TEST(EosSpecialFoldersTest, RectangleConversionsKeepTheYDirection) {
    using lumo::math::GenRect;
    // Turns two corners into an origin and a size: 110 - 10 gives the width 100 and 70 - 20 the
    // height 50. The y value 20 stays as it is, so nothing is flipped.
    const lumo::eos::CocoaRect fromInt =
        lumo::eos::toCocoaRect(GenRect<int>(GenRect<int>::Vec(10, 20), GenRect<int>::Vec(110, 70)));
    EXPECT_EQ(fromInt.x, 10);
    EXPECT_EQ(fromInt.y, 20);
    EXPECT_EQ(fromInt.width, 100);
    EXPECT_EQ(fromInt.height, 50);
    const GenRect<float> back = lumo::eos::fromCocoaRect({1.5, -2, 3, 4});
    // The far corner is origin plus size: 1.5 + 3 = 4.5 and -2 + 4 = 2. These values are exact in
    // a float, so they can be compared for equality.
    EXPECT_EQ(back.mins.x, 1.5f);
    EXPECT_EQ(back.mins.y, -2.f);
    EXPECT_EQ(back.maxs.x, 4.5f);
    EXPECT_EQ(back.maxs.y, 2.f);
    const lumo::eos::CocoaRect again = lumo::eos::toCocoaRect(back);
    EXPECT_EQ(again.x, 1.5);
    EXPECT_EQ(again.width, 3);
    EXPECT_EQ(again.height, 4);
}

}  // namespace eos_special_folders_test
