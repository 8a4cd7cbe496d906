/*
 * Provides what the overlay and point widget tests share: a set of control points and an overlay
 * on the root that logs its change hooks. makeSet ties the two together and may be called again to
 * start over with another capacity. Tests then add points straight to the set, build events with
 * press and moveTo, pass them to the handlers themselves and compare the log.
 */
#pragma once

#include <string>
#include <vector>

#include "gui/Widget.h"
#include "gui/widgets/tests/WidgetsFixture.h"
#include "guiext/ControlPointSet.h"
#include "guiext/tests/HandleTestFilter.h"
#include "guiext/velm/ControlPointOverlay.h"

namespace overlay_testing {

using namespace widgets_testing;
using lumo::guiext::ControlPoint;
using lumo::guiext::ControlPointOverlay;
using lumo::guiext::ControlPointSet;
using lumo::guiext::ControlPointWidget;
typedef ControlPoint::Ptr Ptr;
typedef ControlPointOverlay::Points Points;

// An overlay that records its change hooks as "before <kind>" / "after <kind> <n>" (n the
// number of current points) and its moves as "move <n>".
class RecordingOverlay : public ControlPointOverlay {
public:
    // The tests know the kinds by number: 0 a click in add mode, 1 a paste, 2 a duplicate, 3 an
    // Alt-drag copy, 4 a group, 5 an ungroup. Renumbering ChangeKind would break their expected
    // logs. The line is written before the base class runs, so anything logged from there comes
    // after it.
    void beforeChange(const Points& current, ChangeKind kind, const Points& previous) override {
        log.push_back("before " + std::to_string(kind));
        ControlPointOverlay::beforeChange(current, kind, previous);
    }
    void afterChange(const Points& current, ChangeKind kind, const Points& previous) override {
        log.push_back("after " + std::to_string(kind) + " " + std::to_string(current.size()));
        ControlPointOverlay::afterChange(current, kind, previous);
    }
    void moveControlPoints(const std::vector<Ptr>& points,
                           const std::vector<Vec>& positions) override {
        log.push_back("move " + std::to_string(points.size()));
        ControlPointOverlay::moveControlPoints(points, positions);
    }
    // Unlike the hooks above, this one does not pass the call on to the base class.
    void editFinished() override { log.push_back("edit finished"); }

    std::vector<std::string> log;
};

// A 400 x 300 overlay on the root over a set of at most `maxPoints` points with the sliders
// "brightness" and (foldable) "contrast"; options 1, points shown.
class OverlayTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // Has to be in place before makeSet, which updates the overlay's style.
        style->fonts["Small"] = style->fonts["Default"];
        makeSet(8);
    }
    void TearDown() override {
        // The overlay hangs on root, so it goes before the base fixture takes down its own parts.
        delete overlay;
        WidgetsTest::TearDown();
    }

    // Deletes the previous overlay, a null pointer and thus a no-op the first time. Widget
    // pointers obtained earlier are stale afterwards, and the log starts empty.
    void makeSet(uint64_t maxPoints) {
        delete overlay;
        set = lumo::util::SharedPtr<ControlPointSet>(
            new ControlPointSet(lumo::guiext::handletest::makeFilter(maxPoints)));
        lumo::guiext::ControlPointParameterUi ui;
        set->setParameterDescription(str("diameter"), ui);
        set->setParameterDescription(str("activated"), ui);
        ui.label = str("Brightness");
        ui.abbreviation = str("B");
        ui.order = 0;
        set->setParameterDescription(str("brightness"), ui);
        ui.label = str("Contrast");
        ui.abbreviation = str("C");
        ui.order = 1;
        ui.flag = true;
        set->setParameterDescription(str("contrast"), ui);
        overlay = new RecordingOverlay;
        root->addChild(overlay);
        overlay->updateStyle();
        overlay->resize(400, 300);
        overlay->setFlags(1);
        // Handed over once the descriptions, size and flags are set.
        overlay->setControlPointSet(set);
        overlay->setPointsVisible(true);
    }

    // A point centred at a position in overlay coordinates.
    Ptr pointAt(double x, double y) {
        // Bypasses the overlay's commands, so no hook is logged and the point does not become
        // current. 400 and 300 must match the size given in makeSet: (100, 150) becomes (0.25,
        // 0.5).
        const Ptr p = set->addControlPoint();
        p->setCenter(x / 400, y / 300);
        return p;
    }

    static lumo::gui::MouseButtonEvent press(double x, double y, unsigned modifiers = 0,
                                             int button = lumo::gui::MbLeft) {
        lumo::gui::MouseButtonEvent e({0, 0}, modifiers, button, 1);
        // Handlers are called directly, so the position in the receiver's coordinates is filled in
        // by hand.
        e.position = Vec(x, y);
        e.pressPosition = e.position;
        return e;
    }
    static lumo::gui::MouseEvent moveTo(double x, double y, unsigned modifiers = 0) {
        lumo::gui::MouseEvent e({0, 0}, modifiers);
        e.position = Vec(x, y);
        return e;
    }

    ControlPointWidget* widgetOf(const Ptr& p) { return overlay->widgetFor(p); }

    lumo::util::SharedPtr<ControlPointSet> set;
    RecordingOverlay* overlay = nullptr;
};

}  // namespace overlay_testing
