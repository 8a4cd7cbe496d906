/*
 * Shows a client widget through a clipped-down view rectangle and moves it with two scroll bars,
 * index 0 horizontal and index 1 vertical. The bars hold the scroll position: the scrolling
 * methods set bar values, a value change arrives in onScrollBarValueChanged, and
 * syncClientPosition shifts the client by the negative values. updateScrollBars is the central
 * layout step, run after changes of client, margins, fit or child size, and decides which bars are
 * shown. _barShown records that decision and is what viewRectangle and scrollTo go by. Direct
 * children are restricted to the client view, the bars and registered non-scrolling widgets.
 */
#include "gui/widgets/ScrollArea.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::gui {

ScrollArea::ScrollArea(bool focusOnClick, bool animatedScrolling, const String& scrollBarPart,
                       const String& vButtonDownPart, const String& vButtonUpPart,
                       const String& vBackPart, const String& vThumbPart,
                       const String& vBackgroundPart, const String& hButtonRightPart,
                       const String& hButtonLeftPart, const String& hBackPart,
                       const String& hThumbPart, const String& hBackgroundPart)
    : Control(focusOnClick, true), _animatedScrolling(animatedScrolling), _clientView(this) {
    for (int i = 0; i < 2; ++i) {
        _bars[i] = new ScrollBar(i, scrollBarPart, vButtonDownPart, vButtonUpPart, vBackPart,
                                 vThumbPart, vBackgroundPart, hButtonRightPart, hButtonLeftPart,
                                 hBackPart, hThumbPart, hBackgroundPart);
        _bars[i]->hide();
        _bars[i]->setIntegerSteps(true);
        connectBar(i);
    }
    _clientView.OnChildResized.connect([this] { updateScrollBars(); });
    _clientView.OnChildResized.connect([this] { OnClientSizeChanged.emit(); });
    // childAdded asserts this flag, so it is raised just around the class's own addChild calls.
    _childrenModAllowed = true;
    addChild(&_clientView);
    for (ScrollBar* bar : _bars) {
        addChild(bar);
        // The bars are registered like other non-scrolling children because childRemoved expects
        // to find a leaving child in this set.
        _nonScrollingChildren.insert(bar);
    }
    _childrenModAllowed = false;
}

ScrollArea::~ScrollArea() {
    delete _ownedClient;
    _ownedClient = nullptr;
    _childrenModAllowed = true;
    // The set is cleared only after the bars are deleted, so that a removal reaching childRemoved
    // still finds its entry.
    for (ScrollBar*& bar : _bars) {
        delete bar;
        bar = nullptr;
    }
    _nonScrollingChildren.clear();
    if (_client) {
        // A caller's client still set: it leaves the client view before the view goes.
        _removingClient = true;
        _clientView.removeChild(_client);
    }
}

// The connection is kept per index so that replaceScrollBar can cut the old bar off before
// deleting it.
void ScrollArea::connectBar(int index) {
    _barConnections[index] = _bars[index]->OnValueChanged.connect(
        [this, index](double v) { onScrollBarValueChanged(index, v); });
}

// Swaps the client without deleting the old one. A client owned earlier stays in _ownedClient
// until setOwnedClientWidget replaces it or the destructor runs.
void ScrollArea::setClientWidget(Widget* client) {
    if (_client) {
        // Tells clientLeft that this removal is our own, so it does not drop the ownership record
        // that setOwnedClientWidget still needs.
        _removingClient = true;
        _clientView.removeChild(_client);
        _removingClient = false;
        _client = nullptr;
    }
    // Back to the origin while no client is set, so the new one does not start at the old one's
    // offset.
    scrollTo(false, 0, 0);
    if (client) {
        _client = client;
        _clientView.addChild(client);
    }
    updateScrollBars();
}

// The old client is deleted only after setClientWidget has detached it. Passing the widget that is
// already owned keeps it alive, as the pointers are then equal.
void ScrollArea::setOwnedClientWidget(Widget* client) {
    setClientWidget(client);
    Widget* previous = _ownedClient;
    _ownedClient = client;
    if (previous != client) {
        delete previous;
    }
}

void ScrollArea::clientLeft(Widget* child) {
    if (_removingClient || child != _client) {
        return;
    }
    // Deleted or taken away by someone else: forgotten, and no longer ours to delete.
    _client = nullptr;
    if (child == _ownedClient) {
        _ownedClient = nullptr;
    }
}

void ScrollArea::setFitClientToView(bool fitWidth, bool fitHeight) {
    _fitWidth = fitWidth;
    _fitHeight = fitHeight;
    updateScrollBars();
}

void ScrollArea::setMargins(double left, double right, double top, double bottom) {
    _left = left;
    _right = right;
    _top = top;
    _bottom = bottom;
    updateScrollBars();
}

