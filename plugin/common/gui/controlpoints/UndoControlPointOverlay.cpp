/*
 * Turns edits made on the control-point overlay into commands for the controller's history.
 * Deletions, moves and value changes each build their command directly. Structural changes are
 * bracketed by beforeChange and afterChange, which snapshot the whole set and pair the two
 * snapshots in one command. All of these end in handOver, which runs the command through the
 * history or, without one, on the spot. The constructor ties the overlay's active state and drags
 * to the controller's values.
 */
#include "plugin/common/gui/controlpoints/UndoControlPointOverlay.h"

#include <memory>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "gui/LinearFadeAnimation.h"
#include "guiext/velm/ControlPointWidget.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/ControlPointCommands.h"
#include "plugin/common/gui/ControlPointNamer.h"
#include "plugin/common/gui/base/BaseWindowForm.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;
constexpr double kFadeSeconds = 0.3;

// The null is still returned after the report, so callers have to check the result.
util::SharedPtr<ApplicationController> controllerOrReport() {
    util::SharedPtr<ApplicationController> controller = ApplicationController::getInstance();
    if (!controller) {
        LUMO_FAIL("apctrl");
    }
    return controller;
}

// The format is translated before the names go in, so the lookup key is the fixed text, such as
// "Group %*", whatever the points are called.
String action(const char* format, const String& names) {
    return text::FormatStream(i18n::translate(String(format)).c_str()).add(names).string();
}

}  // namespace

// Returns a bare new object that nothing here keeps hold of. Without a set the overlay is still
// made, and its editing methods then do nothing until it gets one.
UndoControlPointOverlay* UndoControlPointOverlay::forModule(
    const util::SharedPtr<guiext::ControlPointSet>& points, const String& category) {
    auto* overlay = new UndoControlPointOverlay;
    if (!points) {
        LUMO_FAIL("cpset");
    } else {
        overlay->setControlPointSet(points);
    }
    overlay->setFlags(1);
    overlay->setHistoryCategory(category);
    return overlay;
}

UndoControlPointOverlay::UndoControlPointOverlay()
    : _defaultCategory(i18n::translate(String("SELECTIVE ADJUSTMENTS"))),
      _confirmDelete(&confirmDeleteControlPoints) {
    const util::SharedPtr<ApplicationController> controller = controllerOrReport();
    // Without a controller only the wiring below is skipped; the default category and the
    // confirmation are already set.
    if (!controller) {
        return;
    }
    for (util::Value<bool>* mode :
         {&controller->addControlPointActive, &controller->addControlPointActive2}) {
        // The slot captures this while the signal belongs to the controller, so the connection is
        // kept in a member and must not outlast the overlay.
        _controllerConnections.push_back(
            scoped(mode->valueChanged().connect([this](const bool& on) { setActive(on); })));
    }
    // The controller outlives the windows it drives; its loupe follows adding and dragging.
    ApplicationController* c = controller.get();
    activeChanged.connect([c](const bool& on) { c->controlPointActive.set(on); });
    dragStarted.connect([c] { c->controlPointActive.set(true); });
    dragEnded.connect([c] { c->controlPointActive.set(false); });
    controlPointDragged.connect([this](const Vec& p) { followDraggedKnob(p); });
}

UndoControlPointOverlay::~UndoControlPointOverlay() = default;

void UndoControlPointOverlay::followDraggedKnob(const Vec& position) {
    if (!container()) {
        LUMO_FAIL_MSG("oic_container", "Must have a valid OnImageControl container.");
        return;
    }
    // The position is in the overlay's coordinates. The container's transform leads from image to
    // control, so its inverse gives the image position. A missing controller is passed over
    // silently here, unlike in the editing methods.
    if (const util::SharedPtr<ApplicationController> c = ApplicationController::getInstance()) {
        c->mouseImagePosition.set(
            container()->imageToControlTransform(this).inverse().map(position));
    }
}

void UndoControlPointOverlay::fadePoints(bool in) {
    if (!_fadeOnHover || !pointsVisible()) {
        return;
    }
    // Each widget gets an animation object of its own.
    for (guiext::ControlPointWidget* w : pointWidgets()) {
        w->setPointVisible(in, new gui::SmoothFadeAnimation(kFadeSeconds));
    }
}

bool UndoControlPointOverlay::onMouseDown(const gui::MouseButtonEvent& event) {
    // The base class must see the press while add mode is still on. Clearing the modes calls
    // setActive(false) through the constructor's connections, which would disarm the overlay
    // before the click could add its point. A press that is not taken leaves the modes as they
    // are.
    const bool taken = ControlPointOverlay::onMouseDown(event);
    if (taken) {
        if (const util::SharedPtr<ApplicationController> c = controllerOrReport()) {
            c->addControlPointActive.set(false);
            c->addControlPointActive2.set(false);
        }
    }
    mousePressed.emit(event);
    return taken;
}

