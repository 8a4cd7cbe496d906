#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "installer/commands/Tool.h"
#include "installer/descriptors/ProductPlugin.h"
#include "installer/tests/AgentTree.h"
#include "installer/tests/UpdateTree.h"
#include "installer/update/Updater.h"

namespace orvane::installer {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> scriptLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::size_t countStarting(const std::vector<std::string>& lines, const std::string& start) {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
}

bool holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(ShellWord, QuotesEveryValueAsOneLiteralWord) {
    const std::pair<const char*, const char*> cases[] = {
        {"/a b", "'/a b'"},
        {"it's", "'it'\\''s'"},
        {"$HOME `x` \"q\" \\ ;", "'$HOME `x` \"q\" \\ ;'"},
        {"", "''"}};
    for (const auto& [value, word] : cases) {
        EXPECT_EQ(shellWord(value), word);
    }
}

TEST(UpdateScript, WithoutHostsOrUsersStillRenewsTheSuite) {
    testing::UpdateTree tree;
    tree.record({});
    Values values({}, tree.environment());
    values.setFreeSpaceProbe(testing::plentyOfSpace);
    values.readInstalledHost();
    ASSERT_TRUE(values.generateUpdateScript());
    const std::string tmp = tree.folder.path() + "/tmp";
    const auto lines = scriptLines(tmp + "/update");
    const auto q = shellWord;
    const std::string res = tree.places.resources, dest = tree.destination;
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0], "#!/bin/bash -l");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "rm -Rf " + q(tmp + "/Marlow2"));
    EXPECT_EQ(lines[3], "mkdir -p " + q(tmp + "/Marlow2"));
    EXPECT_EQ(lines[4], "tar -zxf " + q(res + "/Marlow2.tar.gz") + " -C " + q(tmp + "/Marlow2") +
                            " > /dev/null");
    EXPECT_EQ(lines[25], "tar -zxf " + q(res + "/Stenway.tar.gz") + " -C " + q(tmp + "/Stenway") +
                             " > /dev/null");
    EXPECT_EQ(lines[26], "sudo rm -Rf " + q(dest + "/Marlow 2.app"));
    EXPECT_EQ(lines[27],
              "sudo cp -Rf " + q(tmp + "/Marlow2/Marlow 2.app") + " " + q(dest + "/Marlow 2.app"));
    EXPECT_EQ(lines[28], "sudo rm -Rf " + q(tmp + "/Marlow2/Marlow 2.app"));
    EXPECT_TRUE(holds(lines, "sudo cp -Rf " + q(tmp + "/Keswick3/Keswick 3 Raw Presharpening.app") +
                                 " " + q(dest + "/Keswick 3 Raw Presharpening.app")));
    EXPECT_EQ(countStarting(lines, "sudo cp -Rf "),
              9u);  // the eight applications and the uninstaller
    EXPECT_TRUE(holds(
        lines, "sudo rm -Rf " + q(tree.places.system("/Library/Preferences/Rinmoor 2.plist"))));
    const std::vector<std::string> tail(lines.end() - 6, lines.end());
    const std::string tool = q(tree.places.system(
        "/Library/Corvia/DriftwayAgent/DriftwayAgent.bundle/Contents/MacOS/dwadmin"));
    EXPECT_EQ(tail,
              (std::vector<std::string>{
                  "rm -Rf " + q(tmp + "/Stenway"),
                  "sudo defaults write " + q(tree.places.system("/Library/Preferences/Orvane")) +
                      " 'Version' '1.2.11'",
                  "sudo sh " + q(res + "/repair.sh"),
                  "sudo rm -Rf " + q(dest + "/Uninstaller.app"),
                  "sudo cp -Rf " + q(tree.folder.path() + "/Helpers/Uninstaller.app") + " " +
                      q(dest + "/Uninstaller.app"),
                  "sudo " + tool + " -S -P 'com.corvia.orvane' -v '1.2.11' || sudo " + tool +
                      " -S -r -P 'com.corvia.orvane' -v '1.2.11' -x " + q(dest) +
                      " -u 'https://update.corvia.com/service/update2'",
              }));
    EXPECT_EQ(lines.size(), 2u + 24u + 24u + 7u + 8u + 6u - 1u);
    EXPECT_EQ(runTool("/bin/bash", {"-n", tmp + "/update"}).status, 0);
    EXPECT_FALSE(fs::exists(tmp + "/update.partial"));
}

