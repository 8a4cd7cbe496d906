#include "gui/widgets/LayoutSizing.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::gui {

Widget::Vec clampedPreferredSize(Widget* w, const Widget::Vec& bounds) {
    if (!w) {
        LUMO_FAIL("w");
        return Widget::Vec(0, 0);
    }
    Widget::Vec s =
        (!w->autoResize() || w->isAnimating()) ? w->size() : w->preferredSizeFor(bounds);
    for (int i = 0; i < 2; ++i) {
        if (s[i] < w->minimumSize()[i]) {
            s[i] = w->minimumSize()[i];
        } else if (s[i] > w->maximumSize()[i]) {
            s[i] = w->maximumSize()[i];
        }
    }
    return s;
}

}  // namespace lumo::gui
