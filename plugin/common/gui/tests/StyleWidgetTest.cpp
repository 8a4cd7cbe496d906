/*
 * Tests a set of named strings, metrics and margins that is declared first and then filled from a
 * style sheet entry. A stub style answers from tables, so a test decides what the sheet knows, and
 * a log capture shows what was reported. The order matters: a field has to be added before it is
 * read from the style or queried. Reading replaces the declared values, with neutral ones where
 * the sheet has no answer.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/testing/StubStyle.h"
#include "plugin/common/gui/StyleWidget.h"

namespace style_widget_test {

namespace pc = lumo::plugin_common;
namespace gui = lumo::gui;
using String = pc::StyleWidget::String;

String L(const char* s) {
    return String(s);
}

// Answers strings, metrics and margins from tables keyed "entry/name".
class SheetStyle : public gui::testing::StubStyle {
public:
    // Hands back the caller's default on a miss, as margins() does, so a test can see which
    // default the widget passes in.
    double metric(const String& w, const String& n, double d) override {
        const auto it = metrics.find(key(w, n));
        return it == metrics.end() ? d : it->second;
    }
    gui::Margins margins(const String& w, const String& n, const gui::Margins& d) override {
        const auto it = margin.find(key(w, n));
        return it == margin.end() ? d : it->second;
    }
    String stringMetric(const String& w, const String& n) override {
        const auto it = strings.find(key(w, n));
        return it == strings.end() ? String() : String(it->second.c_str());
    }
    // Joins the names as "Promo/Width", the form in which the tests fill the tables.
    static std::string key(const String& w, const String& n) {
        return std::string(w.c_str()) + "/" + n.c_str();
    }
    std::map<std::string, double> metrics;
    std::map<std::string, gui::Margins> margin;
    std::map<std::string, std::string> strings;
};

bool same(const gui::Margins& a, const gui::Margins& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(StyleWidget, ReadGivesTheSheetsValueOrTheNeutralOne) {
    SheetStyle sheet;
    sheet.metrics["Promo/Width"] = 640;
    sheet.strings["Promo/TitleFont"] = "BoldBig";
    sheet.margin["Promo/Content"] = gui::Margins{1, 2, 3, 4};
    pc::StyleWidget values(L("Promo"));
    values.addMetric(L("Width"));
    values.addMetric(L("Gap"), 100);
    values.addString(L("TitleFont"), L("first"));
    // Adding a field again overwrites its value, so "second" is what the getter returns before any
    // read.
    values.addString(L("TitleFont"), L("second"));
    values.addString(L("Missing"), L("kept until read"));
    values.addMargins(L("Content"));
    EXPECT_EQ(std::string(values.getString(L("TitleFont")).c_str()), "second");
    EXPECT_EQ(values.getMetric(L("Gap")), 100);

    LogCapture log;
    values.readFromStyle(&sheet);
    EXPECT_EQ(values.getMetric(L("Width")), 640);
    // The declared 100 holds only until the read. The stub returns the default it is given, so 0
    // shows that the widget does not pass its declared value as the fallback.
    EXPECT_EQ(values.getMetric(L("Gap")), 0);
    EXPECT_EQ(std::string(values.getString(L("TitleFont")).c_str()), "BoldBig");
    EXPECT_EQ(values.getString(L("Missing")).length(), 0u);
    EXPECT_TRUE(same(values.getMargins(L("Content")), gui::Margins{1, 2, 3, 4}));
    EXPECT_TRUE(log.lines.empty());

    // An entry the sheet does not know reads all neutral, silently.
    pc::StyleWidget unknown(L("NoSuchEntry"));
    unknown.addMetric(L("Width"), 5);
    unknown.addMargins(L("Content"), gui::Margins{9, 9, 9, 9});
    unknown.readFromStyle(&sheet);
    EXPECT_EQ(unknown.getMetric(L("Width")), 0);
    EXPECT_TRUE(same(unknown.getMargins(L("Content")), gui::Margins()));
    EXPECT_TRUE(log.lines.empty());
}

TEST(StyleWidget, UndeclaredFieldsAreLoggedAndNeverCreated) {
    pc::StyleWidget values(L("Consent"));
    values.addMetric(L("Width"), 3);
    LogCapture log;
    // Width exists, but only as a metric. Fields are looked up by kind as well as by name, so
    // asking for a string of that name counts as undeclared.
    EXPECT_EQ(values.getString(L("Width")).length(), 0u);
    EXPECT_EQ(log.count("The <string> field 'Width' was not added to the style widget 'Consent'",
                        lumo::debug::ERROR),
              1);
    EXPECT_EQ(values.getMetric(L("Height")), 0);
    EXPECT_TRUE(same(values.getMargins(L("Width")), gui::Margins()));
    EXPECT_EQ(log.count("<metric> field 'Height'"), 1);
    EXPECT_EQ(log.count("<margins> field 'Width'"), 1);
    // The second query logs again. Had the first one created the field, the count would stay at 1.
    EXPECT_EQ(values.getMetric(L("Height")), 0);
    EXPECT_EQ(log.count("<metric> field 'Height'"), 2);
}

TEST(StyleWidget, ANullStyleIsReportedAndReadsNeutral) {
    pc::StyleWidget values(L("Splash"));
    values.addMetric(L("Width"), 7);
    values.addString(L("Part"), L("x"));
    LogCapture log;
    values.readFromStyle(nullptr);
    EXPECT_EQ(log.count("Must provide a valid pointer to a style object"), 1);
    // A null style does not leave the old values in place: the declared 7 and "x" are cleared,
    // just as for an entry the sheet does not know.
    EXPECT_EQ(values.getMetric(L("Width")), 0);
    EXPECT_EQ(values.getString(L("Part")).length(), 0u);
}

}  // namespace style_widget_test