TEST(UpdateScript, ElementsHostsGetOnlyTheProductsTheySupport) {
    testing::UpdateTree tree;
    const std::string elements = tree.mkdir("/Applications/Adobe Photoshop Elements 11/Plug-Ins");
    tree.record({{"Adobe Photoshop Elements 11 Editor", elements}});
    Values values({}, tree.environment());
    values.setFreeSpaceProbe(testing::plentyOfSpace);
    values.readInstalledHost();
    ASSERT_TRUE(values.generateUpdateScript());
    const auto lines = scriptLines(tree.folder.path() + "/tmp/update");
    const std::string tmp = tree.folder.path() + "/tmp";
    EXPECT_TRUE(holds(lines, "sudo mkdir -p " + shellWord(elements + "/Corvia/Marlow 2")));
    EXPECT_TRUE(holds(lines, "sudo cp -Rf " + shellWord(tmp + "/Marlow2/Marlow2.config") + " " +
                                 shellWord(elements + "/Corvia/Marlow 2/Marlow2.config")));
    std::size_t tessel = 0, bundles = 0;
    for (const std::string& line : lines) {
        tessel += line.find("Corvia/Tessel 2") != std::string::npos;
        bundles += line.find("/Contents/PlugIns/") != std::string::npos;
    }
    EXPECT_EQ(tessel, 0u);
    EXPECT_EQ(bundles,
              4u * 3u);  // Marlow, Quenby and Ashgrove: four lines each for the bundle files
    EXPECT_EQ(countStarting(
                  lines, "sudo cp -Rf " + shellWord(tmp + "/Stenway/StenwayPalette.plugin") + " "),
              7u);
    EXPECT_EQ(
        countStarting(
            lines,
            "sudo cp -Rf " +
                shellWord(tmp +
                          "/Stenway/StenwayPalette.plugin/Contents/Resources/StnToolInst.cfg")),
        7u);
}

TEST(UpdateScript, WorkingFolderMovesHomeBelowTheNeededSpace) {
    testing::UpdateTree tree;
    tree.record({});
    Values values({}, tree.environment());
    values.setFreeSpaceProbe(
        [](const std::string&) -> std::optional<unsigned long long> { return 7447999999ULL; });
    ASSERT_TRUE(values.generateUpdateScript());
    EXPECT_EQ(values.getTmpPath(), tree.places.home + "/.tmp");
    EXPECT_TRUE(fs::exists(tree.places.home + "/.tmp/update"));
    Values enough({}, tree.environment());
    enough.setFreeSpaceProbe(
        [](const std::string&) -> std::optional<unsigned long long> { return 7448000000ULL; });
    ASSERT_TRUE(enough.generateUpdateScript());
    EXPECT_EQ(enough.getTmpPath(), tree.folder.path() + "/tmp");
    Values unknown({}, tree.environment());
    unknown.setFreeSpaceProbe(
        [](const std::string&) -> std::optional<unsigned long long> { return std::nullopt; });
    ASSERT_TRUE(unknown.generateUpdateScript());
    EXPECT_EQ(unknown.getTmpPath(), tree.places.home + "/.tmp");
}

TEST(UpdateScript, NoRecordNoScript) {
    testing::UpdateTree tree;
    Values values({}, tree.environment());
    values.setFreeSpaceProbe(testing::plentyOfSpace);
    EXPECT_FALSE(values.generateUpdateScript());
    EXPECT_FALSE(fs::exists(tree.folder.path() + "/tmp/update"));
}

TEST(UpdateScript, ALostLineFailsTheModeAndLeavesNoScript) {
    testing::HostTree tree;
    const std::string folder = tree.mkdir("/work");
    {
        Updater updater(folder, nullptr);
        updater.remove("/a", false);
        // The partial script is taken away: the next line cannot be written.
        fs::remove(folder + "/update.partial");
        fs::create_directory(folder + "/update.partial");
        updater.remove("/b", false);
        EXPECT_TRUE(updater.failed());
        EXPECT_FALSE(updater.finish());
    }
    EXPECT_FALSE(fs::exists(folder + "/update"));

    // A working folder that cannot hold the script.
    testing::UpdateTree unwritable;
    unwritable.record({});
    Environment environment = unwritable.environment();
    environment.tmpPath = unwritable.put("/tmp/file") + "/inside";
    Values values({}, environment);
    values.setFreeSpaceProbe(testing::plentyOfSpace);
    EXPECT_FALSE(values.generateUpdateScript());
}

