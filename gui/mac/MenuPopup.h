#pragma once

#include <vector>

#include "common/libs/stdlib/math/GenVec.h"
#include "gui/Widget.h"

namespace lumo::gui {

class DialogPanel;
class MenuItem;

// The rows of a drawn pop-up menu: each item's title in the panel font, a check mark for a
// checked item, an arrow for one with items of its own, separators as lines; disabled items
// are grey and cannot be picked. The row under the pointer is highlighted; a release on an
// enabled row picks it.
class MenuRows : public Widget {
public:
    explicit MenuRows(const std::vector<MenuItem*>& items);

    // The size the rows need.
    Vec preferredSize() override;
    // The row at a position in the widget's coordinates, -1 outside the rows.
    int rowAt(const Vec& position) const;
    // Where row `row` is drawn, in the widget's coordinates.
    Rect rowRect(int row) const;
    // Whether the row can be picked: an enabled item that is not a separator.
    bool pickable(int row) const;
    int highlighted() const { return _highlighted; }
    void setHighlighted(int row);
    // Moves the highlight to the next pickable row down (1) or up (-1), round the ends.
    void step(int direction);

    util::Signal1<int> picked;

    void paint(Canvas& canvas) override;
    bool onMouseMove(const MouseEvent& event) override;
    void onMouseLeave() override { setHighlighted(-1); }
    bool onMouseDown(const MouseButtonEvent& event) override;
    bool onMouseUp(const MouseButtonEvent& event) override;

private:
    std::vector<MenuItem*> _items;
    std::vector<bool> _enabled;
    int _highlighted = -1;
};

// Runs a drawn pop-up of `items` at a screen position: the picked item (an item's own
// items open as a further pop-up beside it), or null when Escape or closing ended it. The
// arrow keys walk the rows, Return (or the right arrow) picks the highlighted one.
MenuItem* runMenuPopup(const std::vector<MenuItem*>& items, const math::GenVec<int, 2>& at);

}  // namespace lumo::gui
