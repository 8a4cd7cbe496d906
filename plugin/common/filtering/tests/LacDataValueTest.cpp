/*
 * Checks how a levels-and-curves value turns into XML text and back, and when it announces a
 * change. Small builders make key lists, texts and curve data, and tables of cases feed them to
 * fromString. Tolerated texts must end in a known value, while broken ones must leave the old
 * value standing without a signal. Signals counts the announcements and LogCapture the log lines,
 * so both have to exist before the call under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/xml/XmlDocumentRapid.h"
#include "common/libs/stdlib/xml/XmlException.h"
#include "plugin/common/filtering/LacDataValue.h"

namespace lumo {
namespace pluginfilter {
namespace lacvaluetest {

using Data = LacDataValue::Data;
using Point = Data::Point;
using String = lumo::text::FastString<char>;
using Keys = std::vector<std::pair<std::string, std::string>>;

// Counts the value's change announcements.
struct Signals {
    // The connected functions hold the address of this object and nothing disconnects them. It
    // must not be copied or moved, and the value must not change once it is gone.
    explicit Signals(LacDataValue& value) {
        value.beforeChange().connect(lumo::util::Function0<void>([this] { ++before; }));
        value.changed().connect(lumo::util::Function0<void>([this] { ++changed; }));
        value.afterChange().connect(lumo::util::Function0<void>([this] { ++after; }));
    }
    int before = 0;
    int changed = 0;
    int after = 0;
};

Keys keysOf(const String& text) {
    const auto document = lumo::xml::XmlDocumentRapid::loadFromData(text);
    EXPECT_TRUE(document);
    // A list of pairs instead of a map, so that comparing it also checks the order of the entries
    // and would show duplicates.
    Keys keys;
    const auto root = document->rootNode();
    EXPECT_EQ(std::string(root.name().c_str()), "Lac_serialization");
    for (auto child = root.beginChildren(); child != root.endChildren(); ++child) {
        EXPECT_EQ(std::string(child.name().c_str()), "key");
        keys.emplace_back(child.findAttribute(String("name")).value().c_str(),
                          child.findAttribute(String("value")).value().c_str());
    }
    return keys;
}

// A text of "key" entries under a root of the given name.
String textOf(const Keys& keys, const char* root = "Lac_serialization") {
    // Names and values go in without escaping, so test data must stay free of quotes, ampersands
    // and angle brackets.
    std::string text = std::string("<") + root + ">";
    for (const auto& [name, value] : keys) {
        text += "<key name=\"" + name + "\" value=\"" + value + "\"/>";
    }
    text += std::string("</") + root + ">";
    return String(text.c_str(), lumo::text::MrmCopy);
}

Keys endsAnd(const Keys& more) {
    // These five entries are the ones a text cannot do without. Extra entries follow them, so a
    // repeated name such as gamma puts the bad value after the good one, and the refusal cases
    // expect that later one to be noticed.
    Keys keys = {{"lowNodeX", "0.1"},
                 {"lowNodeY", "0"},
                 {"highNodeX", "0.9"},
                 {"highNodeY", "1"},
                 {"gamma", "0.25"}};
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

Data withNodes(const std::vector<Point>& nodes) {
    Data data;
    for (const Point& p : nodes) {
        // A refused node would quietly turn the expected data into something else, so the builder
        // fails the test at once.
        EXPECT_TRUE(data.addNode(p));
    }
    return data;
}

TEST(LacDataValue, TheDefaultTextReadsBackWithoutAChange) {
    LacDataValue value;
    const Keys want = {{"lowNodeX", "0"},  {"lowNodeY", "0"}, {"highNodeX", "1"},
                       {"highNodeY", "1"}, {"gamma", "0"},    {"intNodeCount", "0"}};
    EXPECT_EQ(keysOf(value.toString()), want);
    LacDataValue other;
    Signals signals(other);
    other.fromString(value.toString());
    // Reading a text equal to the current value must not raise a signal, or listeners would
    // recompute for nothing.
    EXPECT_EQ(signals.changed, 0);
    EXPECT_EQ(other.get(), Data());
}

// Nodes keep their insertion order through the text; floats come back exactly, a gamma of
// 0.123456789 as the float nearest to it.
TEST(LacDataValue, RoundTripsNodesInOrderAndEveryDigit) {
    LacDataValue value;
    // The x values are out of order on purpose, so sorting would show. One third has no short
    // decimal form and tests that enough digits are written.
    Data data = withNodes({Point(0.7f, 0.1f), Point(0.2f, 0.3f), Point(1.0f / 3.0f, 0.5f)});
    data.setGamma(0.123456789f);
    data.setLowNode(Point(0.05f, 0.01f));
    Signals signals(value);
    value.set(data);
    EXPECT_EQ(signals.before, 1);
    EXPECT_EQ(signals.changed, 1);
    EXPECT_EQ(signals.after, 1);
    const Keys keys = keysOf(value.toString());
    // Five entries for the ends and gamma, one count and two for each of three nodes make 12. Node
    // i therefore starts at index 6 + 2i.
    ASSERT_EQ(keys.size(), 12u);
    // The text is the short decimal that reads back to the same float, not the longer expansion of
    // what the float really stores.
    EXPECT_EQ(keys[6], (std::pair<std::string, std::string>("intNodeX0", "0.7")));
    EXPECT_EQ(keys[8].first, "intNodeX1");
    EXPECT_EQ(keys[10].first, "intNodeX2");
    LacDataValue copy;
    copy.fromString(value.toString());
    EXPECT_EQ(copy.get(), data);
    EXPECT_EQ(copy.get().gamma(), 0.123456789f);
    EXPECT_EQ(copy.get().node(2)[0], 1.0f / 3.0f);
}

// What reading makes of texts that are not quite the written form.
TEST(LacDataValue, ReadsVariantsOfTheText) {
    struct Case {
        const char* what;
        String text;
        Data want;
    };
    std::vector<Point> eleven;
    Keys twelve = {{"intNodeCount", "12"}};
    for (int i = 0; i < 12; ++i) {
        // Six decimals lose nothing here, since each x has only two: i = 1 is written as 0.120000
        // and reads back as the float nearest to 0.12.
        twelve.emplace_back("intNodeX" + std::to_string(i), std::to_string(0.05 + 0.07 * i));
        twelve.emplace_back("intNodeY" + std::to_string(i), "0.5");
        // Only the first ten points are expected to survive, with x from 0.05 to 0.68, so the list
        // ends up with ten entries despite its name.
        if (i < 10) {
            eleven.push_back(Point(float(0.05 + 0.07 * i), 0.5f));
        }
    }
    const Data ends(Point(0.1f, 0.0f), Point(0.9f, 1.0f), nullptr, 0, 0.25f);
    Data tenNodes = ends;
    for (const Point& p : eleven) {
        tenNodes.addNode(p);
    }
    // Each number is pulled to the nearest limit: -0.5 and -2 become 0, 1.5 and 7 become 1, and a
    // gamma of 3 becomes 1.
    Data clamped(Point(0.0f, 0.0f), Point(1.0f, 1.0f), nullptr, 0, 1.0f);
    Data oneNode = ends;
    // Of the four nodes in that case only the first stays. The second repeats its x of 0.4, and x
    // of 0 and 1 are refused even though the end nodes lie at 0.1 and 0.9.
    oneNode.addNode(Point(0.4f, 0.6f));
    const Case cases[] = {
        {"another root name", textOf(endsAnd({}), "Curves"), ends},
        {"node entries without a count",
         textOf(endsAnd({{"intNodeX0", "0.5"}, {"intNodeY0", "0.5"}})), ends},
        {"twelve counted nodes keep ten", textOf(endsAnd(twelve)), tenNodes},
        {"points and gamma limited to their ranges",
         textOf({{"lowNodeX", "-0.5"},
                 {"lowNodeY", "-2"},
                 {"highNodeX", "1.5"},
                 {"highNodeY", "7"},
                 {"gamma", "3"}}),
         clamped},
        {"nodes on a taken x are dropped",
         textOf(endsAnd({{"intNodeCount", "4"},
                         {"intNodeX0", "0.4"},
                         {"intNodeY0", "0.6"},
                         {"intNodeX1", "0.4"},
                         {"intNodeY1", "0.1"},
                         {"intNodeX2", "0"},
                         {"intNodeY2", "0.2"},
                         {"intNodeX3", "1"},
                         {"intNodeY3", "0.3"}})),
         oneNode},
        {"other keys and elements are skipped",
         String("<Lac_serialization><!-- note --><key name=\"lowNodeX\" value=\"0.1\"/>"
                "<key name=\"extra\" value=\"5\"/><other/><key name=\"lowNodeY\" value=\"0\"/>"
                "<key name=\"highNodeX\" value=\"0.9\"/><key name=\"highNodeY\" value=\"1\"/>"
                "<key name=\"gamma\" value=\"0.25\"/></Lac_serialization>"),
         ends},
    };
    for (const Case& c : cases) {
        LacDataValue value;
        LogCapture capture;
        value.fromString(c.text);
        EXPECT_EQ(value.get(), c.want) << c.what;
        // That text holds a comment, an unknown key and an unknown element, yet the line is
        // expected once, not once for each. All other variants must be read without it.
        EXPECT_EQ(capture.count("Can not deserialize levels and curves data."),
                  std::string(c.what) == "other keys and elements are skipped" ? 1 : 0)
            << c.what;
    }
}

// Broken texts change nothing: not XML is logged, the rest throws.
TEST(LacDataValue, RefusesBrokenTexts) {
    // Twelve nodes are announced but ten given. Although a curve keeps no more than ten, every
    // counted node has to be in the text, so reading stops at intNodeX10.
    Keys tenOnly = {{"intNodeCount", "12"}};
    for (int i = 0; i < 10; ++i) {
        tenOnly.emplace_back("intNodeX" + std::to_string(i), std::to_string(0.05 + 0.07 * i));
        tenOnly.emplace_back("intNodeY" + std::to_string(i), "0.5");
    }
    struct Case {
        const char* what;
        String text;
        const char* message;
    };
    const Case cases[] = {
        {"missing entry",
         textOf({{"lowNodeX", "0"}, {"lowNodeY", "0"}, {"highNodeX", "1"}, {"gamma", "0"}}),
         "Missing key'highNodeY'."},
        {"counted node missing", textOf(endsAnd(tenOnly)), "Missing key'intNodeX10'."},
        {"not a number", textOf(endsAnd({{"intNodeCount", "0"}, {"gamma", "nan"}})), "gamma"},
        {"infinite", textOf(endsAnd({{"lowNodeX", "inf"}})), "lowNodeX"},
        {"beyond the float range", textOf(endsAnd({{"highNodeY", "1e300"}})), "highNodeY"},
        {"negative count", textOf(endsAnd({{"intNodeCount", "-3"}})), "intNodeCount"},
        {"key without value",
         String("<Lac_serialization><key name=\"gamma\"/></Lac_serialization>"),
         "Attribute is not valid"},
    };
    for (const Case& c : cases) {
        LacDataValue value;
        // Starting from a value other than the default tells "left alone" apart from "reset to the
        // default".
        value.set(withNodes({Point(0.3f, 0.2f)}));
        const Data before = value.get();
        Signals signals(value);
        try {
            value.fromString(c.text);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const lumo::xml::XmlException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
        EXPECT_EQ(value.get(), before) << c.what;
        // Even the first announcement must be absent, so a text has to be read and judged in full
        // before the value is touched.
        EXPECT_EQ(signals.before, 0) << c.what;
    }
    LacDataValue value;
    LogCapture capture;
    // Text that is not XML at all takes the other route: it is logged and the call returns
    // normally, hence no try block here.
    value.fromString(String("abc"));
    EXPECT_TRUE(capture.contains("Invalid XML string passed to LacDataValue::deserialize: abc",
                                 lumo::debug::ERROR));
    EXPECT_EQ(value.get(), Data());
}

TEST(LacDataValue, SetAndAssignKeepTheValueSound) {
    LacDataValue value;
    Signals signals(value);
    value.set(Data());
    EXPECT_EQ(signals.changed, 0);
    {
        LogCapture capture;
        // A NaN never equals anything, so a test for an equal value would not hold this data back;
        // it takes a check of its own, which logs once.
        value.set(Data(Point(std::nanf(""), 0.0f), Point(1.0f, 1.0f), nullptr, 0, 0.0f));
        EXPECT_EQ(signals.changed, 0);
        EXPECT_EQ(capture.count("not finite"), 1);
    }
    LacDataValue other;
    other.set(withNodes({Point(0.5f, 0.7f)}));
    EXPECT_TRUE(value.assignFrom(other, false));
    EXPECT_EQ(value.get(), other.get());
    EXPECT_EQ(signals.changed, 1);
    lumo::util::Value<float> number(2.0f);
    {
        LogCapture capture;
        // A value of another type is refused with a log entry and a false result, and the curve
        // taken over just before stays.
        EXPECT_FALSE(value.assignFrom(number, false));
        EXPECT_TRUE(capture.contains("val"));
    }
    value.resetToDefault();
    EXPECT_EQ(value.get(), Data());
    // The counter runs through the whole test: one change from the assignment and one from the
    // reset, none from the refused calls.
    EXPECT_EQ(signals.changed, 2);
}

}  // namespace lacvaluetest
}  // namespace pluginfilter
}  // namespace lumo
