/*
 * Checks that filter settings survive being written to XML and read back, how the reader treats
 * odd or broken documents, and in which order sticky objects load and save. The filter tests build
 * or parse a configuration and look at it through its accessors; the log is captured where a
 * warning is part of the result. The stickyness test relies on state shared by the whole process,
 * a registry of objects and a loaded flag, so its steps depend on each other and it clears the
 * flag near the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/io/FilterModuleXMLConfiguration.h"
#include "plugin/common/io/IStickyness.h"

namespace plugin_io_filter_settings_test {

using lumo::plugin_common::FilterModuleXMLConfiguration;
using lumo::plugin_common::FilterParameterPtr;
using lumo::plugin_common::FilterParameterRecord;
using String = FilterModuleXMLConfiguration::String;

String S(const std::string& text) {
    return String(text);
}

std::string str(const String& text) {
    return std::string(text.data(), text.length());
}

// The type is fixed to "float", which the first test expects back as valueType, while the value
// stays the text given here and is never parsed by this helper.
FilterParameterPtr parameter(const char* name, const char* value) {
    return FilterParameterPtr(new FilterParameterRecord{S(name), S(value), S("float")});
}

TEST(PluginFilterSettingsTest, FiltersAndGroupsRoundTrip) {
    FilterModuleXMLConfiguration written;
    // Values such as "0.50000" and "1e3" would change their spelling if they passed through a
    // number, so they show whether the text itself is stored.
    written.addFilter(S("Vignette"), {parameter("amount", "0.50000"), parameter("size", "1e3")},
                      S("<points a=\"1\"/>"));
    // Empty control points must produce no Grain_cp element, yet read back as an empty string
    // further down.
    written.addFilter(S("Grain"), {parameter("amount", "2")}, S(""));
    written.setProperty(S("Preset"), S("name"), S("Warm film"), true);
    const std::string text = str(written.serialize());
    EXPECT_NE(text.find("\t<filter name=\"Vignette\">\n"
                        "\t\t<parameter name=\"amount\" value=\"0.50000\" valueType=\"float\"/>\n"),
              std::string::npos)
        << text;
    // The element name is the filter's name plus "_cp". The search stops at the attribute because
    // the points are markup themselves; their exact text is compared after reading.
    EXPECT_NE(text.find("\t\t<Vignette_cp cp="), std::string::npos);
    EXPECT_EQ(text.find("Grain_cp"), std::string::npos);
    // Filters are written ahead of the property groups.
    EXPECT_LT(text.find("<filter name=\"Grain\""), text.find("<group name=\"Preset\""));

    FilterModuleXMLConfiguration read;
    ASSERT_TRUE(read.deserialize(S(text)));
    ASSERT_EQ(read.filterCount(), 2u);
    EXPECT_EQ(read.filterNames(), (std::vector<String>{S("Vignette"), S("Grain")}));
    // Names are listed filter by filter with repeats kept: amount and size from Vignette, then
    // amount from Grain.
    EXPECT_EQ(read.parameterNames(), (std::vector<String>{S("amount"), S("size"), S("amount")}));
    EXPECT_EQ(str(read.filterParameters(0)[1]->value), "1e3") << "values stay text";
    EXPECT_EQ(str(read.filterControlPoints(0)), "<points a=\"1\"/>");
    EXPECT_EQ(str(read.filterControlPoints(1)), "");
    // The settings name is the "name" property of the "Preset" group, so both calls must give the
    // same text.
    EXPECT_EQ(str(read.settingsName()), "Warm film");
    EXPECT_EQ(str(read.getPropertyAsString(S("Preset"), S("name"), S(""))), "Warm film");
    // Comparing the two serialised texts also catches differences that the single checks above do
    // not look at.
    EXPECT_EQ(read.serialize(), written.serialize());

    FilterModuleXMLConfiguration copy{
        lumo::util::SharedPtr<FilterModuleXMLConfiguration>(new FilterModuleXMLConfiguration())};
    EXPECT_EQ(copy.filterCount(), 0u);
}

TEST(PluginFilterSettingsTest, ReadingRules) {
    FilterModuleXMLConfiguration read;
    // Each oddity has its own element: W_cp does not match the filter's name, V_cp occurs twice,
    // two filters share a name, one has none, and "Filter" differs in case.
    ASSERT_TRUE(read.deserialize(
        S("<configuration>"
          "<filter name=\"V\"><parameter name=\"a\" value=\"1\" valueType=\"int\"/>"
          "<W_cp cp=\"other\"/><V_cp cp=\"first\"/><V_cp cp=\"mine\"/></filter>"
          "<filter name=\"V\"><parameter name=\"a\" value=\"2\" valueType=\"int\"/>"
          "<parameter name=\"b\" value=\"3\" valueType=\"int\"/></filter>"
          "<filter><parameter name=\"c\" value=\"4\" valueType=\"int\"/></filter>"
          "<Filter name=\"ignored\"/>"
          "</configuration>")));
    // The two V filters and the unnamed one count; the capitalised element does not.
    ASSERT_EQ(read.filterCount(), 3u);
    EXPECT_EQ(read.filterNames(), (std::vector<String>{S("V"), S("V")}))
        << "an unnamed filter is a record without a name";
    // The later of two matching elements wins, and W_cp is passed over although it sits in the
    // same filter.
    EXPECT_EQ(str(read.filterControlPoints(0)), "mine");
    EXPECT_EQ(str(read.filterControlPoints(1)), "");

    // Deleting looks past the first V, which has no b, and goes on to the next filter of that
    // name. Both are then left with just a.
    EXPECT_TRUE(read.deleteFilterParameter(S("V"), S("b")));
    EXPECT_EQ(read.filterParameters(1).size(), 1u) << "the second V had b";
    // Now both filters qualify, and one call removes a from the first alone.
    EXPECT_TRUE(read.deleteFilterParameter(S("V"), S("a")));
    EXPECT_TRUE(read.filterParameters(0).empty()) << "the first V that has it";
    EXPECT_EQ(read.filterParameters(1).size(), 1u);
    LogCapture log;
    EXPECT_FALSE(read.deleteFilterParameter(S("X"), S("a")));
    EXPECT_TRUE(log.contains("does not have the parameter : a", lumo::debug::WARNING));

    // Broken documents leave no half-read stack and keep the groups.
    const char* broken[] = {
        "<configuration><filter name=\"V\"><parameter name=\"a\" value=\"1\"/></filter>"
        "</configuration>",
        "<configuration><filter name=\"V\"><V_cp/></filter></configuration>",
        "<configuration><group name=\"G\"><key type=\"int\" value=\"1\"/></group></configuration>",
        "<configuration><group name=\"G\"><key name=\"name\" type=\"string\"/></group>"
        "</configuration>",
        "<configuration><filter name=\"V\">",
    };
    // In turn the documents lack a valueType, a cp attribute, a key name, a key value and the
    // closing tags. The first four are well-formed XML, so it is the reader's own rules that must
    // reject them.
    for (const char* text : broken) {
        FilterModuleXMLConfiguration configuration;
        // Set before reading, so that a reader which cleared the groups before noticing the error
        // would lose it.
        configuration.setProperty(S("Keep"), S("k"), 1, true);
        LogCapture warnings;
        EXPECT_FALSE(configuration.deserialize(S(text))) << text;
        EXPECT_EQ(configuration.filterCount(), 0u) << text;
        EXPECT_TRUE(configuration.filterNames().empty()) << text;
        EXPECT_EQ(configuration.getPropertyAsInt(S("Keep"), S("k"), 0), 1) << text;
    }
}

// Records the order of loads and saves.
struct Sticky : lumo::plugin_common::IStickyness {
    Sticky(std::vector<std::string>& journal, const char* name) : journal(journal), name(name) {}
    // Passes the flag on to the base class, whereas the shorter constructor leaves the choice to
    // the base's default.
    Sticky(std::vector<std::string>& journal, const char* name, bool delayed)
        : IStickyness(delayed), journal(journal), name(name) {}
    void loadStickyState() override { journal.push_back(std::string("load ") + name); }
    void saveStickyState() override { journal.push_back(std::string("save ") + name); }
    // A reference, so the vector must outlive the object; the test declares the journal first and
    // it is therefore destroyed last.
    std::vector<std::string>& journal;
    const char* name;
};

TEST(PluginStickynessTest, LoadAndSaveInRegistrationOrder) {
    using lumo::plugin_common::IStickyness;
    std::vector<std::string> journal;
    LogCapture log;
    Sticky a(journal, "A");
    // Held by pointer so that it can be destroyed halfway through the test.
    auto b = std::make_unique<Sticky>(journal, "B");
    IStickyness::loadStickyStateForAllObjects();
    IStickyness::saveStickyStateForAllObjects();
    EXPECT_EQ(journal, (std::vector<std::string>{"load A", "load B", "save A", "save B"}));
    EXPECT_EQ(log.count("", lumo::debug::CRITICAL), 0);

    // Destroying an object takes it out of the registry: the second round of saves below has no
    // entry for B.
    b.reset();
    Sticky late(journal, "late");
    // Creating an object once the states are loaded is reported as critical, but the object is
    // registered all the same and saved later.
    EXPECT_TRUE(log.contains("stickyStatesLoaded == false", lumo::debug::CRITICAL));
    Sticky agreed(journal, "agreed", true);
    Sticky refused(journal, "refused", false);
    EXPECT_TRUE(log.contains("loadingStickyStateExplicitlyDelayed == true"));
    // Drops the earlier entries so that the comparison sees the second round of saves alone.
    journal.clear();
    IStickyness::saveStickyStateForAllObjects();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"save A", "save late", "save agreed", "save refused"}));

    IStickyness::resetStickyStatesLoaded();
    // The log already holds the critical message caused by "late", so the check compares counts
    // instead of expecting zero.
    const int before = log.count("", lumo::debug::CRITICAL);
    Sticky fresh(journal, "fresh");
    EXPECT_EQ(log.count("", lumo::debug::CRITICAL), before);
}

}  // namespace plugin_io_filter_settings_test
