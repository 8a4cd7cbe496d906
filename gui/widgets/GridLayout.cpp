#include "gui/widgets/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::gui {

GridLayout::GridLayout() : Layout(false, true) {}

GridLayout::GridLayout(bool focusOnClick, bool acceptsClicks)
    : Layout(focusOnClick, acceptsClicks) {}

GridLayout::~GridLayout() {
    while (!_owned.empty()) {
        Widget* w = _owned.back();
        _owned.pop_back();
        delete w;
    }
}

void GridLayout::setColumns(size_t cols) {
    if (cols == 0) {
        // The cell arithmetic divides by the column count: the value is refused.
        LUMO_FAIL("cols > 0");
        return;
    }
    _columns = cols;
    childChanged(nullptr);
}

GridLayout& GridLayout::setMargin(double m) {
    return setMargins(m, m, m, m);
}

GridLayout& GridLayout::setMargins(const Vec& m) {
    return setMargins(m.x, m.y, m.x, m.y);
}

GridLayout& GridLayout::setMargins(double left, double top, double right, double bottom) {
    _left = left;
    _top = top;
    _right = right;
    _bottom = bottom;
    onResize();
    return *this;
}

GridLayout& GridLayout::setSpacing(double s) {
    return setSpacing(Vec(s, s));
}

GridLayout& GridLayout::setSpacing(const Vec& s) {
    _hSpacing = s.x;
    _vSpacing = s.y;
    onResize();
    return *this;
}

void GridLayout::addOwnedWidget(Widget* w) {
    if (!prepareToAdopt(w)) {
        return;
    }
    if (std::find(_owned.begin(), _owned.end(), w) == _owned.end()) {
        _owned.push_back(w);
    }
    addChild(w);
}

void GridLayout::childRemoved(Widget* w) {
    // A widget that leaves the grid is no longer the grid's to delete.
    _owned.erase(std::remove(_owned.begin(), _owned.end(), w), _owned.end());
    Layout::childRemoved(w);
}

Widget::Vec GridLayout::preferredSizeFor(const Vec& bounds) {
    const size_t n = childCount();
    if (n == 0) {
        return Vec(_left + _right, _top + _bottom);
    }
    const size_t rows = (n - 1) / _columns + 1;
    const double cols = static_cast<double>(_columns);
    const double overheadW = _left + _right + (cols - 1) * _hSpacing;
    const double overheadH = _top + _bottom + (static_cast<double>(rows) - 1) * _vSpacing;
    const Vec cell = (bounds.x == 0 && bounds.y == 0)
                         ? Vec(0, 0)
                         : Vec((bounds.x - overheadW) / cols,
                               (bounds.y - overheadH) / static_cast<double>(rows));
    double maxW = 0;
    double maxH = 0;
    for (Widget* c = firstChild(); c; c = c->nextSibling()) {
        const Vec p = c->preferredSizeFor(cell);
        maxW = std::max(maxW, p.x);
        maxH = std::max(maxH, p.y);
    }
    return Vec(overheadW + cols * maxW, overheadH + static_cast<double>(rows) * maxH);
}

void GridLayout::layoutChildren(Widget*) {
    if (layoutNesting() > 2 || childCount() == 0) {
        return;
    }
    const size_t n = childCount();
    const size_t rows = (n - 1) / _columns + 1;
    const double cols = static_cast<double>(_columns);
    const double cellW = (width() - _left - _right - (cols - 1) * _hSpacing) / cols;
    const double cellH = (height() - _top - _bottom - (static_cast<double>(rows) - 1) * _vSpacing) /
                         static_cast<double>(rows);
    const Vec cellSize(std::floor(cellW + 0.5), std::floor(cellH + 0.5));
    double x = _left;
    double y = _top;
    size_t k = 0;
    for (Widget* c = firstChild(); c; c = c->nextSibling()) {
        if (k == _columns) {
            k = 0;
            x = _left;
            y = std::floor(y + cellH + _vSpacing + 0.5);
        }
        c->resize(cellSize);
        c->setTransform(GuiTransform::fromTranslation(Vec(x, y)));
        x = std::floor(x + cellW + _hSpacing + 0.5);
        ++k;
    }
}

}  // namespace lumo::gui
