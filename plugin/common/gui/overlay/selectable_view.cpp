/*
 * Groups several overlay views into one that shows a different set of children once it is
 * selected. Pointer and paint calls go to the visible children, whose list order is the stacking
 * order, top first; transforms and the enabled and active states go to all children. A press
 * selects the group and fixes the child that receives the drag and the release, whatever the
 * visible set becomes meanwhile. The concrete groups below supply the two lists and tie their
 * children together by handing them the same parameters.
 */
#include "plugin/common/gui/overlay/selectable_view.h"

#include "common/libs/stdlib/debug/Report.h"
#include "plugin/common/gui/overlay/OverlayAngles.h"

namespace lumo::plugin_common {

void SelectableView::setSelected(bool selected) {
    if (selected == _selected) {
        return;
    }
    // Stored before the signal goes out, so a listener that asks isSelected already gets true.
    // Deselecting is silent.
    _selected = selected;
    if (selected) {
        _selectedSignal.emit();
    }
}

util::Connection SelectableView::connectSelected(const util::Function0<void>& slot) {
    return _selectedSignal.connect(slot);
}

bool SelectableView::updateCursor(const OverlayMouseEvent& event, gui::Widget* widget) {
    for (OverlayView* v : visibleViews()) {
        if (!v) {
            LUMO_FAIL("topview");
            continue;
        }
        if (v->updateCursor(event, widget)) {
            return true;
        }
    }
    return false;
}

void SelectableView::paint(gui::Style* style, gui::Canvas* canvas, bool hovered) {
    // Painted from the back so that the first child, which is also the first to be hit, ends up on
    // top. The list is kept in a local because each call to visibleViews builds a new vector, and
    // both iterators must come from the same one.
    const Views views = visibleViews();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        if (!*it) {
            LUMO_FAIL("bottom_view");
            continue;
        }
        (*it)->paint(style, canvas, hovered);
    }
}

bool SelectableView::onMouseDown(const OverlayMouseEvent& event) {
    // The loop runs over the list taken before the press. Selecting may drop the pressed child
    // from the visible set, as with _unselectedKnob, yet that child still gets this press and,
    // through _activeChild, the rest of the drag.
    for (OverlayView* v : visibleViews()) {
        if (!v) {
            LUMO_FAIL("topview");
            continue;
        }
        if (v->hitTest(event.position)) {
            setSelected(true);
            _activeChild = v;
            return v->onMouseDown(event);
        }
    }
    return false;
}

void SelectableView::onMouseDrag(const OverlayMouseEvent& event) {
    if (_activeChild) {
        _activeChild->onMouseDrag(event);
    }
}

void SelectableView::onMouseUp(const OverlayMouseEvent& event) {
    if (_activeChild) {
        OverlayView* child = _activeChild;
        // Cleared before the call, so a nested release arriving from the child's handler is not
        // passed on again.
        _activeChild = nullptr;
        child->onMouseUp(event);
    }
}

bool SelectableView::hitTest(const Vec& point) {
    for (OverlayView* v : visibleViews()) {
        if (!v) {
            LUMO_FAIL("topview");
            continue;
        }
        if (v->hitTest(point)) {
            return true;
        }
    }
    return false;
}

void SelectableView::setControlToImageTransform(const gui::GuiTransform& t) {
    BaseOverlayView::setControlToImageTransform(t);
    // Hidden children get the transform too; otherwise they would appear at an outdated place when
    // a selection shows them.
    for (OverlayView* v : allViews()) {
        if (v) {
            v->setControlToImageTransform(t);
        }
    }
}

void SelectableView::setImageToControlTransform(const gui::GuiTransform& t) {
    BaseOverlayView::setImageToControlTransform(t);
    for (OverlayView* v : allViews()) {
        if (v) {
            v->setImageToControlTransform(t);
        }
    }
}

void SelectableView::enable() {
    for (OverlayView* v : allViews()) {
        if (v) {
            v->enable();
        }
    }
}

void SelectableView::disable() {
    for (OverlayView* v : allViews()) {
        if (v) {
            v->disable();
        }
    }
}

