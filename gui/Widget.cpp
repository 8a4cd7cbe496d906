/*
 * Keeps widgets in a tree of linked siblings and carries each change of transform, size,
 * visibility or colour from a requested state to the one in effect. A setter writes `_target`;
 * applyChange() then either passes it to applyState() at once or starts an animation, whose steps
 * advanceAnimations() computes and passes to the same applyState(). There `_current` is replaced,
 * and the parent, the widget itself and the viewport are told. Global transforms are cached and
 * checked lazily against change counters and a tree generation that link() and unlink() raise.
 * Because repaint() works from the state of the moment, code that changes something calls it both
 * before and after.
 */
#include "gui/Widget.h"

#include <cmath>
#include <typeinfo>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Application.h"
#include "gui/GenericViewport.h"

namespace lumo::gui {

namespace {

using Rect = Widget::Rect;
using Vec = Widget::Vec;

}  // namespace

// All four corners are needed once t rotates. A 10 by 10 square at the origin turned by 45 degrees
// spans x from about -7.1 to 7.1, yet its corners (0, 0) and (10, 10) both land on x = 0 and would
// give a box without width.
Rect Widget::mapRectBounds(const GuiTransform& t, const Rect& r) {
    const Vec corners[4] = {t.map(r.mins), t.map(Vec(r.maxs.x, r.mins.y)), t.map(r.maxs),
                            t.map(Vec(r.mins.x, r.maxs.y))};
    Rect bounds(corners[0], corners[0]);
    for (const Vec& c : corners) {
        bounds.mins = Vec(std::min(bounds.mins.x, c.x), std::min(bounds.mins.y, c.y));
        bounds.maxs = Vec(std::max(bounds.maxs.x, c.x), std::max(bounds.maxs.y, c.y));
    }
    return bounds;
}

namespace {

// Gives every empty intersection the same zero value, so updateVisibleRect() sees two empty
// results as equal and does not report a change between them.
Rect intersectOrZero(const Rect& a, const Rect& b) {
    const Rect r = a & b;
    return r.empty() ? Rect() : r;
}

bool sameTransform(const GuiTransform& a, const GuiTransform& b) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // A NaN compares unequal, so it counts as a change.
            if (!(a(row, column) == b(row, column))) {
                return false;
            }
        }
    }
    return true;
}

// Takes over an animation that a change turned out not to need.
void discard(WidgetAnimation* animation) {
    // The setters own the animation they are given, so a setter that returns early has to free it
    // here. Null, the usual default, is fine for delete.
    delete animation;
}

}  // namespace

Widget::Widget(bool focusOnClick, bool acceptsClicks) {
    init();
    _focusOnClick = focusOnClick;
    _acceptsClicks = acceptsClicks;
}

// The geometry is set while the object is still a plain Widget, so adjustSize(), onMove() and
// onResize() of a derived class do not run for it. Without a viewport the change is applied at
// once.
Widget::Widget(bool focusOnClick, double x, double y, double w, double h) {
    init();
    _focusOnClick = focusOnClick;
    setGeometry(x, y, w, h);
}

// Stores the pointer directly instead of going through setViewport(), so viewportChanged() is not
// called.
Widget::Widget(GenericViewport* viewport) {
    init();
    _viewport = viewport;
}

void Widget::init() {
    LUMO_ASSERT_GUI_THREAD();
    _styleState = String("normal", text::MrmStatic);
}

// Derived parts are already destroyed here: virtual calls on this object reach Widget's own
// versions, and the parent's childRemoved() receives a pointer that it must not treat as the
// derived type.
Widget::~Widget() {
    LUMO_ASSERT_GUI_THREAD();
    // Must come first, while the parent chain and the viewport that locate the area are still in
    // place.
    repaint();
    // Children are not owned. They are left without parent and viewport, and each pass moves
    // `_firstChild` on to the next one.
    while (_firstChild) {
        detachChild(_firstChild);
    }
    if (_parent) {
        _parent->removeChild(this);
    }
}

std::vector<Widget*> Widget::children() const {
    std::vector<Widget*> out;
    for (Widget* c = _firstChild; c; c = c->_next) {
        out.push_back(c);
    }
    return out;
}

// Starts at 1 while a widget's `_cachedTreeGeneration` starts at 0, so the first globalTransform()
// call of a widget builds its cache.
uint64_t& Widget::treeGeneration() {
    // GUI thread only, like every tree change.
    static uint64_t generation = 1;
    return generation;
}

