/*
 * Docks children to the sides of a shrinking rectangle and gives what is left to one client
 * widget. The add and insert calls all lead to dock(), which records the placement before the
 * widget becomes a child. layoutChildren() walks the entries from the outside in, so their order
 * decides which child gets a corner; preferredSizeFor() walks them backwards, growing outwards
 * from the client. Both skip hidden children, and overlays take no room in either. Ownership is a
 * separate list, which the destructor empties and from which a removed child is dropped.
 */
#include "gui/widgets/FrameLayout.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Style.h"
#include "gui/widgets/LayoutSizing.h"

namespace lumo::gui {

FrameLayout::FrameLayout(bool focusOnClick, bool acceptsClicks)
    : Layout(focusOnClick, acceptsClicks) {}

FrameLayout::~FrameLayout() {
    // Switched off first, so that the frame does not resize itself while its children disappear.
    setAutoResize(false);
    while (!_owned.empty()) {
        Widget* w = _owned.back();
        // Taken off the list before the deletion, so the list no longer holds the widget should
        // deleting it lead to childRemoved().
        _owned.pop_back();
        delete w;
    }
}

void FrameLayout::dock(Widget* w, int side, const int (&m)[4], int flags, const Placing& how) {
    // A refused widget is neither recorded nor taken into ownership.
    if (!prepareToAdopt(w)) {
        return;
    }
    // Recorded once: a widget added twice must not be deleted twice.
    if (how.owned && !owns(w)) {
        _owned.push_back(w);
    }
    // The client has its own fields and is not among the entries, so it does not count towards the
    // insertion index.
    if (side == Fill && how.mayBeClient) {
        if (_clientWidget) {
            // The old client stays a child but is no longer placed.
            LUMO_FAIL("_clientWidget == NULL");
        }
        _clientWidget = w;
        _clientLeft = m[0];
        _clientRight = m[1];
        _clientTop = m[2];
        _clientBottom = m[3];
        _clientFlags = flags;
    } else {
        const DockEntry e{w, side, m[0], m[1], m[2], m[3], flags, how.overlay};
        size_t index = how.index;
        if (index == kAppend) {
            _entries.push_back(e);
        } else {
            if (index > _entries.size()) {
                LUMO_FAIL("index <= _entries.size()");
                // An index past the end appends: 9 with five entries becomes 5.
                index = _entries.size();
            }
            _entries.insert(_entries.begin() + static_cast<std::ptrdiff_t>(index), e);
        }
    }
    // Comes after the recording, so a layout set off by adding the child already finds its
    // placement.
    addChild(w);
    childChanged(nullptr);
}

void FrameLayout::addWidget(Widget* w, Side side, int left, int right, int top, int bottom,
                            int flags) {
    dock(w, side, {left, right, top, bottom}, flags, Placing{false, kAppend, false, true});
}

void FrameLayout::addOwnedWidget(Widget* w, Side side, int left, int right, int top, int bottom,
                                 int flags) {
    dock(w, side, {left, right, top, bottom}, flags, Placing{false, kAppend, true, true});
}

void FrameLayout::addOverlayWidget(Widget* w, Side side, int left, int right, int top, int bottom,
                                   int flags) {
    // As an overlay cannot become the client, a Fill would end up as an ordinary entry, for which
    // layoutChildren() has no case and leaves an empty cell at 0, 0.
    LUMO_ASSERT(side != Fill);
    dock(w, side, {left, right, top, bottom}, flags, Placing{true, kAppend, false, false});
}

void FrameLayout::addOwnedOverlayWidget(Widget* w, Side side, int left, int right, int top,
                                        int bottom, int flags) {
    LUMO_ASSERT(side != Fill);
    dock(w, side, {left, right, top, bottom}, flags, Placing{true, kAppend, true, false});
}

void FrameLayout::insertWidget(size_t index, Widget* w, Side side, int left, int right, int top,
                               int bottom, int flags) {
    LUMO_ASSERT(side != Fill);
    dock(w, side, {left, right, top, bottom}, flags, Placing{false, index, false, false});
}

void FrameLayout::insertOwnedWidget(size_t index, Widget* w, Side side, int left, int right,
                                    int top, int bottom, int flags) {
    LUMO_ASSERT(side != Fill);
    dock(w, side, {left, right, top, bottom}, flags, Placing{false, index, true, false});
}

void FrameLayout::setOverlay(Widget* w, bool overlay) {
    // Looks at docked entries alone; for the client or an unknown widget no entry changes, though
    // the layout still runs.
    for (DockEntry& e : _entries) {
        if (e.widget == w) {
            e.overlay = overlay;
            break;
        }
    }
    updateLayout(nullptr);
}

Widget* FrameLayout::setClientWidget(Widget* w, int left, int right, int top, int bottom,
                                     int flags) {
    addWidget(w, Fill, left, right, top, bottom, flags);
    return w;
}

Widget* FrameLayout::setOwnedClientWidget(Widget* w, int left, int right, int top, int bottom,
                                          int flags) {
    addOwnedWidget(w, Fill, left, right, top, bottom, flags);
    return w;
}

void FrameLayout::setMargins(int left, int right, int top, int bottom) {
    _left = left;
    _right = right;
    _top = top;
    _bottom = bottom;
    layoutChildren(nullptr);
    updateAutoSize();
}

void FrameLayout::setMargins(const Margins& m) {
    setMargins(static_cast<int>(m.left), static_cast<int>(m.right), static_cast<int>(m.top),
               static_cast<int>(m.bottom));
}

int FrameLayout::margin(Side side) const {
    switch (side) {
        case Left:
            return _left;
        case Right:
            return _right;
        case Top:
            return _top;
        default:
            return _bottom;
    }
}

void FrameLayout::setSpacing(int horizontal, int vertical) {
    _hSpacing = horizontal;
    _vSpacing = vertical;
    layoutChildren(nullptr);
    updateAutoSize();
}

bool FrameLayout::owns(const Widget* w) const {
    return std::find(_owned.begin(), _owned.end(), w) != _owned.end();
}

// Forgets the widget in all three places before childChanged(), since a layout would otherwise
// still use the pointer of a child that has left.
void FrameLayout::childRemoved(Widget* w) {
    if (w == _clientWidget) {
        _clientWidget = nullptr;
    }
    const auto it = std::find_if(_entries.begin(), _entries.end(),
                                 [w](const DockEntry& e) { return e.widget == w; });
    if (it != _entries.end()) {
        _entries.erase(it);
    }
    // A widget that leaves the frame is no longer the frame's to delete.
    _owned.erase(std::remove(_owned.begin(), _owned.end(), w), _owned.end());
    childChanged(w);
}

Widget::Rect FrameLayout::placeInCell(Widget* c, const Rect& cell, int flags) {
    const double cw = cell.maxs.x - cell.mins.x;
    const double ch = cell.maxs.y - cell.mins.y;
    // The lowest two bits place the child horizontally and the next two vertically: 0 stretches,
    // then come left or top, right or bottom, and centre. Flags of 14 are 2 + 12, right and
    // vertically centred, so a child of 50 by 20 in a cell of 200 by 100 lands at 150, 40.
    const int h = flags & 3;
    const int v = flags & 12;
    // The child's own size matters as soon as one direction is not stretched. One that resizes
    // itself is asked what it prefers within the cell; another keeps its present size. Either is
    // cut to the cell below.
    Vec own =
        (h || v) ? (c->autoResize() ? clampedPreferredSize(c, Vec(cw, ch)) : c->size()) : Vec(0, 0);
    const double w = h == 0 ? cw : std::min(own.x, cw);
    const double hh = v == 0 ? ch : std::min(own.y, ch);
    double x = cell.mins.x;
    if (h == 2) {
        x = cell.maxs.x - w;
    } else if (h == 3) {
        x = (cell.mins.x + cell.maxs.x) / 2 - w / 2;
    }
    double y = cell.mins.y;
    if (v == 8) {
        y = cell.maxs.y - hh;
    } else if (v == 12) {
        y = (cell.mins.y + cell.maxs.y) / 2 - hh / 2;
    }
    // Rounds the position to whole pixels, halves upwards, also below zero: 10.5 becomes 11 and
    // -10.5 becomes -10. The size is left as it is.
    x = std::floor(x + 0.5);
    y = std::floor(y + 0.5);
    return Rect(x, y, w, hh);
}

void FrameLayout::layoutChildren(Widget* changedChild) {
    // Resizing a child can lead back into this method. The depth limit stops a frame and its
    // children from answering one another without end.
    if (layoutNesting() > 2) {
        return;
    }
    if (changedChild) {
        // A changed child without a parent, such as one just removed, still causes a full layout,
        // because its space has to be given to the others.
        Widget* p = changedChild->parent();
        if (p == this) {
            const bool docked =
                std::any_of(_entries.begin(), _entries.end(),
                            [&](const DockEntry& e) { return e.widget == changedChild; });
            if (changedChild != _clientWidget && !docked) {
                return;  // a free child: the frame does not place it
            }
        } else if (p) {
            LUMO_FAIL("!w->parent()");
        }
    }
    // These four values are the space still free. With no frame margins, a spacing of 4 and a left
    // child 50 wide with side margins of 2, the child covers x from 2 to 52 and x0 moves to 58. A
    // top child docked next starts there, so the left one keeps the corner.
    double x0 = _left;
    double y0 = _top;
    double x1 = width() - _right;
    double y1 = height() - _bottom;
    for (const DockEntry& e : _entries) {
        Widget* c = e.widget;
        // A hidden child leaves neither a gap nor its spacing behind.
        if (!c->currentState().visible) {
            continue;
        }
        const double aw = (x1 - x0) - e.left - e.right;
        const double ah = (y1 - y0) - e.top - e.bottom;
        Rect cell(0, 0, 0, 0);
        switch (e.side) {
            case Left: {
                // The free height is offered along with the child's present width, so a child
                // whose width depends on its height can answer for the height it will get.
                const double pw = clampedPreferredSize(c, Vec(c->width(), ah)).x;
                cell = Rect(Vec(x0 + e.left, y0 + e.top), Vec(x0 + e.left + pw, y0 + e.top + ah));
                // An overlay is placed against the free space as it stands but takes nothing from
                // it, so later children may lie beneath it.
                if (!e.overlay) {
                    x0 += e.left + pw + e.right + _hSpacing;
                }
                break;
            }
            case Right: {
                const double pw = clampedPreferredSize(c, Vec(c->width(), ah)).x;
                cell = Rect(Vec(x1 - e.right - pw, y0 + e.top), Vec(x1 - e.right, y0 + e.top + ah));
                if (!e.overlay) {
                    x1 -= e.left + pw + e.right + _hSpacing;
                }
                break;
            }
            case Top: {
                const double ph = clampedPreferredSize(c, Vec(aw, c->height())).y;
                cell = Rect(Vec(x0 + e.left, y0 + e.top), Vec(x0 + e.left + aw, y0 + e.top + ph));
                if (!e.overlay) {
                    y0 += e.top + ph + e.bottom + _vSpacing;
                }
                break;
            }
            case Bottom: {
                const double ph = clampedPreferredSize(c, Vec(aw, c->height())).y;
                // Measured back from the lower edge, so further bottom children stack upwards.
                cell = Rect(Vec(x0 + e.left, y1 - e.bottom - ph),
                            Vec(x0 + e.left + aw, y1 - e.bottom));
                if (!e.overlay) {
                    y1 -= e.top + ph + e.bottom + _vSpacing;
                }
                break;
            }
            default:
                break;
        }
        Rect r = placeInCell(c, cell, e.flags);
        // A child in the middle of an animation keeps it: its size runs on to the animation's
        // end (when it reports the change again) and a move does not cut it short.
        if (!c->isAnimating()) {
            c->resize(r.size());
        }
        c->setTransform(GuiTransform::fromTranslation(r.mins), nullptr, WamMerge);
    }
    if (_clientWidget) {
        // Placed after the loop because the free space is final only now. It already excludes the
        // spacing behind the last docked child, which becomes the gap to the client.
        const Rect cell(Vec(x0 + _clientLeft, y0 + _clientTop),
                        Vec(x1 - _clientRight, y1 - _clientBottom));
        const Rect r = placeInCell(_clientWidget, cell, _clientFlags);
        _clientWidget->setTransform(GuiTransform::fromTranslation(r.mins));
        _clientWidget->resize(r.size());
    }
    // Raised in entry order, so where overlays overlap, the one docked later ends up on top.
    for (const DockEntry& e : _entries) {
        if (e.overlay && e.widget) {
            e.widget->bringToFront();
        }
    }
    repaint();
}

Widget::Vec FrameLayout::preferredSize() {
    // The present size serves as the bounds, which matters for children whose height depends on
    // their width.
    return preferredSizeFor(size());
}

Widget::Vec FrameLayout::preferredSizeFor(const Vec& bounds) {
    const Vec inner(bounds.x - _left - _right, bounds.y - _top - _bottom);
    Vec running(0, 0);
    Vec runningBounds = inner;
    bool horizontalSeen = false;
    bool verticalSeen = false;
    // The same test as in the layout: overlays and hidden children take no room.
    auto counts = [](const DockEntry& e) { return !e.overlay && e.widget->currentState().visible; };
    if (_clientWidget) {
        // Works out how much room the docked children leave for the client, since its preferred
        // size can depend on that. The entries are taken in layout order here, as an outer child
        // limits what the inner ones are offered.
        Vec avail = inner;
        bool h = false;
        bool v = false;
        for (const DockEntry& e : _entries) {
            if (!counts(e)) {
                continue;
            }
            if (e.side == Left || e.side == Right) {
                avail.x -= e.left + e.right +
                           clampedPreferredSize(e.widget, Vec(e.widget->width(), avail.y)).x +
                           _hSpacing;
                h = true;
            } else if (e.side == Top || e.side == Bottom) {
                avail.y -= e.top + e.bottom +
                           clampedPreferredSize(e.widget, Vec(avail.x, e.widget->height())).y +
                           _vSpacing;
                v = true;
            }
        }
        avail.x += h ? _hSpacing : 0;
        avail.y += v ? _vSpacing : 0;
        horizontalSeen = h;
        verticalSeen = v;
        runningBounds = avail;
        const Vec c = clampedPreferredSize(
            _clientWidget,
            Vec(avail.x - _clientLeft - _clientRight, avail.y - _clientTop - _clientBottom));
        running = Vec(c.x + _clientLeft + _clientRight, c.y + _clientTop + _clientBottom);
    }
    // The last entry lies innermost, so going backwards wraps the children around the client.
    // Without spacing, a client of 100 by 50 inside a top child of 120 by 20 makes 120 by 70; a
    // left child of 30 by 40 around that makes 150 by 70.
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        const DockEntry& e = *it;
        if (!counts(e)) {
            continue;
        }
        if (e.side == Left || e.side == Right) {
            const Vec p = clampedPreferredSize(e.widget, Vec(e.widget->width(), runningBounds.y));
            running.x += p.x + e.left + e.right + _hSpacing;
            // A side child adds to the width but shares the height, so the taller of the two
            // counts; for top and bottom children the roles are swapped.
            running.y = std::max(running.y, p.y + e.top + e.bottom);
            horizontalSeen = true;
        } else if (e.side == Top || e.side == Bottom) {
            const Vec p = clampedPreferredSize(e.widget, Vec(runningBounds.x, e.widget->height()));
            running.x = std::max(running.x, p.x + e.left + e.right);
            running.y += p.y + e.top + e.bottom + _vSpacing;
            verticalSeen = true;
        }
        // Outer children are asked with at least the size collected so far, because they will
        // stretch along the inner ones.
        runningBounds =
            Vec(std::max(runningBounds.x, running.x), std::max(runningBounds.y, running.y));
    }
    // Each counted child brought a spacing with it, and one per direction comes off again. Two
    // left children 50 wide with a spacing of 4 and no client give 108 - 4 = 104.
    running.x -= horizontalSeen ? _hSpacing : 0;
    running.y -= verticalSeen ? _vSpacing : 0;
    return Vec(running.x + _left + _right, running.y + _top + _bottom);
}

}  // namespace lumo::gui
