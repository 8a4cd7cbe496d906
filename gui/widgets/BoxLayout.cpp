/*
 * Lays out child widgets in a single row or column, in one of four directions. _entries holds the
 * order and the stretch flag of the children, and adding, removing and reordering keep it up to
 * date. layoutChildren turns it into sizes first and positions second, while preferredSizeFor
 * measures the children without moving them. Sizes and positions that change during a running
 * layout are not reported further, since the layout causes them itself.
 */
#include "gui/widgets/BoxLayout.h"

#include <algorithm>

#include "gui/widgets/LayoutSizing.h"

namespace lumo::gui {

BoxLayout::BoxLayout() : BoxLayout(TopToBottom) {}

BoxLayout::BoxLayout(Direction direction) : Layout(false, true), _direction(direction) {}

void BoxLayout::add(Widget* w, bool stretch) {
    if (!prepareToAdopt(w)) {
        return;
    }
    // The entry goes in before addChild so that childAdded finds it there and keeps this stretch
    // flag; otherwise it would make an entry from autoResize().
    _entries.push_back(Entry{w, stretch});
    addChild(w);
}

void BoxLayout::addWidget(Widget* w) {
    add(w, false);
}

void BoxLayout::addStretchedWidget(Widget* w) {
    add(w, true);
}

// Each widget goes to the front in turn, so the given list ends up reversed: with a, b, c, d,
// moving c and d gives d, c, a, b. Unknown widgets are skipped.
void BoxLayout::moveToFirst(const std::vector<Widget*>& widgets) {
    for (Widget* w : widgets) {
        auto it = std::find_if(_entries.begin(), _entries.end(),
                               [w](const Entry& e) { return e.widget == w; });
        if (it != _entries.end() && it != _entries.begin()) {
            std::rotate(_entries.begin(), it, it + 1);
        }
    }
    layoutChildren(nullptr);
}

void BoxLayout::moveToFirst(Widget* w) {
    moveToFirst(std::vector<Widget*>{w});
}

void BoxLayout::moveToLast(const std::vector<Widget*>& widgets) {
    for (Widget* w : widgets) {
        auto it = std::find_if(_entries.rbegin(), _entries.rend(),
                               [w](const Entry& e) { return e.widget == w; });
        if (it != _entries.rend() && it != _entries.rbegin()) {
            // base() points one past the element found, so one step back gives that element as a
            // forward iterator. Here the given list keeps its order: a, b, c with a and b moved
            // gives c, a, b.
            auto pos = it.base() - 1;
            std::rotate(pos, pos + 1, _entries.end());
        }
    }
    layoutChildren(nullptr);
}

void BoxLayout::moveToLast(Widget* w) {
    moveToLast(std::vector<Widget*>{w});
}

Widget::Vec BoxLayout::preferredSize() {
    return preferredSizeFor(size());
}

// Adds up along the direction and takes the largest across it: 10 by 5 and 20 by 8 in a row give
// 30 by 8. Without children the result is 0 by 0.
Widget::Vec BoxLayout::preferredSizeFor(const Vec& bounds) {
    Vec result(0, 0);
    const bool horizontal = isHorizontal();
    for (Widget* c = firstChild(); c; c = c->nextSibling()) {
        if (horizontal) {
            const Vec p = clampedPreferredSize(c, Vec(c->width(), bounds.y));
            result.x += p.x;
            result.y = std::max(result.y, p.y);
        } else {
            const Vec p = clampedPreferredSize(c, Vec(bounds.x, c->height()));
            result.x = std::max(result.x, p.x);
            result.y += p.y;
        }
    }
    return result;
}

void BoxLayout::childAdded(Widget* w) {
    const bool known = std::any_of(_entries.begin(), _entries.end(),
                                   [w](const Entry& e) { return e.widget == w; });
    if (!known) {
        _entries.push_back(Entry{w, w->autoResize()});
    }
    childChanged(w);
}

void BoxLayout::childRemoved(Widget* w) {
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                  [w](const Entry& e) { return e.widget == w; }),
                   _entries.end());
    childChanged(w);
}

void BoxLayout::childResized(Widget* w) {
    if (layoutNesting() <= 0) {
        childChanged(w);
    }
}

void BoxLayout::childMoved(Widget* w) {
    if (layoutNesting() <= 0) {
        childChanged(w);
    }
}

void BoxLayout::layoutChildren(Widget*) {
    if (layoutNesting() > 1) {
        return;
    }
    const bool horizontal = isHorizontal();
    // All sizes are settled before any position, because the second loop adds up the final widths
    // or heights.
    for (const Entry& e : _entries) {
        Widget* c = e.widget;
        Vec s;
        if (horizontal) {
            s = clampedPreferredSize(c, Vec(c->width(), height()));
            if (e.stretch) {
                s.y = height();
            }
        } else {
            s = clampedPreferredSize(c, Vec(width(), c->height()));
            if (e.stretch) {
                s.x = width();
            }
        }
        if (s.x != c->width() || s.y != c->height()) {
            c->resize(s);
        }
    }
    // The two reversed directions start at the far edge and subtract first: from bottom to top
    // with height 100, children of height 30 and 20 land at 70 and 50.
    double run = (_direction == BottomToTop) ? height() : (_direction == RightToLeft ? width() : 0);
    for (const Entry& e : _entries) {
        Widget* c = e.widget;
        Vec at;
        switch (_direction) {
            case BottomToTop:
                run -= c->height();
                at = Vec(0, run);
                break;
            case LeftToRight:
                at = Vec(run, 0);
                run += c->width();
                break;
            case RightToLeft:
                run -= c->width();
                at = Vec(run, 0);
                break;
            default:
                at = Vec(0, run);
                run += c->height();
                break;
        }
        if (at != c->position()) {
            c->setTransform(GuiTransform::fromTranslation(at));
        }
    }
}

}  // namespace lumo::gui