// Puts w directly below `before`, or on top of all siblings when `before` is null. Expects w to be
// in no list, and leaves `_parent` to the caller, which lets bringToFront() and sendToBack()
// reorder without any parent notification.
void Widget::link(Widget* w, Widget* before) {
    ++treeGeneration();
    w->_next = before;
    w->_previous = before ? before->_previous : _lastChild;
    if (w->_previous) {
        w->_previous->_next = w;
    } else {
        _firstChild = w;
    }
    if (before) {
        before->_previous = w;
    } else {
        _lastChild = w;
    }
    ++_childCount;
}

// w must be in this widget's own list; that is not checked here. `_parent` stays as it is.
void Widget::unlink(Widget* w) {
    ++treeGeneration();
    if (w->_previous) {
        w->_previous->_next = w->_next;
    } else {
        _firstChild = w->_next;
    }
    if (w->_next) {
        w->_next->_previous = w->_previous;
    } else {
        _lastChild = w->_previous;
    }
    w->_previous = nullptr;
    w->_next = nullptr;
    --_childCount;
}

// parentChanged() runs while w still knows its old viewport; setViewport() then clears it for the
// whole subtree. Callers repaint beforehand, since a widget without a viewport has no area to
// report, and call childRemoved() themselves.
void Widget::detachChild(Widget* w) {
    unlink(w);
    w->_parent = nullptr;
    w->parentChanged(nullptr);
    w->setViewport(nullptr);
}

void Widget::addChild(Widget* w) {
    LUMO_ASSERT_GUI_THREAD();
    if (!w) {
        return;
    }
    // Also taken when w is already a child of this widget, so adding it again moves it to the top,
    // with the full round of removal and insertion notifications.
    if (w->_parent) {
        w->_parent->removeChild(w);
    }
    w->_parent = this;
    w->parentChanged(this);
    w->setViewport(_viewport);
    link(w, nullptr);
    childAdded(w);
    // Comes after setViewport(), because the style is fetched from the viewport.
    w->updateStyle();
}

void Widget::insertChildBefore(Widget* w, Widget* ref) {
    insertChild(w, ref, false);
}

void Widget::insertChildAfter(Widget* w, Widget* ref) {
    insertChild(w, ref, true);
}

// Inserting a widget next to itself changes nothing. Otherwise w is fully removed from its old
// parent first, even if that is this widget, so a restack through here also detaches it from the
// viewport for a moment.
void Widget::insertChild(Widget* w, Widget* ref, bool after) {
    if (!w || w == ref) {
        return;
    }
    if (!ref || ref->parent() != this) {
        // Reported; the child is then added on top so that no list is corrupted.
        LUMO_FAIL("ref->parent() == this");
        addChild(w);
        return;
    }
    if (w->_parent) {
        w->_parent->removeChild(w);
    }
    // Taken after unlinking: w may have been ref's neighbour.
    link(w, after ? ref->_next : ref);
    if (w->_parent != this) {
        w->_parent = this;
        w->parentChanged(this);
    }
    w->setViewport(_viewport);
    childAdded(w);
    w->updateStyle();
}

void Widget::removeChild(Widget* w) {
    if (!w) {
        return;
    }
    if (w->_parent != this) {
        LUMO_FAIL("w->_parent == this");
        return;
    }
    repaint();
    detachChild(w);
    childRemoved(w);
}

void Widget::removeAllChildren() {
    // With many children one repaint of the whole widget replaces a hundred or more single ones,
    // at the price of a possibly larger area.
    if (_childCount >= 100) {
        repaint();
    } else {
        for (Widget* c = _firstChild; c; c = c->_next) {
            c->repaint();
        }
    }
    // A copy is needed because detachChild() clears the sibling links. The second loop starts when
    // all are detached, so childRemoved() sees none of the old children still in the list.
    const std::vector<Widget*> old = children();
    for (Widget* c : old) {
        detachChild(c);
    }
    for (Widget* c : old) {
        childRemoved(c);
    }
    LUMO_ASSERT(_firstChild == nullptr && _childCount == 0);
}

// A widget is not its own ancestor, and null gives false.
bool Widget::isAncestorOf(const Widget* w) const {
    for (const Widget* p = w ? w->_parent : nullptr; p; p = p->_parent) {
        if (p == this) {
            return true;
        }
    }
    return false;
}

