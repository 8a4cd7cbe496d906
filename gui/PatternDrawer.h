#pragma once

#include <map>

#include "gui/Drawer.h"

namespace lumo::imaging {
class Image;
}

namespace lumo::gui {

// An image repeated from the rectangle's top-left corner over the whole rectangle; the last
// row and column are drawn whole and left to the canvas clip. The state's tint is not applied.
class PatternDrawer : public Drawer {
public:
    using ImagePtr = util::SharedPtr<imaging::Image>;
    using Variants = std::map<double, ImagePtr>;

    // A variant may hold no image (it named an icon the style lacks); it paints nothing.
    explicit PatternDrawer(const Variants& variants);

    void draw(Canvas& canvas, const DrawArgs& args) override;

private:
    Variants _variants;
};

}  // namespace lumo::gui