// Takes ownership of the command. A manager receives it through release(); otherwise it is
// executed once and destroyed on return, so that edit cannot be undone.
void UndoControlPointOverlay::handOver(util::ICommand* command) {
    std::unique_ptr<util::ICommand> owned(command);
    const util::SharedPtr<ApplicationController> controller = controllerOrReport();
    const util::SharedPtr<util::CommandManager> manager =
        controller ? controller->commandManager.get() : util::SharedPtr<util::CommandManager>();
    if (manager) {
        manager->execute_it(owned.release());
    } else {
        owned->execute();
    }
}

// Serves the texts put together in this class. The delete, value and move commands are given
// _category as it is, even when empty.
String UndoControlPointOverlay::firstField() const {
    return _category.empty() ? _defaultCategory : _category;
}

String UndoControlPointOverlay::names(const Points& points) const {
    String text;
    ControlPointNamer(controlPointSet()).describe(points, false, text);
    return text;
}

void UndoControlPointOverlay::removeControlPoints(const Points& points) {
    // Emitted before any check, so a listener cannot conclude that a deletion follows: the set may
    // be missing or the user may decline.
    aboutToDelete.emit();
    if (!controlPointSet()) {
        return;
    }
    // The selection is counted, not the points passed in.
    if (controlPointSet()->selection().size() >= 2 && !_confirmDelete()) {
        controlPointsDeleted.emit(String());
        return;
    }
    auto* command = new DeleteControlPointCommand(controlPointSet(), points, _category);
    // Read before handOver, because the command no longer belongs to this method afterwards and is
    // already destroyed if there was no history.
    const String description = command->description();
    handOver(command);
    controlPointsDeleted.emit(description);
}

// Makes a command per call; joining the steps of one slide into a single entry is left to the
// history.
void UndoControlPointOverlay::setParameter(const Points& points, const String& name, float value) {
    if (controlPointSet()) {
        handOver(new SetCPValueCommand(controlPointSet(), points, name, value, _category));
    }
}

void UndoControlPointOverlay::moveControlPoints(
    const std::vector<guiext::ControlPoint::Ptr>& points, const std::vector<Vec>& positions) {
    if (controlPointSet()) {
        handOver(new SetCPCenterCommand(controlPointSet(), points, positions, _category));
    }
}

// Closes the current run of merged commands, so that the next drag or slide starts a new entry
// instead of extending the last one.
void UndoControlPointOverlay::editFinished() {
    const util::SharedPtr<ApplicationController> controller = controllerOrReport();
    if (controller && controller->commandManager.get()) {
        controller->commandManager.get()->preventMerge();
    }
}

// Must run before the set is altered, since it records the state that undo returns to. The names
// for grouping and ungrouping are also taken here, while the old structure stands.
void UndoControlPointOverlay::beforeChange(const Points& current, ChangeKind kind,
                                           const Points& previous) {
    if (!controlPointSet()) {
        return;
    }
    const String tab("\t");
    if (kind == CkUngroup) {
        _pendingDescription = firstField() + tab + action("Ungroup %*", names(previous));
    } else if (kind == CkGroup) {
        _pendingDescription = firstField() + tab + action("Group %*", names(previous));
    } else {
        // Clears the text of an earlier change, which would otherwise label a kind that
        // afterChange does not name either.
        _pendingDescription = String();
    }
    _selectionBefore = current;
    _mementoBefore = controlPointSet()->createMemento();
}

// Completes the step begun by the last beforeChange, whose snapshot, selection and text wait in
// members. The calls must therefore come in pairs, one change at a time.
void UndoControlPointOverlay::afterChange(const Points& current, ChangeKind kind,
                                          const Points& previous) {
    if (!controlPointSet()) {
        return;
    }
    const String tab("\t");
    if (kind == CkDuplicate || kind == CkDragDuplicate) {
        _pendingDescription = firstField() + tab + action("Duplicate %*", names(previous));
    } else if (kind == CkAdd || kind == CkAddCopy) {
        // An added point exists only now, so it is named from the current points; a duplication is
        // named from the previous ones. Group and ungroup keep the text made in beforeChange.
        _pendingDescription = firstField() + tab + action("Add %*", names(current));
    }
    _selectionAfter = current;
    _mementoAfter = controlPointSet()->createMemento();
    // The set is already in its final state when this command is executed.
    handOver(new MementoCommand(controlPointSet(), _mementoBefore, _mementoAfter, _selectionBefore,
                                _selectionAfter, _pendingDescription));
}

}  // namespace lumo::plugin_common