// Restacking can put another widget under a mouse that has not moved, so the viewport has to look
// again.
void Widget::hoverChanged() {
    if (_viewport) {
        _viewport->updateMouseOver();
    }
}

void Widget::bringToFront() {
    if (!_parent || _parent->_lastChild == this) {
        return;
    }
    _parent->unlink(this);
    _parent->link(this, nullptr);
    hoverChanged();
}

void Widget::sendToBack() {
    if (!_parent || _parent->_firstChild == this) {
        return;
    }
    _parent->unlink(this);
    // `_firstChild` is read after the unlink and is therefore the lowest of the remaining
    // siblings.
    _parent->link(this, _parent->_firstChild);
    hoverChanged();
}

// A sibling that is null or has another parent is reported by insertChild(), which then puts this
// widget on top.
void Widget::stackAbove(Widget* sibling) {
    if (sibling == this) {
        LUMO_FAIL("w != this");
        return;
    }
    if (_parent) {
        _parent->insertChildAfter(this, sibling);
    }
}

void Widget::stackBelow(Widget* sibling) {
    if (sibling == this) {
        LUMO_FAIL("w != this");
        return;
    }
    if (_parent) {
        _parent->insertChildBefore(this, sibling);
    }
}

std::vector<Widget*> Widget::allDescendants() const {
    std::vector<Widget*> out;
    for (Widget* c = _firstChild; c; c = c->_next) {
        const std::vector<Widget*> below = c->allDescendants();
        out.insert(out.end(), below.begin(), below.end());
        out.push_back(c);
    }
    return out;
}

// Descendants switch first. widgetDetached() runs while `_viewport` still holds the old viewport,
// and viewportChanged() runs once the new one is set.
void Widget::setViewport(GenericViewport* viewport) {
    if (viewport == _viewport) {
        return;
    }
    for (Widget* c = _firstChild; c; c = c->_next) {
        c->setViewport(viewport);
    }
    if (_viewport) {
        _viewport->widgetDetached(this);
    }
    _viewport = viewport;
    // A cursor id set while detached could not be resolved then; this is where it gets its cursor.
    if (_viewport && !_cursor && _cursorId != 0) {
        setCursor(_viewport->standardCursor(_cursorId));
    }
    viewportChanged(viewport);
}

void Widget::updateStyle() {
    if (!_viewport) {
        return;
    }
    util::SharedPtr<Style> s = _viewport->style();
    // An unchanged style ends the walk here, so descendants are not visited either. Below, they
    // take the new style before this widget's styleChanged() runs, which can thus rely on restyled
    // children.
    if (!s || s.get() == _style.get()) {
        return;
    }
    _style = s;
    for (Widget* c = _firstChild; c; c = c->_next) {
        c->updateStyle();
    }
    styleChanged();
}

void Widget::updateStyleStateRecursive() {
    updateStyleState();
    for (Widget* c = _firstChild; c; c = c->_next) {
        c->updateStyleStateRecursive();
    }
}

void Widget::updateStyleState() {
    _styleState = String(isEnabledInHierarchy() ? "normal" : "disabled", text::MrmStatic);
    repaint();
}

void Widget::setTransform(const GuiTransform& t, WidgetAnimation* animation,
                          WidgetAnimationMode mode, double time) {
    const Vec s = t.scale();
    LUMO_ASSERT(std::sqrt(s.x * s.x + s.y * s.y) > 0);
    // Only visibility changes can wait in the queue; see changeVisibility().
    LUMO_ASSERT(mode != WamEnqueue);
    repaint();
    _target.transform = t;
    applyChange(animation, mode, CkTransform, time);
}

void Widget::resize(const Vec& size, WidgetAnimation* animation, WidgetAnimationMode mode,
                    double time) {
    LUMO_ASSERT(mode != WamEnqueue);
    Vec clamped = size;
    for (int i = 0; i < 2; ++i) {
        if (clamped[i] < _minimumSize[i]) {
            clamped[i] = _minimumSize[i];
        } else if (clamped[i] > _maximumSize[i]) {
            clamped[i] = _maximumSize[i];
        }
    }
    // Runs after the limits, so an override has the last word and may leave the range. The
    // comparison below uses its result.
    adjustSize(clamped);
    // Compares with the target, not the current size, so asking again for the size an animation is
    // heading to leaves that animation alone.
    if (clamped == _target.size) {
        discard(animation);
        return;
    }
    repaint();
    _target.size = clamped;
    applyChange(animation, mode, CkSize, time);
}

