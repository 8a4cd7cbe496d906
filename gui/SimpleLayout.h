#pragma once

#include "gui/Widget.h"

namespace lumo::gui {

// A layout that stretches every child over its whole area and draws the window background.
class SimpleLayout : public Widget {
public:
    explicit SimpleLayout(GenericViewport* viewport);

    Vec preferredSize() override { return preferredSizeFor(size()); }
    // The componentwise maximum of the children's preferred sizes for the same size.
    Vec preferredSizeFor(const Vec& size) override;
    void onResize() override { layoutChildren(); }
    void childAdded(Widget*) override { layoutChildren(); }

protected:
    // Every child covers the layout exactly, from its origin; nothing during a nested pass.
    virtual void layoutChildren();

private:
    int _nesting = 0;
};

}  // namespace lumo::gui
