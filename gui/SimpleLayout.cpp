/*
 * Gives each child the layout's full size at its origin, and prefers the largest width and height
 * its children ask for.
 */
#include "gui/SimpleLayout.h"

#include <algorithm>

namespace lumo::gui {

SimpleLayout::SimpleLayout(GenericViewport* viewport) : Widget(viewport) {
    setStylePart(String("WindowBackground", text::MrmStatic));
}

Widget::Vec SimpleLayout::preferredSizeFor(const Vec& size) {
    Vec out(0.0, 0.0);
    for (Widget* c = firstChild(); c; c = c->nextSibling()) {
        const Vec p = c->preferredSizeFor(size);
        out = Vec(std::max(out.x, p.x), std::max(out.y, p.y));
    }
    return out;
}

void SimpleLayout::layoutChildren() {
    // Resizing a child may lead back here; the counter makes such a nested call return at once, so
    // the pass cannot recurse.
    if (_nesting > 0) {
        return;
    }
    ++_nesting;
    const Vec own = size();
    for (Widget* c = firstChild(); c; c = c->nextSibling()) {
        c->resize(own);
        c->setTransform(GuiTransform::fromTranslation(Vec(0.0, 0.0)));
    }
    --_nesting;
}

}  // namespace lumo::gui