void Widget::resize(double w, double h, WidgetAnimation* animation, WidgetAnimationMode mode,
                    double time) {
    resize(Vec(w, h), animation, mode, time);
}

// The one animation goes to the transform. The size is then merged: if the transform animation is
// running, applyChange() sets the start size to the new target size, so the size has no distance
// to cover.
void Widget::setGeometry(const Rect& rect, WidgetAnimation* animation) {
    setTransform(GuiTransform::fromTranslation(rect.mins), animation, WamMerge, 0.0);
    resize(rect.size(), nullptr, WamMerge, 0.0);
}

void Widget::setGeometry(double x, double y, double w, double h) {
    setGeometry(Rect(x, y, w, h), nullptr);
}

void Widget::setColorMultiplier(const Color& rgba, WidgetAnimation* animation,
                                WidgetAnimationMode mode, double time) {
    LUMO_ASSERT(mode != WamEnqueue);
    _target.color = rgba;
    applyChange(animation, mode, CkColor, time);
}

void Widget::show(WidgetAnimation* animation, WidgetAnimationMode mode, double time) {
    changeVisibility(true, animation, mode, time);
}

void Widget::hide(WidgetAnimation* animation, WidgetAnimationMode mode, double time) {
    changeVisibility(false, animation, mode, time);
}

void Widget::setVisible(bool visible, WidgetAnimation* animation, WidgetAnimationMode mode,
                        double time) {
    changeVisibility(visible, animation, mode, time);
}

void Widget::changeVisibility(bool visible, WidgetAnimation* animation, WidgetAnimationMode mode,
                              double time) {
    if (_target.visible == visible) {
        discard(animation);
        return;
    }
    if (!visible) {
        // Hiding has to report the area now, because repaint() ignores a widget that is no longer
        // visible.
        repaint();
    }
    if (mode == WamEnqueue && _animation) {
        // `_target` is left alone until the queue reaches this entry. The entry holds the complete
        // target state of this moment, not just the flag. With no animation running there is
        // nothing to wait for, and the change goes on to applyChange().
        WidgetState snapshot = _target;
        snapshot.visible = visible;
        _queue.push_back(QueuedChange{util::SharedPtr<WidgetAnimation>(animation), snapshot,
                                      CkVisibility, time});
        return;
    }
    _target.visible = visible;
    applyChange(animation, mode, CkVisibility, time);
}

bool Widget::visible() const {
    if (!_viewport) {
        return false;
    }
    for (const Widget* w = this; w; w = w->_parent) {
        if (!w->_current.visible) {
            return false;
        }
    }
    return true;
}

bool Widget::parentVisibleInViewport() const {
    return !_parent || _parent->visible();
}

double Widget::animationDuration() const {
    return _animation ? _animation->duration(_animationTime) : 0.0;
}

bool Widget::isSizeAnimating() const {
    return _animation && _start.size != _target.size;
}

// Gives the dynamic type, in the spelling of the C++ implementation; GCC and Clang return a
// mangled name.
std::string Widget::className() const {
    return typeid(*this).name();
}

// Starts from `_current`, so a replaced animation continues from where it was stopped. `time` is
// the position to start at: 0.1 in an animation of 0.3 skips its first third.
void Widget::startAnimation(const util::SharedPtr<WidgetAnimation>& animation, double time) {
    _start = _current;
    _animation = animation;
    _animationTime = time;
}

void Widget::applyChange(WidgetAnimation* animation, WidgetAnimationMode mode, int kind,
                         double time) {
    applyChange(util::SharedPtr<WidgetAnimation>(animation), mode, kind, time);
}

