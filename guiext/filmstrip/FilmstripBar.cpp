/*
 * Holds the scroll geometry of a bar and the selection logic of a bar of items. A bar's x position
 * in its parent is its scroll state: 0 shows the left end, parent width minus bar width the right
 * end, and the scroll bar's fractions are derived from it. An item bar gets its item rectangles
 * from the layouter; select moves the marker and reports the index, while ensureVisible moves the
 * bar itself. Both take over the animation passed in, so each path must hand it on or dispose of
 * it exactly once.
 */
#include "guiext/filmstrip/FilmstripBar.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Canvas.h"
#include "gui/GuiTransform.h"
#include "gui/Style.h"

namespace lumo::guiext {

using lumo::gui::GuiTransform;
using lumo::gui::WidgetAnimation;

namespace {

// Takes over an animation that is not used, so that callers can always hand one in.
void dispose(WidgetAnimation* animation) {
    // Null is allowed, as deleting it does nothing.
    delete animation;
}

double clamp01(double v) {
    return std::min(1.0, std::max(0.0, v));
}

}  // namespace

FilmstripBar::FilmstripBar(bool focusOnClick, bool acceptsClicks)
    : Widget(focusOnClick, acceptsClicks) {}

FilmstripBar::~FilmstripBar() = default;

bool FilmstripBar::isScrollable() {
    return parent() && width() > parent()->width();
}

double FilmstripBar::visibleFraction() {
    if (!parent() || width() <= 0) {
        return 1.0;
    }
    // A parent 600 wide and a bar 1000 wide give 0.6; a bar 400 wide would give 1.5 and is cut to
    // 1.
    return clamp01(parent()->width() / width());
}

double FilmstripBar::scrollPosition() {
    if (!parent() || width() <= 0) {
        return 0.0;
    }
    // The fraction is of the whole bar, not of the distance it can travel: at the right end of a
    // 1000 wide bar in a 600 wide parent, x is -400 and the result 0.4, not 1.
    return clamp01(-position().x / width());
}

FilmstripBar::Rect FilmstripBar::visibleRect() const {
    if (!parent()) {
        LUMO_FAIL("parent()");
        return Rect();
    }
    const Rect inParent = rectInParent() & Rect(parent()->size());
    if (inParent.empty()) {
        return Rect();
    }
    // Subtracting the position turns parent coordinates into bar coordinates: a 1000 wide bar at x
    // = -250 in a 600 wide parent shows 0 to 600 there, which is 250 to 850 of the bar.
    return inParent - position();
}

void ItemLayouter::setItemSize(const Vec& size) {
    _itemSize = size;
}

void ItemLayouter::setSpacing(double s0, double s1, double s2, double s3) {
    _spacing[0] = s0;
    _spacing[1] = s1;
    _spacing[2] = s2;
    _spacing[3] = s3;
}

SimpleItemLayouter::Vec SimpleItemLayouter::sizeFor(double width, double height) {
    return width == 0 && height == 0 ? itemSize() : Vec(width, height);
}

SimpleItemLayouter::Rect SimpleItemLayouter::itemRect(unsigned index, double width, double height) {
    // Slots follow each other by the item's width and the spacing on both sides, as the
    // content size counts them.
    const Vec slot(spacing(0) + index * (itemSize().x + spacing(2) + spacing(0)), spacing(1));
    // With items 100 wide, s0 = 2 and s2 = 3, the step is 105, so item 2 starts at 2 + 2 * 105 =
    // 212.
    const Rect item(slot, slot + itemSize());
    if (width == 0 && height == 0) {
        return item;
    }
    // A width of 60 in a slot item of 100 is moved in by 20; a larger size sticks out equally on
    // both sides.
    const Vec at(slot.x + (itemSize().x - width) / 2, slot.y + (itemSize().y - height) / 2);
    return Rect(at, at + Vec(width, height));
}

SimpleItemLayouter::Vec SimpleItemLayouter::contentSize(unsigned count, double width,
                                                        double height) {
    if (width == 0 && height == 0) {
        const Vec step = itemSize() + Vec(spacing(0) + spacing(2), spacing(1) + spacing(3));
        return Vec(count * step.x, count * step.y);
    }
    return Vec(count * width, count * height);
}

ItemBarMarker::ItemBarMarker() : Widget(false, false) {
    setStyleState(String("normal"));
}

void ItemBarMarker::setFrameColor(const Color& color) {
    _frameColor = color;
    repaint();
}

void ItemBarMarker::paint(lumo::gui::Canvas& canvas) {
    if (style()) {
        style()->drawPart(canvas, Rect(size()), stylePart(), styleState(), String());
    }
    // The all-zero colour, which is the default, stands for no frame.
    if (_frameColor != Color(0.0f, 0.0f, 0.0f, 0.0f)) {
        lumo::gui::Pen pen;
        pen.color =
            lumo::gui::CanvasColor(_frameColor.x, _frameColor.y, _frameColor.z, _frameColor.w);
        pen.width = 3.0;
        canvas.drawRect(Rect(size()).extendedBy(-0.5), pen);
    }
}

ItemBar::ItemBar(bool focusOnClick, bool acceptsClicks, ItemLayouter* layouter)
    : FilmstripBar(focusOnClick, acceptsClicks), _marker(new ItemBarMarker), _layouter(layouter) {
    addChild(_marker.get());
}

// The marker is owned here but may be a child of this bar or of the strip's overlay, so it leaves
// whichever parent it has before it is freed.
ItemBar::~ItemBar() {
    if (_marker->parent()) {
        _marker->parent()->removeChild(_marker.get());
    }
}

ItemBar::Rect ItemBar::itemRect(unsigned index) {
    if (!_layouter) {
        LUMO_FAIL("_layouter");
        return Rect();
    }
    return _layouter->itemRect(index, 0, 0);
}

// With the default paddings of 4 and 4 the item grows by 8 on each side: an item from (2, 0) to
// (102, 80) gives (-6, -8) to (110, 88).
ItemBar::Rect ItemBar::markerRect(unsigned index) {
    const Rect item = itemRect(index);
    const Vec grow = _markerPadding + _markerOuterPadding;
    return Rect(item.mins - grow, item.maxs + grow);
}

void ItemBar::select(unsigned index, WidgetAnimation* animation) {
    // A refused index leaves the marker and the current index alone and sends no signal.
    if (!canSelect(index)) {
        dispose(animation);
        return;
    }
    const Rect target = markerRect(index);
    if (_marker->rectInParent() == target) {
        dispose(animation);
    } else {
        // Resize and move each need an animation of their own, so the clone is made before
        // setTransform takes over the original.
        _marker->resize(target.size(), animation ? animation->clone() : nullptr);
        _marker->bringToFront();
        _marker->setTransform(GuiTransform::fromTranslation(target.mins), animation);
    }
    // Stored before the signal, so that listeners already read the new index. The signal is sent
    // even when the marker did not have to move.
    _currentIndex = index;
    selectionChanged.emit(index);
}

void ItemBar::scrollTo(double fraction) {
    // Reverses scrollPosition: 0.4 of a 1000 wide bar gives x = -400, rounded to a whole unit.
    setTransform(GuiTransform::fromTranslation(Vec(std::round(-width() * fraction), 0.0)));
}

void ItemBar::detachOverlay(lumo::gui::Widget* overlay) {
    // The strip reports anything still in the overlay after this call, so the marker must leave
    // it; a marker with another parent stays put.
    if (overlay && _marker->parent() == overlay) {
        overlay->removeChild(_marker.get());
    }
}

void ItemBar::childAdded(lumo::gui::Widget* child) {
    // Keeps the marker above items added later.
    if (child != _marker.get()) {
        _marker->bringToFront();
    }
}

void ItemBar::ensureVisible(unsigned index, WidgetAnimation* animation) {
    if (!_layouter) {
        LUMO_FAIL("_layouter");
        dispose(animation);
        return;
    }
    if (!parent() || !canSelect(index)) {
        dispose(animation);
        return;
    }
    const double parentWidth = parent()->width();
    if (parentWidth >= width()) {
        dispose(animation);
        const Vec centred(std::floor((parentWidth - width()) / 2 + 0.5), 0.0);
        setTransform(GuiTransform::fromTranslation(centred));
        return;
    }
    const double oldX = position().x;
    const double lowest = parentWidth - width();
    const Rect r = itemRect(index);
    // The part of the bar now shown, in bar coordinates, to match itemRect.
    const Rect visible(Vec(-oldX, 0.0), Vec(-oldX + parentWidth, parent()->height()));
    if (visible.contains(r) && oldX >= lowest && oldX <= 0) {
        dispose(animation);
        return;
    }
    // An item past the right edge is aligned with that edge, otherwise with the left one. Take a
    // 600 wide parent, a 1050 wide bar at 0 and an item from 632 to 732: x becomes 600 - 732 =
    // -132.
    double x = r.maxs.x > visible.maxs.x ? parentWidth - r.width() - r.mins.x : -r.mins.x;
    x = std::min(0.0, std::max(lowest, x));
    // The direction is taken before the spacing is added, and the spacing then carries the bar a
    // little further the same way: with s0 = 2 the -132 above becomes -134.
    _lastScrollRight = x > oldX;
    x += _lastScrollRight ? _layouter->spacing(2) : -_layouter->spacing(0);
    // The added spacing can push the bar past an end, so the limits apply again.
    x = std::min(0.0, std::max(lowest, x));
    setTransform(GuiTransform::fromTranslation(Vec(std::floor(x + 0.5), 0.0)), animation);
}

void ItemBar::setMarkerVisible(bool visible) {
    _markerVisible = visible;
    _marker->setVisible(visible);
}

void ItemBar::setMarkerPadding(double inner, double innerY, double outer, double outerY) {
    // The marker is not moved here; new paddings count from the next select on.
    _markerPadding = Vec(inner, innerY);
    _markerOuterPadding = Vec(outer, outerY);
}

}  // namespace lumo::guiext
