/*
 * Declares an overlay that is at once a widget, a target for editing commands, an on-image control
 * and the coordinate checker of its own point widgets. Input arrives through the Widget overrides
 * and leads to private steps, which change the set and call the virtual hooks around or instead of
 * a direct change. A subclass that records undo steps overrides those hooks and leaves the input
 * handling as it is. State that lasts longer than one call, such as add mode, the rubber band and
 * a duplicate drag, is held in the private members.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "filtering/Filter.h"
#include "gui/Canvas.h"
#include "gui/EditInterfaces.h"
#include "gui/Widget.h"
#include "guiext/ControlPointSet.h"
#include "guiext/velm/ControlPointWidget.h"
#include "guiext/velm/IOnImageControl.h"

namespace lumo::guiext {

// What an adjustment of a point parameter reports, for views that follow it.
class ParamModificationUI {
public:
    lumo::util::Signal0 parameterModificationStarted;
    // Sent by the overlay only with CpoParameterModification set, and not for the diameter.
    lumo::util::Signal2<lumo::text::FastString<char>, double> parameterModified;
    lumo::util::Signal0 parameterModificationEnded;
};

// Option bits of the overlay; the same word goes to every point widget.
enum ControlPointOverlayFlags : uint32_t {
    CpoDeleteWhileHidden = 0x01,
    // Makes setActive(bool) return without touching add mode.
    CpoFixedCount = 0x04,
    CpoParameterModification = 0x10,
    CpoNoGrouping = 0x20,
    // Arrow keys are still consumed, but they move nothing.
    CpoArrowKeysIgnored = 0x80,
};

// The on-image editor of one control-point set: one point widget per point, adding by a click
// in add mode, rubber-band selection, keyboard commands, moves of one or several points, the
// radius rings and the fading of all points. Every change an undo layer records passes
// through the virtual hooks; this class changes the set directly. GUI thread only.
class ControlPointOverlay : public lumo::gui::Widget,
                            public lumo::gui::ICutCopyPaste,
                            public lumo::gui::IDelete,
                            public lumo::gui::ISelectAll,
                            public IOnImageControl,
                            public ParamModificationUI,
                            public ICpCoordinateChecker {
public:
    using Vec = lumo::math::GenVec<double, 2>;
    using Rect = lumo::math::GenRect<double>;
    using String = lumo::text::FastString<char>;
    typedef ControlPointSetOf Points;

    // Given to both beforeChange and afterChange, so the two calls of one step can be matched. A
    // click in add mode reports CkAddCopy when there is a template text and CkAdd otherwise.
    enum ChangeKind : int32_t {
        CkAdd = 0,
        CkAddCopy = 1,
        CkDuplicate = 2,
        CkDragDuplicate = 3,
        CkGroup = 4,
        CkUngroup = 5,
    };

    ControlPointOverlay();
    ~ControlPointOverlay() override;

    lumo::util::Signal0 addStarted;
    // Follows each attempt to add by a click, including one that added nothing. Without a set it
    // comes without addStarted before it.
    lumo::util::Signal0 addFinished;
    // Sent only when a point was really created, after afterChange and before add mode ends.
    lumo::util::Signal1<lumo::gui::MouseButtonEvent> controlPointAddedByClick;
    // Sent for each accepted left press that did not go to adding a point, also when add mode is
    // off.
    lumo::util::Signal1<lumo::gui::MouseButtonEvent> clickedOutsideAddMode;
    lumo::util::Signal1<bool> activeChanged;
    lumo::util::Signal2<ControlPoint::Ptr, bool> selectionChanged;
    lumo::util::Signal0 dragStarted;
    lumo::util::Signal0 dragEnded;
    // Carries the dragger's centre after the move, in the overlay's coordinates and not in stored
    // ones.
    lumo::util::Signal1<Vec> controlPointDragged;

    void setControlPointSet(const lumo::util::SharedPtr<ControlPointSet>& set);
    lumo::util::SharedPtr<ControlPointSet> controlPointSet() const { return _set; }
    void setFilter(const lumo::filtering::SharedFilter& filter);
    void setFlags(uint32_t flags);
    uint32_t flags() const { return _flags; }
    bool fixedCpCount() const { return (_flags & CpoFixedCount) != 0; }
    // Ties two overlays together in both directions, so that sliders expand and collapse in both.
    // Neither owns the other; the destructor clears the pointer its partner holds.
    void linkWith(ControlPointOverlay* other);
    // Stops presses from adding points or starting a rubber band. Keyboard commands do not check
    // it.
    void setInteractionDisabled(bool disabled) { _interactionDisabled = disabled; }
    void setCursorOverride(bool enabled, unsigned cursor);
    void setRubberBandEnabled(bool enabled) { _rubberBandEnabled = enabled; }
    // 0 lets a rubber band start with any modifiers; other values must match exactly.
    void setRubberBandModifiers(unsigned modifiers) { _rubberBandModifiers = modifiers; }

    // Add mode: the next left click inside the visible image adds a point, a copy of
    // `pointText` when it is not empty.
    void setActive(bool active);
    // A template given while add mode is already on replaces the former one.
    void setActive(bool active, const String& pointText);
    bool isActive() const { return _active; }

    void setPointsVisible(bool visible);
    bool pointsVisible() const { return _pointsVisible; }
    void setSlidersExpanded(bool expanded);
    bool slidersExpanded() const { return _slidersExpanded; }
    void focusControlPoint(const ControlPoint::Ptr& point);

    // The inverse of storedToControl, except on an axis where the image has no size; there it
    // gives 0 before the mapper is applied.
    Vec controlToStored(const Vec& q);
    Vec storedToControl(const Vec& p);
    Vec unitVectorToControl(const Vec& v);
    Vec imageSizeForControl();

    // The pointers stay owned by the overlay and become invalid when the set changes or, for a
    // removed point, at the next paint.
    const std::vector<ControlPointWidget*>& pointWidgets() const { return _widgets; }
    ControlPointWidget* widgetFor(const ControlPoint::Ptr& point) const;
    lumo::gui::Widget& addModeCatcher() { return _addModeCatcher; }
    bool rubberBandActive() const { return _rubberBandActive; }
    Rect rubberBand() const { return _rubberBand; }
    const String& clipboard() const { return _clipboard; }

    // Widget.
    bool acceptsClicks(const Vec&) override { return _rubberBandEnabled; }
    void paint(lumo::gui::Canvas& canvas) override;
    void onResize() override;
    void onMove() override { relayout(); }
    bool onKeyDown(const lumo::gui::KeyEvent& event) override;
    bool onMouseDown(const lumo::gui::MouseButtonEvent& event) override;
    bool onMouseUp(const lumo::gui::MouseButtonEvent& event) override;
    bool onDrag(const lumo::gui::MouseEvent& event) override;
    bool onDragStart(const lumo::gui::MouseEvent& event) override { return onDrag(event); }
    // Only reports whether a band is active; the selection is made in onMouseUp.
    bool onDragEnd(const lumo::gui::MouseEvent&) override { return _rubberBandActive; }
    void parentChanged(lumo::gui::Widget* oldParent) override;
    void viewportChanged(lumo::gui::GenericViewport* viewport) override;

    // Editing commands.
    void copy() override;
    void paste() override;
    bool canCopy() override;
    bool canPaste() override;
    void deleteSelection() override;
    bool canDelete() override;
    void selectAll() override;
    bool canSelectAll() override;
    void deselect() override { selectNone(); }
    bool canDeselect() override { return canSelectNone(); }
    void selectNone();
    bool canSelectNone();
    bool canDuplicate();
    void duplicateSelection();
    void groupSelection();
    void ungroupSelection();

    // On-image control.
    void setPositionMapper(const PositionMapper::Ptr& mapper) override;
    // Resizing already updates the layer, the catcher and all point positions, so a change of
    // layout takes the same path.
    void updateLayout() override { onResize(); }
    // Shows or fades the points only. The widget's own visibility, which contains() asks for, is a
    // separate state.
    void setVisible(bool visible) override { setPointsVisible(visible); }
    bool isVisible() override { return _pointsVisible; }
    lumo::gui::Widget* widget() override { return this; }
    lumo::gui::Widget* controlWidget() override { return this; }

    // Coordinate checker of the point widgets.
    Rect imageRect() override;
    bool contains(const Vec& p) override;

    // The hooks an undo layer overrides.
    virtual void applyParameterEdit(const String& name, float value);
    virtual void resetParameters();
    virtual void removeControlPoints(const Points& points);
    virtual void setParameter(const Points& points, const String& name, float value);
    // Not called while a duplicate drag is running, since that drag is recorded as one change of
    // its own.
    virtual void moveControlPoints(const std::vector<ControlPoint::Ptr>& points,
                                   const std::vector<Vec>& positions);
    // Called after an arrow-key move and when a point widget reports the end of an edit, which
    // lets an override close a series of small changes.
    virtual void editFinished() {}
    // Opens a step that afterChange closes, even when adding a point has failed. An override that
    // does not call this version also cuts off onBeforeChange.
    virtual void beforeChange(const Points& current, ChangeKind kind, const Points& previous) {
        onBeforeChange(current, kind, previous);
    }
    virtual void onBeforeChange(const Points&, ChangeKind, const Points&) {}
    virtual void afterChange(const Points& current, ChangeKind kind, const Points& previous) {
        onAfterChange(current, kind, previous);
    }
    virtual void onAfterChange(const Points&, ChangeKind, const Points&) {}

private:
    void disconnectSet();
    void rebuildWidgets();
    void deleteWidgets();
    ControlPointWidget* createWidget(const ControlPoint::Ptr& point);
    void removeWidget(const ControlPoint::Ptr& point);
    void deleteRetired();
    void placeWidget(ControlPointWidget* w);
    void layoutCatcher();
    void relayout();
    bool addAt(const lumo::gui::MouseButtonEvent& event);
    bool moveCurrentByArrow(int key, unsigned modifiers);
    void movePoints(const Vec& displacement, ControlPointWidget* dragged, bool allSelected);
    void startDuplicateDrag(ControlPointWidget* w);
    void endDuplicateDrag();
    void showContextMenu();
    void beep();
    void forwardUnhandledKeyDown(const lumo::gui::KeyEvent& event);
    void forwardUnhandledKeyUp(const lumo::gui::KeyEvent& event);
    void setSlidersExpandedHere(bool expanded);
    bool hasContainer() const { return container() != nullptr; }

    lumo::util::Connection _parentConnection;
    lumo::util::Connection _keyDownConnection;
    lumo::util::Connection _keyUpConnection;
    lumo::gui::GenericViewport* _keyViewport = nullptr;
    lumo::util::SharedPtr<ControlPointSet> _set;
    // Kept to recognise a repeated setFilter call, which then leaves the set and its widgets
    // alone.
    lumo::filtering::SharedFilter _filter;
    std::vector<lumo::util::Connection> _setConnections;
    // Owned by the overlay. A widget is in this list or in _retired, never in both, so it is
    // deleted once.
    std::vector<ControlPointWidget*> _widgets;
    std::vector<ControlPointWidget*> _retired;
    lumo::gui::Widget _pointLayer;
    lumo::gui::Widget _addModeCatcher;
    // Set only while a duplicate drag with a copy is under way; endDuplicateDrag uses it to tell
    // whether there is a change to close.
    ControlPoint::Ptr _dragDuplicateSource;
    bool _active = false;
    bool _rubberBandEnabled = true;
    unsigned _rubberBandModifiers = 0;
    bool _interactionDisabled = false;
    bool _rubberBandActive = false;
    // True from the copying to the end of a duplicate drag. It stops the added signal from
    // creating widgets and makes movePoints set centres directly.
    bool _suppressWidgetCreation = false;
    // Points start out hidden; widgets created before setPointsVisible(true) take over this state.
    bool _pointsVisible = false;
    bool _slidersExpanded = false;
    uint32_t _flags = 0;
    Vec _rubberBandStart{0, 0};
    // Runs from the press to the current position, so its size may be negative until it is
    // ordered.
    Rect _rubberBand{Vec(0, 0), Vec(0, 0)};
    ControlPointOverlay* _linkedOverlay = nullptr;
    PositionMapper::Ptr _positionMapper;
    String _clipboard;
    String _addTemplate;
    lumo::gui::Pen _rubberBandPen;
    lumo::gui::Pen _rubberBandOuterPen;
    // Remembered separately because the override is lifted during a rubber band and put back
    // afterwards.
    unsigned _cursor = 0;
    bool _cursorOverride = false;
};

}  // namespace lumo::guiext