// Expects `_target` to hold the new state already; `kind` matters just for a merge without an
// animation.
void Widget::applyChange(const util::SharedPtr<WidgetAnimation>& given, WidgetAnimationMode mode,
                         int kind, double time) {
    LUMO_ASSERT_GUI_THREAD();
    WidgetAnimation* animation = given.get();
    // Nothing would step an animation here, so the target takes effect at once and a given
    // animation is reported as ended immediately.
    if (!_viewport || !_viewport->animationsEnabled()) {
        applyState(_target);
        repaint();
        if (animation) {
            onAnimationEnded(WidgetAnimationEvent(animation, nullptr));
        }
        return;
    }
    const util::SharedPtr<WidgetAnimation> previous = _animation;
    switch (mode) {
        case WamReplace:
            _queue.clear();
            [[fallthrough]];
        case WamEnqueue:
            // Replace and enqueue differ only in clearing the queue. advanceAnimations() relies on
            // this: it starts a queued change as enqueue, which keeps the entries behind it.
            stopAnimation(animation);
            if (animation) {
                startAnimation(given, time);
            } else {
                applyState(_target);
            }
            break;
        case WamMerge:
            if (animation) {
                stopAnimation(animation);
                startAnimation(given, time);
            } else if (_animation) {
                // The running animation goes on. Making start and target equal for this one
                // property takes it out of the movement, while the others keep their start values.
                switch (kind) {
                    case CkTransform:
                        _start.transform = _target.transform;
                        break;
                    case CkSize:
                        _start.size = _target.size;
                        break;
                    case CkVisibility:
                        _start.visible = _target.visible;
                        break;
                    case CkColor:
                        _start.color = _target.color;
                        break;
                    default:
                        break;
                }
            } else {
                applyState(_target);
            }
            break;
        default:
            break;
    }
    // The viewport is asked to step only when a new animation was installed, not when a change was
    // merged into the running one.
    if (_animation && _animation.get() != previous.get()) {
        _viewport->startAnimation();
    }
    repaint();
}

// Leaves `_current` wherever the animation had brought it. `_animation` is cleared before the
// notification, so the handler finds the widget idle, while `ended` keeps the object alive for the
// event.
void Widget::stopAnimation(WidgetAnimation* replacement) {
    if (!_animation) {
        return;
    }
    const util::SharedPtr<WidgetAnimation> ended = _animation;
    _animation = util::SharedPtr<WidgetAnimation>();
    onAnimationEnded(WidgetAnimationEvent(ended.get(), replacement));
}

bool Widget::advanceAnimations(double dt) {
    bool running = false;
    if (_animation) {
        _animationTime += dt;
        repaint();
        // With a duration of 0.3, a time of 0.25 and a step of 0.1, the sum 0.35 ends the
        // animation. The target is applied exactly, and the 0.05 left over is dropped: a queued
        // change starts at its own time.
        if (_animationTime >= _animation->duration(_animationTime)) {
            const util::SharedPtr<WidgetAnimation> ended = _animation;
            _animation = util::SharedPtr<WidgetAnimation>();
            _animationTime = 0.0;
            applyState(_target);
            onAnimationEnded(WidgetAnimationEvent(ended.get(), nullptr));
            if (!_queue.empty()) {
                QueuedChange next = _queue.front();
                _queue.pop_front();
                _target = next.state;
                // The queue keeps its reference; the change engine takes its own.
                applyChange(next.animation, WamEnqueue, next.kind, next.time);
            }
        } else {
            applyState(_animation->stateAt(_start, _target, _animationTime));
            running = true;
        }
        repaint();
    }
    for (Widget* c = _firstChild; c; c = c->_next) {
        // The call stands to the left of `||` so that it is made even if something is already
        // running; the other way round, later children would miss their step.
        running = c->advanceAnimations(dt) || running;
    }
    return running;
}

// The differences are taken before `_current` is overwritten, and callbacks run afterwards, so
// they read the new state. The counter tells descendants that their cached transforms are stale;
// `_globalDirty` does so for this widget, whose own counter is not part of its sum.
void Widget::applyState(const WidgetState& s) {
    ++_changeCounter;
    _globalDirty = true;
    const bool transformChanged = !sameTransform(_current.transform, s.transform);
    const bool sizeChanged = _current.size.x != s.size.x || _current.size.y != s.size.y;
    const bool visibilityChanged = _current.visible != s.visible;
    _current = s;
    // Below a hidden parent the effective visibility does not change, so the subtree is not told.
    // The parent still learns of the flag through childVisibilityChanged().
    if (visibilityChanged && (!_parent || _parent->visible())) {
        notifyVisibility(s.visible);
    }
    if (visibilityChanged && _parent) {
        _parent->childVisibilityChanged(this);
    }
    if (transformChanged) {
        // Must precede the notifications, since visibleRect() maps back through the inverse.
        _inverse = _current.transform.inverse();
        if (_parent) {
            _parent->childMoved(this);
        }
        notifyMoved();
    }
    if (sizeChanged) {
        if (_parent) {
            _parent->childResized(this);
        }
        notifyResized();
    }
    // A hidden widget that moves cannot affect the hover. One that was just hidden can, but
    // visible() is already false for it, hence the separate flag.
    if (_viewport && (visibilityChanged || visible())) {
        _viewport->updateMouseOver();
    }
}