// An axis without a shown bar is skipped: its content fits, and updateScrollBars has put its value
// back to 0 before hiding the bar.
void ScrollArea::scrollTo(bool animated, double x, double y) {
    const double v[2] = {x, y};
    for (int i = 0; i < 2; ++i) {
        if (_barShown[i]) {
            _bars[i]->setValue(animated, v[i]);
        }
    }
}

void ScrollArea::scrollBy(double dx, double dy) {
    const double d[2] = {dx, dy};
    for (int i = 0; i < 2; ++i) {
        if (_barShown[i]) {
            _bars[i]->stepBy(_animatedScrolling, d[i]);
        }
    }
}

Widget::Vec ScrollArea::scrollPosition() const {
    return Vec(_bars[0]->value(), _bars[1]->value());
}

// ensureWidgetVisible treats the difference between this and scrollPosition() as movement still to
// come.
Widget::Vec ScrollArea::targetScrollPosition() const {
    return Vec(_bars[0]->thumbValue(), _bars[1]->thumbValue());
}

void ScrollArea::setVerticalScrollValue(bool animated, double value) {
    if (_barShown[1]) {
        _bars[1]->setValue(animated, value);
    }
}

// Unlike setVerticalScrollValue, sets the bar even while it is not shown.
void ScrollArea::setVerticalScrollValueNow(double value) {
    _bars[1]->setValue(false, value);
}

void ScrollArea::addNonScrollingChild(Widget* child) {
    _childrenModAllowed = true;
    addChild(child);
    _nonScrollingChildren.insert(child);
    _childrenModAllowed = false;
}

// The alignment moves into the upper four bits, which scrollRectIntoView reads for the vertical
// axis; the horizontal bits stay 0. A value of 9 becomes 0x90.
void ScrollArea::ensureRectVisible(bool animated, uint8_t verticalAlignment, const Rect& rect) {
    scrollRectIntoView(static_cast<uint8_t>(verticalAlignment << 4), animated, rect);
}

// Walks from the widget's parent to the root and scrolls each enclosing area that has a client,
// inner ones first. The result is true only if at least one area was met and none lacked a client.
bool ScrollArea::ensureWidgetVisible(Widget* widget, uint8_t alignment) {
    if (!widget) {
        return false;
    }
    std::vector<ScrollArea*> met;
    bool allHadClient = true;
    for (Widget* w = widget->parent(); w; w = w->parent()) {
        auto* area = dynamic_cast<ScrollArea*>(w);
        if (!area) {
            continue;
        }
        if (area->_client) {
            // Inner areas may not have reached their target yet, so the widget is measured where
            // it will end up. An inner area at 20 on its way to 50 leaves 30 pending, and the
            // point is taken 30 further up.
            Vec pending(0, 0);
            for (ScrollArea* inner : met) {
                pending = pending + (inner->targetScrollPosition() - inner->scrollPosition());
            }
            const Vec a = widget->mapToViewport(Vec(0, 0) - pending);
            const Vec b = widget->mapToViewport(widget->size() - pending);
            const GuiTransform toClient = area->_client->viewportToWidgetTransform();
            const Vec ca = toClient.map(a);
            const Vec cb = toClient.map(b);
            // The mapped corners are sorted again because a transform may swap them.
            const Rect r(Vec(std::min(ca.x, cb.x), std::min(ca.y, cb.y)),
                         Vec(std::max(ca.x, cb.x), std::max(ca.y, cb.y)));
            area->scrollRectIntoView(alignment, false, r);
        } else {
            allHadClient = false;
        }
        met.push_back(area);
    }
    return !met.empty() && allHadClient;
}

// The low four bits of alignment serve the horizontal axis, the high four the vertical one. Bit 8
// forces alignment even if the rectangle is visible already; 1 aligns the start, 4 the end and 2
// the middle. With no margins, position 0, a view 100 high and a rectangle from 150 to 180,
// alignment 0 scrolls just far enough, to 80, while 0x90 gives 150 and 0xA0 gives 115.
void ScrollArea::scrollRectIntoView(uint8_t alignment, bool animated, const Rect& rect) {
    const Vec p = scrollPosition();
    const Rect r0 = viewRectangle();
    const Vec vmin = p + r0.mins;
    const Vec vmax = p + r0.maxs;
    double target[2] = {p.x, p.y};
    const double rmin[2] = {rect.mins.x, rect.mins.y};
    const double rmax[2] = {rect.maxs.x, rect.maxs.y};
    const double lo[2] = {vmin.x, vmin.y};
    const double hi[2] = {vmax.x, vmax.y};
    for (int i = 0; i < 2; ++i) {
        const int flags = (alignment >> (4 * i)) & 0xF;
        const double size = hi[i] - lo[i];
        const bool larger = rmax[i] - rmin[i] > size;
        // A rectangle larger than the view cannot be shown whole, so any alignment given decides
        // which part is seen. With alignment 0 it falls through to the tests below, where an end
        // beyond the view wins over the start.
        if ((larger && alignment != 0) || (flags & 8)) {
            if (flags & 1) {
                target[i] = rmin[i];
            } else if (flags & 4) {
                target[i] = rmax[i] - size;
            } else if (flags & 2) {
                // Halfway between aligning the start and aligning the end.
                target[i] = (rmin[i] + rmax[i] - size) / 2;
            }
        } else if (rmax[i] > hi[i]) {
            target[i] = rmax[i] - size;
        } else if (rmin[i] < lo[i]) {
            target[i] = rmin[i];
        }
    }
    if (target[0] != p.x || target[1] != p.y) {
        scrollTo(animated, target[0], target[1]);
    }
}

