#pragma once

#include "gui/XmlStyle.h"

namespace lumo::gui {

// The drawer factories the style registers for the drawer elements of state content: each
// reads the element's attributes (and variants) and throws StyleException for what it refuses.
DrawerPtr createColorDrawer(const XmlStyle::Node& element, const Style::String& folder,
                            XmlStyle& style);
DrawerPtr createTextDrawer(const XmlStyle::Node& element, const Style::String& folder,
                           XmlStyle& style);
DrawerPtr createIconDrawer(const XmlStyle::Node& element, const Style::String& folder,
                           XmlStyle& style);
DrawerPtr createPatternDrawer(const XmlStyle::Node& element, const Style::String& folder,
                              XmlStyle& style);
DrawerPtr createXRectDrawer(const XmlStyle::Node& element, const Style::String& folder,
                            XmlStyle& style);

// Calls `visit` with every child element of `element`, or with the element itself when it has
// no children: the variants of icons, patterns and nine-part frames.
template <class Visit>
void forEachVariant(const XmlStyle::Node& element, Visit visit) {
    XmlStyle::Node child = element.beginChildren();
    if (!child.valid()) {
        visit(element);
        return;
    }
    for (; child.valid(); ++child) {
        visit(child);
    }
}

// Whether a rectangle read from a sheet is 0;0;0;0, the "no sub-image given" default.
inline bool isUnset(const math::Recti& rect) {
    return rect.mins.x == 0 && rect.mins.y == 0 && rect.maxs.x == 0 && rect.maxs.y == 0;
}

}  // namespace lumo::gui