void Widget::notifyVisibility(bool visible) {
    if (!visible) {
        // A flag left set would stop the upward walk in repaint() and keep OnRepaintRequested
        // silent once the widget is shown again.
        _repaintRequested = false;
    }
    onVisibilityChanged(visible);
    for (Widget* c = _firstChild; c; c = c->_next) {
        // A child whose own flag is off is told false, also when its parent appears.
        c->notifyVisibility(visible && c->_current.visible);
    }
}

void Widget::notifyMoved() {
    updateVisibleRect(visibleRect());
    onMove();
    if (_viewport) {
        _viewport->notifyWidgetMoved(this);
    }
    OnMoved.emit();
}

void Widget::notifyResized() {
    updateVisibleRect(visibleRect());
    onResize();
    if (_viewport) {
        _viewport->notifyWidgetResized(this);
    }
}

// r is in w's coordinates. It is carried up to the root, clipped at each level on the way back,
// and returned in w's coordinates. An empty result is not mapped, as a transform could move the
// zero rectangle elsewhere.
Rect Widget::clipToAncestors(const Widget* w, Rect r) const {
    if (r.empty()) {
        return r;
    }
    if (w->_parent) {
        r = clipToAncestors(w->_parent, mapRectBounds(w->_current.transform, r));
        if (!r.empty()) {
            r = mapRectBounds(w->_inverse, r);
        }
    }
    return intersectOrZero(r, Rect(w->_current.size));
}

// In own coordinates. A 100 by 100 widget at (80, 0) in a 120 by 50 root maps to (80, 0)-(180,
// 100), is clipped to (80, 0)-(120, 50) and comes back as (0, 0)-(40, 50).
Rect Widget::visibleRect() const {
    Rect r(_current.size);
    if (_parent) {
        r = clipToAncestors(_parent, mapRectBounds(_current.transform, r));
        if (!r.empty()) {
            r = mapRectBounds(_inverse, r);
        }
    }
    return r;
}

void Widget::updateVisibleRect(const Rect& r) {
    if (r == _visibleRect) {
        return;
    }
    for (Widget* c = _firstChild; c; c = c->_next) {
        const Rect inChild = intersectOrZero(c->rectInParent(), r);
        const Rect part = inChild.empty() ? Rect()
                                          : intersectOrZero(mapRectBounds(c->_inverse, inChild),
                                                            Rect(c->_current.size));
        c->updateVisibleRect(part);
    }
    // The stored value is replaced after the call, so a handler can compare its argument with the
    // old rectangle from storedVisibleRect().
    onVisibleRectChanged(r);
    _visibleRect = r;
}

const GuiTransform& Widget::globalTransform() const {
    int32_t sum = 0;
    for (const Widget* p = _parent; p; p = p->_parent) {
        sum += p->_changeCounter;
    }
    // The sum alone misses a move to ancestors whose counters add up to the same value.
    if (sum != _ancestorCounterSum || _cachedTreeGeneration != treeGeneration()) {
        // Walking upwards and multiplying on the left puts the root's transform outermost and the
        // parent's next to this widget's own. The returned reference is to the cache, which a
        // later call may overwrite.
        GuiTransform ancestors;
        for (const Widget* p = _parent; p; p = p->_parent) {
            ancestors = p->_current.transform * ancestors;
        }
        _ancestorsTransform = ancestors;
        _ancestorCounterSum = sum;
        _cachedTreeGeneration = treeGeneration();
        _globalDirty = true;
    }
    if (_globalDirty) {
        _globalTransform = _ancestorsTransform * _current.transform;
        _globalDirty = false;
    }
    return _globalTransform;
}

GuiTransform Widget::transformTo(const Widget* other) const {
    LUMO_ASSERT(other->viewport() == this->viewport());
    // Goes from this widget to the viewport and from there down into other, which only makes sense
    // when both share a viewport.
    return other->globalTransform().inverse() * globalTransform();
}

