#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/Event.h"
#include "gui/GuiTransform.h"
#include "gui/WidgetAnimation.h"

namespace lumo::imaging {
class Image;
}

namespace lumo::gui {

class Canvas;
class Cursor;
class GenericViewport;
class Style;
class Widget;

// Sent when a widget's running animation ends: the animation (valid while the notification
// runs) and the one that replaced it, null when it ran to its end or finished at once.
class WidgetAnimationEvent : public Event {
public:
    WidgetAnimationEvent(WidgetAnimation* ended, WidgetAnimation* replacedBy)
        : animation(ended), replacement(replacedBy) {}

    WidgetAnimation* animation;
    WidgetAnimation* replacement;
};

// The base of every element of the toolkit. Widgets form a tree under the root widget of a
// viewport; a parent never owns its children. Every placement change (transform, size,
// visibility, colour multiplier) passes through the change engine: applied at once, or
// animated, merged into or queued behind a running animation.
class Widget {
public:
    using String = text::FastString<char>;
    using Vec = math::GenVec<double, 2>;
    using Rect = math::GenRect<double>;
    using Color = math::GenVec<float, 4>;
    using PaintChild = util::Function2<void, Widget*, Canvas&>;

    enum ChangeKind : int { CkTransform = 0, CkSize = 1, CkVisibility = 2, CkColor = 3 };

    Widget(bool focusOnClick, bool acceptsClicks);
    Widget(bool focusOnClick, double x, double y, double w, double h);
    explicit Widget(GenericViewport* viewport);
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;
    virtual ~Widget();

    util::Signal1<WidgetAnimationEvent> OnAnimationEnded;
    util::Signal0 OnMoved;
    util::Signal0 OnRepaintRequested;

    // Tree; only links change, nobody is deleted.
    void addChild(Widget* w);
    void removeChild(Widget* w);
    void insertChildBefore(Widget* w, Widget* ref);
    void insertChildAfter(Widget* w, Widget* ref);
    virtual void removeAllChildren();
    Widget* parent() const { return _parent; }
    GenericViewport* viewport() const { return _viewport; }
    Widget* firstChild() const { return _firstChild; }
    Widget* lastChild() const { return _lastChild; }
    Widget* nextSibling() const { return _next; }
    Widget* previousSibling() const { return _previous; }
    uint64_t childCount() const { return _childCount; }
    std::vector<Widget*> children() const;
    bool isAncestorOf(const Widget* w) const;
    void bringToFront();
    void sendToBack();
    void stackAbove(Widget* sibling);
    void stackBelow(Widget* sibling);
    // Every descendant, each child preceded by its own descendants.
    std::vector<Widget*> allDescendants() const;
    void setViewport(GenericViewport* viewport);

    // Placement and the change engine. Every animation passed in is taken over.
    void setTransform(const GuiTransform& t, WidgetAnimation* animation = nullptr,
                      WidgetAnimationMode mode = WamReplace, double time = 0.0);
    const GuiTransform& transform() const { return _current.transform; }
    Vec position() const { return _current.transform.translation(); }
    void resize(const Vec& size, WidgetAnimation* animation = nullptr,
                WidgetAnimationMode mode = WamReplace, double time = 0.0);
    void resize(double w, double h, WidgetAnimation* animation = nullptr,
                WidgetAnimationMode mode = WamReplace, double time = 0.0);
    const Vec& size() const { return _current.size; }
    double width() const { return _current.size.x; }
    double height() const { return _current.size.y; }
    void setGeometry(const Rect& rect, WidgetAnimation* animation);
    void setGeometry(double x, double y, double w, double h);
    void setColorMultiplier(const Color& rgba, WidgetAnimation* animation = nullptr,
                            WidgetAnimationMode mode = WamReplace, double time = 0.0);
    void show(WidgetAnimation* animation = nullptr, WidgetAnimationMode mode = WamReplace,
              double time = 0.0);
    void hide(WidgetAnimation* animation = nullptr, WidgetAnimationMode mode = WamReplace,
              double time = 0.0);
    void setVisible(bool visible, WidgetAnimation* animation = nullptr,
                    WidgetAnimationMode mode = WamReplace, double time = 0.0);
    // Attached, and this widget and every ancestor currently visible.
    bool visible() const;
    bool isHiddenInViewport() const { return !visible(); }

    bool isAnimating() const { return static_cast<bool>(_animation); }
    util::SharedPtr<WidgetAnimation> currentAnimation() const { return _animation; }
    double animationTime() const { return _animation ? _animationTime : 0.0; }
    double animationDuration() const;
    bool isSizeAnimating() const;
    const WidgetState& startState() const { return _start; }
    const WidgetState& targetState() const { return _target; }
    const WidgetState& currentState() const { return _current; }
    std::string className() const;
    // Steps this widget's and every descendant's animation; true while any still runs.
    bool advanceAnimations(double dt);

