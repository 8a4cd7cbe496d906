#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "installer/commands/Authorization.h"
#include "installer/commands/Commands.h"
#include "installer/plist/SuitePreferenceList.h"
#include "installer/previous/PreviousLumo.h"
#include "installer/state/Values.h"
#include "installer/tests/HostTree.h"

namespace orvane::installer {
namespace {

namespace fs = std::filesystem;

struct Earlier : ::testing::Test {
    testing::HostTree tree;
    Values values{{}, Environment{tree.places, "ann", tree.folder.file("tmp"), {}, {}}};
    Authorization authorization{tree.places.root};
    Commands com{&authorization, &values.getLog()};
    PreviousLumo previous{values, com};
    std::string root = tree.places.root;
    std::string home = tree.places.home;

    Plugin& product(const std::string& packed) {
        for (auto& p : values.getPluginsArray()) {
            if (p->getPluginNameWithoutSpaces() == packed) {
                return *p;
            }
        }
        throw std::runtime_error(packed);
    }
    void record(const std::string& plist, const std::string& version,
                const std::vector<std::pair<std::string, std::string>>& hosts,
                const std::string& instDir = "") {
        SuitePreferenceList list;
        list.set("Version", version);
        list.setHosts(hosts);
        if (!instDir.empty()) {
            list.set("InstDir", instDir);
        }
        tree.mkdir("/Library/Preferences");
        ASSERT_TRUE(list.save(root + "/Library/Preferences/" + plist));
    }
    bool has(const std::string& path) const { return fs::exists(root + path); }
};

TEST(VersionOrder, RunsOfDigitsCompareByValue) {
    const std::tuple<const char*, const char*, int> cases[] = {
        {"4.006", "4.005", 1}, {"4.006", "4.006", 0}, {"4.006", "4.10", -1}, {"2.10", "2.9", 1},
        {"2.113", "2.2", 1},   {"1.0", "1.0a", -1},   {"", "1", -1},
    };
    for (const auto& [a, b, order] : cases) {
        EXPECT_EQ(compareVersions(a, b), order) << a << " " << b;
    }
}

TEST_F(Earlier, OnlySelectedProductsOlderThanTheLastEarlierVersionAreMarked) {
    const std::pair<const char*, bool> cases[] = {
        {"4.005", true}, {"4.006", false}, {"4.10", false}};
    for (const auto& [version, marked] : cases) {
        for (auto& p : values.getPluginsArray()) {
            p->setRemoveStateTo(false);
        }
        record("Quenby 4.plist", version, {});
        EXPECT_EQ(previous.checkPreviousPlugInInstallations(), marked) << version;
        EXPECT_EQ(product("Quenby4").isSelectedForRemoving(), marked) << version;
        EXPECT_EQ(has("/Library/Preferences/Quenby 4.plist"), !marked);
    }
    record("Tessel 2.plist", "1.0", {});
    product("Tessel2").setInstallStateTo(false);
    record("Marlow 2.plist", "0.1", {});
    EXPECT_FALSE(previous.checkPreviousPlugInInstallations());
    EXPECT_TRUE(has("/Library/Preferences/Tessel 2.plist"));
    EXPECT_TRUE(has("/Library/Preferences/Marlow 2.plist"));
}

TEST_F(Earlier, RemovesHostItemsThePaletteAndApplicationsAndCarriesSettingsOver) {
    const std::string ps = tree.mkdir("/Applications/Adobe Photoshop CS6/Plug-ins");
    tree.put(
        "/Applications/Adobe Photoshop CS6/Plug-ins/Lumo Software/Quenby 4/Quenby "
        "4.plugin/Contents/x");
    tree.put("/Applications/Adobe Photoshop CS6/Plug-ins/Lumo Software/Quenby 4/Quenby4.config",
             "c");
    tree.put(
        "/Applications/Adobe Photoshop CS6/Plug-ins/Lumo Software/Stenway/StenwayPalette.plugin/p");
    const std::string dz = tree.mkdir("/Library/Application Support/Dezoraza/Plug-Ins");
    tree.put(
        "/Library/Application Support/Dezoraza/Plug-Ins/Lumo Software/Quenby 4/Quenby "
        "4.DezorazaEdit/x");
    const std::string lr = tree.mkdir(
        "/Users/ann/Library/Application Support/Adobe/Lightroom/External Editor Presets");
    tree.put(
        "/Users/ann/Library/Application Support/Adobe/Lightroom/External Editor "
        "Presets/Quenby4.lrtemplate");
    tree.put("/Applications/Lumo Software/Quenby 4/Quenby 4.app/Contents/x");
    tree.put("/Applications/Other.app/x");
    tree.put("/Library/Preferences/com.lumosoftware.stenway.prefs", "machine");
    tree.preference("com.lumosoftware.stenway.prefs", "user");
    tree.preference("com.lumosoftware.Brisa.app.plist", "brisa");
    tree.preference("Lumo Software/Quenby 4/Quenby4.cfg", "settings");
    tree.put("/Library/Preferences/Lumo Software/Quenby 4/Quenby4.cfg");
    record("Quenby 4.plist", "4.001",
           {{"Adobe Photoshop CS6", ps},
            {"Apple Dezoraza 3", dz},
            {"Adobe Lightroom 5", lr},
            {"Unknown", "/"}},
           root + "/Applications/Lumo Software/Quenby 4");

    EXPECT_TRUE(previous.checkPreviousPlugInInstallations());
    EXPECT_FALSE(has("/Applications/Adobe Photoshop CS6/Plug-ins/Lumo Software"));
    EXPECT_TRUE(has("/Applications/Adobe Photoshop CS6/Plug-ins"));
    EXPECT_FALSE(has("/Library/Application Support/Dezoraza/Plug-Ins/Lumo Software"));
    EXPECT_FALSE(fs::exists(lr + "/Quenby4.lrtemplate"));
    EXPECT_FALSE(has("/Applications/Lumo Software"));
    EXPECT_TRUE(has("/Applications/Other.app/x"));
    EXPECT_EQ(tree.folder.read("Library/Preferences/com.corvia.stenway.prefs"), "machine");
    EXPECT_FALSE(has("/Library/Preferences/com.lumosoftware.stenway.prefs"));
    EXPECT_EQ(tree.folder.read("Users/ann/Library/Preferences/com.corvia.stenway.prefs"), "user");
    EXPECT_FALSE(fs::exists(home + "/Library/Preferences/com.lumosoftware.stenway.prefs"));
    EXPECT_EQ(tree.folder.read("Users/ann/Library/Preferences/com.corvia.qby4.app.plist"), "brisa");
    EXPECT_EQ(tree.folder.read("Users/ann/Library/Preferences/Corvia/Quenby 4/Quenby4.cfg"),
              "settings");
    EXPECT_FALSE(fs::exists(home + "/Library/Preferences/Lumo Software"));
    EXPECT_FALSE(has("/Library/Preferences/Lumo Software"));
    EXPECT_FALSE(has("/Library/Preferences/Quenby 4.plist"));
}

TEST_F(Earlier, ThePaletteStaysWhileAnotherProductNeedsIt) {
    const char* const others[] = {"/.DS_Store", "/Tessel 2/Tessel 2.plugin/x"};
    for (const char* other : others) {
        SCOPED_TRACE(other);
        const std::string ps = tree.mkdir("/PS/Plug-ins");
        tree.put("/PS/Plug-ins/Lumo Software/Quenby 4/Quenby 4.plugin/x");
        tree.put("/PS/Plug-ins/Lumo Software/Stenway/StenwayPalette.plugin/x");
        tree.put(std::string("/PS/Plug-ins/Lumo Software") + other);
        tree.preference("com.lumosoftware.stenway.prefs", "user");
        record("Quenby 4.plist", "4.0", {{"Adobe Photoshop Custom 1", ps}});
        product("Quenby4").setRemoveStateTo(false);
        EXPECT_TRUE(previous.checkPreviousPlugInInstallations());
        EXPECT_FALSE(has("/PS/Plug-ins/Lumo Software/Quenby 4"));
        EXPECT_TRUE(has("/PS/Plug-ins/Lumo Software/Stenway/StenwayPalette.plugin/x"));
        EXPECT_TRUE(fs::exists(home + "/Library/Preferences/com.lumosoftware.stenway.prefs"));
        fs::remove_all(root + "/PS");
        fs::remove(home + "/Library/Preferences/com.corvia.stenway.prefs");
    }
}

TEST_F(Earlier, NoiseProductSettingsMoveToTheirCurrentPlaces) {
    const std::string old = home + "/Library/Application Support/Lumo Software/Rinmoor2/Profiles";
    const std::string now = home + "/Library/Application Support/Corvia/Rinmoor2/Profiles";
    tree.put("/Users/ann/Library/Application Support/Lumo Software/Rinmoor2/Profiles/a.prf", "p");
    tree.preference("com.lumosoftware.rinmoor2.prefs",
                    "ProfilesPath=" + old + "\n[Profiles]\nMaxRecent=6\nPath0=" + old +
                        "/a.prf\nProfilesPath=" + old + "\n");
    tree.preference("com.lumosoftware.rinmoor2.app.plist",
                    "<plist><dict><key>NSNavLastRootDirectory</key>\n<string>/Users/ann/Lumo "
                    "Software/x</string>"
                    "<key>Other</key><string>Lumo Software</string></dict></plist>");
    tree.preference("Lumo Software/Rinmoor 2.0/Rinmoor2.cfg", "old");
    tree.preference("Corvia/Rinmoor 2/Rinmoor2.cfg",
                    "current");  // already there: the old one stays
    record("Rinmoor 2.0.plist", "2.100", {});
    EXPECT_TRUE(previous.checkPreviousPlugInInstallations());
    EXPECT_EQ(tree.folder.read("Users/ann/Library/Preferences/com.corvia.rinmoor2.prefs"),
              "ProfilesPath=" + now + "\n[Profiles]\nMaxRecent=6\nPath0=" + now +
                  "/a.prf\nProfilesPath=" + old + "\n");
    EXPECT_EQ(tree.folder.read("Users/ann/Library/Preferences/com.corvia.rinmoor2.app.plist"),
              "<plist><dict><key>NSNavLastRootDirectory</key>\n<string>/Users/ann/Corvia/x</string>"
              "<key>Other</key><string>Lumo Software</string></dict></plist>");
    EXPECT_EQ(
        tree.folder.read("Users/ann/Library/Application Support/Corvia/Rinmoor2/Profiles/a.prf"),
        "p");
    EXPECT_FALSE(fs::exists(home + "/Library/Application Support/Lumo Software"));
    EXPECT_EQ(
        tree.folder.read("Users/ann/Library/Preferences/Lumo Software/Rinmoor 2.0/Rinmoor2.cfg"),
        "old");
    EXPECT_EQ(tree.folder.read("Users/ann/Library/Preferences/Corvia/Rinmoor 2/Rinmoor2.cfg"),
              "current");
}

TEST_F(Earlier, AMoveWhoseCopyFailedKeepsItsSource) {
    tree.preference("Lumo Software/Pellow 2/Pellow2.cfg", "settings");
    // A pipe cannot be copied, so the copy of the settings folder fails.
    ASSERT_EQ(mkfifo((home + "/Library/Preferences/Lumo Software/Pellow 2/pipe").c_str(), 0600), 0);
    tree.preference("com.lumosoftware.plw2.prefs", "prefs");
    record("Pellow 2.plist", "2.001", {});
    EXPECT_TRUE(previous.checkPreviousPlugInInstallations());
    EXPECT_EQ(tree.folder.read("Users/ann/Library/Preferences/Lumo Software/Pellow 2/Pellow2.cfg"),
              "settings");
    EXPECT_FALSE(fs::exists(home + "/Library/Preferences/Corvia/Pellow 2"));  // no half copy either
    EXPECT_EQ(tree.folder.read("Users/ann/Library/Preferences/com.corvia.plw2.prefs"), "prefs");
    EXPECT_FALSE(fs::exists(home + "/Library/Preferences/com.lumosoftware.plw2.prefs"));
}

TEST_F(Earlier, ApplicationFolderAncestorsBelowThePrefix) {
    tree.put("/Applications/Lumo Software/Rinmoor 2.0/Rinmoor2.app/x");
    tree.put("/Applications/Keep.app/x");
    record("Rinmoor 2.0.plist", "2.0", {}, root + "/Applications/Lumo Software/Rinmoor 2.0");
    EXPECT_TRUE(previous.checkPreviousPlugInInstallations());
    EXPECT_FALSE(has("/Applications/Lumo Software"));
    EXPECT_TRUE(has("/Applications/Keep.app/x"));
    tree.put("/Applications/Lumo Software/Rinmoor2.app/x");
    tree.put("/Applications/Lumo Software/Other/x");
    record("Rinmoor 2.0.plist", "2.0", {}, root + "/Applications/Lumo Software");
    product("Rinmoor2").setRemoveStateTo(false);
    EXPECT_TRUE(previous.checkPreviousPlugInInstallations());
    EXPECT_FALSE(has("/Applications/Lumo Software/Rinmoor2.app"));
    EXPECT_TRUE(has("/Applications/Lumo Software/Other/x"));
}

}  // namespace
}  // namespace orvane::installer
