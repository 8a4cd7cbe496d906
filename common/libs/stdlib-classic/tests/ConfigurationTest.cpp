/*
 * Checks a store of typed properties in named groups that is kept as XML. The cases set values,
 * write them out, and then either compare the raw text or load it into a second Configuration, so
 * that writer and reader are tested apart from each other. A read gives the caller's default
 * unless group, key and stored type all match. Failed loads and writes must leave the earlier
 * content and path in place, and the collected log lines show how such failures are reported.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/libs/stdlib-classic/plugin_common/io/Configuration.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "common/libs/stdlib-classic/testing/TestLogWriter.h"

namespace {

using lumo::plugin_common::Configuration;
using lumo::text::FastString;
using lumo::time::Timestamp;
namespace pc = lumo::plugin_common;

FastString<char> S(const std::string& text) {
    return FastString<char>(text);
}

// Binary mode keeps each byte as written, so line ends can be compared exactly. A file that cannot
// be opened reads as an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ConfigurationTest : public ::testing::Test {
protected:
    std::string file(const char* name) const { return folder.file(name); }
    void write(const char* name, const std::string& content) {
        // The unnamed stream is flushed and closed at the end of the statement, so the file is
        // complete when the caller goes on. An existing file is replaced.
        std::ofstream(file(name)) << content;
    }
    TempFolder folder;
};

TEST_F(ConfigurationTest, NewStoreWritesAnEmptyRootAndOneTypedKey) {
    Configuration config;
    ASSERT_TRUE(config.writeToFile(S(file("a.cfg")), true));
    EXPECT_EQ(readAll(file("a.cfg")), "<configuration/>\n\n");
    EXPECT_TRUE(config.setProperty(S("G"), S("k"), 5, true));
    // This overload takes no path: it writes again to the one remembered from the first successful
    // write, a.cfg.
    ASSERT_TRUE(config.writeToFile(false));
    EXPECT_EQ(
        readAll(file("a.cfg")),
        "<configuration>\n\t<group name=\"G\">\n\t\t<key name=\"k\" type=\"int\" value=\"5\"/>\n"
        "\t</group>\n</configuration>\n\n");
}

TEST_F(ConfigurationTest, EveryTypeRoundTripsThroughAFile) {
    Configuration config;
    config.setVersion(S("3"));
    // addGroup returns the index of the new group, which the setProperty overloads below take in
    // place of a name.
    const unsigned int g = config.addGroup(S("All"));
    config.setProperty(g, S("b"), true);
    // Doubles are written with six significant digits, so 3.14159265 becomes 3.14159 and the value
    // read back is compared with the shortened number.
    config.setProperty(g, S("d"), 3.14159265);
    config.setProperty(g, S("f"), 0.1f);
    config.setProperty(g, S("fa"), Configuration::FloatArray{1.5f, -2.0f});
    config.setProperty(g, S("i"), -7);
    config.setProperty(g, S("s"), S("text & \"quotes\""));
    // Without an overload for it, a literal would turn into bool, because C++ prefers that
    // built-in pointer conversion to building a string object.
    config.setProperty(g, S("literal"), "a literal is a string");
    config.setProperty(g, S("sa"), Configuration::StringArray{S("x"), S("")});
    // The file holds whole seconds: 1500 is written as "1" and comes back as 1000, so the part
    // below a second is lost.
    config.setProperty(g, S("t"), Timestamp(1500));
    config.setProperty(g, S("u"), 4294967295u);
    // One more than the largest 32-bit unsigned value on the line above, so any narrowing on the
    // way to the file would show as 0.
    config.setProperty(g, S("l"), 4294967296L);
    config.setProperty(g, S("neg"), -9000000000L);
    ASSERT_TRUE(config.writeToFile(S(file("all.cfg")), true));
    const std::string written = readAll(file("all.cfg"));
    EXPECT_NE(written.find("<configuration version=\"3\">"), std::string::npos);
    EXPECT_NE(written.find("type=\"double\" value=\"3.14159\""), std::string::npos);
    EXPECT_NE(written.find("type=\"float\" value=\"0.1\""), std::string::npos);
    EXPECT_NE(written.find("type=\"long\" value=\"4294967296\""), std::string::npos);
    EXPECT_NE(written.find("type=\"timestamp\" value=\"1\""), std::string::npos);

    Configuration back(S(file("all.cfg")));
    EXPECT_EQ(back.fileName(), S(file("all.cfg")));
    EXPECT_EQ(back.version(), S("3"));
    EXPECT_TRUE(back.getPropertyAsBool(S("All"), S("b"), false));
    EXPECT_DOUBLE_EQ(back.getPropertyAsDouble(S("All"), S("d"), 0), 3.14159);
    EXPECT_FLOAT_EQ(back.getPropertyAsFloat(S("All"), S("f"), 0), 0.1f);
    EXPECT_EQ(back.getPropertyAsFloatArray(S("All"), S("fa"), {}),
              (Configuration::FloatArray{1.5f, -2.0f}));
    EXPECT_EQ(back.getPropertyAsInt(S("All"), S("i"), 0), -7);
    EXPECT_EQ(back.getPropertyAsString(S("All"), S("s"), S("")), S("text & \"quotes\""));
    EXPECT_EQ(back.getPropertyAsString(S("All"), S("literal"), S("")), S("a literal is a string"));
    // The empty second element must survive, so the array comes back with two elements and not
    // one.
    EXPECT_EQ(back.getPropertyAsStringArray(S("All"), S("sa"), {}),
              (Configuration::StringArray{S("x"), S("")}));
    EXPECT_EQ(back.getPropertyAsTimestamp(S("All"), S("t"), Timestamp()), Timestamp(1000));
    EXPECT_EQ(back.getPropertyAsUnsignedInt(S("All"), S("u"), 0), 4294967295u);
    EXPECT_EQ(back.GetStorageType(S("All"), S("u")), pc::ST_UNSIGNED_INT);
    // A long is reported as ST_NONE, the same answer as for a missing key, so ST_NONE does not
    // prove that a key is absent.
    EXPECT_EQ(back.GetStorageType(S("All"), S("l")), pc::ST_NONE);
    EXPECT_EQ(back.GetStorageType(S("All"), S("missing")), pc::ST_NONE);
    EXPECT_EQ(back.GetStorageType(S("All"), S("sa")), pc::ST_STRING_ARRAY);
}

// Values beyond 32 bits come back whole from the file.
TEST_F(ConfigurationTest, LongAndTimestampAreReadAt64Bits) {
    write("wide.cfg",
          "<configuration><group name=\"g\">"
          "<key name=\"l\" type=\"long\" value=\"4294967296\"/>"
          "<key name=\"n\" type=\"long\" value=\"-9000000000\"/>"
          "<key name=\"t\" type=\"timestamp\" value=\"4102444800\"/>"
          "</group></configuration>");
    Configuration config(S(file("wide.cfg")));
    // The two long values are checked by writing the loaded store out again and searching the
    // text: a value cut to 32 bits while loading could not reappear whole.
    ASSERT_TRUE(config.writeToFile(S(file("again.cfg")), false));
    const std::string again = readAll(file("again.cfg"));
    EXPECT_NE(again.find("value=\"4294967296\""), std::string::npos) << again;
    EXPECT_NE(again.find("value=\"-9000000000\""), std::string::npos) << again;
    // 4102444800 lies above 2147483647, the largest signed 32-bit number, so a narrower read would
    // change it.
    EXPECT_EQ(config.getPropertyAsTimestamp(S("g"), S("t"), Timestamp()).toTime_t(), 4102444800L);
}

TEST_F(ConfigurationTest, ReadsGiveTheDefaultAndNeverConvert) {
    Configuration config;
    config.setProperty(S("g"), S("u"), 7u, true);
    CollectingLogWriter log;
    EXPECT_EQ(config.getPropertyAsInt(S("g"), S("missing"), 3), 3);
    EXPECT_EQ(config.getPropertyAsInt(S("nogroup"), S("u"), 3), 3);
    // A missing key or group is an ordinary case and logs nothing; only the wrong type in the next
    // read leaves a message.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(config.getPropertyAsInt(S("g"), S("u"), 3), 3);
    EXPECT_TRUE(log.contains("Couldn't convert (boost::any_cast) the property 'u' to int."));
    // The read from "nogroup" must not have created that group.
    EXPECT_EQ(config.getGroupNames().size(), 1u);
}

TEST_F(ConfigurationTest, GroupsByNameAndIndex) {
    Configuration config;
    // With false as the last argument a missing group is not created, so the value is refused and
    // the store stays empty.
    EXPECT_FALSE(config.setProperty(S("g"), S("k"), 1, false));
    EXPECT_TRUE(config.getGroupNames().empty());
    // An empty name is refused; the unsigned return type carries the failure as -1 converted to
    // its largest value.
    EXPECT_EQ(config.addGroup(S("")), static_cast<unsigned int>(-1));
    config.addGroup(S("a"));
    config.addGroup(S("twice"));
    config.addGroup(S("twice"));
    // Two groups may share a name. Looking it up then gives -2 for ambiguous, as distinct from -1
    // for not found.
    EXPECT_EQ(config.getGroupIndex(S("twice")), -2);
    EXPECT_EQ(config.getGroupIndex(S("a")), 0);
    EXPECT_EQ(config.getGroupIndex(S("none")), -1);
    EXPECT_FALSE(config.setProperty(S("twice"), S("k"), 1, true));
    // The index picks the first of the two groups, which their shared name cannot do. The read by
    // name below still gives its default, although the key now exists.
    EXPECT_TRUE(config.setProperty(1u, S("k"), 1));
    EXPECT_EQ(config.getPropertyAsInt(S("twice"), S("k"), 9), 9);
    EXPECT_TRUE(config.setProperty(S("new"), S("k"), 1, true));
    // The order of creation is a, twice, twice, new, so the new group has index 3.
    EXPECT_EQ(config.getGroupName(3), S("new"));
    EXPECT_EQ(config.getGroupName(9), S(""));
    EXPECT_FALSE(config.setProperty(0u, S(""), 1));
    EXPECT_FALSE(config.setProperty(9u, S("k"), 1));
    EXPECT_TRUE(config.removeProperty(S("new"), S("k")));
    EXPECT_FALSE(config.removeProperty(S("new"), S("k")));
    EXPECT_TRUE(config.removeGroup(S("a")));
    // Removing "a" moves the later groups down by one, from 3 to 2 here, so indexes held across a
    // removal no longer fit.
    EXPECT_EQ(config.getGroupIndex(S("new")), 2);
    EXPECT_FALSE(config.removeGroup(S("twice")));
    ASSERT_TRUE(config.writeToFile(S(file("twice.cfg")), true));
    Configuration back(S(file("twice.cfg")));
    // Both groups named "twice" and the group "new" are left; the reader keeps the equal names as
    // separate groups.
    EXPECT_EQ(back.getGroupNames().size(), 3u);
}

TEST_F(ConfigurationTest, ReaderToleratesNamesCaseAndUnknownTypes) {
    write("loose.cfg",
          "<settings><GROUP name=\"g\"><anything name=\"plain\" value=\"v\"/>"
          "<key name=\"b\" type=\"bool\" value=\"TRUE\"/>"
          "<key name=\"w\" type=\"bool\" value=\"yes\"/>"
          "<key name=\"x\" type=\"future\" value=\"kept\"/>"
          "<key name=\"dup\" type=\"int\" value=\"1\"/><key name=\"dup\" type=\"int\" value=\"2\"/>"
          "<key name=\"bad\" type=\"string\" value=\"Couldn't convert it\"/>"
          "</GROUP><other/></settings>");
    CollectingLogWriter log;
    // The log writer has to exist already, because this constructor loads the file and reports
    // problems while doing so.
    Configuration config(S(file("loose.cfg")));
    EXPECT_EQ(config.name(), S("settings"));
    EXPECT_EQ(config.getPropertyAsString(S("g"), S("plain"), S("")), S("v"));
    EXPECT_TRUE(config.getPropertyAsBool(S("g"), S("b"), false));
    // "yes" is not an accepted true value, and since the key exists the result is false and not
    // the default true.
    EXPECT_FALSE(config.getPropertyAsBool(S("g"), S("w"), true));
    // An unknown type is not dropped: the value is kept as a string, just as for the key without a
    // type above.
    EXPECT_EQ(config.getPropertyAsString(S("g"), S("x"), S("")), S("kept"));
    // When a key name occurs twice in a group, the later value replaces the earlier one.
    EXPECT_EQ(config.getPropertyAsInt(S("g"), S("dup"), 0), 2);
    // The value reads like the message of a failed conversion, so the key is left out instead of
    // being loaded as real text.
    EXPECT_FALSE(config.hasProperty(S("g"), S("bad")));
    EXPECT_TRUE(log.contains(
        "Tried to load a property that previously couldn't be converted to a string."));
}

TEST_F(ConfigurationTest, FailedLoadsKeepTheEarlierContent) {
    Configuration config;
    config.setProperty(S("kept"), S("k"), 1, true);
    ASSERT_TRUE(config.writeToFile(S(file("good.cfg")), true));
    write(
        "noname.cfg",
        "<configuration><group><key name=\"k\" type=\"int\" value=\"2\"/></group></configuration>");
    // This key has a value but no name, so the fault lies one level deeper than the missing group
    // name above.
    write(
        "novalue.cfg",
        "<configuration><group name=\"g\"><key type=\"int\" value=\"2\"/></group></configuration>");
    for (const char* bad : {"noname.cfg", "novalue.cfg", "absent.cfg"}) {
        CollectingLogWriter log;
        EXPECT_FALSE(config.loadFromFile(S(file(bad)))) << bad;
        // The earlier value and path must survive each failure, so a load may not clear or half
        // fill the store before the whole file has been accepted.
        EXPECT_EQ(config.getPropertyAsInt(S("kept"), S("k"), 0), 1) << bad;
        EXPECT_EQ(config.fileName(), S(file("good.cfg"))) << bad;
        EXPECT_TRUE(log.contains("Could not load configuration XML file '" + file(bad) + "'!"))
            << bad;
    }
    CollectingLogWriter log;
    config.loadFromFile(S(file("noname.cfg")));
    EXPECT_TRUE(
        log.contains("Error while parsing configuration XML document! Error was 'While parsing "
                     "configuration XML document, found that group a has no 'name' attribute!'."));
    // The constructor does not throw for a missing file; the empty file name is how a caller can
    // tell that nothing was loaded.
    Configuration fromMissing(S(file("absent.cfg")));
    EXPECT_TRUE(fromMissing.fileName().empty());
}

TEST_F(ConfigurationTest, FailedWriteKeepsThePreviousPath) {
    Configuration config;
    ASSERT_TRUE(config.writeToFile(S(file("first.cfg")), true));
    CollectingLogWriter log;
    // The parent folders do not exist, so the write fails, and the new path must not replace the
    // one that worked.
    EXPECT_FALSE(config.writeToFile(S(file("no/such/dir.cfg")), true));
    EXPECT_EQ(config.fileName(), S(file("first.cfg")));
    EXPECT_TRUE(log.contains("Could not save configuration XML file '"));
}

TEST_F(ConfigurationTest, EmbeddedFormAndCopies) {
    Configuration config;
    config.setProperty(S("g"), S("k"), S("v"), true);
    auto document = lumo::xml::XmlDocumentRapid::create(S("host"));
    Configuration::Node element = document->rootNode().appendChild(S("cfg"));
    config.serialize(element);
    Configuration embedded;
    EXPECT_TRUE(embedded.deserialize(element));
    EXPECT_EQ(embedded.getPropertyAsString(S("g"), S("k"), S("")), S("v"));
    // The element's own name "cfg" is not taken over, whereas loading a file takes the name of its
    // root element, as with "settings" above.
    EXPECT_EQ(embedded.name(), S("configuration"));
    CollectingLogWriter log;
    // Seen from the host element, "cfg" stands where a group is expected, so the whole input is
    // refused and the earlier content stays.
    EXPECT_FALSE(embedded.deserialize(document->rootNode()));  // no "name" attribute
    EXPECT_EQ(embedded.getPropertyAsString(S("g"), S("k"), S("")), S("v"));

    Configuration fromText;
    EXPECT_TRUE(fromText.deserialize(config.serialize()));
    EXPECT_TRUE(fromText.hasProperty(S("g"), S("k")));
    EXPECT_FALSE(fromText.deserialize(S("<broken")));

    lumo::util::SharedPtr<Configuration> shared(new Configuration);
    shared->setProperty(S("g"), S("k"), 1, true);
    // The copy is independent of its source: the later change to 2 does not reach it, and it still
    // answers 1.
    Configuration copy(shared);
    shared->setProperty(S("g"), S("k"), 2, true);
    EXPECT_EQ(copy.getPropertyAsInt(S("g"), S("k"), 0), 1);
}

TEST_F(ConfigurationTest, PropertyNamesInSignedByteOrder) {
    Configuration config;
    // Taken as a signed char, the byte C3 is -61 and sorts before 'B' (66) and 'a' (97); an
    // unsigned comparison would put that name last. "a" comes before "ab" because it is a prefix
    // of it.
    for (const char* name : {"b", "B", "\xC3\xA9", "a", "ab"}) {
        config.setProperty(S("g"), S(name), 1, true);
    }
    std::vector<std::string> names;
    for (const FastString<char>& n : config.getPropertyNames(S("g"))) {
        names.push_back(n.str());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"\xC3\xA9", "B", "a", "ab", "b"}));
}

}  // namespace
