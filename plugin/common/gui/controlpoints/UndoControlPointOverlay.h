#pragma once

#include <vector>

#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "guiext/velm/ControlPointOverlay.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::util {
class ICommand;
}

namespace lumo::plugin_common {

// The control-point overlay the products put on the preview: every deletion, move, value
// change, addition, duplication, grouping and ungrouping goes into the controller's history as
// one undo step. It also follows the controller: its add-point modes arm the overlay, and while
// a point is being added or dragged the loupe shows, following the dragged knob.
class UndoControlPointOverlay : public guiext::ControlPointOverlay {
public:
    using Confirmation = util::Function0<bool>;

    UndoControlPointOverlay();
    ~UndoControlPointOverlay() override;

    // An overlay over a module's points (reported when there are none) whose history texts
    // begin with `category`, as a module's control-point control is made.
    static UndoControlPointOverlay* forModule(
        const util::SharedPtr<guiext::ControlPointSet>& points, const String& category);

    // The first field of the history texts; "SELECTIVE ADJUSTMENTS" while empty.
    void setHistoryCategory(const String& category) { _category = category; }
    void setFadeOnHover(bool fade) { _fadeOnHover = fade; }
    // Asked before two or more selected points are deleted; the window's question by default.
    void setDeleteConfirmation(const Confirmation& confirm) { _confirmDelete = confirm; }

    util::Signal0 aboutToDelete;
    // The history text of a deletion; empty when the user declined it.
    util::Signal1<String> controlPointsDeleted;
    // At the end of every press the overlay receives.
    util::Signal1<gui::MouseEvent> mousePressed;

    void onHoverEnter() override { fadePoints(true); }
    void onHoverLeave() override { fadePoints(false); }
    bool onMouseDown(const gui::MouseButtonEvent& event) override;

    void removeControlPoints(const Points& points) override;
    void setParameter(const Points& points, const String& name, float value) override;
    void moveControlPoints(const std::vector<guiext::ControlPoint::Ptr>& points,
                           const std::vector<Vec>& positions) override;
    void editFinished() override;
    void beforeChange(const Points& current, ChangeKind kind, const Points& previous) override;
    void afterChange(const Points& current, ChangeKind kind, const Points& previous) override;

private:
    // Into the controller's history, or run at once when there is none.
    void handOver(util::ICommand* command);
    String firstField() const;
    String names(const Points& points) const;
    void fadePoints(bool in);
    void followDraggedKnob(const Vec& position);

    Points _selectionBefore;
    Points _selectionAfter;
    guiext::Memento::Ptr _mementoBefore;
    guiext::Memento::Ptr _mementoAfter;
    String _pendingDescription;
    String _defaultCategory;
    String _category;
    std::vector<ScopedConnection> _controllerConnections;
    bool _fadeOnHover = true;
    Confirmation _confirmDelete;
};

}  // namespace lumo::plugin_common