    void setMinimumSize(const Vec& size);
    const Vec& minimumSize() const { return _minimumSize; }
    void setMaximumSize(const Vec& size);
    const Vec& maximumSize() const { return _maximumSize; }
    void setAutoResize(bool on);
    bool autoResize() const { return _autoResize; }
    void updateAutoSize();
    void resizeToPreferredSize();

    // Coordinates.
    const GuiTransform& globalTransform() const;
    GuiTransform viewportToWidgetTransform() const { return globalTransform().inverse(); }
    GuiTransform transformTo(const Widget* other) const;
    Vec mapToViewport(const Vec& p) const { return globalTransform().map(p); }
    Vec mapFromViewport(const Vec& p) const { return viewportToWidgetTransform().map(p); }
    Vec viewportPosition() const { return mapToViewport(Vec(0.0, 0.0)); }
    Rect rectInParent() const;
    Rect viewportRect() const;
    Rect visibleRect() const;
    const Rect& storedVisibleRect() const { return _visibleRect; }
    // The bounding box of the rectangle's four corners mapped by t.
    static Rect mapRectBounds(const GuiTransform& t, const Rect& r);

    // Repaint and style.
    void repaint();
    void repaint(const Rect& rect);
    bool repaintRequested() const { return _repaintRequested; }
    void setStylePart(const String& name) { _stylePart = name; }
    const String& stylePart() const { return _stylePart; }
    void setOverlayStylePart(const String& name) { _overlayStylePart = name; }
    const String& overlayStylePart() const { return _overlayStylePart; }
    void setStyleState(const String& name) { _styleState = name; }
    const String& styleState() const { return _styleState; }
    // The style last taken from the viewport; kept alive while this widget holds it.
    const util::SharedPtr<Style>& style() const { return _style; }
    void updateStyle();
    void updateStyleStateRecursive();

    // Input, focus and painting.
    // The topmost visible widget at p (own coordinates), clickable ones only when asked.
    Widget* widgetAt(bool clickableOnly, const Vec& p);
    static bool bubbleKeyDown(Widget* w, const KeyEvent& e);
    static bool bubbleKeyUp(Widget* w, const KeyEvent& e);
    static void bubbleChar(Widget* w, unsigned codePoint);
    static bool bubbleMouseMove(Widget* w, MouseEvent& e);
    static void bubbleMouseDown(Widget* w, MouseButtonEvent& e);
    static void bubbleMouseUp(Widget* w, MouseButtonEvent& e);
    static bool bubbleMouseWheel(Widget* w, MouseWheelEvent& e);
    static bool bubbleDragStart(Widget* w, MouseEvent& e);
    static bool bubbleDrag(Widget* w, MouseEvent& e);
    static bool bubbleDragEnd(Widget* w, MouseEvent& e);
    static void bubbleGesture(Widget* w, const GestureEvent& e);
    static int dispatchDropEnter(Widget* w, const DragEvent& e);
    static int dispatchDropMove(Widget* w, const DragEvent& e);
    static int dispatchDrop(Widget* w, const DragEvent& e);
    static void dispatchDropLeave(Widget* w);
    bool hasFocus() const;
    bool containsFocus() const;
    void prepareTreeForPaint();
    void paintTree(Canvas& canvas, const GuiTransform* override = nullptr);
    // The subtree painted into an image of `pixelSize` by the viewport, at a whole scale
    // factor per axis and without the widget's own position; empty without a viewport or for
    // an empty size.
    util::SharedPtr<imaging::Image> renderToImage(const math::GenVec<int, 2>& pixelSize);

    // Other state.
    void setEnabled(bool enabled);
    void disable() { setEnabled(false); }
    bool isEnabled() const { return _enabled; }
    bool isEnabledInHierarchy() const;
    bool focusOnClick() const { return _focusOnClick; }
    void setAcceptsDrops(bool accepts) { _dropTransparent = !accepts; }
    bool dropTransparent() const { return _dropTransparent; }
    const String& toolTip() const { return _toolTip; }
    void setCursor(Cursor* cursor);
    Cursor* cursor() const { return _cursor; }
    void setCursorId(unsigned id);
    unsigned cursorId() const { return _cursorId; }
    int32_t changeCounter() const { return _changeCounter; }