// One enabled child among the visible ones is enough; the state of hidden children does not count,
// though enable and disable reach them as well.
bool SelectableView::isEnabled() {
    for (OverlayView* v : visibleViews()) {
        if (v && v->isEnabled()) {
            return true;
        }
    }
    return false;
}

void SelectableView::setActive(bool active) {
    for (OverlayView* v : allViews()) {
        if (v) {
            v->setActive(active);
        }
    }
}

SmallSelectableVectorView::SmallSelectableVectorView(const OnImageParameter<2>::Ptr& centre,
                                                     const OnImageParameter<1>::Ptr& angle,
                                                     const OnImageParameter<1>::Ptr& length)
    : _selectedKnob(centre),
      _unselectedKnob(centre),
      _arrow(centre, angle, length),
      _grabKnob(centre, angle, length) {}

// The two knobs share the centre parameter but are separate views, so selecting swaps one for the
// other at the same spot.
SelectableView::Views SmallSelectableVectorView::visibleViews() {
    if (isSelected()) {
        return {&_selectedKnob, &_arrow, &_grabKnob};
    }
    return {&_unselectedKnob};
}

SelectableView::Views SmallSelectableVectorView::allViews() {
    return {&_selectedKnob, &_arrow, &_grabKnob, &_unselectedKnob};
}

OnImageParameter<1>::Ptr SelectableBlurVectorView::axisOffset() {
    OnImageParameter<1>::Ptr p(new OnImageParameter<1>);
    // The range comes first so that the value, a quarter turn in radians, lies within the limits
    // when it is set.
    p->SetAbsoluteRange(0.0f, kTwoPiF);
    p->SetAbsoluteValue(1.5707964f);
    return p;
}

// A constant shape of 0 that both outlines share; the parameter is private to the group, so
// callers have no handle on it.
OnImageParameter<1>::Ptr SelectableBlurVectorView::noShape() {
    OnImageParameter<1>::Ptr p(new OnImageParameter<1>);
    p->SetAbsoluteRange(0.0f, 1.0f);
    p->SetAbsoluteValue(0.0f);
    return p;
}

// _axisOffset and _shape are declared ahead of the views that take them, and members are built in
// declaration order. Moving them below the outlines or the second axis would hand those views null
// pointers.
SelectableBlurVectorView::SelectableBlurVectorView(const OnImageParameter<2>::Ptr& centre,
                                                   const OnImageParameter<1>::Ptr& angle,
                                                   const OnImageParameter<1>::Ptr& length,
                                                   const OnImageParameter<2>::Ptr& protectRadii,
                                                   const OnImageParameter<2>::Ptr& transitionRadii,
                                                   const OnImageParameter<1>::Ptr& rotation)
    : _axisOffset(axisOffset()),
      _shape(noShape()),
      _centreKnob(centre),
      _arrow(centre, angle, length),
      _grabKnob(centre, angle, length),
      _protectOutline(protectRadii, centre, _shape, rotation),
      _transitionOutline(transitionRadii, centre, _shape, rotation),
      _radiusHandles(centre, protectRadii, rotation),
      _firstAxis(centre, rotation),
      _secondAxis(centre, _axisOffset, rotation) {}

// The centre knob comes first in both states, so it wins a press where it overlaps a handle or an
// outline.
SelectableView::Views SelectableBlurVectorView::visibleViews() {
    if (isSelected()) {
        return {&_centreKnob,        &_arrow,     &_grabKnob,  &_radiusHandles, &_protectOutline,
                &_transitionOutline, &_firstAxis, &_secondAxis};
    }
    return {&_centreKnob};
}

// The order differs from the visible list without effect here, since this list is only used to
// pass state to each child.
SelectableView::Views SelectableBlurVectorView::allViews() {
    return {&_firstAxis,     &_secondAxis, &_protectOutline, &_transitionOutline,
            &_radiusHandles, &_grabKnob,   &_arrow,          &_centreKnob};
}

}  // namespace lumo::plugin_common
