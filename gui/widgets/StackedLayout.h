#pragma once

#include <vector>

#include "gui/Layout.h"

namespace lumo::gui {

// Shows exactly one of its children, the current widget, over its content area (its
// rectangle less the margins) and hides the others; the viewport may animate the switch.
// Widgets added through `addOwnedWidget` are deleted by the layout.
class StackedLayout : public Layout {
public:
    StackedLayout();
    // Removes and deletes the owned widgets, first added first.
    ~StackedLayout() override;

    // Note the order: left, right, top, bottom.
    StackedLayout& setMargins(double left, double right, double top, double bottom);
    void addOwnedWidget(Widget* w);
    // Shows `w`, one of the children; the animation is taken over. A null widget hides the
    // current one.
    void setCurrentWidget(Widget* w, WidgetAnimation* animation);
    // An index past the end selects the last child.
    void setCurrentIndex(size_t index, WidgetAnimation* animation);
    Widget* currentWidget() const { return _current; }
    // -1 without a current child.
    long currentIndex() const;

    // The current widget's preferred size, without the margins.
    Vec preferredSize() override;
    void childAdded(Widget* child) override;
    void childRemoved(Widget* child) override;
    void layoutChildren(Widget* changedChild) override;

private:
    Rect contentRect() const;
    void place(Widget* w);

    Widget* _current = nullptr;
    double _left = 0;
    double _top = 0;
    double _right = 0;
    double _bottom = 0;
    std::vector<Widget*> _owned;
};

}  // namespace lumo::gui
