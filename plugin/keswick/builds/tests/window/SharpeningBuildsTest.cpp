// What selecting the applications' builds changes in the shared classes beyond
// the bitmaps: the split line's base corners, the redraw after a mode change
// and the project word.
#include <gtest/gtest.h>

#include "plugin/keswick/builds/SharpeningBuilds.h"
#include "plugin/keswick/builds/tests/window/CommonForms.h"

namespace keswick_builds_test {

// Runs a check with the common forms and then with the applications', and
// leaves the common forms selected.
class SharpeningBuildsTest : public ::testing::Test {
protected:
    void TearDown() override { UseCommonForms(); }
};

TEST_F(SharpeningBuildsTest, FallingSplitLinesTakeCornersBeyondTheEdges) {
    struct Case {
        wxPoint direction;
        wxPoint common1, common2, own1, own2;
    } cases[] = {
        {{10, 5}, {199, 0}, {0, 99}, {200, 0}, {0, 100}},
        {{-3, -8}, {199, 0}, {0, 99}, {200, 0}, {0, 100}},
        {{10, -5}, {0, 0}, {199, 99}, {0, 0}, {199, 99}},
        {{0, 7}, {0, 0}, {199, 99}, {0, 0}, {199, 99}},
        {{7, 0}, {0, 0}, {199, 99}, {0, 0}, {199, 99}},
    };
    for (bool own : {false, true}) {
        if (own) {
            UseSharpeningBuilds();
        }
        for (const Case& c : cases) {
            wxPoint first, second;
            PreviewSeparator::BaseCandidates(c.direction, 200, 100, &first, &second);
            EXPECT_EQ(first, own ? c.own1 : c.common1)
                << own << " " << c.direction.x << "," << c.direction.y;
            EXPECT_EQ(second, own ? c.own2 : c.common2);
        }
    }
}

TEST_F(SharpeningBuildsTest, ModeChangesLeavingTheSplitShownRedrawTheWholeWindow) {
    using P = Preview;
    struct Case {
        P::PreviewMode from, to;
        bool splitShown, common, own;
    } cases[] = {
        {P::MODE_ORIGINAL, P::MODE_SPLIT, true, false, true},  // the difference
        {P::MODE_FILTERED, P::MODE_SPLIT_VERT, true, false, true},
        {P::MODE_SPLIT_HORIZ, P::MODE_SPLIT_VERT, true, true, true},
        {P::MODE_ORIGINAL, P::MODE_FILTERED, false, false, false},
        {P::MODE_SPLIT, P::MODE_ORIGINAL, false, true, true},
        {P::MODE_ORIGINAL, P::MODE_DOUBLE_AUTO, false, true, true},
        {P::MODE_DOUBLE_HORIZ, P::MODE_FILTERED, false, true, true},
        // An empty image keeps the flag: set, every change redraws everything.
        {P::MODE_ORIGINAL, P::MODE_FILTERED, true, false, true},
    };
    for (bool own : {false, true}) {
        if (own) {
            UseSharpeningBuilds();
        }
        for (const Case& c : cases) {
            EXPECT_EQ(P::RedrawsWholeWindow(c.from, c.to, c.splitShown), own ? c.own : c.common)
                << own << " " << c.from << " to " << c.to;
        }
    }
}

TEST_F(SharpeningBuildsTest, TheProjectWordIsTheApplications) {
    auto store = BasePluginConstantsStore::create();
    EXPECT_EQ(store->PLUGINPROJECTNAME(), "rinmoor");
    UseSharpeningBuilds();
    EXPECT_EQ(store->PLUGINPROJECTNAME(), "keswick");
    EXPECT_EQ(store->PLUGIN_NAME_ABBREVIATION(), "RMR") << "only the project word changes";
    lumo::plugin_common::PluginConstantsStore::storeInstance({});
}

}  // namespace keswick_builds_test
