/*
 * Checks Configuration, which keeps typed values under named groups and reads and writes them as
 * XML. Values are set, then either printed and compared with exact text, or saved and loaded into
 * a second object, so that what is read can only have come from the XML. Getters take a default,
 * and the tests pass one that differs from the expected answer where a lost value must show.
 * Failing loads and saves run against an object that already has content, which must survive them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <limits>
#include <sstream>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "plugin/common/io/Configuration.h"

namespace plugin_io_configuration_test {

using lumo::plugin_common::Configuration;
using String = Configuration::String;

String S(const std::string& text) {
    return String(text);
}

std::string str(const String& text) {
    return std::string(text.data(), text.length());
}

// A file that is missing or empty gives an empty string, so the comparison with the empty broken
// file further down works without a special case.
std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(PluginConfigurationTest, SevenTypesRoundTripThroughAFile) {
    TempFolder folder;
    Configuration written;
    const String g = S("General Settings");
    // The last argument lets the call create the group when it does not exist yet; with false an
    // absent group makes the call fail, as the refusals further down show.
    ASSERT_TRUE(written.setProperty(g, S("int"), -42, true));
    ASSERT_TRUE(written.setProperty(g, S("unsigned"), 4294967295u, true));
    ASSERT_TRUE(written.setProperty(g, S("float"), 0.1f, true));
    // The second number has seven digits on purpose of the format's limit: it is printed as
    // 1.23457e+06 and therefore comes back as 1234570, while 1 survives exactly.
    ASSERT_TRUE(
        written.setProperty(g, S("floats"), Configuration::FloatArray{1.f, 1234567.f}, true));
    ASSERT_TRUE(written.setProperty(g, S("bool"), true, true));
    ASSERT_TRUE(written.setProperty(g, S("string"), "caf\xc3\xa9 <&> \"q\"", true));
    ASSERT_TRUE(
        written.setProperty(g, S("strings"), Configuration::StringArray{S("a"), S("")}, true));
    // An empty array is a stored value and not an absent one. The reading side passes a non-empty
    // default, which would come back if the key were dropped.
    ASSERT_TRUE(written.setProperty(g, S("empty"), Configuration::StringArray{}, true));
    const std::string path = folder.file("settings.cfg");
    ASSERT_TRUE(written.writeToFile(S(path), false));
    EXPECT_EQ(str(written.getPath()), path);

    // A second object, so nothing set above can answer for a value that the file lost.
    Configuration read;
    ASSERT_TRUE(read.loadFromFile(S(path)));
    EXPECT_EQ(read.getPropertyAsInt(g, S("int"), 0), -42);
    EXPECT_EQ(read.getPropertyAsUnsignedInt(g, S("unsigned"), 0), 4294967295u);
    // Exact equality holds for this float because "0.1" parses back to the nearest float, which is
    // the one that was written.
    EXPECT_EQ(read.getPropertyAsFloat(g, S("float"), 0), 0.1f);
    EXPECT_EQ(read.getPropertyAsFloatArray(g, S("floats"), {}),
              (Configuration::FloatArray{1.f, 1234570.f}))
        << "six significant digits";
    EXPECT_TRUE(read.getPropertyAsBool(g, S("bool"), false));
    EXPECT_EQ(str(read.getPropertyAsString(g, S("string"), S(""))), "caf\xc3\xa9 <&> \"q\"");
    EXPECT_EQ(read.getPropertyAsStringArray(g, S("strings"), {}),
              (Configuration::StringArray{S("a"), S("")}));
    EXPECT_TRUE(read.getPropertyAsStringArray(g, S("empty"), {S("default")}).empty());
    // The texts agree although one object holds 1234567 and the other 1234570, since both print as
    // 1.23457e+06. Writing a loaded configuration again changes nothing.
    EXPECT_EQ(read.serialize(), written.serialize());
    EXPECT_NE(access((path + ".tmp").c_str(), F_OK), 0) << "no twin is left behind";
}

TEST(PluginConfigurationTest, ThePrintedLayout) {
    Configuration empty;
    EXPECT_EQ(str(empty.serialize()), "<configuration/>\n\n");
    Configuration configuration;
    const String g = S("G");
    // The keys go in as b, a, c, z, y and come out as z, a, c, y, b. The printed order goes by
    // type: int, float, float_array, bool, string. Insertion order and the names across types play
    // no part.
    configuration.setProperty(g, S("b"), "text", true);
    configuration.setProperty(g, S("a"), 1.0f, true);
    configuration.setProperty(g, S("c"), Configuration::FloatArray{1e-5f}, true);
    configuration.setProperty(g, S("z"), 7, true);
    configuration.setProperty(g, S("y"), false, true);
    EXPECT_EQ(str(configuration.serialize()),
              "<configuration>\n"
              "\t<group name=\"G\">\n"
              "\t\t<key name=\"z\" type=\"int\" value=\"7\"/>\n"
              "\t\t<key name=\"a\" type=\"float\" value=\"1\"/>\n"
              "\t\t<key name=\"c\" type=\"float_array\">\n"
              "\t\t\t<float value=\"1e-05\"/>\n"
              "\t\t</key>\n"
              "\t\t<key name=\"y\" type=\"bool\" value=\"0\"/>\n"
              "\t\t<key name=\"b\" type=\"string\" value=\"text\"/>\n"
              "\t</group>\n"
              "</configuration>\n\n");
    // The switch to an exponent follows "%g" with six digits: 0.0001 is still written out while
    // the 1e-5 above becomes 1e-05, and 1e6 needs a seventh digit and so becomes 1e+06.
    const struct {
        float value;
        const char* text;
    } floats[] = {{0.1f, "0.1"},   {1234567.f, "1.23457e+06"}, {1.f, "1"},
                  {-2.5f, "-2.5"}, {0.0001f, "0.0001"},        {1e6f, "1e+06"},
                  {0.f, "0"}};
    for (const auto& c : floats) {
        EXPECT_EQ(str(Configuration::formatFloat(c.value)), c.text);
    }
}

TEST(PluginConfigurationTest, KeysKeepOneTypeAndSortBySignedBytes) {
    Configuration configuration;
    const String g = S("G");
    configuration.setProperty(g, S("X"), 5, true);
    // Setting the same name with another type removes the int, so the int getter below falls back
    // to its default of -1 instead of converting the text.
    configuration.setProperty(g, S("X"), S("five"), true);
    EXPECT_EQ(configuration.getPropertyAsInt(g, S("X"), -1), -1);
    EXPECT_EQ(configuration.GetStorageType(g, S("X")), Configuration::ST_STRING);
    EXPECT_EQ(configuration.GetStorageType(g, S("missing")), Configuration::ST_NONE);
    EXPECT_EQ(configuration.GetStorageType(S("nogroup"), S("X")), Configuration::ST_NONE);

    // Names compare byte by byte as signed chars. The first byte here, 0xC3, counts as -61 and so
    // comes before "B" (66) and "a" (97); "a" comes before "ab" because it is a prefix of it. A
    // change to unsigned comparison would move this name behind "ab".
    configuration.setProperty(g, S("\xc3\xa9"), 1, true);
    configuration.setProperty(g, S("ab"), 1, true);
    configuration.setProperty(g, S("a"), 1, true);
    configuration.setProperty(g, S("B"), 1, true);
    const std::vector<String> names = configuration.getPropertyNames(g);
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(str(names[0]), "\xc3\xa9") << "bytes from 0x80 sort first";
    EXPECT_EQ(str(names[1]), "B");
    EXPECT_EQ(str(names[2]), "a");
    EXPECT_EQ(str(names[3]), "ab");
    // As a byte "X" (88) belongs between "B" and "a". It comes last because names are listed one
    // type after the other and sorted only within a type.
    EXPECT_EQ(str(names[4]), "X") << "the string map follows the int map";

    // Refusals.
    EXPECT_FALSE(configuration.setProperty(g, S(""), 1, true));
    // The group does not exist and the last argument forbids creating it. The two calls after it
    // fail for an empty group name and for index 7 when there is one group.
    EXPECT_FALSE(configuration.setProperty(S("absent"), S("k"), 1, false));
    EXPECT_FALSE(configuration.setProperty(S(""), S("k"), 1, true));
    EXPECT_FALSE(configuration.setProperty(7u, S("k"), 1));
    // A refused call must not leave a new group behind.
    EXPECT_EQ(configuration.getGroupCount(), 1u);
    EXPECT_TRUE(configuration.removeProperty(g, S("X")));
    EXPECT_FALSE(configuration.removeProperty(g, S("X")));
    EXPECT_FALSE(configuration.hasProperty(g, S("X")));
}

TEST(PluginConfigurationTest, GroupsByIndexAndName) {
    Configuration configuration;
    EXPECT_EQ(configuration.addGroup(S("a")), 0);
    EXPECT_EQ(configuration.addGroup(S("b")), 1);
    EXPECT_EQ(configuration.addGroup(S("c")), 2);
    // Adding a name that exists returns the index of the existing group, so callers can use
    // addGroup to find or create. An empty name gives -1.
    EXPECT_EQ(configuration.addGroup(S("b")), 1);
    EXPECT_EQ(configuration.addGroup(S("")), -1);
    EXPECT_EQ(configuration.getGroupIndex(S("B")), -1) << "names are case-sensitive";
    configuration.setProperty(2u, S("k"), 3);
    // Removing a group moves the later ones down: "c" goes from index 2 to 1 and takes its key
    // with it. An index kept from before a removal may then name another group.
    EXPECT_TRUE(configuration.removeGroup(0u));
    EXPECT_EQ(configuration.getGroupIndex(S("c")), 1);
    EXPECT_EQ(configuration.getPropertyAsInt(1u, S("k"), 0), 3);
    EXPECT_FALSE(configuration.removeGroup(S("a")));
    EXPECT_EQ(str(configuration.getGroupName(5)), "");
    // The cast makes 4294967295, which is also what a failed getGroupIndex turns into when it is
    // passed on as an index. It is out of range like any other and yields the default.
    EXPECT_EQ(configuration.getPropertyAsInt(static_cast<unsigned>(-1), S("k"), 9), 9);

    auto shared = lumo::util::SharedPtr<Configuration>(new Configuration());
    shared->setProperty(S("x"), S("k"), 1, true);
    Configuration copy(shared);
    shared->setProperty(S("x"), S("k"), 2, true);
    EXPECT_EQ(copy.getPropertyAsInt(S("x"), S("k"), 0), 1) << "copies are deep";
    LogCapture log;
    // Copying from a null pointer gives an empty configuration and a critical log entry, not a
    // crash.
    Configuration none{lumo::util::SharedPtr<Configuration>()};
    EXPECT_EQ(none.getGroupCount(), 0u);
    EXPECT_TRUE(log.contains("\"false\"", lumo::debug::CRITICAL));
}

TEST(PluginConfigurationTest, ReadingIsLenient) {
    Configuration configuration;
    // Each element tries one tolerance of the reader. The root may have any name, group elements
    // match in any case, and an element under a group counts as a key whatever it is called.
    // Unknown types and keys without a value are dropped without failing the load.
    ASSERT_TRUE(configuration.deserialize(
        S("<settings>"
          "<Group name=\"G\">"
          "<key name=\"X\" type=\"int\" value=\"7\"/>"
          "<key name=\"X\" type=\"string\" value=\"seven\"/>"
          "<Key name=\"t1\" type=\"bool\" value=\"TRUE\"/>"
          "<item name=\"t2\" type=\"bool\" value=\"True\"/>"
          "<key name=\"t3\" type=\"bool\" value=\"yes\"/>"
          "<key name=\"n1\" type=\"int\" value=\"12abc\"/>"
          "<key name=\"n2\" type=\"int\" value=\"abc\"/>"
          "<key name=\"n3\" type=\"int\" value=\" -3\"/>"
          "<key name=\"u\" type=\"unsigned int\" value=\"-1\"/>"
          "<key name=\"f\" type=\"float\" value=\"2.5e1x\"/>"
          "<key name=\"arr\" type=\"float_array\"><float value=\"1\"/><Float value=\"2\"/>"
          "<float/><float value=\"3\"/></key>"
          "<key name=\"odd\" type=\"long\" value=\"5\"/>"
          "<key type=\"int\" value=\"5\"/>"
          "<key name=\"novalue\" type=\"int\"/>"
          "<key name=\"\" type=\"int\" value=\"8\"/>"
          "</Group>"
          "<GROUP name=\"G\"><key name=\"later\" type=\"int\" value=\"1\"/></GROUP>"
          "<group name=\"\"><key name=\"lost\" type=\"int\" value=\"1\"/></group>"
          "<group><key name=\"lost\" type=\"int\" value=\"1\"/></group>"
          "<other name=\"H\"/>"
          "</settings>")));
    const String g = S("G");
    // The two elements named G share one group; the groups with an empty or missing name, and the
    // element called other, add none.
    EXPECT_EQ(configuration.getGroupCount(), 1u);
    EXPECT_EQ(str(configuration.getRootName()), "settings");
    // Loading, unlike setProperty, lets one name exist under two types. The reported type is the
    // int, yet each typed getter still finds its own copy.
    EXPECT_EQ(configuration.GetStorageType(g, S("X")), Configuration::ST_INT);
    EXPECT_EQ(str(configuration.getPropertyAsString(g, S("X"), S(""))), "seven");
    EXPECT_TRUE(configuration.getPropertyAsBool(g, S("t1"), false));
    EXPECT_TRUE(configuration.getPropertyAsBool(g, S("t2"), false));
    // Only spellings of "true" count as true. The default is true here, so the false proves that
    // "yes" was stored as false and not skipped.
    EXPECT_FALSE(configuration.getPropertyAsBool(g, S("t3"), true));
    EXPECT_EQ(configuration.getPropertyAsInt(g, S("n1"), 0), 12);
    // Text without leading digits is stored as 0; the default of 9 would show if the key had been
    // dropped. "12abc" keeps the number in front and drops the rest.
    EXPECT_EQ(configuration.getPropertyAsInt(g, S("n2"), 9), 0);
    EXPECT_EQ(configuration.getPropertyAsInt(g, S("n3"), 0), -3);
    // The minus sign is accepted and the value wraps: -1 becomes 4294967295.
    EXPECT_EQ(configuration.getPropertyAsUnsignedInt(g, S("u"), 0), 4294967295u);
    EXPECT_EQ(configuration.getPropertyAsFloat(g, S("f"), 0), 25.f);
    // Inside an array the element name is case-sensitive and a value is required, so the Float
    // with 2 and the float without a value are left out, and 1 and 3 remain.
    EXPECT_EQ(configuration.getPropertyAsFloatArray(g, S("arr"), {}),
              (Configuration::FloatArray{1.f, 3.f}));
    EXPECT_FALSE(configuration.hasProperty(g, S("odd")));
    EXPECT_FALSE(configuration.hasProperty(g, S("novalue")));
    EXPECT_EQ(configuration.getPropertyAsInt(g, S("later"), 0), 1) << "same-named groups merge";
    // A key with an empty name can be loaded and read, although setProperty refuses to make one.
    EXPECT_EQ(configuration.getPropertyAsInt(g, S(""), 0), 8);

    // Both copies of X are written, the int first; the empty name is written back.
    const std::string text = str(configuration.serialize());
    EXPECT_EQ(text.find("<settings>"), 0u);
    EXPECT_LT(text.find("name=\"X\" type=\"int\""), text.find("name=\"X\" type=\"string\""));
    EXPECT_NE(text.find("name=\"\" type=\"int\" value=\"8\""), std::string::npos);

    // Setting the reported type keeps the other copy; another type erases both.
    configuration.setProperty(g, S("X"), 8, true);
    EXPECT_EQ(str(configuration.getPropertyAsString(g, S("X"), S(""))), "seven");
    // The reported type of X is int, so storing a string clears both copies first. The int getter
    // then has only its default to return.
    configuration.setProperty(g, S("X"), S("eight"), true);
    EXPECT_EQ(configuration.getPropertyAsInt(g, S("X"), -1), -1);
    EXPECT_EQ(configuration.GetStorageType(g, S("X")), Configuration::ST_STRING);
}

TEST(PluginConfigurationTest, FailedLoadsAndSavesKeepContentAndPath) {
    TempFolder folder;
    Configuration configuration;
    configuration.setProperty(S("G"), S("k"), 1, true);
    const std::string good = folder.file("good.cfg");
    ASSERT_TRUE(configuration.writeToFile(S(good), true));

    const struct {
        const char* name;
        const char* text;
    } broken[] = {{"truncated.cfg", "<configuration><group name=\"G\"><key name=\"k\""},
                  {"binary.cfg", "\x89PNG\r\n\x1a\n"},
                  {"empty.cfg", ""},
                  {"text.cfg", "just words"}};
    for (const auto& c : broken) {
        const std::string path = folder.file(c.name);
        // The stream is a temporary that is closed at the end of the statement, so the text is on
        // disk before the load starts.
        std::ofstream(path) << c.text;
        // A new capture for each case, so the count of one below covers this load only.
        LogCapture log;
        EXPECT_FALSE(configuration.loadFromFile(S(path))) << c.name;
        EXPECT_EQ(log.count("Could not load configuration XML file", lumo::debug::WARNING), 1)
            << c.name;
        // The old value proves that a failed load does not clear the object or leave it half
        // filled. The broken files differ from this content in other ways: cut off, not XML,
        // empty, or without an element.
        EXPECT_EQ(configuration.getPropertyAsInt(S("G"), S("k"), 0), 1);
        EXPECT_EQ(str(configuration.getPropertyAsString(S("G"), S("k"), S(""))), "");
        EXPECT_EQ(str(configuration.getPath()), good);
        EXPECT_EQ(readFile(path), c.text) << "a file that cannot be read is not touched";
    }
    EXPECT_FALSE(configuration.loadFromFile(S(folder.file("missing.cfg"))));
    // Text with wrongly nested tags fails as a broken file does, and again leaves the content
    // alone.
    EXPECT_FALSE(configuration.deserialize(S("<a><b></a>")));
    EXPECT_EQ(configuration.getPropertyAsInt(S("G"), S("k"), 0), 1);

    LogCapture log;
    EXPECT_FALSE(configuration.writeToFile(S(folder.file("no/such/folder/x.cfg")), false));
    EXPECT_TRUE(log.contains("Could not save configuration XML file", lumo::debug::WARNING));
    EXPECT_EQ(str(configuration.getPath()), good) << "a failed write keeps the old path";

    // Writing without the safe flag still replaces the file whole: a reader holding the old
    // file keeps the old bytes.
    std::ifstream old(good);
    configuration.setProperty(S("G"), S("k"), 2, true);
    // Without a path the configuration is written to the one it remembers, which is still the good
    // file because the failed loads and the failed save did not change it.
    ASSERT_TRUE(configuration.writeToFile(false));
    std::ostringstream oldText;
    oldText << old.rdbuf();
    EXPECT_NE(oldText.str().find("value=\"1\""), std::string::npos);
    EXPECT_NE(readFile(good).find("value=\"2\""), std::string::npos);
}

TEST(PluginConfigurationTest, EmbeddedInAnotherDocument) {
    Configuration configuration;
    configuration.setProperty(S("G"), S("k"), 3, true);
    auto document = lumo::xml::XmlDocumentRapid::create(S("outer"));
    // The node handed over is the holder of the configuration and not its root: after reading, the
    // root name is "configuration" and not "preset".
    Configuration::NodeIterator node = document->rootNode().appendChild(S("preset"));
    configuration.serialize(node);
    Configuration read;
    ASSERT_TRUE(read.deserialize(node));
    EXPECT_EQ(str(read.getRootName()), "configuration");
    EXPECT_EQ(read.getPropertyAsInt(S("G"), S("k"), 0), 3);

    LogCapture log;
    // A node without a configuration in it makes the load fail, and the values read before must be
    // back afterwards.
    Configuration::NodeIterator unnamed = document->rootNode().appendChild(S("bare"));
    EXPECT_FALSE(read.deserialize(unnamed));
    EXPECT_EQ(read.getPropertyAsInt(S("G"), S("k"), 0), 3) << "restored";
    EXPECT_TRUE(log.contains("Error while parsing configuration XML document!"));
}

}  // namespace plugin_io_configuration_test
