/*
 * Checks the list of zoom stages on its own, without a widget or window. Stages run from the
 * largest factor to the smallest, so a lower index means a closer zoom, and the expected labels
 * and indices rest on that order. An exact lookup reports a factor that is no stage, while
 * stepping starts from one without a report.
 */
#include "plugin/common/gui/ZoomAndPan/ZoomFactorList.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/libs/stdlib/testing/LogCapture.h"

namespace {

namespace pc = lumo::plugin_common;
using List = pc::ZoomFactorList;
using String = List::String;

// Joins the labels in index order, so one comparison checks order and content together.
std::string labels(const List& list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        text += (i ? ", " : "") + std::string(list.stage(i).label.c_str());
    }
    return text;
}

TEST(ZoomFactorListTest, DefaultStagesAndOrderedInsertion) {
    const List defaults(true);
    EXPECT_EQ("400 %, 200 %, 100 %, 50 %, 25 %, 12.5 %, 6.25 %", labels(defaults));
    EXPECT_EQ(2u, defaults.defaultIndex());
    EXPECT_EQ(0u, List(false).size());

    List list(true);
    list.addStage(String("fit"), 0.3);
    list.addStage(String("again"), 0.5);  // present already: the old label stays
    list.addStage(String("huge"), 8.0);
    list.addStage(String("tiny"), 0.01);
    EXPECT_EQ("huge, 400 %, 200 %, 100 %, 50 %, fit, 25 %, 12.5 %, 6.25 %, tiny", labels(list));
}

TEST(ZoomFactorListTest, StepsStopAtFitAndAtTheEnds) {
    struct Case {
        const char* name;
        double current, fit;
        bool zoomIn;
        double expected;
    };
    // Fit counts as an extra stop among the stages: out from 0.5 with fit at 0.3 gives 0.3, as
    // that comes before 0.25.
    const Case cases[] = {
        {"in from a stage", 1.0, 0.25, true, 2.0},
        {"out from a stage", 1.0, 0.25, false, 0.5},
        {"in from fit", 0.3, 0.3, true, 0.5},
        {"out to fit between stages", 0.5, 0.3, false, 0.3},
        {"in to fit between stages", 0.25, 0.3, true, 0.3},
        {"in at the largest stage", 4.0, 0.25, true, 4.0},
        {"out at the smallest stage", 0.0625, 0.25, false, 0.0625},
        {"out beyond the smallest stops at fit", 0.0625, 0.01, false, 0.01},
        {"in from a factor that is no stage", 0.7, 0.25, true, 1.0},
        {"out from a factor that is no stage", 0.7, 0.25, false, 0.5},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        EXPECT_EQ(c.expected, List(true).step(c.current, c.fit, c.zoomIn)) << c.name;
        EXPECT_EQ(0, capture.count("Bad Zoom Stage")) << c.name;
    }
}

TEST(ZoomFactorListTest, AZoomThatIsNoStageShowsTheNearestStage) {
    const List list(true);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double factor;
        size_t expected;
    };
    // Nearest goes by ratio, not difference: 0.125 is 1.39 times 0.09, and 0.09 is 1.44 times
    // 0.0625, so index 5 is expected although 0.0625 is closer by subtraction. Zero, negatives,
    // NaN and infinity give index 0.
    const Case cases[] = {
        {1.0, 2},
        {0.9, 2},
        {0.7, 3},
        {0.75, 2},
        {3.0, 0},
        {100.0, 0},
        {0.001, 6},
        {0.08, 6},
        {0.09, 5},
        {0.0, 0},
        {-1.0, 0},
        {nan, 0},
        {std::numeric_limits<double>::infinity(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, list.nearestIndex(c.factor)) << c.factor;
    }
    LogCapture capture;
    // Index 0 is also the fallback for a factor without a stage, so only the report tells it from
    // a real match.
    EXPECT_EQ(0u, list.indexOf(0.7));
    EXPECT_EQ(1, capture.count("Bad Zoom Stage"));
    EXPECT_EQ(3u, list.indexOf(0.5));
}

}  // namespace
