#pragma once

#include <vector>

#include "gui/Layout.h"

namespace lumo::gui {

// Stacks its children one after the other in one direction, each taking its own extent
// along the stacking axis, with no gaps and no margins. Across the axis a child keeps its
// extent at the left or top edge, or is stretched to the box's full width or height.
class BoxLayout : public Layout {
public:
    enum Direction : int { BottomToTop = 0, TopToBottom = 1, RightToLeft = 2, LeftToRight = 3 };

    struct Entry {
        Widget* widget;
        bool stretch;
    };

    BoxLayout();
    explicit BoxLayout(Direction direction);

    bool isHorizontal() const { return _direction == RightToLeft || _direction == LeftToRight; }
    void addWidget(Widget* w);
    void addStretchedWidget(Widget* w);
    // Each widget in turn is moved to the front of the entries, so the last one ends up
    // first; then the box is laid out. The paint order of the children does not change.
    void moveToFirst(const std::vector<Widget*>& widgets);
    void moveToFirst(Widget* w);
    // Each widget in turn is moved to the end of the entries.
    void moveToLast(const std::vector<Widget*>& widgets);
    void moveToLast(Widget* w);
    const std::vector<Entry>& entries() const { return _entries; }

    Vec preferredSize() override;
    Vec preferredSizeFor(const Vec& bounds) override;
    void childAdded(Widget* w) override;
    void childRemoved(Widget* w) override;
    void childResized(Widget* w) override;
    void childMoved(Widget* w) override;
    void layoutChildren(Widget* changedChild) override;

private:
    void add(Widget* w, bool stretch);

    std::vector<Entry> _entries;
    int _direction;
};

}  // namespace lumo::gui
