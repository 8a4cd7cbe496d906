#pragma once

#include <map>

#include "gui/Drawer.h"
#include "gui/XRect.h"

namespace lumo::gui {

// A nine-part frame of a set of display-scale variants, drawn into the rectangle moved by the
// variant's offsets (negative offsets reach beyond it) and tinted by the state's tint.
class XRectDrawer : public Drawer {
public:
    struct Entry {
        XRect xrect;
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    using Variants = std::map<double, Entry>;

    explicit XRectDrawer(const Variants& variants);

    void draw(Canvas& canvas, const DrawArgs& args) override;

private:
    Variants _variants;
};

}  // namespace lumo::gui
