/*
 * Keeps at most one child placed and shown, with each switch going through setCurrentWidget: it
 * records the new widget, fits it to the content area, then swaps it in through the viewport or
 * toggles visibility directly. Indices are positions in the sibling chain, so adding or removing
 * children can shift them. The child callbacks hide newcomers and drop pointers to leavers. A real
 * switch and both callbacks finish with updateAutoSize, because the preferred size is taken from
 * the current widget.
 */
#include "gui/widgets/StackedLayout.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/GenericViewport.h"
#include "gui/WidgetAnimation.h"

namespace lumo::gui {

StackedLayout::StackedLayout() : Layout(false, true) {}

StackedLayout::~StackedLayout() {
    _current = nullptr;
    // Each entry leaves the list before its widget is removed and deleted, so the loop ends
    // without relying on childRemoved to shrink the list.
    while (!_owned.empty()) {
        Widget* w = _owned.front();
        _owned.erase(_owned.begin());
        removeChild(w);
        delete w;
    }
}

StackedLayout& StackedLayout::setMargins(double left, double right, double top, double bottom) {
    _left = left;
    _right = right;
    _top = top;
    _bottom = bottom;
    onResize();
    return *this;
}

void StackedLayout::addOwnedWidget(Widget* w) {
    if (!prepareToAdopt(w)) {
        return;
    }
    if (std::find(_owned.begin(), _owned.end(), w) == _owned.end()) {
        _owned.push_back(w);
    }
    addChild(w);
}

Widget::Rect StackedLayout::contentRect() const {
    // With a width of 100, left 10 and right 20, the content runs from x 10 to 80 and is 70 wide.
    return Rect(Vec(_left, _top), Vec(width() - _right, height() - _bottom));
}

void StackedLayout::place(Widget* w) {
    const Rect r = contentRect();
    w->resize(r.size());
    w->setTransform(GuiTransform::fromTranslation(r.mins));
}

void StackedLayout::setCurrentWidget(Widget* w, WidgetAnimation* animation) {
    if (w == _current) {
        // The animation belongs to this call on every path: it is deleted here unless the viewport
        // swap receives it.
        delete animation;
        return;
    }
    if (w && w->parent() != this) {
        LUMO_FAIL("w->parent() == this");
    }
    Widget* old = _current;
    _current = w;
    if (!w) {
        // No widget to show: the current one is hidden.
        delete animation;
        // `old` cannot be null here, since a null `w` with a null `_current` has already returned
        // above.
        old->hide();
        updateAutoSize();
        return;
    }
    // Placed before it is shown, because layoutChildren only keeps the current widget fitted and
    // this one may have a stale size.
    place(w);
    if (old && viewport()) {
        viewport()->swapWidgets(old, w, animation);
    } else {
        delete animation;
        if (old) {
            old->hide();
        }
        w->show();
    }
    updateAutoSize();
}

void StackedLayout::setCurrentIndex(size_t index, WidgetAnimation* animation) {
    if (static_cast<long>(index) == currentIndex()) {
        delete animation;
        return;
    }
    if (!firstChild()) {
        LUMO_FAIL("w");
        setCurrentWidget(nullptr, animation);
        return;
    }
    Widget* w = firstChild();
    // With three children, index 7 stops at the third, as the walk ends where no next sibling
    // exists.
    for (size_t i = 0; i < index && w->nextSibling(); ++i) {
        w = w->nextSibling();
    }
    setCurrentWidget(w, animation);
}

long StackedLayout::currentIndex() const {
    long i = 0;
    for (Widget* c = firstChild(); c; c = c->nextSibling(), ++i) {
        if (c == _current) {
            return _current ? i : -1;
        }
    }
    return -1;
}

Widget::Vec StackedLayout::preferredSize() {
    return _current ? _current->preferredSize() : Vec(0, 0);
}

void StackedLayout::childAdded(Widget* child) {
    if (child == _current) {
        child->show();
    } else {
        child->hide();
    }
    layoutChildren(child);
    updateAutoSize();
}

void StackedLayout::childRemoved(Widget* child) {
    if (child == _current) {
        // No successor is chosen: the layout shows nothing until a new current widget is set.
        _current = nullptr;
    }
    // A widget that leaves the layout is no longer the layout's to delete.
    _owned.erase(std::remove(_owned.begin(), _owned.end(), child), _owned.end());
    updateAutoSize();
}

void StackedLayout::layoutChildren(Widget*) {
    if (_current) {
        place(_current);
    }
}

}  // namespace lumo::gui