void ScrollArea::updateScrollBars() {
    // Resizing the client below can report a child resize, which is connected to this same method;
    // the flag makes the nested call return.
    if (_updating) {
        return;
    }
    _updating = true;
    const bool wasShown[2] = {_barShown[0], _barShown[1]};
    bool changed = true;
    // Showing one bar shrinks the view and can make the other necessary. With a view of 100 by
    // 100, a fixed client of 95 by 150 and bars 10 thick, the first pass shows the vertical bar,
    // the second finds 95 > 90 and shows the horizontal one, and the third places both and changes
    // nothing. The limit of 6 ends the loop if the sizes never settle.
    for (int pass = 0; pass < 6 && changed; ++pass) {
        changed = false;
        const Rect r = viewRectangle();
        const Vec avail = r.size();
        Vec s(0, 0);
        if (_client) {
            Vec w = _client->size();
            if (_client->autoResize()) {
                w = _client->preferredSizeFor(
                    Vec(std::max(avail.x, _client->width()), std::max(avail.y, _client->height())));
            }
            // Fitting makes need equal to have, so no bar is called for on that axis as long as
            // the view's size is not negative.
            if (_fitWidth) {
                w.x = avail.x;
            }
            if (_fitHeight) {
                w.y = avail.y;
            }
            s = Vec(std::max(w.x, 0.0), std::max(w.y, 0.0));
        }
        const double need[2] = {s.x, s.y};
        const double have[2] = {avail.x, avail.y};
        for (int i = 0; i < 2; ++i) {
            ScrollBar* bar = _bars[i];
            if (need[i] > have[i]) {
                if (_barShown[i]) {
                    bar->bringToFront();
                    if (i == 1) {
                        bar->resize(bar->width(), r.height());
                        bar->setTransform(GuiTransform::fromTranslation(Vec(r.maxs.x, r.mins.y)));
                    } else {
                        bar->resize(r.width(), bar->height());
                        bar->setTransform(GuiTransform::fromTranslation(Vec(r.mins.x, r.maxs.y)));
                    }
                } else {
                    // Only shown here; the next pass gives the bar its size and place, once the
                    // view rectangle allows for it.
                    bar->show();
                    _barShown[i] = true;
                    changed = true;
                }
            } else if (_barShown[i]) {
                // Reset before hiding, since scrollTo ignores hidden bars and the client would
                // otherwise stay shifted.
                bar->setValue(false, 0);
                bar->hide();
                _barShown[i] = false;
                changed = true;
            }
        }
        if (_client) {
            Vec f = s;
            if (_client->autoResize()) {
                // Measured again because the bars may have changed the view since the pass began.
                const Rect r2 = viewRectangle();
                f = _client->preferredSizeFor(
                    Vec(std::min(s.x, r2.width()), std::min(s.y, r2.height())));
                if (_fitWidth) {
                    f.x = r2.width();
                }
                if (_fitHeight) {
                    f.y = r2.height();
                }
            }
            _client->resize(f);
        }
        const double clientSize[2] = {_client ? std::max(_client->width(), 0.0) : 0.0,
                                      _client ? std::max(_client->height(), 0.0) : 0.0};
        const Rect now = viewRectangle();
        const double view[2] = {now.width(), now.height()};
        for (int i = 0; i < 2; ++i) {
            if (_barShown[i]) {
                _bars[i]->setVisibleRange(view[i]);
                _bars[i]->setRange(clientSize[i]);
            }
        }
        // Setting the ranges can alter the bar values, so the client is moved to match.
        syncClientPosition();
        if (!changed && !(viewRectangle() == r)) {
            changed = true;
        }
    }
    const Rect r = viewRectangle();
    _clientView.resize(r.size());
    _clientView.setTransform(GuiTransform::fromTranslation(r.mins));
    // Compared with the state at entry, so a bar shown and hidden again between passes is not
    // reported. _updating is still set during the signal, and a listener's call to
    // updateScrollBars returns without effect.
    if (wasShown[0] != _barShown[0] || wasShown[1] != _barShown[1]) {
        OnScrollBarsShown.emit(_barShown[0], _barShown[1]);
    }
    _updating = false;
}

