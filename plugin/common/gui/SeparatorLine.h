#pragma once

#include "gui/Canvas.h"
#include "gui/Widget.h"

namespace lumo::plugin_common {

// A thin rule between panel parts: drawn as its style part when it has one and the window a
// style, else filled with its colour. It starts 1 by 1; its owner sizes or docks it.
class SeparatorLine : public gui::Widget {
public:
    SeparatorLine();
    explicit SeparatorLine(const String& stylePart);
    explicit SeparatorLine(const gui::CanvasColor& color);

    // Takes effect at the next paint.
    void setColor(const gui::CanvasColor& color) { _color = color; }
    const gui::CanvasColor& color() const { return _color; }

    void paint(gui::Canvas& canvas) override;

private:
    gui::CanvasColor _color{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace lumo::plugin_common
