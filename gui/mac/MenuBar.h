#pragma once

#include "common/libs/stdlib/util/Signal.h"
#include "gui/Widget.h"

namespace lumo::gui {

class MenuItem;
class MenuMac;

// The application's menu bar as X shows it: a strip across the top of a window with the
// titles of the menu's top items, the help menu last at the right end. A press on a title
// opens its items as a drawn pop-up below it; the picked item's action runs when the pop-up
// has closed. The menu stays its owner's.
class MenuBar : public Widget {
public:
    static constexpr int kHeight = 22;

    explicit MenuBar(MenuMac& menu);

    MenuMac& menu() { return _menu; }
    // The top item whose title lies at a position in the bar, or -1.
    int titleAt(const Vec& position) const;
    // Where the title of top item `index` is drawn, in the bar's coordinates.
    Rect titleRect(int index) const;
    // The top item whose menu is open, or -1.
    int openIndex() const { return _open; }
    // Opens the menu of top item `index` below its title, as a press on it does.
    void openMenu(int index);

    void paint(Canvas& canvas) override;
    bool onMouseDown(const MouseButtonEvent& event) override;

private:
    MenuMac& _menu;
    int _open = -1;
};

}  // namespace lumo::gui
