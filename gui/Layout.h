#pragma once

#include <cstdint>

#include "gui/Widget.h"

namespace lumo::gui {

// A widget that places its children. Every change of a child (added, removed, resized, moved,
// shown or hidden) and every change of its own size becomes one layout pass, which the
// subclass implements in `layoutChildren`. Two counters tell a subclass whether it runs inside
// its own pass or its own resize handler, so that passes re-entered through the child
// notifications can be cut short. A layout never deletes its children.
class Layout : public Widget {
public:
    Layout();
    Layout(bool focusOnClick, bool acceptsClicks);
    // Placed and sized at once; does not accept clicks.
    Layout(double x, double y, double w, double h);
    // The root form, used by a viewport's root layout.
    explicit Layout(GenericViewport* viewport);

    void onResize() override;
    void childAdded(Widget* w) override;
    void childRemoved(Widget* w) override;
    void childResized(Widget* w) override;
    void childMoved(Widget* w) override;
    void childVisibilityChanged(Widget* w) override;

    // One layout pass; `changedChild` caused it, null when the layout itself changed.
    virtual void updateLayout(Widget* changedChild);
    virtual void layoutChildren(Widget* changedChild) = 0;
    // The reaction to any child notification: adapt the own size first when auto-resizing,
    // then lay out unless that resize already did.
    virtual void childChanged(Widget* child);

protected:
    // Checks a widget about to become a child through an add operation of a subclass: false
    // for null; one that already is a child here is reported and removed first, one that has
    // another parent is reported and then moved here by `addChild`.
    bool prepareToAdopt(Widget* w);
    // Number of `updateLayout` calls running on this layout.
    int32_t layoutNesting() const { return _layoutNesting; }
    // Number of `onResize` calls running on this layout.
    int32_t resizeNesting() const { return _resizeNesting; }

private:
    int32_t _layoutNesting = 0;
    int32_t _resizeNesting = 0;
};

}  // namespace lumo::gui
