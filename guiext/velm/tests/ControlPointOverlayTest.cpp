/*
 * Hands mouse and key events straight to a ControlPointOverlay's handlers and reads the outcome
 * from the control point set, the overlay's own state and the log of its change hooks. Points are
 * stored as fractions of the image, so a press at (x, y) on the 400 x 300 overlay is expected at
 * (x / 400, y / 300). Table-driven tests call makeSet for each row; that replaces set and overlay
 * together, so a row starts without points, selection or log entries.
 */
#include <cmath>
#include <string>
#include <vector>

#include "guiext/velm/tests/OverlayFixture.h"

namespace cp_overlay_test {

using namespace overlay_testing;
using lumo::gui::KeyEvent;
using lumo::gui::ModCommand;
using lumo::gui::ModShift;

// One click ends add mode by itself: the point is created between the two hooks, becomes selected
// and current, and addFinished fires after controlPointAddedByClick. The stored centre is (100 /
// 400, 150 / 300) = (0.25, 0.5).
TEST_F(OverlayTest, ClickInAddModePlacesOneSelectedCurrentPoint) {
    std::vector<std::string> signals;
    overlay->addStarted.connect([&] { signals.push_back("started"); });
    overlay->addFinished.connect([&] { signals.push_back("finished"); });
    overlay->controlPointAddedByClick.connect(
        [&](const lumo::gui::MouseButtonEvent&) { signals.push_back("added"); });
    overlay->setActive(true);
    EXPECT_TRUE(overlay->addModeCatcher().currentState().visible);

    EXPECT_TRUE(overlay->onMouseDown(press(100, 150)));
    ASSERT_EQ(set->numControlPoints(), 1);
    const Ptr p = set->controlPoint(0);
    EXPECT_NEAR(p->center().x, 0.25, 1e-6);
    EXPECT_NEAR(p->center().y, 0.5, 1e-6);
    EXPECT_EQ(set->selection(), Points{p});
    EXPECT_EQ(set->currentControlPoint(), p);
    EXPECT_FALSE(overlay->isActive());
    EXPECT_EQ(overlay->log, (std::vector<std::string>{"before 0", "after 0 1"}));
    EXPECT_EQ(signals, (std::vector<std::string>{"started", "added", "finished"}));
    ASSERT_EQ(overlay->pointWidgets().size(), 1u);
    // The widget's centre sits on half coordinates, so (100, 150) may read (100.5, 150.5); the
    // tolerance of 0.5 allows just that.
    const Vec c = widgetOf(p)->draggerCenter();
    EXPECT_NEAR(c.x, 100, 0.5);
    EXPECT_NEAR(c.y, 150, 0.5);
}

// A click on a full set once opened the undo bracket and never closed it.
TEST_F(OverlayTest, ClickOnAFullSetClosesTheChangeItOpened) {
    makeSet(2);
    pointAt(10, 10);
    pointAt(20, 20);
    overlay->log.clear();
    overlay->setActive(true);
    EXPECT_TRUE(overlay->onMouseDown(press(100, 100)));
    EXPECT_EQ(set->numControlPoints(), 2);
    // The after hook still runs, with a count of 0 because no point was added.
    EXPECT_EQ(overlay->log, (std::vector<std::string>{"before 0", "after 0 0"}));
    EXPECT_FALSE(overlay->isActive());
}

TEST_F(OverlayTest, FixedCountRefusesAddModeAndTheCommandsThatChangeTheCount) {
    const Ptr p = pointAt(50, 50);
    // With a selected current point in place, a refused copy, duplicate or delete cannot be put
    // down to an empty selection.
    set->selectOnly(p);
    set->setCurrentControlPoint(p);
    // 1 is the fixture's own option, passed again so that CpoFixedCount is the one difference.
    overlay->setFlags(1 | lumo::guiext::CpoFixedCount);
    overlay->setActive(true);
    EXPECT_FALSE(overlay->isActive());
    EXPECT_FALSE(overlay->canCopy());
    EXPECT_FALSE(overlay->canPaste());
    EXPECT_FALSE(overlay->canDuplicate());
    EXPECT_FALSE(overlay->canDelete());
    // Selecting leaves the count alone, so these two stay available.
    EXPECT_TRUE(overlay->canSelectAll());
    EXPECT_TRUE(overlay->canSelectNone());
}

// Modifiers have to match exactly: Command+A selects all three points, while Command+Shift+A falls
// through and changes nothing. Command+D expects 4 points but 1 selected, because the copy takes
// over the selection.
TEST_F(OverlayTest, KeysOfTheOverlay) {
    struct Case {
        int key;
        unsigned modifiers;
        // Switched on before the key is sent; the loop expects it to be off afterwards in every
        // row.
        bool addMode;
        bool handled;
        int points;
        int selected;
        const char* what;
    };
    // Three points, the first current and selected.
    const Case cases[] = {
        {lumo::gui::KcEscape, 0, true, true, 3, 0, "Escape leaves add mode"},
        {lumo::gui::KcEscape, 0, false, false, 3, 1, "Escape outside add mode"},
        {lumo::gui::KcA, ModCommand, false, true, 3, 3, "Command+A"},
        {lumo::gui::KcA, ModCommand | ModShift, false, false, 3, 1, "Command+Shift+A"},
        {lumo::gui::KcD, ModCommand, false, true, 4, 1, "Command+D"},
        {lumo::gui::KcE, ModCommand, false, false, 3, 1, "Command+E"},
        {lumo::gui::KcG, lumo::gui::ModAlt, false, false, 3, 1, "Option+G"},
        {lumo::gui::KcDelete, 0, false, true, 2, 0, "Delete"},
        {lumo::gui::KcBackspace, 0, false, true, 2, 0, "Backspace"},
        {lumo::gui::KcX, ModCommand, false, false, 3, 1, "Command+X"},
    };
    for (const Case& c : cases) {
        makeSet(8);
        const Ptr first = pointAt(50, 50);
        pointAt(100, 100);
        pointAt(150, 150);
        set->selectOnly(first);
        set->setCurrentControlPoint(first);
        if (c.addMode) {
            overlay->setActive(true);
        }
        EXPECT_EQ(overlay->onKeyDown(KeyEvent(c.key, c.modifiers, false)), c.handled) << c.what;
        EXPECT_EQ(set->numControlPoints(), c.points) << c.what;
        EXPECT_EQ(static_cast<int>(set->selection().size()), c.selected) << c.what;
        EXPECT_FALSE(overlay->isActive()) << c.what;
    }
}

// A plain arrow moves by 2 pixels, with Shift by 10, and y grows downwards, so Shift+Up is (0,
// -10). With CpoArrowKeysIgnored the key still counts as handled although the point stays put.
TEST_F(OverlayTest, ArrowKeysMoveTheCurrentPointByViewportPixels) {
    struct Case {
        int key;
        unsigned modifiers;
        uint32_t flags;
        bool handled;
        Vec moved;
    };
    const Case cases[] = {
        {lumo::gui::KcRight, 0, 1, true, Vec(2, 0)},
        {lumo::gui::KcUp, ModShift, 1, true, Vec(0, -10)},
        {lumo::gui::KcLeft, 0, 1 | lumo::guiext::CpoArrowKeysIgnored, true, Vec(0, 0)},
    };
    for (const Case& c : cases) {
        makeSet(8);
        overlay->setFlags(c.flags);
        const Ptr p = pointAt(100, 100);
        set->selectOnly(p);
        set->setCurrentControlPoint(p);
        // Comparing two centres of the same widget, not a centre with 100, cancels the half-unit
        // offset of its placement.
        const Vec before = widgetOf(p)->draggerCenter();
        overlay->log.clear();
        EXPECT_EQ(overlay->onKeyDown(KeyEvent(c.key, c.modifiers, false)), c.handled);
        const Vec after = widgetOf(p)->draggerCenter();
        EXPECT_NEAR(after.x - before.x, c.moved.x, 1e-6) << c.key;
        EXPECT_NEAR(after.y - before.y, c.moved.y, 1e-6) << c.key;
        // A step is logged as one move followed by one finished edit; the row without movement
        // leaves the log unchecked.
        if (c.moved != Vec(0, 0)) {
            EXPECT_EQ(overlay->log, (std::vector<std::string>{"move 1", "edit finished"}));
        }
    }
    // Without a current point the arrows are not consumed.
    makeSet(8);
    // The point is added without becoming current. makeSet has also put the flags back to 1, so
    // the refusal does not stem from the last row's flag.
    pointAt(100, 100);
    EXPECT_FALSE(overlay->onKeyDown(KeyEvent(lumo::gui::KcRight, 0, false)));
}

// The third point starts selected, so the rows show whether a band replaces or extends the
// selection. The band from (40, 40) to (130, 160) holds the first two centres but not x = 200.5,
// and drawing it backwards gives the same result. In the last row Command adds point 0 to the
// selected point 2.
TEST_F(OverlayTest, RubberBandSelectsCentresInsideItsHalfOpenBox) {
    struct Case {
        // Carried by the release alone. The press has no modifiers, so replacing or adding is
        // settled when the button goes up.
        unsigned releaseModifiers;
        Vec from;
        Vec to;
        std::vector<int> expected;
    };
    // Centres land on whole coordinates plus one half: (50.5, 75.5), (100.5, 150.5) and
    // (200.5, 225.5).
    const Case cases[] = {
        {0, Vec(40, 40), Vec(130, 160), {0, 1}},
        {0, Vec(130, 160), Vec(40, 40), {0, 1}},
        // Left and top edges on a centre select it, right and bottom edges do not.
        {0, Vec(100.5, 150.5), Vec(250, 250), {1, 2}},
        {0, Vec(60, 80), Vec(100.5, 150.5), {}},
        // A plain click clears the selection; with Shift or Command it keeps it.
        {0, Vec(300, 20), Vec(300, 20), {}},
        {ModShift, Vec(300, 20), Vec(300, 20), {2}},
        {ModCommand, Vec(40, 40), Vec(60, 80), {0, 2}},
    };
    for (const Case& c : cases) {
        makeSet(8);
        const Ptr p[] = {pointAt(50, 75), pointAt(100, 150), pointAt(200, 225)};
        set->selectOnly(p[2]);
        EXPECT_TRUE(overlay->onMouseDown(press(c.from.x, c.from.y)));
        // Equal ends stand for a click: no drag event is sent, so no band opens.
        if (c.from != c.to) {
            EXPECT_TRUE(overlay->onDrag(moveTo(c.to.x, c.to.y)));
            EXPECT_TRUE(overlay->rubberBandActive());
        }
        EXPECT_TRUE(overlay->onMouseUp(press(c.to.x, c.to.y, c.releaseModifiers)));
        Points expected;
        for (int i : c.expected) {
            expected.insert(p[i]);
        }
        EXPECT_EQ(set->selection(), expected) << c.from.x << "," << c.from.y;
        EXPECT_FALSE(overlay->rubberBandActive());
    }
}

// A double click, the right button and Control are refused without a signal. A press that merely
// lacks the rubber band's modifier is refused too, yet it does emit clickedOutsideAddMode, which
// is why two emissions are counted at the end.
TEST_F(OverlayTest, PressesThatStartNothing) {
    std::vector<int> outside;
    overlay->clickedOutsideAddMode.connect(
        [&](const lumo::gui::MouseButtonEvent& e) { outside.push_back(e.button); });
    lumo::gui::MouseButtonEvent twice = press(10, 10);
    twice.clickCount = 2;
    EXPECT_FALSE(overlay->onMouseDown(twice));
    EXPECT_FALSE(overlay->onMouseDown(press(10, 10, 0, lumo::gui::MbRight)));
    EXPECT_FALSE(overlay->onMouseDown(press(10, 10, lumo::gui::ModControl)));
    EXPECT_TRUE(outside.empty());
    overlay->setRubberBandModifiers(ModShift);
    EXPECT_FALSE(overlay->onMouseDown(press(10, 10)));
    // The extra ModLeftButton bit must not spoil the match with the required ModShift.
    EXPECT_TRUE(overlay->onMouseDown(press(10, 10, ModShift | lumo::gui::ModLeftButton)));
    EXPECT_EQ(outside.size(), 2u);
}

// Three points plus two copies would make 5 in a set of 4, so nothing is copied, not even the one
// that would fit. With b alone, 3 + 1 = 4 is accepted.
TEST_F(OverlayTest, DuplicateIsRefusedWholeWhenTheSelectionDoesNotFit) {
    makeSet(4);
    const Ptr a = pointAt(50, 50);
    const Ptr b = pointAt(390, 290);
    pointAt(100, 100);
    set->setSelection(Points{a, b});
    EXPECT_FALSE(overlay->canDuplicate());
    // Called in spite of the answer above, to show that the command itself checks for room.
    overlay->duplicateSelection();
    EXPECT_EQ(set->numControlPoints(), 3);

    set->setSelection(Points{b});
    overlay->log.clear();
    overlay->duplicateSelection();
    ASSERT_EQ(set->numControlPoints(), 4);
    const Ptr copy = set->controlPoint(3);
    EXPECT_EQ(set->selection(), Points{copy});
    EXPECT_EQ(overlay->log, (std::vector<std::string>{"before 2", "after 2 1"}));
    // Ten pixels right and down, held one unit inside the image's far edges.
    EXPECT_NEAR(copy->center().x * 400, 399, 1e-3);
    // 290 + 10 = 300 would be the bottom edge, so 299 is kept; in the same way x goes from 390 to
    // 400 and is held at 399.
    EXPECT_NEAR(copy->center().y * 300, 299, 1e-3);
}

// Copy takes the current point although two are selected. Paste just switches add mode on; the
// point appears at the next click, with the copied parameter value but an id of its own.
TEST_F(OverlayTest, CopyTakesTheCurrentPointAndPasteWaitsForAClick) {
    makeSet(3);
    const Ptr a = pointAt(50, 50);
    const Ptr b = pointAt(80, 80);
    // A value set by hand marks a, so the pasted point can be recognised as its copy.
    a->setParameterValue(str("brightness"), 70);
    set->setSelection(Points{a, b});
    set->setCurrentControlPoint(a);
    overlay->copy();
    overlay->paste();
    EXPECT_TRUE(overlay->isActive());
    EXPECT_EQ(set->numControlPoints(), 2);
    overlay->log.clear();
    overlay->onMouseDown(press(200, 150));
    ASSERT_EQ(set->numControlPoints(), 3);
    const Ptr pasted = set->controlPoint(2);
    EXPECT_FLOAT_EQ(pasted->parameterValue(str("brightness")), 70);
    EXPECT_NE(pasted->id(), a->id());
    // Kind 1 shows that this click was bracketed as a paste; an ordinary click in add mode logs
    // kind 0.
    EXPECT_EQ(overlay->log, (std::vector<std::string>{"before 1", "after 1 1"}));

    // A full set: paste leaves add mode off.
    overlay->paste();
    EXPECT_FALSE(overlay->isActive());
    // Another set clears the clipboard; the same one keeps it.
    overlay->setControlPointSet(set);
    // True although the set holds 3 of 3 points: canPaste does not report the lack of room, which
    // paste deals with itself.
    EXPECT_TRUE(overlay->canPaste());
    overlay->setControlPointSet(lumo::util::SharedPtr<ControlPointSet>(
        new ControlPointSet(lumo::guiext::handletest::makeFilter(3))));
    EXPECT_FALSE(overlay->canPaste());
}

// The current point a becomes the parent and is left as the sole selection. Ungrouping from that
// parent alone frees both members and selects them again, so both after hooks report two points.
TEST_F(OverlayTest, GroupAndUngroupBracketTheirChanges) {
    const Ptr a = pointAt(50, 50);
    const Ptr b = pointAt(80, 80);
    set->setSelection(Points{a, b});
    set->setCurrentControlPoint(a);
    overlay->groupSelection();
    EXPECT_TRUE(a->isGroupParent());
    EXPECT_TRUE(b->isGrouped());
    EXPECT_EQ(set->selection(), Points{a});
    overlay->ungroupSelection();
    EXPECT_FALSE(a->isGrouped());
    EXPECT_EQ(set->selection(), (Points{a, b}));
    EXPECT_EQ(overlay->log,
              (std::vector<std::string>{"before 4", "after 4 2", "before 5", "after 5 2"}));
    // Nothing grouped: no hook.
    overlay->log.clear();
    // Both points are still selected, so it is the missing group that stops the command ahead of
    // its hooks.
    overlay->ungroupSelection();
    EXPECT_TRUE(overlay->log.empty());
}

// The grid has 8 columns and 8 rows, so the last point lies at (5 + 7 * 45, 5 + 7 * 36) = (320,
// 257), inside the 400 x 300 overlay.
TEST_F(OverlayTest, SixtyFourPointsAndNone) {
    makeSet(64);
    for (int i = 0; i < 64; ++i) {
        pointAt(5 + (i % 8) * 45, 5 + (i / 8) * 36);
    }
    EXPECT_EQ(overlay->pointWidgets().size(), 64u);
    // The set is full, so the click that follows must leave the count at 64.
    overlay->setActive(true);
    overlay->onMouseDown(press(200, 150));
    EXPECT_EQ(set->numControlPoints(), 64);
    EXPECT_TRUE(overlay->canSelectAll());
    overlay->selectAll();
    EXPECT_EQ(set->selection().size(), 64u);
    EXPECT_FALSE(overlay->canDuplicate());
    // All points are selected here, so this empties the set, and the widgets have to go with their
    // points.
    overlay->deleteSelection();
    EXPECT_EQ(set->numControlPoints(), 0);
    EXPECT_TRUE(overlay->pointWidgets().empty());
    // No points and no set: every command is refused and nothing breaks.
    overlay->setControlPointSet(lumo::util::SharedPtr<ControlPointSet>());
    EXPECT_FALSE(overlay->canSelectAll());
    EXPECT_FALSE(overlay->canDelete());
    EXPECT_FALSE(overlay->onKeyDown(KeyEvent(lumo::gui::KcRight, 0, false)));
    // Without a set the press is still consumed, and add mode is off afterwards.
    overlay->setActive(true);
    EXPECT_TRUE(overlay->onMouseDown(press(10, 10)));
    EXPECT_FALSE(overlay->isActive());
}

}  // namespace cp_overlay_test
