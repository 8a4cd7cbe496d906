/*
 * Checks the widget tree: linking, moving, stacking, removal and destruction of children, and the
 * positions that follow from the transforms along the parent chain. Probe widgets write each
 * notice they get into a journal shared by the test, so one comparison covers both who was told
 * and in which order. Tests clear the journal after building their tree, which leaves just the
 * notices of the step under test. Where the viewport matters, a FakeViewport records redraws,
 * departing widgets and the focus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/Widget.h"
#include "gui/testing/FakeViewport.h"
#include "gui/testing/TestApplication.h"

namespace widget_tree_test {

using lumo::gui::GuiTransform;
using lumo::gui::Widget;
using lumo::gui::testing::FakeViewport;
using Vec = Widget::Vec;

// Declared ahead because Probe's methods call it, while its body needs the complete Probe type for
// the cast.
std::string nameOf(Widget* w);

// Writes every tree notification it receives into a shared journal.
class Probe : public Widget {
public:
    Probe(const char* name, std::vector<std::string>* journal)
        : Widget(false, true), _name(name), _journal(journal) {}

    // Gets null when the widget is unlinked, which the journal shows as "parent null".
    void parentChanged(Widget* p) override { log("parent " + nameOf(p)); }
    void childAdded(Widget* w) override { log("added " + nameOf(w)); }
    void childRemoved(Widget* w) override { log("removed " + nameOf(w)); }

    std::string _name;

private:
    void log(const std::string& what) { _journal->push_back(_name + ": " + what); }
    std::vector<std::string>* _journal;
};

// A widget that is being destroyed has lost its probe part and has no name any more.
std::string nameOf(Widget* w) {
    if (!w) {
        return "null";
    }
    // Once the base destructor runs, the object's dynamic type is Widget, so the cast yields null
    // and the name becomes "?". A plain Widget gives the same result.
    auto* probe = dynamic_cast<Probe*>(w);
    return probe ? probe->_name : "?";
}

// Turns pointers into names so that a failed comparison prints a readable order instead of
// addresses.
std::vector<std::string> names(const std::vector<Widget*>& widgets) {
    std::vector<std::string> out;
    for (Widget* w : widgets) {
        out.push_back(nameOf(w));
    }
    return out;
}

class WidgetTreeTest : public ::testing::Test {
protected:
    // Runs before the test body creates its widgets, and TearDown runs after the body's local
    // widgets are destroyed, so the application spans their whole lives.
    void SetUp() override { lumo::gui::setApplication(new lumo::gui::testing::TestApplication); }
    void TearDown() override { lumo::gui::releaseApplication(); }

    std::vector<std::string> journal;
};

TEST_F(WidgetTreeTest, MovingAChildTellsBothParentsAndTheChildTwice) {
    Probe a("a", &journal), b("b", &journal), c("c", &journal);
    a.addChild(&c);
    journal.clear();
    // Adding a child that already has a parent first completes the removal from the old one. The
    // child hears null before the old parent hears of the loss, then the child hears its new
    // parent before that parent hears of the gain.
    b.addChild(&c);
    EXPECT_EQ(journal, (std::vector<std::string>{"c: parent null", "a: removed c", "c: parent b",
                                                 "b: added c"}));
    EXPECT_EQ(c.parent(), &b);
    EXPECT_EQ(a.childCount(), 0u);
    EXPECT_EQ(b.childCount(), 1u);
}

TEST_F(WidgetTreeTest, StackingOrderAndPostOrderDescendants) {
    Probe root("root", &journal), a("a", &journal), b("b", &journal), c("c", &journal),
        a1("a1", &journal);
    root.addChild(&a);
    root.addChild(&b);
    root.addChild(&c);
    a.addChild(&a1);
    // A widget follows its own descendants, so a1 comes before a, while siblings keep their
    // stacking order.
    EXPECT_EQ(names(root.allDescendants()), (std::vector<std::string>{"a1", "a", "b", "c"}));

    // The list runs from bottom to top, so the front is its last place.
    a.bringToFront();
    EXPECT_EQ(names(root.children()), (std::vector<std::string>{"b", "c", "a"}));
    a.sendToBack();
    EXPECT_EQ(names(root.children()), (std::vector<std::string>{"a", "b", "c"}));
    // Places a directly after b rather than at the top: a, b, c becomes b, a, c.
    a.stackAbove(&b);
    EXPECT_EQ(names(root.children()), (std::vector<std::string>{"b", "a", "c"}));
    c.stackBelow(&b);
    EXPECT_EQ(names(root.children()), (std::vector<std::string>{"c", "b", "a"}));
    b.stackAbove(&c);  // already there
    EXPECT_EQ(names(root.children()), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(root.childCount(), 3u);
    // With the order c, b, a the last child is a, so its previous sibling is b. This checks the
    // sibling links as well as the list.
    EXPECT_EQ(root.lastChild()->previousSibling(), &b);

    EXPECT_TRUE(root.isAncestorOf(&a1));
    // A widget does not count as its own ancestor, and a null argument is answered with false.
    EXPECT_FALSE(root.isAncestorOf(&root));
    EXPECT_FALSE(a.isAncestorOf(nullptr));
    EXPECT_FALSE(b.isAncestorOf(&a1));
}

TEST_F(WidgetTreeTest, InsertingBesideAStrangerKeepsTheListsSound) {
    Probe root("root", &journal), other("other", &journal), a("a", &journal), x("x", &journal);
    root.addChild(&a);
    root.insertChildBefore(&x, &other);  // other is not a child: reported, x goes on top
    EXPECT_EQ(names(root.children()), (std::vector<std::string>{"a", "x"}));
    // Here x is already a child, so the insertion moves it within the list. The final count of 2
    // shows that it was not linked twice.
    root.insertChildBefore(&x, &a);
    EXPECT_EQ(names(root.children()), (std::vector<std::string>{"x", "a"}));
    root.insertChildAfter(&x, &a);
    EXPECT_EQ(names(root.children()), (std::vector<std::string>{"a", "x"}));
    EXPECT_EQ(root.childCount(), 2u);
}

TEST_F(WidgetTreeTest, DestructionDetachesWithoutDeleting) {
    FakeViewport viewport;
    Widget root(&viewport);
    // Allocated on the heap so that the test can choose the moment of destruction; root does not
    // delete its children.
    auto* parent = new Probe("parent", &journal);
    Probe child("child", &journal), grandchild("grandchild", &journal);
    root.addChild(parent);
    parent->addChild(&child);
    child.addChild(&grandchild);
    journal.clear();
    delete parent;
    EXPECT_EQ(child.parent(), nullptr);
    EXPECT_EQ(child.viewport(), nullptr);
    // The whole detached subtree loses the viewport, yet the link between child and grandchild
    // stays intact.
    EXPECT_EQ(grandchild.viewport(), nullptr);
    EXPECT_EQ(child.firstChild(), &grandchild);
    // The parent logs nothing itself, because its Probe overrides no longer apply while the base
    // destructor runs. Root is a plain Widget and writes no journal.
    EXPECT_EQ(journal, (std::vector<std::string>{"child: parent null"}));
    EXPECT_EQ(root.childCount(), 0u);

    {
        Probe owner("owner", &journal);
        auto* doomed = new Probe("doomed", &journal);
        owner.addChild(doomed);
        journal.clear();
        delete doomed;
        // The owner is a live Probe and hears of the loss, but the widget passed to it is already
        // reduced to its base part, hence the question mark.
        EXPECT_EQ(journal, (std::vector<std::string>{"owner: removed ?"}));
        EXPECT_EQ(owner.childCount(), 0u);
    }
}

TEST_F(WidgetTreeTest, LeavingTheViewportIsReportedForTheWholeSubtree) {
    FakeViewport viewport;
    Widget root(&viewport);
    Probe a("a", &journal), a1("a1", &journal);
    a.addChild(&a1);
    root.addChild(&a);
    EXPECT_EQ(a1.viewport(), &viewport);
    // The focus sits on a descendant of the removed widget, so clearing it has to take in the
    // subtree and not just the widget named in the call.
    viewport.focus = &a1;
    root.removeChild(&a);
    // Departures are reported with descendants first, a1 before a.
    EXPECT_EQ(viewport.leaving, (std::vector<Widget*>{&a1, &a}));
    EXPECT_EQ(viewport.focus, nullptr);
    EXPECT_EQ(a1.viewport(), nullptr);
    root.removeChild(&a);  // no longer a child: reported, nothing happens
    EXPECT_EQ(a.parent(), nullptr);
}

TEST_F(WidgetTreeTest, RemoveAllChildrenRepaintsTheParentOnceFromAHundredChildren) {
    // The two counts lie on either side of the switch: 99 children give 99 separate redraws, 100
    // give a single one.
    for (int count : {99, 100}) {
        FakeViewport viewport;
        Widget top(&viewport);
        top.resize(1000, 1000);
        Probe root("root", &journal);
        top.addChild(&root);
        root.resize(1000, 1000);
        std::vector<Probe*> kids;
        for (int i = 0; i < count; ++i) {
            kids.push_back(new Probe("k", &journal));
            root.addChild(kids.back());
            // Each child covers its own one-unit square, child i at x = i, so separate repaints
            // have distinct rectangles.
            kids.back()->setGeometry(i, 0, 1, 1);
        }
        journal.clear();
        // Building the tree may have asked for redraws too; those must not be counted with the
        // removal.
        viewport.redrawRects.clear();
        root.removeAllChildren();
        ASSERT_EQ(viewport.redrawRects.size(), count == 100 ? 1u : 99u) << count;
        if (count == 100) {
            // The single redraw covers the parent's whole area and not just the strip the children
            // filled.
            EXPECT_EQ(viewport.redrawRects[0], lumo::math::GenRect<int>(0, 0, 1000, 1000));
        }
        // Every child is unlinked before the first removal notice.
        ASSERT_EQ(journal.size(), 2u * count);
        // For 99 children the journal has 198 entries: indexes 0 to 98 are the unlinkings, and
        // index 99 is the first removal notice.
        EXPECT_EQ(journal[count - 1], "k: parent null");
        EXPECT_EQ(journal[count], "root: removed k");
        EXPECT_EQ(root.childCount(), 0u);
        for (Probe* k : kids) {
            EXPECT_EQ(k->parent(), nullptr);
            // Removal leaves ownership with the caller, so the test deletes the children itself.
            delete k;
        }
    }
}

TEST_F(WidgetTreeTest, MovingAParentMovesEveryDescendantInTheViewport) {
    FakeViewport viewport;
    Widget root(&viewport);
    Widget parent(false, true), child(false, true), grandchild(false, true);
    root.addChild(&parent);
    parent.addChild(&child);
    child.addChild(&grandchild);
    child.setGeometry(10, 20, 50, 50);
    grandchild.setGeometry(1, 2, 5, 5);
    // Offsets add up along the chain: 10 + 1 and 20 + 2.
    EXPECT_EQ(grandchild.viewportPosition(), Vec(11, 22));

    GuiTransform scaled;
    scaled.postScale(2.0);
    // Applied after the scaling, so the shift is not doubled: x becomes 11 * 2 + 100 = 122 and y
    // becomes 22 * 2 = 44.
    scaled.postTranslate(100, 0);
    parent.setTransform(scaled);
    EXPECT_EQ(grandchild.viewportPosition(), Vec(122, 44));
    EXPECT_EQ(grandchild.mapFromViewport(Vec(122, 44)), Vec(0, 0));
    // Mapping only as far as the child leaves out the parent's scale and shift, so just the
    // grandchild's own offset remains.
    EXPECT_EQ(grandchild.transformTo(&child).map(Vec(0, 0)), Vec(1, 2));
    // The last two numbers are a width and a height: 50 units doubled, at 10 * 2 + 100 and 20 * 2.
    EXPECT_EQ(child.viewportRect(), Widget::Rect(120, 40, 100, 100));
}

TEST_F(WidgetTreeTest, AMoveToAnotherParentChangesTheGlobalTransform) {
    FakeViewport viewport;
    Widget root(&viewport);
    Widget left(false, true), right(false, true), child(false, true), grandchild(false, true);
    root.addChild(&left);
    root.addChild(&right);
    // One change each, so both parents' counters add up to the same sum.
    left.setTransform(GuiTransform::fromTranslation(Vec(10, 0)));
    right.setTransform(GuiTransform::fromTranslation(Vec(50, 0)));
    left.addChild(&child);
    child.addChild(&grandchild);
    // Reading the position before the move matters: a transform remembered from here would give 10
    // again afterwards.
    EXPECT_EQ(grandchild.viewportPosition(), Vec(10, 0));
    right.addChild(&child);
    EXPECT_EQ(child.viewportPosition(), Vec(50, 0));
    // The grandchild's own parent never changed, so it has to notice a move that happened one
    // level above it.
    EXPECT_EQ(grandchild.viewportPosition(), Vec(50, 0));
}

}  // namespace widget_tree_test
