/*
 * Represents one control point on the overlay: a handle to drag, one slider per visible parameter,
 * and the lines joining them. Input on the handle and sliders changes the selection in the shared
 * set directly, while moves and parameter edits are only requested through signals. Changes coming
 * back from the point or the set update the sliders, the visibility and the placement. The sliders
 * are destroyed and built anew whenever the point, the flags or the vertical mirroring change, so
 * pointers to them must not be kept across rebuildSliders(). A point has to be bound with
 * setControlPoint() before it can be replaced with rebindControlPoint().
 */
#include "guiext/velm/ControlPointWidget.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Canvas.h"
#include "gui/GenericViewport.h"
#include "gui/Style.h"
#include "guiext/velm/ControlPointSliders.h"

namespace lumo::guiext {

namespace {

using lumo::gui::Canvas;
using lumo::gui::CanvasColor;
using lumo::gui::CanvasPoint;
using lumo::gui::GuiTransform;
using lumo::gui::Pen;
using String = lumo::text::FastString<char>;
using Rect = lumo::math::GenRect<double>;
using Vec = ControlPointWidget::Vec;

Vec scaled(const Vec& v, double k) {
    return Vec(v.x * k, v.y * k);
}

String name(const char* s) {
    return String(s, lumo::text::MrmStatic);
}

const String kDiameter = name("diameter");
const String kInking = name("inking");
constexpr unsigned kCursorMove = 7;
constexpr unsigned kCursorDuplicate = 21;
constexpr double kDialDragSpan = 250;

}  // namespace

ControlPointWidget::Dragger::Dragger(ControlPointWidget* owner)
    : Widget(true, true), _owner(owner) {}

// Maps through the dragger and then its owner into the owner's parent. Drags are measured there
// because the widget itself moves, and can be mirrored, while it is dragged.
Vec ControlPointWidget::Dragger::toOwnerParent(const Vec& p) const {
    return (_owner->transform() * transform()).map(p);
}

void ControlPointWidget::Dragger::repaintOwnerParent() {
    if (Widget* p = _owner->parent()) {
        p->repaint();
    }
}

// Alt shows the duplicate cursor only if the set has room for another point, the same test
// onDragStart() applies. Once a duplicating drag runs, the cursor stays even if Alt is released or
// the copy has filled the set.
void ControlPointWidget::Dragger::updateCursor(unsigned modifiers) {
    const ControlPointSet* set = _owner->_cpset;
    const bool room =
        set && static_cast<uint32_t>(set->numControlPoints()) < set->maxControlPoints();
    const bool duplicate = _duplicating || ((modifiers & lumo::gui::ModAlt) && room);
    setCursorId(duplicate ? kCursorDuplicate : kCursorMove);
}

void ControlPointWidget::Dragger::paint(Canvas& canvas) {
    const lumo::util::SharedPtr<lumo::gui::Style>& s = style();
    if (!s) {
        return;
    }
    if (_flags & CpwCompact) {
        const String icon = (_flags & CpwEmptyEffect) ? name("cpeffect-empty") : name("cp-std");
        const lumo::math::GenVec<int, 2> iconSize = s->iconSize(icon);
        const Rect nubRect(Vec(0, 0), Vec(iconSize.x, iconSize.y));
        if (nubRect.empty()) {
            LUMO_FAIL("!nubRect.empty()");
            return;
        }
        // The icon is centred at its own size and drawn unmirrored, whatever mirroring placeAt()
        // gave the widget.
        const Vec c(width() / 2, height() / 2);
        canvas.pushTransform(unmirrorAround(canvas, c));
        s->drawIcon(canvas,
                    Rect(c - scaled(Vec(iconSize.x, iconSize.y), 0.5),
                         c + scaled(Vec(iconSize.x, iconSize.y), 0.5)),
                    icon);
        canvas.popTransform();
        return;
    }
    const ControlPoint::Ptr& cp = _owner->_cp;
    // Focus on the dragger or twirler of this widget or of its partner counts, so the two show the
    // same state. Focus on a slider does not.
    const bool focusedHere = [&] {
        const lumo::gui::GenericViewport* vp = viewport();
        const Widget* f = vp ? vp->focusWidget() : nullptr;
        auto mine = [f](ControlPointWidget* w) {
            return w && (f == w->_dragger || f == &w->_twirler);
        };
        return mine(_owner) || mine(_owner->_partner);
    }();
    // The focused look also requires the point to be the current one of its set.
    const bool current = cp && _owner->_cpset && _owner->_cpset->currentControlPoint() == cp;
    const String state = focusedHere && current ? name("normal.focused") : name("normal");
    String part = name("ControlPoint");
    if (cp && cp->isGrouped()) {
        part = cp->isGroupParent() ? name("ControlPointParent") : name("ControlPointChild");
    }
    s->drawPart(canvas, Rect(size()), part, state, String());
}

bool ControlPointWidget::Dragger::onKeyDown(const lumo::gui::KeyEvent& event) {
    // Alt alone matters here, because it decides the cursor; other keys are left to be handled
    // elsewhere.
    if (event.keyCode != lumo::gui::KcAlt) {
        return false;
    }
    updateCursor(event.modifiers);
    return true;
}

bool ControlPointWidget::Dragger::onKeyUp(const lumo::gui::KeyEvent& event) {
    if (event.keyCode != lumo::gui::KcAlt) {
        return false;
    }
    updateCursor(event.modifiers);
    return true;
}

void ControlPointWidget::Dragger::onMouseEnter(const lumo::gui::MouseEvent& event) {
    updateCursor(event.modifiers);
}

bool ControlPointWidget::Dragger::onMouseDown(const lumo::gui::MouseButtonEvent& event) {
    if (event.button == lumo::gui::MbLeft) {
        _owner->draggerPressed.emit();
        // Distance from the pointer to the dragger's centre, in the owner's parent: with the
        // centre at 100 and a press at 103 it is -3. onDrag() adds it, so that the point does not
        // jump to the pointer.
        _grabOffset =
            toOwnerParent(Vec(width() * 0.5, height() * 0.5)) - toOwnerParent(event.position);
        // The press state is complete before `pressed` is emitted, since handlers may change the
        // selection and read this state in turn.
        _pressed = true;
        _pressModifiers = event.modifiers;
        _moved = false;
        _shiftAtPress = (event.modifiers & lumo::gui::ModShift) != 0;
        repaintOwnerParent();
        pressed.emit(event);
    }
    repaint();
    return true;
}

bool ControlPointWidget::Dragger::onMouseUp(const lumo::gui::MouseButtonEvent& event) {
    if (event.button == lumo::gui::MbRight) {
        rightReleased.emit(event);
    } else if (event.button == lumo::gui::MbLeft) {
        _pressed = false;
        _pressModifiers = 0;
        repaintOwnerParent();
        // A press counts as a click only if no drag started since; onDragStart() sets _moved.
        if (!_moved) {
            clicked.emit(event);
        }
    }
    return true;
}

bool ControlPointWidget::Dragger::onDragStart(const lumo::gui::MouseEvent& event) {
    // _pressed is set by the left button only, so drags with other buttons are refused here and in
    // the two handlers below.
    if (!_pressed) {
        return false;
    }
    const ControlPointSet* set = _owner->_cpset;
    if ((event.modifiers & lumo::gui::ModAlt) && set &&
        static_cast<uint32_t>(set->numControlPoints()) < set->maxControlPoints()) {
        // The duplicate is announced before dragStarted, and with the flag already set. The flag
        // lasts until onDragEnd(), which sends the matching signal.
        _duplicating = true;
        _owner->duplicateDragStarted.emit(_owner);
    }
    _dragging = true;
    _moved = true;
    _owner->dragStarted.emit();
    return true;
}

bool ControlPointWidget::Dragger::onDrag(const lumo::gui::MouseEvent& event) {
    if (!_pressed) {
        return false;
    }
    // The move is computed from the present centre each time. With the centre at 100, an offset of
    // -3 and the pointer at 110, it is 7, which puts the centre at 107 with the pointer still 3
    // beyond it. A move that a listener shortens or ignores therefore does not add up to a growing
    // error.
    const Vec p = toOwnerParent(event.position);
    const Vec c = _owner->draggerCenter();
    repaintOwnerParent();
    _owner->moveRequested.emit(MoveRequest{p - c + _grabOffset, _owner, _shiftAtPress});
    return true;
}

bool ControlPointWidget::Dragger::onDragEnd(const lumo::gui::MouseEvent& event) {
    if (!_pressed) {
        return false;
    }
    // Has to be cleared before updateVisibility(), because a point being dragged is kept visible
    // regardless of the other conditions.
    _dragging = false;
    if (_duplicating) {
        _duplicating = false;
        updateCursor(event.modifiers);
        _owner->duplicateDragEnded.emit(_owner);
    }
    _owner->dragEnded.emit();
    _owner->updateVisibility();
    _owner->editFinished.emit();
    return true;
}

void ControlPointWidget::Dragger::onFocusIn() {
    repaint();
    // The partner draws its focus state from this widget too, so it must be repainted along with
    // it.
    if (_owner->_partner) {
        _owner->_partner->repaint();
    }
}

void ControlPointWidget::Dragger::onFocusOut() {
    onFocusIn();
}

void ControlPointWidget::Dragger::viewportChanged(lumo::gui::GenericViewport* vp) {
    if (vp) {
        // Alt may already be held when the dragger gets its viewport, with no key event to follow.
        updateCursor(vp->currentModifiers());
    }
}

ControlPointWidget::ControlPointWidget(ICpCoordinateChecker* checker)
    : FrameLayout(false, true),
      _twirler(String(), name("ToggleButton"), name("Button"), false),
      _checker(checker) {
    addChild(&_twirler);
    _twirler.setStylePart(name("Twirler"));
    _twirler.resize(10, 10);
    _twirler.setMinimumSize(Vec(10, 10));
    _twirler.setMaximumSize(Vec(10, 10));
    // Checked means folded: setPointVisible() then hides the sliders whose description carries the
    // flag. It is set before the signal is connected, so construction does not report a change.
    _twirler.setChecked(true);
    setAutoResize(true);
    setMargins(4, 0, 2, 10);
    setMinimumSize(Vec(174, 22));
    _connections.push_back(_twirler.OnCheckedChanged.connect([this](bool) {
        refresh();
        expandedChanged.emit(!_twirler.isChecked());
    }));
    _dragger = new Dragger(this);
    addChild(_dragger);
    layoutDragger();
    _connections.push_back(_dragger->pressed.connect(
        [this](const lumo::gui::MouseButtonEvent& e) { onDraggerPressed(e); }));
    _connections.push_back(_dragger->clicked.connect(
        [this](const lumo::gui::MouseButtonEvent& e) { onDraggerClicked(e); }));
    _connections.push_back(_dragger->rightReleased.connect(
        [this](const lumo::gui::MouseButtonEvent&) { onDraggerRightReleased(); }));
    _labelColumn.setAutoResize(true);
    addWidget(&_labelColumn, Right, 0, 0, 0, 0, 0);
}

// Connections go first, so that no signal reaches a widget that is partly torn down. The dragger
// is deleted here because it was allocated separately, while the children that are members are
// merely detached before their own destruction.
ControlPointWidget::~ControlPointWidget() {
    for (lumo::util::Connection& c : _connections) {
        c.disconnect();
    }
    disconnectPoint();
    clearSliders();
    if (_partner) {
        _partner->_partner = nullptr;
    }
    removeChild(_dragger);
    delete _dragger;
    removeAllChildren();
}

void ControlPointWidget::setFlags(uint32_t flags) {
    _flags = flags;
    _dragger->setFlags(flags);
    for (IControlPointSlider* s : _sliderInterfaces) {
        s->setFlags(flags);
    }
    // The flags also choose between dials and linear sliders, so passing them to the existing
    // sliders is not enough.
    if (_cp) {
        rebuildSliders();
    }
}

void ControlPointWidget::disconnectPoint() {
    for (lumo::util::Connection& c : _pointConnections) {
        c.disconnect();
    }
    _pointConnections.clear();
}

void ControlPointWidget::connectPoint() {
    // Drops the connections to the previous point first, so that after rebinding only the new one
    // is heard. Both the point and the set must be non-null here.
    disconnectPoint();
    const ControlPoint::Ptr cp = _cp;
    _pointConnections.push_back(cp->parameterChanged.connect([this](const String& changed) {
        if (!_cp || _cp->isDetached()) {
            return;
        }
        for (size_t i = 0; i < _sliderInterfaces.size(); ++i) {
            // _sliders and _sliderInterfaces hold the same objects in the same order, so one index
            // serves both. The cast is used unchecked because rebuildSliders() stores nothing but
            // SliderBase kinds.
            if (_sliderInterfaces[i]->parameterName() == changed) {
                dynamic_cast<lumo::gui::SliderBase*>(_sliders[i])
                    ->setValue(_cp->parameterValue(changed), false);
            }
        }
    }));
    _pointConnections.push_back(
        _cpset->selectionChanged.connect([this](const ControlPoint::Ptr& p) {
            // Runs before the focus test, since it brings visible() up to date. Focus moves only
            // for the widget whose own point was selected and is current.
            refresh();
            if (p == _cp && _cpset->currentControlPoint() == _cp && visible()) {
                focusDragger();
            }
        }));
    _pointConnections.push_back(_cpset->structureChanged.connect([this] { refresh(); }));
}

void ControlPointWidget::setControlPoint(ControlPointSet* set, const ControlPoint::Ptr& point) {
    if (_cpset) {
        LUMO_FAIL("!_cpset");
    }
    _cpset = set;
    _cp = point;
    // The sliders must exist before updateVisibility() runs, as it decides for each one whether it
    // is shown.
    rebuildSliders();
    connectPoint();
    updateVisibility();
}

void ControlPointWidget::rebindControlPoint(const ControlPoint::Ptr& point) {
    _cp = point;
    rebuildSliders();
    connectPoint();
    updateVisibility();
}

// The link is made on both sides, which lets the destructor of either widget clear the other's
// pointer.
void ControlPointWidget::setPartner(ControlPointWidget* partner) {
    _partner = partner;
    if (partner) {
        partner->_partner = this;
    }
}

// Disconnects before deleting, so that no signal arrives from a slider on its way out. Each slider
// is taken out of its parent first, and a dial's label, being a member, goes with the dial.
void ControlPointWidget::clearSliders() {
    for (lumo::util::Connection& c : _sliderConnections) {
        c.disconnect();
    }
    _sliderConnections.clear();
    for (Widget* s : _sliders) {
        if (Widget* p = s->parent()) {
            p->removeChild(s);
        }
        delete s;
    }
    _sliders.clear();
    _sliderInterfaces.clear();
    // This function holds a pointer to the diameter slider just deleted, so it must be emptied
    // with the list.
    _diameterSliderDragging = lumo::util::Function0<bool>();
}

void ControlPointWidget::layoutDragger() {
    if (!_dragger) {
        LUMO_FAIL("_dragger");
        return;
    }
    if (compact()) {
        _dragger->setGeometry(0, 6, 22, 22);
    } else {
        _dragger->setGeometry(152, 1, 17, 17);
    }
    _dragger->setFlags(_flags);
}

// Size and dragger layout are adapted even when no point is set; sliders need both a set and a
// point.
void ControlPointWidget::rebuildSliders() {
    clearSliders();
    setMinimumSize(compact() ? Vec(73, 28) : Vec(174, 22));
    layoutDragger();
    if (!_cpset || !_cp) {
        return;
    }
    std::vector<ControlPointParameterDescription> descriptions =
        _cpset->visibleParameterDescriptions();
    // The first slider stays next to the dragger and the rest are reversed: A, B, C, D becomes A,
    // D, C, B. Since the widget is then drawn upside down, the rows read B, C, D, A from the top,
    // which keeps the others in their usual order.
    if (_flippedVertically && descriptions.size() >= 2) {
        std::reverse(descriptions.begin() + 1, descriptions.end());
    }
    for (size_t i = 0; i < descriptions.size(); ++i) {
        const ControlPointParameterDescription& d = descriptions[i];
        Widget* widget = nullptr;
        lumo::gui::SliderBase* base = nullptr;
        IControlPointSlider* slider = nullptr;
        if (compact()) {
            auto* dial = new ControlPointDialSlider(d);
            dial->setDragDistance(kDialDragSpan);
            // The caption goes into the shared label column instead of under its dial, though the
            // dial still owns it.
            _labelColumn.addWidget(&dial->label(), Top, 0, 0, 0, 0, 5);
            _sliderConnections.push_back(
                dial->focusLost.connect([this] { temporaryParameterChanged.emit(kInking, 0.0f); }));
            addWidget(dial, Top, 43, 0, 0, 0, 2);
            widget = dial;
            base = dial;
            slider = dial;
        } else {
            auto* linear = new ControlPointSlider(d);
            addWidget(linear, Top, 0, 0, 0, 0, 0);
            widget = linear;
            base = linear;
            slider = linear;
        }
        // The range comes first, so that the value is set against the limits of this parameter.
        base->setRange(d.minimum[0], d.maximum[0]);
        base->setValue(_cp->parameterValue(d.name), true);
        slider->setFlags(_flags);
        const int index = static_cast<int>(i);
        // Connected only after the initial value is in place, so that filling in a slider is not
        // taken for an edit by the user.
        _sliderConnections.push_back(
            base->OnValueSet.connect([this, slider](double v) { onSliderValue(slider, v); }));
        _sliderConnections.push_back(
            base->OnPress.connect([this, index] { onSliderPressed(index); }));
        _sliderConnections.push_back(
            base->OnRelease.connect([this, slider] { onSliderReleased(slider); }));
        if (d.name == kDiameter) {
            _diameterSliderDragging = [slider] { return slider->isDragging(); };
        }
        _sliders.push_back(widget);
        _sliderInterfaces.push_back(slider);
    }
    // The new sliders were added after these two children, which have to end up above them again.
    _dragger->bringToFront();
    _twirler.bringToFront();
}

// True for a grouped point that is not the group's parent. Such a point shows one slider at most
// and is not made current by a press.
bool ControlPointWidget::memberOnly() const {
    return _cp && _cp->isGrouped() && !_cp->isGroupParent();
}

Rect ControlPointWidget::checkedImageRect() const {
    if (!_checker) {
        LUMO_FAIL("_checker");
        return parent() ? Rect(parent()->size()) : Rect();
    }
    return _checker->imageRect();
}

bool ControlPointWidget::checkedContains(const Vec& p) const {
    if (!_checker) {
        LUMO_FAIL("_checker");
        return true;
    }
    return _checker->contains(p);
}

void ControlPointWidget::setPointVisible(bool show, lumo::gui::WidgetAnimation* animation) {
    if (!_cp || _cp->isDetached()) {
        // The animation is this method's to release when it returns before handing it to
        // setVisible().
        delete animation;
        return;
    }
    _pointVisible = show;
    const bool member = memberOnly();
    bool anyMemberSelected = false;
    for (const ControlPoint::Ptr& p : _cp->groupMembers()) {
        anyMemberSelected = anyMemberSelected || _cpset->isSelected(p);
    }
    // A mere group member appears only while some point of its group is selected; other points
    // follow `show`. A running drag overrides both.
    bool visibleNow = show && (member ? anyMemberSelected : true);
    visibleNow = visibleNow || _dragger->isDragging();
    if (_flags & CpwShowWhileSelected) {
        visibleNow = visibleNow || anyMemberSelected;
    }
    if (parent()) {
        // The small margin lets a centre exactly on the far edge pass the strict comparison: with
        // an edge at 100, a centre at 100 is below 100.001. This test comes last and so also hides
        // points that the drag or the flag would have kept visible.
        const Rect r = checkedImageRect().extendedBy(0.001);
        const Vec c = draggerCenter();
        const bool inside = r.mins.x <= c.x && c.x < r.maxs.x && r.mins.y <= c.y && c.y < r.maxs.y;
        visibleNow = visibleNow && inside;
        // A point outside the checker's area loses its selection, which is why `selected` is read
        // only further down.
        if (!checkedContains(c)) {
            _cpset->setSelected(_cp, false);
        }
    }
    setVisible(visibleNow, animation, lumo::gui::WamReplace);
    const bool selected = _cp->isSelected();
    bool anyFoldable = false;
    for (IControlPointSlider* s : _sliderInterfaces) {
        anyFoldable = anyFoldable || s->description().ui.flag;
    }
    // The twirler is offered only if there is something to fold, that is, if some slider's
    // description carries the flag.
    _twirler.setVisible(selected && !member && anyFoldable);
    for (size_t i = 0; i < _sliders.size(); ++i) {
        bool shown = selected;
        // A group member gets the first slider only. For other points the folded state hides the
        // flagged sliders, and an unselected point shows none.
        if (member) {
            shown = shown && i == 0;
        } else if (_twirler.isChecked()) {
            shown = shown && !_sliderInterfaces[i]->description().ui.flag;
        }
        _sliders[i]->setVisible(shown);
    }
    repaint();
}

void ControlPointWidget::refresh() {
    if (!_cp || _cp->isDetached()) {
        return;
    }
    updateVisibility();
    // Placing the widget where it is already heading leaves the point alone but works out
    // mirroring, scale and rounding again.
    placeAt(targetDraggerCenter());
}

Vec ControlPointWidget::draggerCenter() const {
    return (transform() * _dragger->transform()).map(scaled(_dragger->size(), 0.5));
}

// Uses the transform the widget is heading for, which differs from draggerCenter() while an
// animation runs.
Vec ControlPointWidget::targetDraggerCenter() const {
    return (targetState().transform * _dragger->transform()).map(scaled(_dragger->size(), 0.5));
}

// Puts the dragger's centre on `p`, given in the parent's coordinates, mirroring the widget where
// it would otherwise leave the visible area.
void ControlPointWidget::placeAt(const Vec& p) {
    // Cancels the parent's zoom so that the widget keeps its size on screen: at a zoom of 2 the
    // factor is 0.5. A scale of zero is replaced by 1 to avoid dividing by it.
    Vec s(1, 1);
    if (parent() && viewport()) {
        const GuiTransform toParent = parent()->transformTo(viewport()->rootWidget());
        s = toParent.scale();
        s = Vec(s.x != 0 ? 1.0 / s.x : 1.0, s.y != 0 ? 1.0 / s.y : 1.0);
    }
    const Vec dc = _dragger->position() + scaled(_dragger->size(), 0.5);
    const Vec ts = targetState().size;
    // The area the widget would cover without mirroring, measured from the dragger's centre.
    const Rect R(Vec((0 - dc.x) * s.x + p.x, (0 - dc.y) * s.y + p.y),
                 Vec((ts.x - dc.x) * s.x + p.x, (ts.y - dc.y) * s.y + p.y));
    Rect B = parent() ? parent()->visibleRect() : Rect(size());
    if (B.empty() && parent()) {
        B = Rect(parent()->size());
    }
    GuiTransform M = GuiTransform::fromTranslation(p);
    bool flipV = false;
    double mx = 1;
    double my = 1;
    // Mirrors only if the widget sticks out and the point lies in the far half. With the dragger's
    // centre at 160.5, a width of 330 and a visible range of 0 to 200, a point at 150 reaches
    // 319.5 and is mirrored; one at 90 reaches 259.5 but stays, being left of the middle.
    if (R.maxs.x > B.maxs.x && p.x > (B.mins.x + B.maxs.x) / 2) {
        mx = -1;
    }
    if (R.maxs.y > B.maxs.y && p.y > (B.mins.y + B.maxs.y) / 2) {
        my = -1;
        flipV = true;
    }
    M.preScale(mx, my);
    // The slider order depends on the vertical mirroring, so the sliders are rebuilt, but only
    // when it changes and not on every move.
    if (flipV != _flippedVertically) {
        _flippedVertically = flipV;
        rebuildSliders();
        updateVisibility();
    }
    M.preScale(s.x, s.y);
    // Applied to a point first, this brings the dragger's centre to the origin. Scaling and
    // mirroring therefore leave it there, and the translation puts it on `p`.
    M.preTranslate(-dc.x, -dc.y);
    if (parent()) {
        const GuiTransform pg = parent()->globalTransform();
        // The origin is rounded to whole units in global coordinates, where fractions would show,
        // and the result is converted back into the parent's: 10.4 becomes 10 and 10.5 becomes 11.
        GuiTransform G = pg * M;
        const Vec t = G.translation();
        G.setTranslation(std::floor(t.x + 0.5), std::floor(t.y + 0.5));
        M = pg.inverse() * G;
    }
    setTransform(M);
}

// Shortens the move so that the centre stays 2 inside the image: with an image from 0 to 100, a
// centre at 95 and a move of 10, the target 105 is cut to 98 and the move to 3.
void ControlPointWidget::clampMove(Vec& d) const {
    const Rect a = checkedImageRect().extendedBy(-2);
    const Vec c = targetDraggerCenter();
    Vec q = c + d;
    q.x = q.x < a.mins.x ? a.mins.x : std::min(q.x, a.maxs.x);
    q.y = q.y < a.mins.y ? a.mins.y : std::min(q.y, a.maxs.y);
    d = q - c;
}

// True while the diameter slider is dragged or the dragger is held without Shift or Command, as
// those two presses only alter the selection.
bool ControlPointWidget::showsDiameter() const {
    if (_diameterSliderDragging && _diameterSliderDragging()) {
        return true;
    }
    return _dragger->isPressed() &&
           (_dragger->pressModifiers() & (lumo::gui::ModShift | lumo::gui::ModCommand)) == 0;
}

void ControlPointWidget::setSliderColor(const Color& color) {
    for (Widget* s : _sliders) {
        s->setColorMultiplier(color);
    }
}

void ControlPointWidget::focusDragger() {
    _dragger->setFocus();
}

void ControlPointWidget::onResize() {
    _twirler.setTransform(GuiTransform::fromTranslation(Vec(175, height() - 10)));
    layoutChildren(nullptr);
}

void ControlPointWidget::onSliderValue(IControlPointSlider* slider, double v) {
    const String n = slider->parameterName();
    parameterEdited.emit(n, static_cast<float>(v));
    // A drag reports running values and leaves editFinished to onSliderReleased(). A value set in
    // another way is complete at once.
    if (slider->isDragging()) {
        parameterDragged.emit(n, v);
    } else {
        editFinished.emit();
    }
}

void ControlPointWidget::onSliderPressed(int index) {
    // Stays hidden until the updateVisibility() call in onSliderReleased() decides on it again.
    _twirler.hide();
    for (size_t j = 0; j < _sliderInterfaces.size(); ++j) {
        _sliderInterfaces[j]->setActive(static_cast<int>(j) == index);
    }
    _activeSlider = index;
    // A mere group member must not become current, the same rule onDraggerPressed() follows.
    if (_cp && (!_cp->isGrouped() || _cp->isGroupParent())) {
        _cpset->setCurrentControlPoint(_cp);
    }
    if (compact()) {
        for (size_t j = 0; j < _sliders.size(); ++j) {
            if (static_cast<int>(j) != index) {
                _sliders[j]->setColorMultiplier(Color(0, 0, 0, 0));
            }
        }
    }
    if (parent()) {
        parent()->repaint();
    }
    // Switched back to 0 in onSliderReleased(), and by a dial also when it loses focus.
    if ((_flags & CpwInkingWhileSizing) &&
        _sliderInterfaces.at(static_cast<size_t>(index))->parameterName() == kDiameter) {
        temporaryParameterChanged.emit(kInking, 1.0f);
    }
}

void ControlPointWidget::onSliderReleased(IControlPointSlider* slider) {
    if ((_flags & CpwInkingWhileSizing) && slider->parameterName() == kDiameter) {
        temporaryParameterChanged.emit(kInking, 0.0f);
    }
    editFinished.emit();
    // Undoes what onSliderPressed() did to all sliders, before updateVisibility() decides which of
    // them and whether the twirler are shown.
    for (IControlPointSlider* s : _sliderInterfaces) {
        s->resetActive();
    }
    _activeSlider = -1;
    if (compact()) {
        setSliderColor(Color(1, 1, 1, 1));
    }
    updateVisibility();
    if (parent()) {
        parent()->repaint();
    }
    repaint();
    sliderReleased.emit();
}

void ControlPointWidget::onDraggerPressed(const lumo::gui::MouseButtonEvent& event) {
    if (!_cpset || !_cp) {
        return;
    }
    // Shift adds the point and Command toggles it. A plain press on a selected point leaves the
    // selection as it is, so that a drag can carry several points, and on an unselected one it
    // selects that point alone.
    if (event.modifiers & lumo::gui::ModShift) {
        _cpset->setSelected(_cp, true);
    } else if (event.modifiers & lumo::gui::ModCommand) {
        _cpset->setSelected(_cp, !_cpset->isSelected(_cp));
    } else {
        _wasSelectedAtPress = _cpset->isSelected(_cp);
        if (!_wasSelectedAtPress) {
            _cpset->selectOnly(_cp);
        }
        if (!memberOnly()) {
            _cpset->setCurrentControlPoint(_cp);
        }
    }
}

void ControlPointWidget::onDraggerClicked(const lumo::gui::MouseButtonEvent& event) {
    if (!_cpset || !_cp) {
        return;
    }
    // A second plain click on a group's parent acts on its group. The selection state comes from
    // the press, because by now the point is selected in either case.
    if ((event.modifiers & (lumo::gui::ModShift | lumo::gui::ModCommand)) != 0 ||
        !_cp->isGroupParent() || !_wasSelectedAtPress) {
        return;
    }
    const std::set<ControlPoint::Ptr> group = _cp->groupMembers();
    bool allSelected = true;
    for (const ControlPoint::Ptr& p : group) {
        allSelected = allSelected && _cpset->isSelected(p);
    }
    // If the whole group is selected, all but the parent are deselected; otherwise the missing
    // ones are added. The parent itself stays selected.
    for (const ControlPoint::Ptr& p : group) {
        if (p != _cp) {
            _cpset->setSelected(p, !allSelected);
        }
    }
}

void ControlPointWidget::onDraggerRightReleased() {
    if (!(_flags & CpwContextMenu) || !_cpset || !_cp) {
        return;
    }
    // The menu's commands act on the selection, so the clicked point must be part of it. An
    // existing selection that includes it is kept.
    if (!_cpset->isSelected(_cp)) {
        _cpset->selectOnly(_cp);
    }
    contextMenuRequested.emit();
}

bool ControlPointWidget::onKeyDown(const lumo::gui::KeyEvent& event) {
    const size_t n = _sliders.size();
    if ((event.keyCode != lumo::gui::KcDown && event.keyCode != lumo::gui::KcUp) || n == 0) {
        return false;
    }
    // Going up is a step of n - 1 taken modulo n, which avoids negative indexes: with 4 sliders,
    // up from 0 gives 3 and down from 3 gives 0. Vertical mirroring swaps the two, so that the
    // keys follow the rows as seen.
    size_t step = event.keyCode == lumo::gui::KcDown ? 1 : n - 1;
    if (_flippedVertically) {
        step = n - step;
    }
    size_t k = n;
    for (size_t i = 0; i < n; ++i) {
        if (_sliders[i]->containsFocus()) {
            k = i;
        }
    }
    // None of the sliders has the focus, so the key is not for this widget.
    if (k == n) {
        return false;
    }
    // Skips hidden sliders and ends after one full round. With no other visible slider the focus
    // stays, and the key still counts as handled.
    for (size_t i = (k + step) % n; i != k; i = (i + step) % n) {
        if (_sliders[i]->visible()) {
            _sliders[i]->setFocus();
            break;
        }
    }
    return true;
}

void ControlPointWidget::drawConnector(Canvas& canvas, const Vec& a, const Vec& b) {
    // Swapping the differences gives a direction across the line for horizontal and vertical
    // lines, the two kinds paint() draws. The light lines lie one unit to either side of the dark
    // one.
    const Vec d(b.y - a.y, b.x - a.x);
    const double len = std::sqrt(d.x * d.x + d.y * d.y);
    // A line between equal points has no direction, as when only one slider is visible; the test
    // avoids dividing by zero.
    const Vec n = len > 0 ? scaled(d, 1.0 / len) : Vec(0, 0);
    const Vec half(0.5, 0.5);
    Pen light;
    light.color = CanvasColor(1, 1, 1, 0.5f);
    Pen dark;
    dark.color = CanvasColor(0, 0, 0, 0.75f);
    canvas.drawLine(light, a - n + half, b - n + half);
    canvas.drawLine(dark, a + half, b + half);
    canvas.drawLine(light, a + n + half, b + n + half);
}

void ControlPointWidget::paint(Canvas& canvas) {
    if (compact() || !_cp || !_cp->isSelected() || _sliders.empty()) {
        return;
    }
    auto rowY = [this](size_t i) {
        return _sliders[i]->position().y + _sliderInterfaces[i]->connectorY();
    };
    const double x0 = _dragger->position().x + 13;
    const double xs = _sliders[0]->position().x + _sliderInterfaces[0]->connectorX();
    // A horizontal line joins the dragger to the first slider's row; the vertical one below runs
    // past the rows of the visible sliders.
    drawConnector(canvas, Vec(x0, rowY(0)), Vec(xs, rowY(0)));
    size_t first = _sliders.size();
    size_t last = _sliders.size();
    for (size_t i = 0; i < _sliders.size(); ++i) {
        if (_sliders[i]->visible()) {
            first = std::min(first, i);
            last = i;
        }
    }
    if (first == _sliders.size()) {
        return;
    }
    // While a slider is pressed the others are not drawn, so the vertical line ends at the pressed
    // row.
    if (_activeSlider != -1) {
        last = static_cast<size_t>(_activeSlider);
    }
    drawConnector(canvas, Vec(xs, rowY(first)), Vec(xs, rowY(last)));
}

}  // namespace lumo::guiext
