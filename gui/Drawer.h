#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/Style.h"

namespace lumo::gui {

// What `Style::drawPart` hands every drawer of a state: the state's tint at the moment of
// painting, the rectangle and the widget's text.
struct DrawArgs {
    Style::Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    Style::Rect rect;
    Style::String text;
};

// Paints one drawer element of a style state. Immutable once made; shared by the states and
// parts that list it.
class Drawer {
public:
    using Vec = Style::Vec;
    using String = Style::String;

    Drawer() = default;
    Drawer(const Drawer&) = delete;
    Drawer& operator=(const Drawer&) = delete;
    virtual ~Drawer() = default;

    virtual void draw(Canvas& canvas, const DrawArgs& args) = 0;
    // The size the drawer asks for given a size and a text; the base answers the size given.
    virtual Vec size(const Vec& size, const String& text) { return size; }
};

using DrawerPtr = util::SharedPtr<Drawer>;
using ColorPtr = util::SharedPtr<Style::Color>;

// Component-wise product of two colours.
inline Style::Color multiplied(const Style::Color& a, const Style::Color& b) {
    return Style::Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

}  // namespace lumo::gui