    // Virtual interface; notifications have empty bodies, events answer "not handled".
    virtual void setFocus();
    // Actions the viewport forwards to the widget holding the current press ("copyAction", ...).
    virtual bool isActionEnabled(const String&) { return false; }
    virtual void triggerAction(const String&) {}
    virtual Vec preferredSize() { return size(); }
    virtual Vec preferredSizeFor(const Vec&) { return preferredSize(); }
    virtual bool handleText(const String&) { return false; }
    virtual void receiveText(const String&) {}
    virtual void setToolTip(const String& text) { _toolTip = text; }
    virtual bool acceptsClicks(const Vec&) { return _acceptsClicks; }
    virtual void prepareToPaint() {}
    // Draw the style part / the overlay style part in the style state, when named.
    virtual void paint(Canvas& canvas);
    virtual void paintOverlay(Canvas& canvas);
    virtual void adjustSize(Vec&) {}
    virtual void onResize() {}
    virtual void onMove() {}
    virtual void onAnimationEnded(const WidgetAnimationEvent& event) {
        OnAnimationEnded.emit(event);
    }
    virtual bool onKeyDown(const KeyEvent&) { return false; }
    virtual bool onKeyUp(const KeyEvent&) { return false; }
    virtual bool onChar(unsigned) { return false; }
    virtual bool onMouseMove(const MouseEvent&) { return false; }
    virtual void onMouseEnter(const MouseEvent&) {}
    virtual void onMouseLeave() {}
    virtual void onHoverEnter() {}
    virtual void onHoverLeave() {}
    virtual bool onMouseDown(const MouseButtonEvent& event);
    virtual bool onMouseUp(const MouseButtonEvent&) { return false; }
    virtual bool onMouseWheel(const MouseWheelEvent&) { return false; }
    virtual bool onDragStart(const MouseEvent&) { return false; }
    virtual bool onDrag(const MouseEvent&) { return false; }
    virtual bool onDragEnd(const MouseEvent&) { return false; }
    virtual bool onGesture(const GestureEvent&) { return false; }
    virtual void onFocusIn() {}
    virtual void onFocusOut() {}
    virtual void onSubtreeFocusIn() {}
    virtual void onSubtreeFocusOut() {}
    virtual void onVisibilityChanged(bool) {}
    virtual void onVisibleRectChanged(const Rect&) {}
    virtual void updateStyleState();
    virtual int onDropEnter(const DragEvent&) { return DoNone; }
    virtual int onDropMove(const DragEvent&) { return DoNone; }
    virtual void onDropLeave() {}
    virtual int onDrop(const DragEvent&) { return DoNone; }
    virtual void parentChanged(Widget*) {}
    virtual void viewportChanged(GenericViewport*) {}
    virtual void childAdded(Widget*) {}
    virtual void childRemoved(Widget*) {}
    virtual void childResized(Widget*) {}
    virtual void childMoved(Widget*) {}
    virtual void childVisibilityChanged(Widget*) {}
    virtual void paintChildren(Canvas& canvas, const PaintChild& paintChild);
    virtual void styleChanged() {}

private:
    struct QueuedChange {
        util::SharedPtr<WidgetAnimation> animation;
        WidgetState state;
        int kind;
        double time;
    };

    void init();
    // Counts the changes of parent links in the process, so that cached global transforms
    // notice a widget that moved to another parent.
    static uint64_t& treeGeneration();
    void insertChild(Widget* w, Widget* ref, bool after);
    void link(Widget* w, Widget* before);
    void unlink(Widget* w);
    void detachChild(Widget* w);
    void hoverChanged();
    void drawStylePart(Canvas& canvas, const String& part);
    void changeVisibility(bool visible, WidgetAnimation* animation, WidgetAnimationMode mode,
                          double time);
    void applyChange(WidgetAnimation* animation, WidgetAnimationMode mode, int kind, double time);
    void applyChange(const util::SharedPtr<WidgetAnimation>& animation, WidgetAnimationMode mode,
                     int kind, double time);
    void startAnimation(const util::SharedPtr<WidgetAnimation>& animation, double time);
    void stopAnimation(WidgetAnimation* replacement);
    void applyState(const WidgetState& s);
    void notifyVisibility(bool visible);
    void notifyMoved();
    void notifyResized();
    void updateVisibleRect(const Rect& r);
    bool parentVisibleInViewport() const;
    Rect clipToAncestors(const Widget* w, Rect r) const;

    String _styleState;
    String _stylePart;
    String _overlayStylePart;
    GenericViewport* _viewport = nullptr;
    Widget* _parent = nullptr;
    Widget* _previous = nullptr;
    Widget* _next = nullptr;
    uint64_t _childCount = 0;
    Widget* _firstChild = nullptr;
    Widget* _lastChild = nullptr;
    bool _dropTransparent = true;
    bool _acceptsClicks = false;
    bool _autoResize = false;
    bool _enabled = true;
    bool _repaintRequested = false;
    bool _focusOnClick = false;
    WidgetState _start;
    WidgetState _target;
    WidgetState _current;
    GuiTransform _inverse;
    util::SharedPtr<WidgetAnimation> _animation;
    double _animationTime = 0.0;
    std::deque<QueuedChange> _queue;
    int32_t _changeCounter = 0;
    mutable int32_t _ancestorCounterSum = 0;
    mutable uint64_t _cachedTreeGeneration = 0;
    mutable GuiTransform _ancestorsTransform;
    mutable GuiTransform _globalTransform;
    mutable bool _globalDirty = true;
    Rect _visibleRect;
    Cursor* _cursor = nullptr;
    unsigned _cursorId = 0;
    Vec _minimumSize{0.0, 0.0};
    Vec _maximumSize{4294967295.0, 4294967295.0};
    String _toolTip;
    util::SharedPtr<Style> _style;
};

}  // namespace lumo::gui
