/*
 * Lays out, paints and opens the top items of a menu it refers to but does not own. Title
 * rectangles are computed afresh from the current items for painting, hit testing and placing the
 * pop-up, so the three agree even after titles change. A press goes from hit test to modal pop-up
 * to the picked item's action, and the open index is set just while the pop-up runs.
 */
#include "gui/mac/MenuBar.h"

#include <cmath>
#include <vector>

#include "gui/Canvas.h"
#include "gui/Event.h"
#include "gui/MenuItem.h"
#include "gui/mac/MenuMac.h"
#include "gui/mac/MenuPopup.h"
#include "gui/mac/PanelWidgets.h"

namespace lumo::gui {

namespace {

using Rgba = math::GenColorRGBA<float>;

constexpr int kTextSize = 12;
constexpr double kEdge = 4;
constexpr double kTitlePadding = 8;

// Items of another class than MenuItemMac count as ordinary ones.
bool isHelp(MenuItem* item) {
    auto* mac = dynamic_cast<MenuItemMac*>(item);
    return mac && mac->isHelpMenu();
}

}  // namespace

MenuBar::MenuBar(MenuMac& menu) : Widget(false, true), _menu(menu) {}

MenuBar::Rect MenuBar::titleRect(int index) const {
    const Font::Ref font = panelFont(kTextSize);
    auto widthOf = [&](size_t i) {
        const double text = font ? font->textAdvance(_menu.item(i)->title()).x : 0.0;
        return std::ceil(text) + 2 * kTitlePadding;
    };
    if (index < 0 || size_t(index) >= _menu.itemCount()) {
        return Rect();
    }
    if (isHelp(_menu.item(size_t(index)))) {
        const double w = widthOf(size_t(index));
        return Rect(width() - kEdge - w, 0, w, kHeight);
    }
    // Help items take no room on the left. With widths 40 and 50, the second title starts at 4 +
    // 40 = 44.
    double x = kEdge;
    for (int i = 0; i < index; ++i) {
        if (!isHelp(_menu.item(size_t(i)))) {
            x += widthOf(size_t(i));
        }
    }
    return Rect(x, 0, widthOf(size_t(index)), kHeight);
}

int MenuBar::titleAt(const Vec& p) const {
    for (size_t i = 0; i < _menu.itemCount(); ++i) {
        const Rect r = titleRect(int(i));
        // The right and bottom edges are exclusive, so a point between two adjoining titles
        // belongs to one of them.
        if (p.x >= r.mins.x && p.x < r.maxs.x && p.y >= r.mins.y && p.y < r.maxs.y) {
            return int(i);
        }
    }
    return -1;
}

void MenuBar::paint(Canvas& canvas) {
    fillPanelRect(canvas, Rect(0, 0, width(), kHeight), Rgba(0.95f, 0.95f, 0.96f, 1.0f));
    fillPanelRect(canvas, Rect(0, kHeight - 1, width(), 1), Rgba(0.72f, 0.72f, 0.75f, 1.0f));
    TextStyle style;
    style.font = panelFont(kTextSize);
    style.flags = AlignHCenter | AlignVCenter;
    if (!style.font) {
        return;
    }
    for (size_t i = 0; i < _menu.itemCount(); ++i) {
        MenuItem* item = _menu.item(i);
        const Rect r = titleRect(int(i));
        const bool open = int(i) == _open;
        if (open) {
            // One pixel short, to leave the line along the bottom visible.
            fillPanelRect(canvas, Rect(r.mins.x, 0, r.maxs.x - r.mins.x, kHeight - 1),
                          Rgba(0.2f, 0.4f, 0.85f, 1.0f));
        }
        style.color = open                ? Rgba(1.0f, 1.0f, 1.0f, 1.0f)
                      : item->isEnabled() ? Rgba(0.1f, 0.1f, 0.12f, 1.0f)
                                          : Rgba(0.6f, 0.6f, 0.6f, 1.0f);
        canvas.drawText(item->title(), style, r);
    }
}

void MenuBar::openMenu(int index) {
    if (index < 0 || size_t(index) >= _menu.itemCount()) {
        return;
    }
    MenuItem* top = _menu.item(size_t(index));
    // Asked before the owner is notified, so a refused menu neither fills nor opens.
    if (!top->validate()) {
        return;
    }
    math::GenVec<int, 2> at(0, 0);
    const Rect r = titleRect(index);
    if (!MenuMac::screenPosition(this, Vec(r.mins.x, kHeight), at)) {
        return;
    }
    // Its owner may fill or change the items now.
    top->notifyOpened();
    // Collected after the notification, since pointers taken earlier could miss new items or name
    // removed ones.
    std::vector<MenuItem*> items;
    for (size_t i = 0; i < top->itemCount(); ++i) {
        items.push_back(top->item(i));
    }
    // The pop-up below blocks until it closes; the index makes painting show the title as open
    // meanwhile.
    _open = index;
    repaint();
    MenuItem* chosen = runMenuPopup(items, at);
    _open = -1;
    repaint();
    _menu.OnOpened.emit(Event());
    if (chosen) {
        // Runs last, with the title's highlight already reset and the listeners told.
        chosen->activate();
    }
}

bool MenuBar::onMouseDown(const MouseButtonEvent& event) {
    // A press beside the titles gives -1, which openMenu ignores; the press is still consumed.
    openMenu(titleAt(event.position));
    return true;
}

}  // namespace lumo::gui
