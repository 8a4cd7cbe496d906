/*
 * Tests a ControlPointSet over a small filter, checking the state it reports and the signals it
 * sends. A test that checks signals makes a Recorded, whose slots turn them into text lines in
 * order of arrival, takes one step and compares the whole log with the expected lines. Since the
 * whole log counts, preparations have to be cleared from it first. In a fresh set ids follow
 * creation order from 1, so the point at index i of a newly added vector has id i + 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "guiext/ControlPointSet.h"
#include "guiext/tests/HandleTestFilter.h"

namespace lumo::guiext {
namespace cpsettest {

using handletest::makeFilter;
using handletest::String;
typedef ControlPoint::Ptr Ptr;

std::string str(const String& s) {
    return std::string(s.data(), s.length());
}

// A set over a fresh filter, recording its signals as "added 1", "removed 2", "param 1
// brightness", "selection 3", "center 1" and "structure".
struct Recorded {
    // The slots capture this, so a Recorded must stay at the address where it was built. They are
    // connected in the body because log is constructed after set.
    explicit Recorded(uint64_t maxHandles = 8) : set(makeFilter(maxHandles)) {
        set.controlPointAdded.connect(lumo::util::Function1<void, Ptr>(
            [this](const Ptr& p) { log.push_back("added " + std::to_string(p->id())); }));
        set.controlPointRemoved.connect(lumo::util::Function1<void, Ptr>(
            [this](const Ptr& p) { log.push_back("removed " + std::to_string(p->id())); }));
        set.selectionChanged.connect(lumo::util::Function1<void, Ptr>(
            [this](const Ptr& p) { log.push_back("selection " + std::to_string(p->id())); }));
        set.parameterChanged.connect(
            lumo::util::Function2<void, Ptr, String>([this](const Ptr& p, const String& name) {
                log.push_back("param " + std::to_string(p->id()) + " " + str(name));
            }));
        set.centerChanged.connect(lumo::util::Function1<void, Ptr>(
            [this](const Ptr& p) { log.push_back("center " + std::to_string(p->id())); }));
        set.structureChanged.connect(
            lumo::util::Function0<void>([this] { log.push_back("structure"); }));
    }

    // Clears the log at the end, so the "added" lines of these points never show up in a test's
    // comparison.
    std::vector<Ptr> add(int n) {
        std::vector<Ptr> points;
        for (int i = 0; i < n; ++i) {
            points.push_back(set.addControlPoint());
        }
        log.clear();
        return points;
    }

    ControlPointSet set;
    std::vector<std::string> log;
};

// Two points in identity order, the order in which grouping picks a parent.
std::pair<Ptr, Ptr> ordered(const Ptr& a, const Ptr& b) {
    // Compares addresses, which need not follow creation order. A test that lets the set choose
    // the parent has to ask here which point that will be.
    return a.get() < b.get() ? std::make_pair(a, b) : std::make_pair(b, a);
}

// Group ids come from a counter of their own: after three points the first group id is still 1.
// With the limit of 3 reached, a fourth add gives a null pointer and sends no signal.
TEST(ControlPointSet, HandsOutIdsFromOneAndStopsAtTheFiltersHandleLimit) {
    Recorded r(3);
    const std::vector<Ptr> points = r.add(3);
    EXPECT_EQ(points[0]->id(), 1u);
    EXPECT_EQ(points[2]->id(), 3u);
    EXPECT_EQ(r.set.allocateGroupID(), 1);
    EXPECT_EQ(r.set.maxControlPoints(), 3u);
    EXPECT_TRUE(r.set.addControlPoint().isNull());
    EXPECT_TRUE(r.log.empty());
    EXPECT_EQ(r.set.numControlPoints(), 3);
}

TEST(ControlPointSet, AnnouncesChangesOnlyOnceTheOutermostWriteLockIsReleased) {
    Recorded r;
    {
        // Both changes take place inside this lock, so their signals wait until it goes out of
        // scope at the closing brace, then arrive in the order of the changes.
        FilterLocker::WriteLock outer(r.set.filterLocker());
        const Ptr p = r.set.addControlPoint();
        p->setCenter(0.25, 0.75);
        EXPECT_TRUE(r.log.empty());
    }
    EXPECT_EQ(r.log, (std::vector<std::string>{"added 1", "center 1"}));
    const lumo::math::GenVec<double, 2> c = r.set.controlPoint(0)->center();
    EXPECT_EQ(c.x, 0.25);
    EXPECT_EQ(c.y, 0.75);
}

TEST(ControlPointSet, RemovingMembersMovesTheParentOrDissolvesTheGroup) {
    Recorded r;
    const std::vector<Ptr> p = r.add(3);
    // A parent that is set on entry is kept as the parent, so p[1] leads the group whatever the
    // addresses are.
    Ptr parent = p[1];
    r.set.group(parent, ControlPointSetOf(p.begin(), p.end()));
    r.log.clear();

    // Has to be read before the removal, which resets the point's handle to NO_HANDLE.
    const int64_t released = p[1]->handle();
    r.set.removeControlPoint(p[1]);
    EXPECT_EQ(r.log, (std::vector<std::string>{"removed 2", "structure"}));
    // Two members are left after the parent goes, enough for a group, so the role passes to p[0].
    EXPECT_TRUE(p[0]->isGroupParent());
    EXPECT_TRUE(p[1]->isDetached());
    EXPECT_EQ(p[1]->handle(), ControlPoint::NO_HANDLE);
    EXPECT_FALSE(r.set.filterLocker()->filterHolder()->readLock()->hasHandle(released));
    // The lookup by id still finds a removed point, here while the test holds a reference to it.
    EXPECT_EQ(r.set.controlPointFromId(2), p[1]);

    r.log.clear();
    // This leaves p[2] alone. A group of one is not kept, so p[2] ends up ungrouped as well.
    r.set.removeControlPoint(p[0]);
    EXPECT_EQ(r.log, (std::vector<std::string>{"removed 1", "structure"}));
    EXPECT_FALSE(p[2]->isGrouped());
    // A point no longer in the set changes nothing when removed again.
    r.log.clear();
    r.set.removeControlPoint(p[0]);
    EXPECT_TRUE(r.log.empty());
}

TEST(ControlPointSet, GroupSharesTheParentsValuesButNotTheDiameter) {
    Recorded r;
    const std::vector<Ptr> p = r.add(2);
    const auto [first, second] = ordered(p[0], p[1]);
    first->setParameterValue(String("brightness"), 80.0f);
    first->setParameterValue(String("diameter"), 5.0f);
    r.log.clear();

    // A null parent asks group() to choose one. It takes the point with the lowest address and
    // writes it back into this variable.
    Ptr parent;
    r.set.group(parent, ControlPointSetOf{first, second});
    EXPECT_EQ(parent, first);
    EXPECT_EQ(first->groupID(), 1);
    EXPECT_EQ(second->groupID(), 1);
    EXPECT_EQ(second->parameterValue(String("brightness")), 80.0f);
    EXPECT_EQ(second->parameterValue(String("diameter")), 20.0f);
    const std::string id = std::to_string(second->id());
    // The member reports each shared parameter, even "activated" and "contrast", whose values were
    // the same on both points before. The parent reports nothing, and "diameter" is missing
    // because each point keeps its own.
    EXPECT_EQ(r.log,
              (std::vector<std::string>{"param " + id + " activated", "param " + id + " brightness",
                                        "param " + id + " contrast", "structure"}));

    r.log.clear();
    // A shared parameter can be changed only through the parent: the write to the member has no
    // effect and sends no signal. The parent's write of 30 reaches both points and logs two lines.
    second->setParameterValue(String("brightness"), 10.0f);
    EXPECT_TRUE(r.log.empty());
    EXPECT_EQ(first->parameterValue(String("brightness")), 80.0f);
    first->setParameterValue(String("brightness"), 30.0f);
    EXPECT_EQ(second->parameterValue(String("brightness")), 30.0f);
    EXPECT_EQ(r.log.size(), 2u);
    second->setParameterValue(String("diameter"), 7.0f);
    EXPECT_EQ(second->parameterValue(String("diameter")), 7.0f);
    EXPECT_EQ(first->parameterValue(String("diameter")), 5.0f);
}

TEST(ControlPointSet, GroupingRulesAndUngrouping) {
    Recorded r;
    const std::vector<Ptr> p = r.add(6);
    Ptr none;
    r.set.group(none, ControlPointSetOf{p[0], p[1], p[2]});
    Ptr other;
    r.set.group(other, ControlPointSetOf{p[3], p[4]});

    struct Case {
        ControlPointSetOf points;
        bool expected;
    };
    // At this point p[0], p[1] and p[2] form one group, p[3] and p[4] another, and p[5] is free.
    const Case cases[] = {
        {{p[5]}, false},        // one point
        {{p[0], p[3]}, false},  // two groups
        {{p[0], p[1]}, false},  // one group on its own
        {{p[0], p[5]}, true},   // joining a group
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.set.canGroup(c.points), c.expected) << c.points.size();
    }

    // Three members minus one leaves a pair, so the first group survives. Taking p[3] out of the
    // second leaves only p[4], which is released too.
    r.set.ungroup(ControlPointSetOf{p[1]});
    EXPECT_FALSE(p[1]->isGrouped());
    EXPECT_TRUE(p[0]->isGrouped());
    EXPECT_TRUE(p[2]->isGrouped());
    r.set.ungroup(ControlPointSetOf{p[3]});
    EXPECT_FALSE(p[3]->isGrouped());
    EXPECT_FALSE(p[4]->isGrouped());
}

TEST(ControlPointSet, OnlyUngroupedPointsAndGroupParentsBecomeCurrent) {
    Recorded r;
    const std::vector<Ptr> p = r.add(3);
    Ptr parent = p[0];
    r.set.group(parent, ControlPointSetOf{p[0], p[1]});
    // A member that is not the parent can be selected, but it does not become current, neither by
    // selecting it nor by asking for it directly.
    r.set.selectOnly(p[1]);
    EXPECT_TRUE(r.set.currentControlPoint().isNull());
    EXPECT_TRUE(p[1]->isSelected());
    r.set.setCurrentControlPoint(p[1]);
    EXPECT_TRUE(r.set.currentControlPoint().isNull());

    r.log.clear();
    r.set.setCurrentControlPoint(p[2]);
    EXPECT_TRUE(p[2]->isCurrent());
    EXPECT_TRUE(p[2]->isSelected());
    EXPECT_EQ(r.log, (std::vector<std::string>{"selection 3"}));
}

TEST(ControlPointSet, DescribesOneComponentHandleParametersForTheSliders) {
    Recorded r;
    std::vector<std::string> names;
    for (const ControlPointParameterDescription& d : r.set.parameterDescriptions()) {
        names.push_back(str(d.name));
    }
    // The filter also declares "center", but with two components, so it is left out. "activated"
    // is described yet not among the visible ones below.
    EXPECT_EQ(names, (std::vector<std::string>{"activated", "brightness", "diameter", "contrast"}));
    std::vector<std::string> visible;
    for (const ControlPointParameterDescription& d : r.set.visibleParameterDescriptions()) {
        visible.push_back(str(d.ui.label) + "/" + str(d.ui.abbreviation));
    }
    EXPECT_EQ(visible, (std::vector<std::string>{"Brightness/B", "Diameter/D", "Contrast/C"}));

    ControlPointParameterDescription brightness;
    ASSERT_TRUE(r.set.findParameterDescription(String("brightness"), brightness));
    // For the range 0 to 100 the tick interval is an eighth (12.5), the small step a hundredth (1)
    // and the large step a tenth (10).
    EXPECT_EQ(brightness.ui.tickInterval, 12.5f);
    EXPECT_EQ(brightness.ui.smallStep, 1.0f);
    EXPECT_EQ(brightness.ui.largeStep, 10.0f);
    // Halves round away from zero: 42.5 gives 43 and -2.5 gives -3, where rounding to even would
    // give 42 and -2.
    EXPECT_EQ(str(brightness.ui.formatter(42.5f)), "43%");
    EXPECT_EQ(str(brightness.ui.formatter(-2.5f)), "-3%");

    ControlPointParameterUi ui;
    // A negative order hides the parameter, which takes the visible list from three entries to
    // two.
    ui.order = -1;
    r.set.setParameterDescription(String("contrast"), ui);
    EXPECT_EQ(r.set.visibleParameterDescriptions().size(), 2u);
}

// Undo records keep points after their set is gone; such a point is detached, not dangling.
TEST(ControlPointSet, APointThatOutlivesItsSetIsDetached) {
    Ptr kept;
    {
        Recorded r;
        kept = r.set.addControlPoint();
        r.set.setSelected(kept, true);
        EXPECT_TRUE(kept->isSelected());
    }
    // Started only after the set is gone, so it captures just what the calls on the detached point
    // report.
    LogCapture log;
    EXPECT_TRUE(kept->isDetached());
    EXPECT_FALSE(kept->isSelected());
    EXPECT_FALSE(kept->isCurrent());
    // Without a set there is no value to read, so the result is 0 and not the filter's default of
    // 50.
    EXPECT_EQ(kept->parameterValue(String("brightness")), 0.0f);
    kept->setParameterValue(String("brightness"), 3.0f);
    EXPECT_TRUE(kept->groupMembers().empty());
    EXPECT_GE(log.count("\"_set\""), 3);
}

TEST(ControlPointSet, AHandleDeletedInTheFilterRemovesItsPoint) {
    Recorded r;
    const std::vector<Ptr> p = r.add(2);
    // Goes straight to the filter, bypassing the set. The set still drops the point and signals it
    // as if it had been removed there.
    r.set.filterLocker()->filterHolder()->writeLock()->removeHandle(p[0]->handle());
    EXPECT_EQ(r.log, (std::vector<std::string>{"removed 1"}));
    EXPECT_EQ(r.set.numControlPoints(), 1);
    EXPECT_TRUE(p[0]->isDetached());
}

TEST(ControlPointSet, RebuildMakesOnePointPerExistingHandle) {
    const lumo::filtering::SharedFilter filter = makeFilter(4);
    filter->writeLock()->addHandle();
    filter->writeLock()->addHandle();
    // Constructing a set does not pick up handles the filter already has; rebuildFromFilter() must
    // be called for that. It numbers the points from 1 in ascending handle order.
    ControlPointSet set(filter);
    EXPECT_EQ(set.numControlPoints(), 0);
    set.rebuildFromFilter();
    ASSERT_EQ(set.numControlPoints(), 2);
    EXPECT_EQ(set.controlPoint(0)->id(), 1u);
    EXPECT_LT(set.controlPoint(0)->handle(), set.controlPoint(1)->handle());
}

}  // namespace cpsettest
}  // namespace lumo::guiext