Rect Widget::rectInParent() const {
    return mapRectBounds(_current.transform, Rect(size()));
}

Rect Widget::viewportRect() const {
    return mapRectBounds(globalTransform(), Rect(size()));
}

void Widget::repaint() {
    repaint(Rect(size()));
}

// rect is in own coordinates. Without a viewport, or when hidden, the call does nothing and leaves
// the request flags unset.
void Widget::repaint(const Rect& rect) {
    LUMO_ASSERT_GUI_THREAD();
    if (!_viewport || !_viewport->acceptsRepaints() || !visible()) {
        return;
    }
    const Rect a = intersectOrZero(rect, Rect(size()));
    const Rect c = intersectOrZero(a, visibleRect());
    const Rect m = mapRectBounds(globalTransform(), c);
    // Rounded outwards so that partly covered pixels are included: 10.2 to 20.5 becomes 10 to 21.
    _viewport->repaint(Rect(Vec(std::floor(m.mins.x), std::floor(m.mins.y)),
                            Vec(std::ceil(m.maxs.x), std::ceil(m.maxs.y))));
    // Stops at the first widget already flagged, because the request that flagged it went on to
    // its ancestors. Each signal is thus sent once until the flag is cleared.
    for (Widget* w = this; w && !w->_repaintRequested; w = w->_parent) {
        w->_repaintRequested = true;
        w->OnRepaintRequested.emit();
    }
}

void Widget::setMinimumSize(const Vec& size) {
    _minimumSize = size;
    // Passing the size through resize() applies the new limit. Merge is used because the default
    // mode would stop a running animation and clear the queue.
    resize(_autoResize ? preferredSize() : this->size(), nullptr, WamMerge, 0.0);
}

void Widget::setMaximumSize(const Vec& size) {
    _maximumSize = size;
    resize(_autoResize ? preferredSize() : this->size(), nullptr, WamMerge, 0.0);
}

void Widget::setAutoResize(bool on) {
    _autoResize = on;
    updateAutoSize();
}

void Widget::updateAutoSize() {
    if (_autoResize) {
        resize(preferredSize(), nullptr, WamMerge, 0.0);
    }
}

void Widget::resizeToPreferredSize() {
    resize(preferredSize(), nullptr, WamMerge, 0.0);
}

void Widget::setEnabled(bool enabled) {
    if (enabled == _enabled) {
        return;
    }
    _enabled = enabled;
    // Only a focus widget that can no longer hold the focus hands it on; without one, nothing
    // takes it.
    if (_viewport && _viewport->focusWidget()) {
        _viewport->applyFocus(_viewport->focusWidget());
    }
    // The whole subtree is refreshed, since a descendant counts as disabled as soon as one
    // ancestor is.
    updateStyleStateRecursive();
}

bool Widget::isEnabledInHierarchy() const {
    for (const Widget* w = this; w; w = w->_parent) {
        if (!w->_enabled) {
            return false;
        }
    }
    return true;
}

void Widget::setFocus() {
    if (_viewport) {
        _viewport->applyFocus(this);
    }
}

bool Widget::onMouseDown(const MouseButtonEvent&) {
    if (_focusOnClick) {
        setFocus();
    }
    // Taking the focus does not count as handling the press.
    return false;
}

void Widget::setCursor(Cursor* cursor) {
    LUMO_ASSERT_GUI_THREAD();
    if (cursor == _cursor) {
        return;
    }
    _cursor = cursor;
    if (_viewport) {
        _viewport->updateCursor(this);
    }
}

void Widget::setCursorId(unsigned id) {
    LUMO_ASSERT_GUI_THREAD();
    if (id == _cursorId) {
        return;
    }
    _cursorId = id;
    // While detached the cursor is cleared and only the id is kept; setViewport() resolves it
    // later.
    setCursor(_viewport ? _viewport->standardCursor(id) : nullptr);
}

// Goes from first to last, so the last child is painted over its siblings. The next link is read
// after the callback, which therefore must not relink the child.
void Widget::paintChildren(Canvas& canvas, const PaintChild& paintChild) {
    for (Widget* c = _firstChild; c; c = c->_next) {
        paintChild(c, canvas);
    }
}

}  // namespace lumo::gui
