#include <gtest/gtest.h>

#include <filesystem>

#include "installer/commands/Authorization.h"
#include "installer/commands/Commands.h"
#include "installer/config/XML.h"
#include "installer/log/Log.h"
#include "platform/testing/TestFolder.h"

namespace orvane::installer {
namespace {

namespace fs = std::filesystem;

const std::string newFile =
    "<configuration>\n"
    "\t<group name=\"Installer\">\n"
    "\t\t<key name=\"Version\" type=\"string\" value=\"1.2.11\"/>\n"
    "\t</group>\n"
    "</configuration>\n";

TEST(XML, SettingAKeyInFilesOfEveryShape) {
    struct Case {
        const char* what;
        const char* before;  // null: no file
        std::string after;
    };
    const Case cases[] = {
        {"missing file", nullptr, newFile},
        {"empty file", "", "\n" + newFile},
        {"key replaced, indentation kept, the same key of another group left alone",
         "<configuration>\n\t<group name=\"Other\">\n\t\t<key name=\"Version\" type=\"string\" "
         "value=\"x\"/>\n\t</group>\n"
         "\t<group name=\"Installer\">\n   <key name=\"Version\" type=\"string\" "
         "value=\"0.9\"/>\n\t</group>\n</configuration>\n",
         "<configuration>\n\t<group name=\"Other\">\n\t\t<key name=\"Version\" type=\"string\" "
         "value=\"x\"/>\n\t</group>\n"
         "\t<group name=\"Installer\">\n   <key name=\"Version\" type=\"string\" "
         "value=\"1.2.11\"/>\n\t</group>\n</configuration>\n\n"},
        {"key added before the group's end",
         "<configuration>\n\t<group name=\"Installer\">\n\t\t<key name=\"VersionX\" "
         "type=\"string\" value=\"a\"/>\n\t</group>\n</configuration>",
         "<configuration>\n\t<group name=\"Installer\">\n\t\t<key name=\"VersionX\" "
         "type=\"string\" value=\"a\"/>\n"
         "\t\t<key name=\"Version\" type=\"string\" "
         "value=\"1.2.11\"/>\n\t</group>\n</configuration>\n"},
        {"group added before the root's end (names match whole)",
         "<configuration>\n\t<group name=\"InstallerOld\">\n\t</group>\n</configuration>\n",
         "<configuration>\n\t<group name=\"InstallerOld\">\n\t</group>\n\t<group "
         "name=\"Installer\">\n"
         "\t\t<key name=\"Version\" type=\"string\" "
         "value=\"1.2.11\"/>\n\t</group>\n</configuration>\n\n"},
        {"empty root", "<?xml version=\"1.0\"?>\n<configuration/>\n<!-- dropped -->\n",
         "<?xml version=\"1.0\"?>\n" + newFile},
        {"group never closed", "<configuration>\n\t<group name=\"Installer\">\n</configuration>\n",
         "<configuration>\n\t<group name=\"Installer\">\n</configuration>\n\n" + newFile},
    };
    orvane_testing::TestFolder folder;
    XML xml(nullptr, folder.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.file("Orvane.cfg");
        fs::remove(path);
        if (c.before) {
            folder.write("Orvane.cfg", c.before);
        }
        EXPECT_TRUE(xml.add(path, "Installer", "Version", "string", "1.2.11", false));
        EXPECT_EQ(folder.read("Orvane.cfg"), c.after);
    }
}

TEST(XML, KeysAccumulateAndTextsAreEscaped) {
    orvane_testing::TestFolder folder;
    XML xml(nullptr, folder.path());
    const std::string path = folder.file("a.cfg");
    ASSERT_TRUE(xml.add(path, "Installer", "Version", "string", "1.2.11", false));
    ASSERT_TRUE(xml.add(path, "Instrumentation", "AllowSending", "bool", "1", false));
    ASSERT_TRUE(xml.add(path, "Installer", "Licence", "string", "/a \"b\" & <c>", false));
    ASSERT_TRUE(xml.add(path, "Installer", "Licence", "string", "/d", false));
    EXPECT_EQ(folder.read("a.cfg"),
              "<configuration>\n"
              "\t<group name=\"Installer\">\n"
              "\t\t<key name=\"Version\" type=\"string\" value=\"1.2.11\"/>\n"
              "\t\t<key name=\"Licence\" type=\"string\" value=\"/d\"/>\n"
              "\t</group>\n"
              "\t<group name=\"Instrumentation\">\n"
              "\t\t<key name=\"AllowSending\" type=\"bool\" value=\"1\"/>\n"
              "\t</group>\n"
              "</configuration>\n\n\n\n");  // each rewrite keeps the last, empty line
    ASSERT_TRUE(
        xml.add(path, "G\"x", "K", "string", "v\"/><key name=\"Injected\" value=\"1", false));
    const std::string text = folder.read("a.cfg");
    EXPECT_EQ(text.find("name=\"Injected\""), std::string::npos) << text;
    EXPECT_NE(text.find("<group name=\"G&quot;x\">"), std::string::npos);
}

TEST(XML, FilesThatAreNotUtf8TextAreLeftAlone) {
    orvane_testing::TestFolder folder;
    XML xml(nullptr, folder.path());
    folder.write("bad.cfg", "<configuration>\n\xff\xfe\n</configuration>\n");
    EXPECT_FALSE(xml.add(folder.file("bad.cfg"), "Installer", "Version", "string", "1", false));
    EXPECT_EQ(folder.read("bad.cfg"), "<configuration>\n\xff\xfe\n</configuration>\n");
}

TEST(XML, PrivilegedWritesGoThroughAPrivateTemporaryFile) {
    orvane_testing::TestFolder prefix{"installer"};
    orvane_testing::TestFolder temporary;
    Log log(temporary.file("log.txt"));
    Authorization authorization{prefix.path()};
    Commands com(&authorization, &log);
    // A planted file or link at the old fixed name is never used.
    temporary.write("tmp.cfg", "planted");
    fs::create_directories(temporary.file("orvane-config-planted"));
    XML xml(&com, temporary.path());
    const std::string path = prefix.file("Orvane.cfg");
    prefix.write("Orvane.cfg", "<configuration>\n</configuration>\n");
    fs::permissions(path, static_cast<fs::perms>(0640));
    ASSERT_TRUE(xml.add(path, "Installer", "Version", "string", "1.2.11", true));
    EXPECT_NE(prefix.read("Orvane.cfg").find("value=\"1.2.11\""), std::string::npos);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, static_cast<fs::perms>(0640));
    EXPECT_EQ(temporary.read("tmp.cfg"), "planted");
    EXPECT_TRUE(xml.getTempFile().empty());
    std::size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(temporary.path())) {
        entries += entry.path().filename() != "" ? 1 : 0;
    }
    EXPECT_EQ(entries, 3u);  // log, planted file and folder: the private folder is gone

    XML without(nullptr, temporary.path());
    EXPECT_FALSE(without.add(path, "Installer", "Version", "string", "9", true));
    EXPECT_EQ(prefix.read("Orvane.cfg").find("value=\"9\""), std::string::npos);

    // update() writes the temporary file only.
    ASSERT_TRUE(xml.update(path, {}));
    const std::string before = prefix.read("Orvane.cfg");
    ASSERT_TRUE(xml.update(path, {{"Installer", "Version", "string", "2"},
                                  {"Instrumentation", "ClientID", "string", "abc"}}));
    EXPECT_EQ(prefix.read("Orvane.cfg"), before);
    EXPECT_EQ(fs::status(fs::path(xml.getTempFile()).parent_path()).permissions() & fs::perms::all,
              fs::perms::owner_all);
    std::string temp;
    {
        std::ifstream in(xml.getTempFile());
        temp.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_NE(temp.find("value=\"2\""), std::string::npos);
    EXPECT_NE(temp.find("ClientID"), std::string::npos);
}

}  // namespace
}  // namespace orvane::installer
