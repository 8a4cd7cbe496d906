/*
 * Shows the points of a control-point set as widgets over an image and turns mouse and key input
 * into changes of that set. Signals of the set create, retire and re-place the widgets; signals of
 * the widgets come back here and go on to the selection, the moves and the overridable hooks.
 * Positions are stored relative to the image and pass through storedToControl and controlToStored
 * on their way to and from the screen. A duplicate drag spans two calls, startDuplicateDrag and
 * endDuplicateDrag, which share _dragDuplicateSource and _suppressWidgetCreation.
 */
#include "guiext/velm/ControlPointOverlay.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Application.h"
#include "gui/GenericViewport.h"
#include "gui/LinearFadeAnimation.h"

namespace lumo::guiext {

namespace {

using lumo::gui::Canvas;
using lumo::gui::CanvasColor;
using lumo::gui::GuiTransform;
using String = lumo::text::FastString<char>;
using Vec = ControlPointOverlay::Vec;
using Rect = ControlPointOverlay::Rect;

const String kDiameter("diameter", lumo::text::MrmStatic);
constexpr unsigned kCursorControlPoint = 9;
constexpr double kFadeSeconds = 0.3;

// A rubber band dragged up or left has its start beyond its end. Corners (30, 10) and (10, 40)
// become mins (10, 10) and maxs (30, 40), which the hit test and the painting rely on.
Rect ordered(const Rect& r) {
    return Rect(Vec(std::min(r.mins.x, r.maxs.x), std::min(r.mins.y, r.maxs.y)),
                Vec(std::max(r.mins.x, r.maxs.x), std::max(r.mins.y, r.maxs.y)));
}

}  // namespace

ControlPointOverlay::ControlPointOverlay()
    : Widget(true, true), _pointLayer(true, false), _addModeCatcher(false, true) {
    addChild(&_pointLayer);
    addChild(&_addModeCatcher);
    _addModeCatcher.bringToFront();
    _addModeCatcher.hide();
    _rubberBandOuterPen.color = CanvasColor(1, 1, 1, 1);
    _rubberBandPen.color = CanvasColor(1, 1, 1, 1);
}

// The point widgets go first, while the layer that holds them still exists. The connections must
// be cut because their callbacks capture this overlay.
ControlPointOverlay::~ControlPointOverlay() {
    deleteWidgets();
    deleteRetired();
    if (_parentConnection.connected()) {
        _parentConnection.disconnect();
    }
    if (_keyDownConnection.connected()) {
        _keyDownConnection.disconnect();
        _keyUpConnection.disconnect();
    }
    disconnectSet();
    // The other overlay may have been linked elsewhere since, so its pointer is cleared only if it
    // still leads here.
    if (_linkedOverlay && _linkedOverlay->_linkedOverlay == this) {
        _linkedOverlay->_linkedOverlay = nullptr;
    }
    // Both layers are members and are destroyed before the Widget base, so they are detached while
    // they are still alive.
    removeAllChildren();
}

void ControlPointOverlay::disconnectSet() {
    for (lumo::util::Connection& c : _setConnections) {
        c.disconnect();
    }
    _setConnections.clear();
}

// Swaps the set in a fixed order: cut the old signals, store the new set, connect to it, then
// rebuild all widgets. A null set is allowed and leaves the overlay without widgets. Text copied
// from the former set is dropped as well.
void ControlPointOverlay::setControlPointSet(const lumo::util::SharedPtr<ControlPointSet>& set) {
    if (set == _set) {
        return;
    }
    disconnectSet();
    _set = set;
    _clipboard = String();
    if (_set) {
        ControlPointSet& s = *_set;
        _setConnections.push_back(s.controlPointAdded.connect([this](const ControlPoint::Ptr& p) {
            // During a duplicate drag startDuplicateDrag binds widgets to points itself; a widget
            // made here too would show the copy twice.
            if (!_suppressWidgetCreation) {
                createWidget(p);
            }
        }));
        _setConnections.push_back(
            s.controlPointRemoved.connect([this](const ControlPoint::Ptr& p) { removeWidget(p); }));
        _setConnections.push_back(
            s.centerChanged.connect([this](const ControlPoint::Ptr&) { relayout(); }));
        _setConnections.push_back(s.parameterChanged.connect(
            [this](const ControlPoint::Ptr&, const String&) { repaint(); }));
        _setConnections.push_back(s.selectionChanged.connect([this](const ControlPoint::Ptr& p) {
            // The flag is read from the set at the moment of the signal, so listeners get the
            // state after the change.
            selectionChanged.emit(p, _set && _set->isSelected(p));
        }));
    }
    rebuildWidgets();
}

void ControlPointOverlay::setFilter(const lumo::filtering::SharedFilter& filter) {
    if (filter == _filter) {
        return;
    }
    _filter = filter;
    if (!filter) {
        setControlPointSet(lumo::util::SharedPtr<ControlPointSet>());
        return;
    }
    lumo::util::SharedPtr<ControlPointSet> set(new ControlPointSet(filter));
    // The set is filled before it is attached, so its points get their widgets in one pass through
    // rebuildWidgets and not one by one through the added signal.
    set->rebuildFromFilter();
    setControlPointSet(set);
}

void ControlPointOverlay::setFlags(uint32_t flags) {
    _flags = flags;
    for (ControlPointWidget* w : _widgets) {
        w->setFlags(flags);
    }
}

void ControlPointOverlay::linkWith(ControlPointOverlay* other) {
    _linkedOverlay = other;
    if (other) {
        other->_linkedOverlay = this;
    }
}

// While a rubber band is being dragged the new cursor is only remembered; onMouseUp applies it
// when the drag ends.
void ControlPointOverlay::setCursorOverride(bool enabled, unsigned cursor) {
    _cursorOverride = enabled;
    _cursor = cursor;
    if (!enabled) {
        setCursorId(0);
    } else if (!_rubberBandActive) {
        setCursorId(cursor);
    }
}

void ControlPointOverlay::deleteWidgets() {
    std::vector<ControlPointWidget*> old;
    // The list is emptied before the first delete, so code that reaches the overlay during
    // destruction finds no half-deleted widgets in it.
    old.swap(_widgets);
    for (ControlPointWidget* w : old) {
        delete w;
    }
}

void ControlPointOverlay::rebuildWidgets() {
    deleteWidgets();
    if (_set) {
        for (int i = 0; i < _set->numControlPoints(); ++i) {
            createWidget(_set->controlPoint(i));
        }
    }
    relayout();
}

// A linear search by point identity; it returns null when the point has no widget here, as for a
// point known only to the linked overlay.
ControlPointWidget* ControlPointOverlay::widgetFor(const ControlPoint::Ptr& point) const {
    for (ControlPointWidget* w : _widgets) {
        if (w->controlPoint() == point) {
            return w;
        }
    }
    return nullptr;
}

// Builds the widget for one point and wires its signals. The flags, the point and the position are
// set before the connections are made, so setting up the initial state does not call back into
// this overlay.
ControlPointWidget* ControlPointOverlay::createWidget(const ControlPoint::Ptr& point) {
    auto* w = new ControlPointWidget(this);
    _widgets.push_back(w);
    w->setFlags(_flags);
    w->setControlPoint(_set.get(), point);
    _pointLayer.addChild(w);
    placeWidget(w);
    // The twirler is checked when the sliders are collapsed, hence the negation.
    w->twirler().setChecked(!_slidersExpanded);
    w->updateVisibility();
    w->expandedChanged.connect([this](bool expanded) { setSlidersExpanded(expanded); });
    w->dragStarted.connect([this] { dragStarted.emit(); });
    w->dragEnded.connect([this] { dragEnded.emit(); });
    w->moveRequested.connect([this](const ControlPointWidget::MoveRequest& r) {
        // Shift held at the press moves the whole selection; otherwise only the dragged widget
        // moves. The position is reported after the move, so listeners see where the dragger ended
        // up.
        movePoints(r.displacement, r.widget, r.shiftAtPress);
        controlPointDragged.emit(r.widget->draggerCenter());
    });
    w->duplicateDragStarted.connect([this](ControlPointWidget* cw) { startDuplicateDrag(cw); });
    w->duplicateDragEnded.connect([this](ControlPointWidget*) { endDuplicateDrag(); });
    w->parameterEdited.connect([this](const String& n, float v) { applyParameterEdit(n, v); });
    // Temporary values go straight to the selected points and bypass the setParameter hook; only
    // parameterEdited takes the path through applyParameterEdit.
    w->temporaryParameterChanged.connect([this](const String& n, float v) {
        if (_set) {
            for (const ControlPoint::Ptr& p : _set->selection()) {
                p->setParameterValue(n, v);
            }
        }
    });
    w->editFinished.connect([this] { editFinished(); });
    w->draggerPressed.connect([this] {
        if (_set) {
            focusControlPoint(_set->currentControlPoint());
        }
    });
    w->contextMenuRequested.connect([this] { showContextMenu(); });
    // While one slider is dragged, the sliders of the other widgets turn fully transparent to
    // leave the view clear; sliderReleased gives all of them their colour back. The diameter is
    // not reported through parameterModified, but it fades the other sliders too.
    w->parameterDragged.connect([this, w](const String& n, double v) {
        if (!(_flags & CpoParameterModification)) {
            return;
        }
        if (!(n == kDiameter)) {
            parameterModified.emit(n, v);
        }
        for (ControlPointWidget* other : _widgets) {
            if (other != w) {
                other->setSliderColor(Widget::Color(0, 0, 0, 0));
            }
        }
    });
    w->sliderReleased.connect([this] {
        if (!(_flags & CpoParameterModification)) {
            return;
        }
        parameterModificationEnded.emit();
        for (ControlPointWidget* other : _widgets) {
            other->setSliderColor(Widget::Color(1, 1, 1, 1));
        }
    });
    if (_linkedOverlay) {
        // A twin is found only if the linked overlay already has a widget for this very point, so
        // the overlay that builds its widgets second makes the connection.
        if (ControlPointWidget* twin = _linkedOverlay->widgetFor(point)) {
            w->setPartner(twin);
        }
    }
    return w;
}

void ControlPointOverlay::removeWidget(const ControlPoint::Ptr& point) {
    const auto it = std::find_if(_widgets.begin(), _widgets.end(),
                                 [&](ControlPointWidget* w) { return w->controlPoint() == point; });
    if (it == _widgets.end()) {
        return;
    }
    ControlPointWidget* w = *it;
    // Once out of the list the widget is no longer painted, moved or found by widgetFor, although
    // the object lives on.
    _widgets.erase(it);
    // The removal may come from inside one of the widget's own signals (its context menu's
    // Delete); it is deleted once that has returned, at the next paint or with the overlay.
    w->hide();
    _pointLayer.removeChild(w);
    _retired.push_back(w);
}

void ControlPointOverlay::deleteRetired() {
    // Same swap as in deleteWidgets: the member list is empty before the first destructor runs.
    std::vector<ControlPointWidget*> retired;
    retired.swap(_retired);
    for (ControlPointWidget* w : retired) {
        delete w;
    }
}

void ControlPointOverlay::placeWidget(ControlPointWidget* w) {
    w->placeAt(storedToControl(w->controlPoint()->center()));
    // No animation is passed, so a new or moved widget takes the current visibility at once; only
    // setPointsVisible fades.
    w->setPointVisible(_pointsVisible);
}

Vec ControlPointOverlay::imageSizeForControl() {
    return hasContainer() ? container()->imageSize(this) : size();
}

// Goes from stored to image units, then to pixels, then through the container's transform. Without
// a mapper, stored (0.5, 0.25) on a 400 by 200 image gives (200, 50); a container scale of 2 with
// an offset of 10 makes that (410, 110).
Vec ControlPointOverlay::storedToControl(const Vec& stored) {
    Vec p = _positionMapper ? _positionMapper->toImage(stored) : stored;
    const Vec s = imageSizeForControl();
    p = Vec(p.x * s.x, p.y * s.y);
    return hasContainer() ? container()->imageToControlTransform(this).map(p) : p;
}

// Undoes storedToControl step by step in reverse order, so a change to one needs the matching
// change in the other. (410, 110) from the example there comes back as (0.5, 0.25).
Vec ControlPointOverlay::controlToStored(const Vec& control) {
    Vec q = hasContainer() ? container()->imageToControlTransform(this).inverse().map(control)
                           : control;
    const Vec s = imageSizeForControl();
    // An image with no width or height yields 0 on that axis instead of a division by zero.
    q = Vec(s.x != 0 ? q.x / s.x : 0.0, s.y != 0 ? q.y / s.y : 0.0);
    return _positionMapper ? _positionMapper->fromImage(q) : q;
}

Vec ControlPointOverlay::unitVectorToControl(const Vec& unit) {
    Vec v = unit;
    if (_positionMapper) {
        const Vec k = _positionMapper->scale(unit);
        v = Vec(unit.x != 0 ? k.x / unit.x : 0.0, unit.y != 0 ? k.y / unit.y : 0.0);
    }
    const Vec s = imageSizeForControl();
    v = Vec(v.x * s.x, v.y * s.y);
    if (hasContainer()) {
        // Only the scale of the transform is used, since a length must not pick up the offset that
        // a position gets.
        const Vec k = container()->imageToControlTransform(this).scale();
        v = Vec(v.x * k.x, v.y * k.y);
    }
    return v;
}

void ControlPointOverlay::setPositionMapper(const PositionMapper::Ptr& mapper) {
    if (mapper == _positionMapper) {
        return;
    }
    _positionMapper = mapper;
    relayout();
}

Rect ControlPointOverlay::imageRect() {
    return hasContainer() ? container()->visibleImageRect(this) : Rect(size());
}

// A hidden overlay puts no limit on positions. Otherwise the test is made in stored coordinates,
// where the image spans 0 to 1, with a margin of 0.001 so that rounding in the conversion does not
// reject a point on the edge.
bool ControlPointOverlay::contains(const Vec& p) {
    if (!visible()) {
        return true;
    }
    const Vec q = controlToStored(p);
    return -0.001 <= q.x && q.x < 1.001 && -0.001 <= q.y && q.y < 1.001;
}

// With a fixed number of points this overload leaves the mode alone, and asking it to activate
// also trips the assertion.
void ControlPointOverlay::setActive(bool active) {
    LUMO_ASSERT(!fixedCpCount() || !active);
    if (fixedCpCount()) {
        return;
    }
    if (active != _active) {
        setActive(active, String());
    }
}

void ControlPointOverlay::setActive(bool active, const String& pointText) {
    // The template is replaced even when the mode stays the same, so a second call during add mode
    // can change what the next click adds. The plain overload passes an empty text and so clears
    // it on leaving the mode.
    _addTemplate = pointText;
    if (active == _active) {
        return;
    }
    _active = active;
    // Listeners hear of the change before the selection is cleared and the catcher is shown or
    // hidden.
    activeChanged.emit(active);
    if (active && _set) {
        _set->setSelection(Points());
        _addModeCatcher.show();
        _addModeCatcher.setCursorId(kCursorControlPoint);
    } else {
        _addModeCatcher.hide();
    }
}

void ControlPointOverlay::setPointsVisible(bool show) {
    if (show == _pointsVisible) {
        return;
    }
    _pointsVisible = show;
    for (ControlPointWidget* w : _widgets) {
        // Each widget gets an animation object of its own.
        w->setPointVisible(show, new lumo::gui::SmoothFadeAnimation(kFadeSeconds));
    }
}

// Changes this overlay only. setSlidersExpanded calls it on both partners; if it forwarded to the
// link itself, the two would call each other without end.
void ControlPointOverlay::setSlidersExpandedHere(bool expanded) {
    _slidersExpanded = expanded;
    for (ControlPointWidget* w : _widgets) {
        w->twirler().setChecked(!expanded);
        w->updateVisibility();
    }
}

void ControlPointOverlay::setSlidersExpanded(bool expanded) {
    setSlidersExpandedHere(expanded);
    if (_linkedOverlay) {
        _linkedOverlay->setSlidersExpandedHere(expanded);
    }
}

void ControlPointOverlay::focusControlPoint(const ControlPoint::Ptr& point) {
    // A null point, or one without a widget, is ignored.
    if (ControlPointWidget* w = point ? widgetFor(point) : nullptr) {
        w->focusDragger();
    }
}

void ControlPointOverlay::onResize() {
    _pointLayer.resize(size());
    _pointLayer.setTransform(GuiTransform());
    // Needed although relayout does it too, because relayout returns early while there is no set
    // or no parent.
    layoutCatcher();
    relayout();
}

void ControlPointOverlay::layoutCatcher() {
    if (hasContainer()) {
        // The catcher covers just the visible part of the image, so its cursor shows where a click
        // would add a point.
        const Rect r = container()->visibleImageRect(this);
        _addModeCatcher.setGeometry(r.mins.x, r.mins.y, r.width(), r.height());
    } else {
        _addModeCatcher.setGeometry(0, 0, width(), height());
    }
}

void ControlPointOverlay::relayout() {
    if (!_set || !parent()) {
        return;
    }
    for (ControlPointWidget* w : _widgets) {
        // A detached point no longer belongs to the layout, so its widget stays where it is.
        if (!w->controlPoint()->isDetached()) {
            placeWidget(w);
        }
    }
    layoutCatcher();
    repaint();
}

void ControlPointOverlay::parentChanged(Widget*) {
    // The overlay may have moved to another parent; without this the former one would go on
    // triggering relayouts.
    if (_parentConnection.connected()) {
        _parentConnection.disconnect();
    }
    if (parent()) {
        _parentConnection = parent()->OnMoved.connect([this] { relayout(); });
    }
}

void ControlPointOverlay::viewportChanged(lumo::gui::GenericViewport* vp) {
    // The two key connections are made and cut as a pair, so testing one covers both.
    if (_keyDownConnection.connected()) {
        _keyDownConnection.disconnect();
        _keyUpConnection.disconnect();
    }
    _keyViewport = vp;
    if (vp) {
        _keyDownConnection = vp->OnKeyDown.connect(
            [this](const lumo::gui::KeyEvent& e) { forwardUnhandledKeyDown(e); });
        _keyUpConnection =
            vp->OnKeyUp.connect([this](const lumo::gui::KeyEvent& e) { forwardUnhandledKeyUp(e); });
    }
}

// Runs for key events signalled by the viewport, so Escape leaves add mode and the point widgets
// see keys even when the overlay does not have the focus.
void ControlPointOverlay::forwardUnhandledKeyDown(const lumo::gui::KeyEvent& event) {
    if (event.keyCode == lumo::gui::KcEscape) {
        setActive(false);
        return;
    }
    for (ControlPointWidget* w : _widgets) {
        w->forwardKeyDown(event);
    }
}

void ControlPointOverlay::forwardUnhandledKeyUp(const lumo::gui::KeyEvent& event) {
    for (ControlPointWidget* w : _widgets) {
        w->forwardKeyUp(event);
    }
}

// Adds one point at the click and brackets it with beforeChange and afterChange, so that an undo
// layer sees a single step. Add mode ends and addFinished is sent on each path, whether or not a
// point came out of it.
bool ControlPointOverlay::addAt(const lumo::gui::MouseButtonEvent& event) {
    if (!_set) {
        setActive(false);
        addFinished.emit();
        return true;
    }
    addStarted.emit();
    const Vec stored = controlToStored(event.position);
    const ChangeKind kind = _addTemplate.length() > 0 ? CkAddCopy : CkAdd;
    beforeChange(Points(), kind, Points());
    const ControlPoint::Ptr point = _addTemplate.length() > 0
                                        ? _set->addControlPointFromXml(_addTemplate, false)
                                        : _set->addControlPoint();
    if (point) {
        // The centre is set before afterChange so that the recorded step already contains the
        // final position.
        point->setCenter(stored.x, stored.y);
        _set->selectOnly(point);
        const Points selection = _set->selection();
        afterChange(selection, kind, selection);
        // Relies on the added signal having created the widget; without one this does nothing.
        focusControlPoint(point);
        controlPointAddedByClick.emit(event);
    } else {
        // A full set (or refused text) adds nothing, but the change opened above is closed,
        // so that an undo layer never stays inside a half-recorded step.
        afterChange(Points(), kind, Points());
    }
    setActive(false);
    addFinished.emit();
    return true;
}

bool ControlPointOverlay::onMouseDown(const lumo::gui::MouseButtonEvent& event) {
    if (event.clickCount > 1) {
        return false;
    }
    // Focus is taken before the checks below, so a single press with another button also directs
    // the keyboard here.
    setFocus();
    if (_interactionDisabled || event.button != lumo::gui::MbLeft ||
        (event.modifiers & lumo::gui::ModControl)) {
        return false;
    }
    if (_active) {
        const Rect r = imageRect();
        // A press outside the visible image does not add a point; it goes on to the rubber band
        // like a press without add mode.
        if (!hasContainer() || r.contains(event.position)) {
            return addAt(event);
        }
    }
    bool result = false;
    if (_rubberBandEnabled &&
        (_rubberBandModifiers == 0 ||
         (_rubberBandModifiers | lumo::gui::ModLeftButton) == event.modifiers)) {
        if (_cursorOverride) {
            setCursorId(0);
        }
        _rubberBandActive = true;
        _rubberBandStart = event.position;
        _rubberBand = Rect(event.position, event.position);
        result = true;
    }
    clickedOutsideAddMode.emit(event);
    return result;
}

bool ControlPointOverlay::onDrag(const lumo::gui::MouseEvent& event) {
    if (!_rubberBandActive) {
        return false;
    }
    // The corners stay in drag order; ordered() sorts them wherever the band is used.
    _rubberBand = Rect(_rubberBandStart, event.position);
    repaint();
    return true;
}

bool ControlPointOverlay::onMouseUp(const lumo::gui::MouseButtonEvent& event) {
    if (event.button != lumo::gui::MbLeft || !_rubberBandActive) {
        return false;
    }
    if (_cursorOverride) {
        setCursorId(_cursor);
    }
    _rubberBandActive = false;
    if (_set) {
        Points selection;
        // With Command or Shift the band adds to the selection, otherwise it replaces it. A click
        // without a drag gives an empty box that contains no centre, so it clears the selection
        // when neither key is held.
        if (event.modifiers & (lumo::gui::ModCommand | lumo::gui::ModShift)) {
            selection = _set->selection();
        }
        const Rect box = ordered(_rubberBand);
        for (ControlPointWidget* w : _widgets) {
            const Vec c = w->draggerCenter();
            if (w->visible() && box.mins.x <= c.x && c.x < box.maxs.x && box.mins.y <= c.y &&
                c.y < box.maxs.y) {
                selection.insert(w->controlPoint());
            }
        }
        _set->setSelection(selection);
        focusControlPoint(_set->currentControlPoint());
    }
    _rubberBand = Rect(Vec(0, 0), Vec(0, 0));
    repaint();
    return true;
}

// Moves only the widget of the current point, never the whole selection, and returns false if
// there is no current point or its widget is hidden.
bool ControlPointOverlay::moveCurrentByArrow(int key, unsigned modifiers) {
    Vec direction(0, 0);
    switch (key) {
        case lumo::gui::KcLeft:
            direction = Vec(-1, 0);
            break;
        case lumo::gui::KcUp:
            direction = Vec(0, -1);
            break;
        case lumo::gui::KcRight:
            direction = Vec(1, 0);
            break;
        // onKeyDown passes nothing but the four arrow keys, so this is Down.
        default:
            direction = Vec(0, 1);
            break;
    }
    const double step = (modifiers & lumo::gui::ModShift) ? 10 : 2;
    // Divides out the zoom so that a step looks the same at each scale: at a global scale of 2, a
    // Shift step of 10 becomes 5 units here.
    const Vec k = globalTransform().inverse().scale();
    const Vec d(direction.x * step * k.x, direction.y * step * k.y);
    const ControlPoint::Ptr current = _set ? _set->currentControlPoint() : ControlPoint::Ptr();
    if (!current) {
        return false;
    }
    ControlPointWidget* widget = widgetFor(current);
    if (widget == nullptr) {
        LUMO_FAIL("widget != NULL");
        return false;
    }
    if (!widget->visible()) {
        return false;
    }
    movePoints(d, widget, false);
    editFinished();
    return true;
}

// Commands compare the modifiers for equality, so Command with Shift and A does not select all.
// Returning false leaves the key to others; Delete and Backspace are consumed whatever the
// modifiers.
bool ControlPointOverlay::onKeyDown(const lumo::gui::KeyEvent& event) {
    const unsigned m = event.modifiers;
    const bool command = m == lumo::gui::ModCommand;
    switch (event.keyCode) {
        case lumo::gui::KcBackspace:
        case lumo::gui::KcDelete:
            deleteSelection();
            return true;
        case lumo::gui::KcEscape:
            if (!_active) {
                return false;
            }
            setActive(false);
            return true;
        case lumo::gui::KcLeft:
        case lumo::gui::KcUp:
        case lumo::gui::KcRight:
        case lumo::gui::KcDown:
            if (_flags & CpoArrowKeysIgnored) {
                // The key counts as handled although nothing moves, so it does not reach another
                // handler.
                return true;
            }
            return moveCurrentByArrow(event.keyCode, m);
        case lumo::gui::KcA:
            if (!command) {
                return false;
            }
            selectAll();
            return true;
        case lumo::gui::KcC:
            if (!command) {
                return false;
            }
            copy();
            return true;
        case lumo::gui::KcV:
            if (!command) {
                return false;
            }
            paste();
            return true;
        case lumo::gui::KcD:
            if (!command) {
                return false;
            }
            if (canDuplicate()) {
                duplicateSelection();
            } else {
                beep();
            }
            return true;
        case lumo::gui::KcE:
            if (m != 0) {
                return false;
            }
            setSlidersExpanded(!_slidersExpanded);
            return true;
        case lumo::gui::KcG:
            if (command) {
                groupSelection();
                return true;
            }
            if (m == (lumo::gui::ModCommand | lumo::gui::ModShift)) {
                ungroupSelection();
                return true;
            }
            return false;
        default:
            return false;
    }
}

void ControlPointOverlay::movePoints(const Vec& displacement, ControlPointWidget* dragged,
                                     bool allSelected) {
    if (!_set) {
        return;
    }
    std::vector<ControlPointWidget*> targets;
    for (ControlPointWidget* w : _widgets) {
        if (allSelected ? _set->isSelected(w->controlPoint()) : w == dragged) {
            targets.push_back(w);
        }
    }
    Vec d = displacement;
    for (ControlPointWidget* w : targets) {
        // Each widget may cut down the shared displacement, and all of them then move by what is
        // left, so a group keeps its shape when one member reaches a limit.
        w->clampMove(d);
    }
    std::vector<ControlPoint::Ptr> points;
    std::vector<Vec> positions;
    for (ControlPointWidget* w : targets) {
        points.push_back(w->controlPoint());
        // All targets are computed before the first point moves, because a changed centre triggers
        // relayout, which shifts the draggers these positions are read from.
        positions.push_back(controlToStored(w->draggerCenter() + d));
    }
    // In a duplicate drag the points are set directly, without the moveControlPoints hook: the
    // open CkDragDuplicate change already covers the movement.
    if (_suppressWidgetCreation) {
        for (size_t i = 0; i < points.size(); ++i) {
            points[i]->setCenter(positions[i].x, positions[i].y);
        }
    } else {
        moveControlPoints(points, positions);
    }
}

// Starts a drag that leaves a duplicate behind. The copy is made with widget creation suppressed,
// the widget under the mouse is rebound to it, and the source gets a new widget in the old place.
// The drag goes on with the same widget and carries the copy.
void ControlPointOverlay::startDuplicateDrag(ControlPointWidget* w) {
    if (!canDuplicate()) {
        return;
    }
    const ControlPoint::Ptr source = w->controlPoint();
    _dragDuplicateSource = source;
    Points sources;
    sources.insert(source);
    beforeChange(Points(), CkDragDuplicate, sources);
    _suppressWidgetCreation = true;
    ControlPoint::Ptr copy;
    try {
        copy = _set->addControlPointFromXml(source->toXml(), true);
    } catch (const lumo::Exception&) {
        copy = ControlPoint::Ptr();
    }
    if (!copy) {
        // The drag moves the source itself; the change opened above is closed at once.
        _suppressWidgetCreation = false;
        _dragDuplicateSource = ControlPoint::Ptr();
        afterChange(Points(), CkDragDuplicate, sources);
        return;
    }
    w->rebindControlPoint(copy);
    createWidget(source);
    _set->selectOnly(copy);
}

// Ends suppression in any case, then closes the change opened at the start. The source is null if
// that drag made no copy, and the change has then been closed already, so nothing more is
// recorded.
void ControlPointOverlay::endDuplicateDrag() {
    _suppressWidgetCreation = false;
    const ControlPoint::Ptr source = _dragDuplicateSource;
    _dragDuplicateSource = ControlPoint::Ptr();
    if (!source || !_set) {
        return;
    }
    Points sources;
    sources.insert(source);
    afterChange(_set->selection(), CkDragDuplicate, sources);
}

void ControlPointOverlay::applyParameterEdit(const String& name, float value) {
    if (_set) {
        setParameter(_set->selection(), name, value);
    }
}

// The loop behind applyParameterEdit, kept separate so that an override sees the affected points
// together with the name and value.
void ControlPointOverlay::setParameter(const Points& points, const String& name, float value) {
    for (const ControlPoint::Ptr& p : points) {
        p->setParameterValue(name, value);
    }
}

void ControlPointOverlay::moveControlPoints(const std::vector<ControlPoint::Ptr>& points,
                                            const std::vector<Vec>& positions) {
    // If the lists differ in length, the surplus entries are ignored.
    for (size_t i = 0; i < points.size() && i < positions.size(); ++i) {
        points[i]->setCenter(positions[i].x, positions[i].y);
    }
}

void ControlPointOverlay::beep() {
    if (lumo::gui::hasApplication()) {
        lumo::gui::application()->beep();
    }
}

void ControlPointOverlay::paint(Canvas& canvas) {
    deleteRetired();
    for (ControlPointWidget* w : _widgets) {
        if (!w->showsDiameter() || w->controlPoint()->isDetached()) {
            continue;
        }
        const double d = w->controlPoint()->parameterValue(kDiameter);
        const Vec s = unitVectorToControl(Vec(1, 1));
        // The diameter is a fraction of the image diagonal. For an 800 by 600 image on screen the
        // diagonal is 1000, so a diameter of 0.2 gives a radius of 100.
        const double r = std::sqrt(s.x * s.x + s.y * s.y) * d * 0.5;
        const Vec c = w->draggerCenter();
        // Written as a negation so that NaN is skipped along with zero and negative radii.
        if (!(r > 0) || !std::isfinite(r)) {
            continue;
        }
        lumo::gui::Pen inner;
        inner.color = CanvasColor(0, 0, 0, 0.75f);
        inner.width = 2;
        canvas.drawRoundedRect(Rect(c - Vec(r - 1, r - 1), c + Vec(r - 1, r - 1)), inner,
                               std::max(0.0, r - 2));
        lumo::gui::Pen outer;
        outer.color = CanvasColor(1, 1, 1, 0.75f);
        outer.width = 1.5;
        // A corner radius of half the side turns the square into a circle.
        canvas.drawRoundedRect(Rect(c - Vec(r, r), c + Vec(r, r)), outer, r);
    }
    const Rect band = ordered(_rubberBand);
    // A press without movement, or a drag along one axis only, has no area and draws nothing.
    if (_rubberBandActive && band.width() > 0 && band.height() > 0) {
        const Rect box = band + Vec(0.5, 0.5);
        const CanvasColor fill(1, 1, 1, 0.5f);
        canvas.fillRectGradient(box, lumo::gui::CornerColors{fill, fill, fill, fill});
        canvas.drawRect(box, _rubberBandPen);
        canvas.drawRect(box, _rubberBandOuterPen);
    }
}

}  // namespace lumo::guiext