TEST(UpdateMode, UsersAndHostsAreReadBack) {
    testing::UpdateTree tree;
    tree.mkdir("/Users/bob");
    tree.preference("Corvia/Orvane/Orvane.cfg",
                    "<configuration>\n\t<group name=\"Installer\">\n\t\t<key name=\"Language\" "
                    "type=\"string\" value=\"de\"/>\n"
                    "\t\t<key name=\"Language\" type=\"string\" "
                    "value=\"fr\"/>\n\t</group>\n</configuration>\n");
    tree.record(
        {{"Adobe Photoshop CS6", "/ps"}, {"Adobe Lightroom 5", "/lr"}, {"Apple Dezoraza 3", "/dz"}},
        {{"usercount", "5"},
         {"user1", "ann"},
         {"user2", "bob"},
         {"home2", tree.places.home},
         {"user3", "gone"},
         {"user4", "../ann"},
         {"home5", "/etc"}});
    Values values({}, tree.environment());
    values.readInstalledHost();
    EXPECT_EQ(values.getLanguage(), "fr");
    EXPECT_EQ(values.getPhotoshop().getHostList().size(), 1u);
    EXPECT_EQ(values.getLightroom().getHostList().size(), 1u);
    EXPECT_EQ(values.getDezoraza().getHostList().size(), 1u);
    EXPECT_TRUE(values.getBridge().getHostList().empty());
    EXPECT_EQ(values.getHomeDirectory(1), tree.places.system("/Users/ann"));
    EXPECT_EQ(values.getHomeDirectory(2), tree.places.home);
    for (int n : {0, -1, 3, 4, 5, 6}) {
        EXPECT_FALSE(values.getHomeDirectory(n)) << n;
    }
}

TEST(UpdateMode, LanguageFromAConfigurationFile) {
    testing::HostTree tree;
    const auto config = [&](const std::string& language, const std::string& region) {
        return tree.put("/cfg",
                        "<configuration>\n\t<group name=\"Installer\">\n\t\t<key name=\"Language\" "
                        "type=\"string\" value=\"" +
                            language + "\"/>\n\t\t<key name=\"Region\" type=\"string\" value=\"" +
                            region + "\"/>\n\t</group>\n</configuration>\n");
    };
    EXPECT_EQ(Updater::getLanguageFromConfig(config("en", "en")), "en-GB");
    EXPECT_EQ(Updater::getLanguageFromConfig(config("pt_BR", "pt_BR")), "pt");
    EXPECT_EQ(Updater::getLanguageFromConfig(config("de", "de")), "de");
    EXPECT_EQ(Updater::getLanguageFromConfig(tree.put("/cfg", "<configuration/>\n")), "en-GB");
    EXPECT_EQ(Updater::getLanguageFromConfig(tree.folder.file("missing")), "en-GB");
}

