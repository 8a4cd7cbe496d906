#pragma once

#include <cstddef>
#include <vector>

#include "gui/Layout.h"

namespace lumo::gui {

// Puts every child, in child order, into equal cells, a fixed number per row, with margins
// around the grid and spacing between the cells. Widgets added through `addOwnedWidget` are
// deleted by the grid.
class GridLayout : public Layout {
public:
    GridLayout();
    GridLayout(bool focusOnClick, bool acceptsClicks);
    // Deletes the owned widgets, last added first.
    ~GridLayout() override;

    // At least 1: 0 is reported and ignored.
    void setColumns(size_t cols);
    size_t columns() const { return _columns; }
    GridLayout& setMargin(double m);
    // Left and right from x, top and bottom from y.
    GridLayout& setMargins(const Vec& m);
    GridLayout& setMargins(double left, double top, double right, double bottom);
    GridLayout& setSpacing(double s);
    GridLayout& setSpacing(const Vec& s);
    void addOwnedWidget(Widget* w);

    Vec preferredSize() override { return preferredSizeFor(Vec(0, 0)); }
    Vec preferredSizeFor(const Vec& bounds) override;
    void childRemoved(Widget* w) override;
    void layoutChildren(Widget* changedChild) override;

private:
    std::vector<Widget*> _owned;
    size_t _columns = 1;
    double _left = 0;
    double _top = 0;
    double _right = 0;
    double _bottom = 0;
    double _hSpacing = 0;
    double _vSpacing = 0;
};

}  // namespace lumo::gui
