/*
 * Runs the last phase of an update against a made-up machine and checks which files it leaves
 * behind. The first three tests build an UpdateTree, hand its environment to a Values object, and
 * call readInstalledHost before finishUpdate, so that the recorded hosts and users are loaded when
 * the files are written. What they compare is the content below the tree's prefix. The last test
 * leaves that sequence out and tries the pattern search on its own, with single files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "installer/tests/LogRecords.h"
#include "installer/tests/UpdateTree.h"

namespace orvane::installer {
namespace {

namespace fs = std::filesystem;

TEST(FinishMode, LightroomModuleSettingsGoToTheFirstHostOnly) {
    testing::UpdateTree tree("Orvane \"$HOME\"");
    const std::string first = tree.mkdir("/lr1/Modules/Tessel2.lrplugin");
    const std::string second = tree.mkdir("/lr2/Modules/Tessel2.lrplugin");
    // The order of this list decides which host counts as first: /lr1 gets the settings file, and
    // /lr2 must stay without one although its module folder exists.
    tree.record({{"Adobe Lightroom 5", tree.places.system("/lr1")},
                 {"Adobe Lightroom 6/CC", tree.places.system("/lr2")}});
    Values values({}, tree.environment());
    values.readInstalledHost();
    values.finishUpdate();
    const std::string escaped = values.transformPathForLrplugin(tree.destination);
    // The destination name holds quotes and a dollar sign to exercise the escaping: a quote comes
    // out with three backslashes before it, the dollar sign with one.
    EXPECT_NE(escaped.find("Orvane \\\\\\\"\\$HOME\\\\\\\""), std::string::npos) << escaped;
    EXPECT_EQ(tree.folder.read("lr1/Modules/Tessel2.lrplugin/TSL2config.lua"),
              "TSL2ExternalAppPath = \"" + escaped + "/Tessel 2.app/Contents/MacOS/Tessel 2\"");
    EXPECT_FALSE(fs::exists(second + "/TSL2config.lua"));
    EXPECT_TRUE(testing::hasRecord(testing::logLines(values.getLog().getFileName()),
                                   testing::recordOf("Values", "finishUpdate", "destFile", "string",
                                                     first + "/TSL2config.lua")));
}

TEST(FinishMode, SandboxFilesGetTheVersionAndTheScreenKeyOnce) {
    testing::UpdateTree tree;
    tree.mkdir("/Users/bob");
    tree.mkdir("/Users/cy");
    const std::string sandbox =
        "/Library/Containers/com.adobe.pse11editor/Data/Library/Preferences/Corvia/Orvane/"
        "Orvane.cfg";
    // The key is spelled in upper case with the value 0. It has to be recognised regardless of
    // case, or a second key with the value 1 would be added beside the user's choice.
    tree.put("/Users/ann" + sandbox,
             "<configuration>\n\t<group name=\"Instrumentation\">\n"
             "\t\t<KEY NAME=\"ShowInstrumentationScreen\" type=\"bool\" "
             "VALUE=\"0\"/>\n\t</group>\n</configuration>\n");
    tree.put("/Users/bob" + sandbox, "<configuration>\n</configuration>\n");
    for (const char* user : {"ann", "bob", "cy"}) {
        tree.mkdir(std::string("/Users/") + user + "/Library/Corvia/DriftwayAgent/Actives");
        tree.mkdir(std::string("/Users/") + user + "/Library/Preferences/Corvia/Orvane");
    }
    // The count covers four users, but this test makes no folder for "gone", so the run has to get
    // past that entry.
    tree.record({}, {{"usercount", "4"},
                     {"user1", "ann"},
                     {"user2", "bob"},
                     {"user3", "cy"},
                     {"user4", "gone"}});
    Values values({}, tree.environment());
    values.readInstalledHost();
    values.finishUpdate();
    const std::string ann = tree.folder.read("Users/ann" + sandbox);
    EXPECT_NE(ann.find("VALUE=\"0\""), std::string::npos);
    // The fixture writes VALUE in upper case, so a lower-case value="1" could come only from an
    // added key. The version does not match by accident, because "1.2.11" has a dot where the
    // pattern wants the closing quote.
    EXPECT_EQ(ann.find("value=\"1\""), std::string::npos) << ann;
    EXPECT_NE(ann.find("<key name=\"Version\" type=\"string\" value=\"1.2.11\"/>"),
              std::string::npos);
    // An empty configuration receives both groups. The whole text is compared, so the tabs and the
    // blank lines at the end are part of the expectation.
    EXPECT_EQ(tree.folder.read("Users/bob" + sandbox),
              "<configuration>\n"
              "\t<group name=\"Installer\">\n\t\t<key name=\"Version\" type=\"string\" "
              "value=\"1.2.11\"/>\n\t</group>\n"
              "\t<group name=\"Instrumentation\">\n\t\t<key name=\"ShowInstrumentationScreen\" "
              "type=\"bool\" value=\"1\"/>\n\t</group>\n"
              "</configuration>\n\n\n");
    // A user without a sandbox file does not get one; the run extends existing files here.
    EXPECT_FALSE(fs::exists(tree.places.system("/Users/cy" + sandbox)));
    for (const char* user : {"ann", "bob", "cy"}) {
        SCOPED_TRACE(user);
        EXPECT_TRUE(fs::exists(
            tree.places.system(std::string("/Users/") + user +
                               "/Library/Corvia/DriftwayAgent/Actives/com.corvia.orvane")));
        EXPECT_TRUE(
            fs::exists(tree.places.system(std::string("/Users/") + user +
                                          "/Library/Preferences/Corvia/Orvane/com.corvia.orvane")));
    }
}

TEST(FinishMode, WithoutTheSuiteRecordOnlyLightroomIsWritten) {
    testing::UpdateTree tree;
    tree.mkdir("/Users/ann/Library/Corvia/DriftwayAgent/Actives");
    Values values({}, tree.environment());
    values.readInstalledHost();
    values.finishUpdate();
    EXPECT_FALSE(
        fs::exists(tree.places.home + "/Library/Corvia/DriftwayAgent/Actives/com.corvia.orvane"));
}

TEST(FinishMode, ScreenKeyPattern) {
    testing::HostTree tree;
    const std::string pattern = "key name=\"ShowInstrumentationScreen\".*value=\"(\\d)\"";
    const std::pair<const char*, const char*> cases[] = {
        {"<key name=\"ShowInstrumentationScreen\" type=\"bool\" value=\"0\"/>", "0"},
        {"<Key Name=\"showinstrumentationscreen\" type=\"bool\" Value=\"1\"/>", "1"},
        {"<key name=\"ShowInstrumentationScreen\" type=\"bool\"\nvalue=\"1\"/>", ""},
        {"<key name=\"Other\" value=\"1\"/>", ""},
    };
    // Every case overwrites the same file. The result is the digit captured by the group: letter
    // case is ignored, a line break between name and value prevents the match, and no match gives
    // an empty string, as does a missing file.
    for (const auto& [text, found] : cases) {
        const std::string file = tree.put("/cfg", text);
        EXPECT_EQ(Values::findPattern(file, pattern), found) << text;
    }
    EXPECT_EQ(Values::findPattern(tree.folder.file("missing"), pattern), "");
}

}  // namespace
}  // namespace orvane::installer