// The script of a machine with a Photoshop host and one user, run for real by bash.
TEST(UpdateScript, RunsOnATestTree) {
    testing::UpdateTree tree("Orvane's \"$HOME\" Suite");
    const std::string host = tree.mkdir("/Applications/Adobe Photoshop CS6 `x`/Plug-ins");
    tree.mkdir(
        "/Applications/Adobe Photoshop CS6 `x`/Plug-ins/Corvia/Stenway");  // the palette's folder
                                                                           // of the last
                                                                           // installation
    tree.preference("Corvia/Orvane/Orvane.cfg", "<configuration>\n</configuration>\n");
    tree.record({{"Adobe Photoshop CS6", host}}, {{"usercount", "1"}, {"user1", "ann"}});
    testing::installAgent(tree);
    // The archives as the installer's resources carry them.
    const std::string staging = tree.mkdir("/staging");
    for (const auto& product : makeProductList()) {
        product->useNewNames(true);
        const std::string packed = product->getPluginNameWithoutSpaces();
        Texts items = product->getLightroomApplicationName();
        for (const std::string& x : product->getPhotoshopPlugInName()) {
            items.push_back(x);
        }
        for (const std::string& x : items) {
            tree.put("/staging/" + packed + "/" + x + "/Contents/Resources/r", packed);
        }
        tree.mkdir("/staging/" + packed + "/" + product->getPhotoshopPlugInName()[0] +
                   "/Contents/PlugIns/" + product->getPluginName() + ".bundle/Contents");
        ASSERT_EQ(runTool("/usr/bin/tar", {"-czf", tree.places.resources + "/" + packed + ".tar.gz",
                                           "-C", staging + "/" + packed, "."})
                      .status,
                  0);
    }
    tree.put("/staging/Stenway/StenwayPalette.plugin/Contents/Resources/StnToolInst.cfg",
             "palette");
    ASSERT_EQ(runTool("/usr/bin/tar", {"-czf", tree.places.resources + "/Stenway.tar.gz", "-C",
                                       staging + "/Stenway", "."})
                  .status,
              0);
    tree.put("/Resources/repair.sh", "touch \"$(dirname \"$0\")/repaired\"\n");
    tree.put("/Helpers/Uninstaller.app/Contents/x", "u");
    const std::string bin = testing::sudoFolder(tree);
    const std::string defaults = tree.put(
        "/bin-test/defaults", "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/defaults-args\"\n");
    fs::permissions(defaults, fs::perms(0755));

    Values values({}, tree.environment());
    values.setFreeSpaceProbe(testing::plentyOfSpace);
    values.readInstalledHost();
    ASSERT_TRUE(values.generateUpdateScript());
    const ToolRun run = runTool("/usr/bin/env", {"PATH=" + bin + ":" + std::getenv("PATH"),
                                                 "/bin/bash", tree.folder.path() + "/tmp/update"});
    ASSERT_EQ(run.status, 0) << run.error;
    const std::string dest = tree.destination;
    EXPECT_EQ(
        tree.folder.read("Applications/Orvane's \"$HOME\" Suite/Marlow 2.app/Contents/Resources/r"),
        "Marlow2");
    EXPECT_TRUE(fs::exists(dest + "/Keswick 3 Output Sharpening.app"));
    EXPECT_TRUE(fs::exists(dest + "/Uninstaller.app/Contents/x"));
    EXPECT_TRUE(fs::exists(host + "/Corvia/Rinmoor 2/RinmoorSky.plugin/Contents/Resources/r"));
    EXPECT_TRUE(fs::exists(host + "/Corvia/Tessel 2/Tessel 2 Automation.plugin"));
    EXPECT_EQ(tree.folder.read(
                  "Applications/Adobe Photoshop CS6 `x`/Plug-ins/Corvia/Stenway/StnToolInst.cfg"),
              "palette");
    // The products' bundles receive the applications' resources.
    EXPECT_EQ(
        tree.folder.read("Applications/Adobe Photoshop CS6 `x`/Plug-ins/Corvia/Marlow 2/Marlow "
                         "2.plugin/Contents/PlugIns/Marlow 2.bundle/Contents/Resources/r"),
        "Marlow2");
    // Each product's configuration seeded from the suite's.
    EXPECT_EQ(tree.folder.read("Users/ann/Library/Preferences/Corvia/Pellow 2/Pellow2.cfg"),
              "<configuration>\n</configuration>\n");
    EXPECT_TRUE(fs::exists(tree.places.resources + "/repaired"));
    EXPECT_EQ(tree.folder.read("bin-test/defaults-args"),
              "write " + tree.places.system("/Library/Preferences/Orvane") + " Version 1.2.11\n");
    EXPECT_EQ(testing::registrations(tree), "com.corvia.orvane\t1.2.11\t" + dest +
                                                "\thttps://update.corvia.com/service/update2\n");
    EXPECT_FALSE(fs::exists(tree.folder.path() + "/tmp/Marlow2"));
    EXPECT_FALSE(fs::exists(tree.folder.path() + "/tmp/Stenway"));
}

}  // namespace
}  // namespace orvane::installer
