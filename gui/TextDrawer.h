#pragma once

#include "gui/Drawer.h"

namespace lumo::gui {

// The widget's text laid out in the rectangle moved in by margins, aligned by the flags and
// wrapped or elided by the wrap mode. The font is looked up by identifier at every paint, so a
// font defined after the drawer serves it.
class TextDrawer : public Drawer {
public:
    // `style` made the drawer and outlives it.
    TextDrawer(Style* style, const String& fontId, int flags, const ColorPtr& color,
               const Margins& margins, int wrapMode);

    void draw(Canvas& canvas, const DrawArgs& args) override;
    // The laid-out text's width and height, rounded up; (0, 0) without lines or font.
    Vec size(const Vec& size, const String& text) override;

private:
    Style* _style;
    String _fontId;
    int _flags;
    ColorPtr _color;
    Margins _margins;
    int _wrapMode;
};

}  // namespace lumo::gui
