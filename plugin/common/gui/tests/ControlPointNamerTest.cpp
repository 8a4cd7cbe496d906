/*
 * Checks the names and row numbers given to control points and groups, and the text that describes
 * a selection. The names come from a point's place in the set, so the tests build a set, group
 * some of its points and ask a namer made for that set. Which member becomes the parent is left to
 * the set, and the expected texts are worked out from its choice.
 */
#include "plugin/common/gui/ControlPointNamer.h"

#include "common/libs/stdlib/testing/LogCapture.h"
#include "guiext/ControlPointSet.h"
#include "guiext/tests/HandleTestFilter.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace control_point_namer_test {

using namespace gui_test_kit;
using lumo::guiext::ControlPointSet;
using lumo::guiext::ControlPointSetOf;
using Ptr = lumo::guiext::ControlPoint::Ptr;

struct Points {
    explicit Points(int n) : set(new ControlPointSet(lumo::guiext::handletest::makeFilter(8))) {
        for (int i = 0; i < n; ++i) {
            p.push_back(set->addControlPoint());
        }
    }
    // Groups the points; the set picks the parent.
    Ptr group(const ControlPointSetOf& members) {
        Ptr parent;
        set->group(parent, members);
        return parent;
    }
    lumo::util::SharedPtr<ControlPointSet> set;
    std::vector<Ptr> p;
};

TEST(ControlPointNamerTest, NumbersRowsAndGroupsFollowTheSetOrder) {
    Points s(5);
    // Groups whose members interleave: {1, 3} and {2, 4}; point 0 stays alone.
    const Ptr first = s.group({s.p[1], s.p[3]});
    const Ptr second = s.group({s.p[2], s.p[4]});
    pc::ControlPointNamer namer(s.set);
    EXPECT_EQ(str(namer.controlPointName(s.p[0])), "Control Point 1");
    EXPECT_EQ(str(namer.controlPointName(s.p[4])), "Control Point 5");
    EXPECT_EQ(str(namer.groupName(s.p[1])), "Group 1");
    EXPECT_EQ(str(namer.groupName(s.p[3])), "Group 1");
    EXPECT_EQ(str(namer.groupName(s.p[2])), "Group 2");
    // Rows: the lone point and one leader per group, in set order.
    std::vector<int> rows;
    for (const Ptr& p : s.p) {
        // Other group members have no row of their own, so five points make three rows.
        if (!p->isGrouped() || p->isGroupParent()) {
            rows.push_back(namer.rowIndex(p));
        }
    }
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(first->isGroupParent());
    EXPECT_TRUE(second->isGroupParent());

    LogCapture log;
    // Asking for the group of an ungrouped point gives an empty name and one log message; the row
    // of a point from another set gives -1 and the second message.
    EXPECT_EQ(str(namer.groupName(s.p[0])), "");
    // The temporary Points ends with this statement; only the copied pointer is kept.
    const Ptr stranger = Points(1).p[0];
    EXPECT_EQ(namer.rowIndex(stranger), -1);
    EXPECT_EQ(log.count("\"false\""), 2);
}

TEST(ControlPointNamerTest, DescriptionsNamePointsAndWholeGroups) {
    Points s(4);
    const Ptr parent = s.group({s.p[1], s.p[3]});
    const Ptr child = parent == s.p[1] ? s.p[3] : s.p[1];
    pc::ControlPointNamer namer(s.set);
    // Numbers are index plus one, so the parent is 2 or 4. The other member is then 6 minus that:
    // 4 or 2.
    const int parentNumber = parent == s.p[1] ? 2 : 4;
    struct Case {
        ControlPointSetOf points;
        bool partial;
        std::string text;
    };
    // A group with all its members present is named as a group. When only the parent is given, the
    // partial flag decides: false lists it as a point, true lets it stand for its group. A child
    // alone stays a point even with the flag.
    const std::vector<Case> cases = {
        {{s.p[0], s.p[2]}, false, "Control Points 1, 3"},
        {{s.p[1], s.p[3]}, false, "Group 1"},
        {{s.p[0], parent}, false, "Control Points 1, " + std::to_string(parentNumber)},
        {{s.p[0], parent}, true, "Control Point 1, Group 1"},
        {{s.p[0], child}, true, "Control Points 1, " + std::to_string(6 - parentNumber)},
        {{}, false, ""},
    };
    for (const Case& c : cases) {
        // Filled beforehand so that the empty selection proves the text is replaced and not left
        // alone or appended to.
        String out = L("stale");
        namer.describe(c.points, c.partial, out);
        EXPECT_EQ(str(out), c.text);
    }
}

}  // namespace control_point_namer_test