Widget::Vec ScrollArea::preferredSize() {
    return preferredSizeFor(availableClientSize(size()));
}

// Margins plus the client's size, negative client sizes counting as 0; room for scroll bars is not
// included. Margins of 5 around a client of 100 by 50 give 110 by 60, and without a client the
// margins alone remain.
Widget::Vec ScrollArea::preferredSizeFor(const Vec& bounds) {
    if (!_client) {
        return Vec(_left + _right, _top + _bottom);
    }
    const Vec a = availableClientSize(bounds);
    Vec c = _client->autoResize() ? _client->preferredSizeFor(a) : _client->size();
    c = Vec(std::max(c.x, 0.0), std::max(c.y, 0.0));
    return Vec(_left + _right + c.x, _top + _bottom + c.y);
}

bool ScrollArea::onMouseWheel(const MouseWheelEvent& event) {
    // Steps start from thumbValue, the value targetScrollPosition reports, not from the current
    // value(). A positive delta lowers the position: at 40, a delta.y of -3 leads to 70. The event
    // counts as handled even when no bar is shown.
    scrollTo(_animatedScrolling, _bars[0]->thumbValue() - 10 * event.delta.x,
             _bars[1]->thumbValue() - 10 * event.delta.y);
    return true;
}

// Content goes in through setClientWidget and fixed extras through addNonScrollingChild; a plain
// addChild on the area trips this assertion.
void ScrollArea::childAdded(Widget*) {
    LUMO_ASSERT(_childrenModAllowed);
}

void ScrollArea::childRemoved(Widget* child) {
    if (child == &_clientView) {
        LUMO_ASSERT(_childrenModAllowed);
        return;
    }
    LUMO_ASSERT(!_nonScrollingChildren.empty());
    const auto it = _nonScrollingChildren.find(child);
    LUMO_ASSERT(it != _nonScrollingChildren.end());
    if (it != _nonScrollingChildren.end()) {
        // Dropping the entry keeps the set free of pointers to widgets that have left.
        _nonScrollingChildren.erase(it);
    }
}

// The area inside the margins, less the horizontal bar at the bottom and the vertical bar at the
// right. It follows _barShown, so it changes as soon as updateScrollBars flips a flag. Nothing is
// clamped: margins larger than the widget give a negative size.
Widget::Rect ScrollArea::viewRectangle() const {
    Rect r(Vec(_left, _top), Vec(width() - _right, height() - _bottom));
    if (_barShown[0]) {
        r.maxs.y -= _bars[0]->height();
    }
    if (_barShown[1]) {
        r.maxs.x -= _bars[1]->width();
    }
    return r;
}

// Never less than the client's present size, so measuring against small bounds does not by itself
// squeeze the client.
Widget::Vec ScrollArea::availableClientSize(const Vec& s) const {
    Vec a(s.x - (_left + _right), s.y - (_top + _bottom));
    if (_client) {
        a = Vec(std::max(a.x, _client->width()), std::max(a.y, _client->height()));
    }
    return a;
}

void ScrollArea::syncClientPosition() {
    if (_client) {
        _client->setTransform(
            GuiTransform::fromTranslation(Vec(-_bars[0]->value(), -_bars[1]->value())));
    }
}

void ScrollArea::onScrollBarValueChanged(int index, double value) {
    // The client is moved before the signals go out, so listeners see it in its new place.
    // OnScrolled is emitted for the vertical bar only.
    syncClientPosition();
    if (index == 1) {
        OnVerticalScrolled.emit(value);
        OnScrolled.emit(value);
    } else {
        OnHorizontalScrolled.emit(value);
    }
}

// Takes over the new bar, which the destructor later deletes. It must not be the bar already
// installed at that index, because the old one is deleted before the new one is stored. Only
// visibility is carried across; the new bar keeps its own value and step setting.
void ScrollArea::replaceScrollBar(int index, ScrollBar* bar) {
    LUMO_ASSERT(bar);
    if (!bar) {
        return;
    }
    _childrenModAllowed = true;
    ScrollBar* old = _bars[index];
    const bool wasVisible = old->visible();
    _barConnections[index].disconnect();
    // The removal runs through childRemoved, which takes the old bar out of the non-scrolling set
    // before it is deleted.
    removeChild(old);
    delete old;
    _bars[index] = bar;
    addChild(bar);
    _nonScrollingChildren.insert(bar);
    connectBar(index);
    bar->setVisible(wasVisible);
    _childrenModAllowed = false;
}

}  // namespace lumo::gui
