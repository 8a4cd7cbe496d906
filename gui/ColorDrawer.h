#pragma once

#include "gui/Drawer.h"

namespace lumo::gui {

// A filled or outlined rectangle, plain or with rounded corners, moved in by margins; the
// colour is multiplied by the state's tint.
class ColorDrawer : public Drawer {
public:
    ColorDrawer(const ColorPtr& color, double cornerRadius, int outlineWidth,
                const Margins& margins);

    void draw(Canvas& canvas, const DrawArgs& args) override;

private:
    ColorPtr _color;
    double _cornerRadius;
    int _outlineWidth;  // 0: filled
    Margins _margins;
};

// The rectangle moved in by the margins on every side.
Style::Rect insetBy(const Style::Rect& rect, const Margins& margins);

}  // namespace lumo::gui
