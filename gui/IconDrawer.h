#pragma once

#include <map>

#include "common/libs/stdlib/math/GenVec.h"
#include "gui/Drawer.h"

namespace lumo::imaging {
class Image;
}

namespace lumo::gui {

// One image of a set of display-scale variants, placed in the rectangle by alignment flags
// and an offset, tinted by the state's tint.
class IconDrawer : public Drawer {
public:
    using ImagePtr = util::SharedPtr<imaging::Image>;
    using Variants = std::map<double, ImagePtr>;

    // `flags`: horizontal 1 left, 2 right, 3 centre; vertical 4 top, 8 bottom, 12 centre; 0
    // centres both ways. A positive offset moves the icon inwards from a right or bottom edge.
    IconDrawer(const math::Vec2i& offset, int flags, const Variants& variants);

    void draw(Canvas& canvas, const DrawArgs& args) override;
    // The pixel size of the factor-1 image plus the offset; throws StyleException
    // "Icon drawer does not have Icon Image" without a factor-1 image.
    Vec size(const Vec& size, const String& text) override;

private:
    math::Vec2i _offset;
    int _flags;
    Variants _iconMap;
};

}  // namespace lumo::gui
