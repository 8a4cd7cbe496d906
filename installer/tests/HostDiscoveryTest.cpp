/*
 * Checks how installed host applications are found from preference files, application bundles and
 * folders below a temporary prefix. Each fixture test first lays out the machine with HostTree,
 * then sets a host object's limits, calls findHosts and compares the resulting records. A record
 * found by discovery has five columns: name, plug-in folder, icon, a "0" or "1" mark and version.
 * Records read back from the saved list have just name and folder. The host objects in a test
 * share one log, which the last fixture test reads to see that unreadable folders are reported.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "installer/hosts/Host.h"
#include "installer/log/Log.h"
#include "installer/plist/SuitePreferenceList.h"
#include "installer/tests/HostTree.h"
#include "installer/tests/LogRecords.h"

namespace orvane::installer {
namespace {

using Row = std::vector<std::string>;

// Records without their icon path, sorted (discovery keeps the file system's order).
std::vector<Row> rows(const std::vector<HostRecord>& records) {
    std::vector<Row> out;
    for (HostRecord r : records) {
        // The icon is the third column. Records with two columns have none, and the size check
        // keeps the erase from going past their end.
        if (r.size() > 2) {
            r.erase(r.begin() + 2);
        }
        out.push_back(r);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The order of the members matters: the log file and both paths are taken from the tree, so the
// tree has to be constructed first.
struct Discovery : ::testing::Test {
    testing::HostTree tree;
    Log log{tree.folder.file("log.txt")};
    std::string root = tree.places.root;
    std::string home = tree.places.home;
};

TEST_F(Discovery, PhotoshopFromPathsFilesFallbacksAndElementsApplications) {
    const std::string cs4 = tree.mkdir("/Applications/Adobe Photoshop CS4/Plug-ins");
    const std::string cc = tree.mkdir("/Applications/Adobe Photoshop CC 2014/Plug-ins");
    const std::string pse10 = tree.mkdir("/Applications/Adobe Photoshop Elements 10/Plug-Ins");
    // The version is cut at the space: "11.0.2 (x64)" is expected as "11.0.2". The icon entry
    // names "PS" without its extension, and the record shows the full path to PS.icns.
    tree.app("/Applications/Adobe Photoshop CS4/Adobe Photoshop CS4.app",
             {{"CFBundleShortVersionString", "11.0.2 (x64)"}, {"CFBundleIconFile", "PS"}});
    tree.put(
        "/Applications/Adobe Photoshop CS4/Adobe Photoshop CS4.app/Contents/Resources/PS.icns");
    // A Paths file holds the folder among other bytes; what counts runs from the first slash to
    // the last, without the closing one. CS3 points to an existing folder, yet gives no record
    // because it lies below the minimum of 4 set further down.
    tree.preference("Adobe Photoshop CS3 Paths", "\x01" + cs4 + "/\x02");
    tree.preference("Adobe Photoshop CS4 Paths", "ab\x01/" + cs4 + "/\x7f");  // two leading slashes
    tree.preference("Adobe Photoshop CC 2014 Paths", "x" + cc + "/");
    tree.preference("Adobe Photoshop CS6 Paths", "x/gone/folder/");  // not a folder: dropped
    // With Elements support on and a minimum of 9, version 10 is taken and version 8 is dropped,
    // although both files name the same folder.
    tree.preference("Adobe Photoshop Elements 10 Paths", pse10 + "/");
    tree.preference("Adobe Photoshop Elements 8 Paths", pse10 + "/");
    // No slashes: the folder beside the application.
    tree.preference("Adobe Photoshop CS5 Paths", "nothing here");
    tree.app("/Applications/Adobe Photoshop CS5/Adobe Photoshop CS5.app");
    // The fallback has to recognise a localized folder name, here the German one, since no folder
    // called "Plug-ins" stands beside this application.
    const std::string cs5 = tree.mkdir("/Applications/Adobe Photoshop CS5/Zusatzmodule");
    // These four have no Paths file of their own that leads to a record, so the folder follows
    // from the version: 11 uses one inside its bundle, 12 and the combined 13 use one in the
    // user's containers, and 8 falls below the minimum.
    tree.app("/Applications/Adobe Photoshop Elements 11 Editor.app");
    tree.app("/Applications/Adobe Photoshop Elements 12 Editor.app");
    tree.app("/Applications/Adobe Photoshop Elements 8 Editor.app");
    tree.app("/Applications/Adobe Photoshop Elements 13 & Adobe Premiere Elements 13.app");

    HostPhotoshop photoshop(&log, tree.places);
    // The limits are set before findHosts, because they decide which hosts enter the list during
    // the search.
    photoshop.setElementsSupport(true);
    photoshop.setPhotoshopMin(4);
    photoshop.setElementspMin(9);
    photoshop.findHosts();
    const std::string containers = home + "/Library/Containers/";
    // CC 2014 has a plug-in folder but no application here and is marked "0". Elements 10 has no
    // application either, yet is expected with "1", so the mark does not follow one rule for both
    // kinds.
    EXPECT_EQ(rows(photoshop.getHostList()),
              (std::vector<Row>{
                  {"Adobe Photoshop CC 2014", cc, "0", ""},
                  {"Adobe Photoshop CS4", cs4, "1", "11.0.2"},
                  {"Adobe Photoshop CS5", cs5, "1", ""},
                  {"Adobe Photoshop Elements 10", pse10, "1", ""},
                  {"Adobe Photoshop Elements 11 Editor",
                   root + "/Applications/Adobe Photoshop Elements 11 Editor.app/Contents/Plug-Ins",
                   "1", ""},
                  {"Adobe Photoshop Elements 12 Editor",
                   containers + "com.adobe.pse12editor/Data/Library/Application "
                                "Support/Adobe/Adobe Photoshop Elements 12 Editor/Plug-ins",
                   "1", ""},
                  {"Adobe Photoshop Elements 13 & Adobe Premiere Elements 13",
                   containers + "com.adobe.elements13/Data/Library/Application Support/Adobe/Adobe "
                                "Photoshop Elements 13 Editor/Plug-ins",
                   "1", ""},
              }));
    // CS4 is the one bundle with an icon entry and the matching file. The other records get the
    // installer's default icon.
    for (const HostRecord& r : photoshop.getHostList()) {
        EXPECT_EQ(r[2], r[0] == "Adobe Photoshop CS4"
                            ? root +
                                  "/Applications/Adobe Photoshop CS4/Adobe Photoshop "
                                  "CS4.app/Contents/Resources/PS.icns"
                            : tree.places.resources + "/defaulticon.icns");
    }

    // Without Elements support an Elements "Paths" file is judged as Photoshop: no "CS", taken.
    HostPhotoshop plain(&log, tree.places);
    plain.setPhotoshopMin(4);
    plain.findHosts();
    const auto names = rows(plain.getHostList());
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const Row& r) { return r[0] == "Adobe Photoshop Elements 8"; }),
              1);
    // The five are CC 2014, CS4, CS5 and Elements 8 and 10. The Elements applications without a
    // usable Paths file add nothing when support is off.
    EXPECT_EQ(names.size(), 5u);
}

TEST_F(Discovery, PathsFileReadsItsFirst1024BytesOnly) {
    const std::string folder = tree.mkdir("/P");
    HostPhotoshop photoshop(&log, tree.places);
    // The 1030 filler bytes push the first slash behind the 1024 that are read, so no path is
    // found at all.
    const std::string late = tree.preference("late", std::string(1030, 'x') + folder + "/");
    EXPECT_FALSE(photoshop.readPlugInsPath(late, "Adobe Photoshop CS9"));
    const std::string early = tree.preference("early", folder + "/" + std::string(1030, 'x') + "/");
    // The slash past byte 1024 is not seen, so the path ends at the folder's own slash.
    EXPECT_EQ(photoshop.readPlugInsPath(early, "x"), folder);
    // A missing file gives no path, the same answer as a file without a slash in the part that is
    // read.
    EXPECT_FALSE(photoshop.readPlugInsPath(tree.folder.file("missing"), "x"));
}

TEST_F(Discovery, BridgeVersionsFromPreferenceNames) {
    for (const char* name :
         {"com.adobe.bridge.plist", "com.adobe.bridge3.plist", "com.adobe.bridge3.plist.lockfile",
          "com.adobe.bridge4.1.plist", "com.adobe.bridge5.plist",
          "com.adobe.bridge5.LSSharedFileList.plist", "com.adobe.bridge6.plist",
          "com.adobe.bridge7.plist", "com.adobe.bridge"}) {
        tree.preference(name);
    }
    for (const char* app : {"Bridge.app", "Adobe Bridge CS4.app", "Adobe Bridge CS5.1.app",
                            "Adobe Bridge CS6.app", "Adobe Bridge CC2.app"}) {
        // All bundles carry the same version, so the "6.0" in the CS4 row shows that the version
        // column comes from the bundle and not from the host's name.
        tree.app(std::string("/Applications/") + app, {{"CFBundleShortVersionString", "6.0"}});
    }
    HostBridge bridge(&log, tree.places);
    bridge.setPhotoshopMin(4);
    bridge.findHosts();
    const std::string adobe = home + "/Library/Application Support/Adobe/";
    EXPECT_EQ(rows(bridge.getHostList()),
              (std::vector<Row>{
                  {"Adobe Bridge CS4", adobe + "Bridge CS4/Startup Scripts", "1", "6.0"},
                  {"Adobe Bridge CS5.1", adobe + "Bridge CS5.1/Startup Scripts", "1", "6.0"},
                  {"Adobe Bridge CS6", adobe + "Bridge CS6/Startup Scripts", "1", "6.0"}}));
}

TEST_F(Discovery, LightroomVersionsShareOneFolder) {
    const std::string folder = home + "/Library/Application Support/Adobe/Lightroom";
    HostLightroom none(&log, tree.places);
    // Without preference files the search still yields one record, whose starred name and "0" mark
    // Lightroom as not found while naming the folder.
    none.setLightroomMin(3);
    none.findHosts();
    EXPECT_EQ(rows(none.getHostList()), (std::vector<Row>{{"Adobe Lightroom*", folder, "0", ""}}));

    // Version 4 lies above the minimum of 3, so it is the ending ".lock" that keeps it out. The
    // name without a number and the shared file list bring no record either.
    for (const char* name :
         {"com.adobe.Lightroom.plist", "com.adobe.Lightroom5.plist", "com.adobe.Lightroom6.plist",
          "com.adobe.Lightroom5.LSSharedFileList.plist", "com.adobe.Lightroom4.plist.lock"}) {
        tree.preference(name);
    }
    tree.app("/Applications/Adobe Photoshop Lightroom 5.app", {{"CFBundleVersion", "5.7"}});
    // This bundle has no number in its name and belongs to the "6/CC" record. Its long version is
    // not shown as it stands: the row expects "3".
    tree.app("/Applications/Adobe Lightroom.app", {{"CFBundleVersion", "1012345"}});
    HostLightroom lightroom(&log, tree.places);
    lightroom.setLightroomMin(3);
    lightroom.findHosts();
    EXPECT_EQ(rows(lightroom.getHostList()),
              (std::vector<Row>{{"Adobe Lightroom 5", folder, "1", "5.7"},
                                {"Adobe Lightroom 6/CC", folder, "1", "3"}}));
}

TEST_F(Discovery, DezorazaFoundOrMarkedMissing) {
    const std::string folder = root + "/Library/Application Support/Dezoraza/Plug-Ins";
    HostDezoraza missing(&log, tree.places);
    missing.findHosts();
    EXPECT_EQ(rows(missing.getHostList()),
              (std::vector<Row>{{"Apple Dezoraza*", folder, "0", ""}}));
    // The application is recognised by its bundle identifier, as neither its file name nor its
    // subfolder mentions the product. The version becomes part of the host's name, and the version
    // column stays empty.
    tree.app("/Applications/Tools/Photo Editor.app",
             {{"CFBundleIdentifier", "com.apple.Dezoraza"}, {"CFBundleVersion", "3.1"}});
    HostDezoraza found(&log, tree.places);
    found.findHosts();
    EXPECT_EQ(rows(found.getHostList()),
              (std::vector<Row>{{"Apple Dezoraza 3.1", folder, "1", ""}}));
}

TEST_F(Discovery, CustomHostNumbersAreReusedLowestFirst) {
    HostPhotoshop photoshop(&log, tree.places);
    photoshop.findHosts();
    EXPECT_EQ((*photoshop.addCustomHost("/a"))[0], "Adobe Photoshop Custom 1");
    EXPECT_EQ((*photoshop.addCustomHost("/b"))[0], "Adobe Photoshop Custom 2");
    EXPECT_EQ((*photoshop.addCustomHost("/c"))[0], "Adobe Photoshop Custom 3");
    // A folder that is already in the list is refused with an empty result, and no number is used
    // up.
    EXPECT_FALSE(photoshop.addCustomHost("/b"));
    // Removing the second leaves 1 and 3 in use, so the next host gets the gap, 2, and not 4.
    EXPECT_TRUE(photoshop.removeCustomHost("Adobe Photoshop Custom 2"));
    const HostRecord again = *photoshop.addCustomHost("/d");
    EXPECT_EQ(again, (HostRecord{"Adobe Photoshop Custom 2", "/d",
                                 tree.places.resources + "/defaulticon.icns", "1", ""}));
    for (const char* name :
         {"Adobe Photoshop Custom 1", "Adobe Photoshop Custom 2", "Adobe Photoshop Custom 3"}) {
        photoshop.removeCustomHost(name);
    }
    EXPECT_TRUE(photoshop.getCustomList().empty());
    EXPECT_EQ((*photoshop.addCustomHost("/e"))[0], "Adobe Photoshop Custom 1");
    photoshop.findHosts();  // discovery drops the custom hosts
    EXPECT_TRUE(photoshop.getCustomList().empty());
}

TEST_F(Discovery, RecordedHostsAreReadBackByKind) {
    SuitePreferenceList list;
    list.setHosts({{"Adobe Photoshop CS6", "/ps"}, {"Adobe Lightroom 5", "/lr"}});
    tree.mkdir("/Library/Preferences");
    // The list is saved in the system's preference folder below the prefix; readFromPlist is then
    // given the bare file name.
    ASSERT_TRUE(list.save(tree.places.system("/Library/Preferences/Orvane.plist")));
    HostPhotoshop photoshop(&log, tree.places);
    HostLightroom lightroom(&log, tree.places);
    HostBridge bridge(&log, tree.places);
    for (Host* host : std::initializer_list<Host*>{&photoshop, &lightroom, &bridge}) {
        // Each object reads the same list and keeps the entries of its own kind. The Bridge object
        // succeeds too, with an empty list.
        EXPECT_TRUE(host->readFromPlist("Orvane.plist"));
    }
    EXPECT_EQ(photoshop.getHostList(), (std::vector<HostRecord>{{"Adobe Photoshop CS6", "/ps"}}));
    EXPECT_EQ(lightroom.getHostList(), (std::vector<HostRecord>{{"Adobe Lightroom 5", "/lr"}}));
    EXPECT_TRUE(bridge.getHostList().empty());
    // Entries are numbered from 1, with name and folder taking turns: 1 and 2 are the Photoshop
    // host, 3 and 4 the Lightroom host, so 4 is "/lr".
    EXPECT_EQ(photoshop.getPlistEntryFrom("Orvane.plist", 4), "/lr");
    // Entry 9 lies past the four that exist and must not fall back to one of the recorded hosts.
    EXPECT_EQ(photoshop.getPlistEntryFrom("Orvane.plist", 9).find("Photoshop"), std::string::npos);
    // A missing list counts as read successfully and leaves no hosts.
    EXPECT_TRUE(bridge.readFromPlist("Missing.plist"));
    EXPECT_TRUE(bridge.getHostList().empty());
}

TEST_F(Discovery, UnreadableFoldersCountAsEmptyAndAreLogged) {
    // HostTree's constructor made both folders, so they have to be taken away again to make
    // listing them fail.
    std::filesystem::remove_all(tree.places.preferences());
    std::filesystem::remove_all(tree.places.system("/Applications"));
    HostPhotoshop photoshop(&log, tree.places);
    photoshop.setElementsSupport(true);
    photoshop.findHosts();
    EXPECT_TRUE(photoshop.getHostList().empty());
    const auto lines = testing::logLines(log.getFileName());
    EXPECT_TRUE(
        testing::hasRecord(lines, testing::recordOf("HostPhotoshop", "findHosts", "", "", "")));
    // This looks for the function and variable of the record alone and leaves its value open.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("function=\"getFileSystem\" variable=\"info\"") != std::string::npos;
    }));
}

TEST(HostNames, LocalizedPlugInFolders) {
    EXPECT_TRUE(Host::checkLocalizedFolder("Zusatzmodule"));
    // The comparison goes by code points: the accepted name writes its marks as separate combining
    // characters, the way HFS+ stores file names. The composed spelling looks the same on screen
    // but is refused.
    EXPECT_TRUE(Host::checkLocalizedFolder("\u30D5\u309A\u30E9\u30AF\u3099\u30A4\u30F3"));
    EXPECT_FALSE(Host::checkLocalizedFolder("\u30D7\u30E9\u30B0\u30A4\u30F3"));  // composed form
    EXPECT_FALSE(Host::checkLocalizedFolder("Presets"));
}

}  // namespace
}  // namespace orvane::installer
