/*
 * Shows a list of items as a modal pop-up and answers the one picked. The rows widget does the
 * layout, painting and highlighting and signals a released row; the run function wraps it in a
 * panel, adds the keyboard and turns the panel's result back into an item. Mouse and keys share
 * one highlight, which is either -1 or a pickable row. An item with items of its own is not
 * answered but leads to another pop-up, by recursion.
 */
#include "gui/mac/MenuPopup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gui/Canvas.h"
#include "gui/Event.h"
#include "gui/LogicalImage.h"
#include "gui/MenuItem.h"
#include "gui/mac/DialogPanel.h"
#include "gui/mac/MenuMac.h"
#include "gui/mac/PanelWidgets.h"
#include "gui/mac/WindowMac.h"

namespace lumo::gui {

namespace {

using Rgba = math::GenColorRGBA<float>;

constexpr int kTextSize = 12;
constexpr int kPadding = 4;
// Kept free on both sides of a row: for the check mark on the left and the arrow on the right.
constexpr int kMarkWidth = 20;
constexpr int kMinimumWidth = 120;
// Results of the pop-up's run: a picked row is kPicked + its index.
constexpr int kPicked = 100;

constexpr int kIconSize = 16;
constexpr int kShortcutGap = 24;

// Items of another class than MenuItemMac are treated as normal rows.
bool separator(MenuItem* item) {
    auto* mac = dynamic_cast<MenuItemMac*>(item);
    return mac && mac->isSeparator();
}

util::SharedPtr<LogicalImage> imageOf(MenuItem* item) {
    auto* mac = dynamic_cast<MenuItemMac*>(item);
    return mac ? mac->image() : util::SharedPtr<LogicalImage>();
}

// Where the titles start: after the check marks and, when any item has one, the icons.
double titleLeft(const std::vector<MenuItem*>& items) {
    // One icon shifts the titles of all rows, keeping them aligned: they start at 20 + 16 + 4 = 40
    // instead of 20.
    for (MenuItem* item : items) {
        if (imageOf(item)) {
            return kMarkWidth + kIconSize + kPadding;
        }
    }
    return kMarkWidth;
}

}  // namespace

MenuRows::MenuRows(const std::vector<MenuItem*>& items) : Widget(false, true), _items(items) {
    // The items' providers decide what is shown, as the menu opens.
    for (MenuItem* item : _items) {
        // Asked once and kept in step with the items by index. Later changes to an item's enabled
        // state do not reach an open pop-up.
        _enabled.push_back(item->validate());
    }
}

Widget::Vec MenuRows::preferredSize() {
    const Font::Ref font = panelFont(kTextSize);
    double width = kMinimumWidth;
    const double left = titleLeft(_items);
    for (MenuItem* item : _items) {
        if (font && !separator(item)) {
            double text = font->textAdvance(item->title()).x;
            const String keys = MenuMac::shortcutText(item->shortcut());
            if (!keys.empty()) {
                text += kShortcutGap + font->textAdvance(keys).x;
            }
            // A title 150 wide without a shortcut needs 150 + 20 + 20 + 4 = 194. The minimum width
            // holds for shorter ones, and when there is no font to measure with.
            width = std::max(width, std::ceil(text) + left + kMarkWidth + kPadding);
        }
    }
    // Three rows take 3 * 19 + 8 = 65 pixels, as separators are as high as other rows.
    return Vec(width, double(_items.size()) * MenuMac::kRowHeight + 2 * kPadding);
}

MenuRows::Rect MenuRows::rowRect(int row) const {
    // Inset by one pixel at each side, so the highlight does not cover the border.
    return Rect(1, kPadding + double(row) * MenuMac::kRowHeight, width() - 2, MenuMac::kRowHeight);
}

int MenuRows::rowAt(const Vec& p) const {
    // The check against the padding is needed because the conversion below rounds towards zero: a
    // point at y = 0 would otherwise land in row 0.
    if (p.x < 0 || p.x >= width() || p.y < kPadding) {
        return -1;
    }
    // At y = 42 this is (42 - 4) / 19 = 2, the third row.
    const int row = int((p.y - kPadding) / MenuMac::kRowHeight);
    return row < int(_items.size()) ? row : -1;
}

bool MenuRows::pickable(int row) const {
    // The bounds come first, so -1 or a row past the end is refused before either list is indexed.
    return row >= 0 && row < int(_items.size()) && _enabled[row] && !separator(_items[row]);
}

void MenuRows::setHighlighted(int row) {
    // A separator or disabled row clears the highlight instead of leaving it on the previous row.
    row = pickable(row) ? row : -1;
    if (row != _highlighted) {
        _highlighted = row;
        repaint();
    }
}

void MenuRows::paint(Canvas& canvas) {
    fillPanelRect(canvas, Rect(0, 0, width(), height()), Rgba(0.98f, 0.98f, 0.98f, 1.0f));
    Pen border;
    border.color = Rgba(0.55f, 0.55f, 0.6f, 1.0f);
    canvas.drawRect(Rect(0, 0, width(), height()), border);
    TextStyle style;
    style.font = panelFont(kTextSize);
    style.flags = AlignLeft | AlignVCenter;
    const double left = titleLeft(_items);
    // Rectangles are (x, y, width, height).
    for (size_t i = 0; i < _items.size(); ++i) {
        const Rect row = rowRect(int(i));
        const double top = row.mins.y;
        const double height = MenuMac::kRowHeight;
        if (separator(_items[i])) {
            // Nine pixels down is the middle one of the 19 in a row.
            fillPanelRect(canvas, Rect(kPadding, top + 9, width() - 2 * kPadding, 1),
                          Rgba(0.75f, 0.75f, 0.78f, 1.0f));
            continue;
        }
        const bool lit = int(i) == _highlighted;
        if (lit) {
            fillPanelRect(canvas, row, Rgba(0.2f, 0.4f, 0.85f, 1.0f));
        }
        style.color = !_enabled[i] ? Rgba(0.6f, 0.6f, 0.6f, 1.0f)
                      : lit        ? Rgba(1.0f, 1.0f, 1.0f, 1.0f)
                                   : Rgba(0.1f, 0.1f, 0.12f, 1.0f);
        // Without a font the backgrounds, separators and highlight are still drawn.
        if (!style.font) {
            continue;
        }
        const int state = _items[i]->checkState();
        if (state != 0) {
            // A mixed state shows a dash.
            canvas.drawText(String(std::string(state > 0 ? "\xE2\x9C\x93" : "-")), style,
                            Rect(6, top, kMarkWidth - 6, height));
        }
        if (const util::SharedPtr<LogicalImage> image = imageOf(_items[i])) {
            const CanvasColor white(1.0f, 1.0f, 1.0f, 1.0f);
            image->drawRect(canvas,
                            Rect(kMarkWidth, top + (height - kIconSize) / 2, kIconSize, kIconSize),
                            CornerColors{white, white, white, white}, 0, LogicalImage::Context());
        }
        canvas.drawText(_items[i]->title(), style,
                        Rect(left, top, width() - left - kMarkWidth, height));
        const String keys = MenuMac::shortcutText(_items[i]->shortcut());
        if (!keys.empty()) {
            TextStyle right = style;
            right.flags = AlignRight | AlignVCenter;
            // Shares the title's rectangle but is aligned right; the gap reserved in the preferred
            // size keeps the two apart.
            canvas.drawText(keys, right, Rect(left, top, width() - left - kMarkWidth, height));
        }
        if (_items[i]->itemCount() > 0) {
            canvas.drawText(String(std::string("\xE2\x96\xB8")), style,
                            Rect(width() - kMarkWidth + 4, top, kMarkWidth - 4, height));
        }
    }
}

void MenuRows::step(int direction) {
    const int count = int(_items.size());
    int row = _highlighted;
    for (int tries = 0; tries < count; ++tries) {
        // Without a highlight, going down starts at the first row and going up at the last. Adding
        // the count keeps the remainder from turning negative: from row 0 of 4 upwards, (0 - 1 +
        // 4) % 4 = 3. The number of tries is bounded, so a menu with nothing pickable leaves the
        // highlight alone.
        row = row < 0 ? (direction > 0 ? 0 : count - 1) : (row + direction + count) % count;
        if (pickable(row)) {
            setHighlighted(row);
            return;
        }
    }
}

bool MenuRows::onMouseMove(const MouseEvent& event) {
    setHighlighted(rowAt(event.position));
    return true;
}

bool MenuRows::onMouseDown(const MouseButtonEvent& event) {
    // A press just highlights; picking waits for the release.
    setHighlighted(rowAt(event.position));
    return true;
}

bool MenuRows::onMouseUp(const MouseButtonEvent& event) {
    // The row under the release counts, so one can press on one row, slide and pick another.
    const int row = rowAt(event.position);
    if (pickable(row)) {
        picked.emit(row);
    }
    return true;
}

MenuItem* runMenuPopup(const std::vector<MenuItem*>& items, const math::GenVec<int, 2>& at) {
    if (items.empty()) {
        return nullptr;
    }
    auto* rows = new MenuRows(items);
    const Widget::Vec size = rows->preferredSize();
    DialogPanel panel(DialogPanel::String(std::string("menu")), int(size.x), int(size.y),
                      WindowMac::StyleFloating);
    panel.add(rows, 0, 0, size.x, size.y);
    // The offset keeps row 0 apart from the smaller results that mean nothing was picked; row 2
    // ends the panel with 102.
    rows->picked.connect([&panel](int row) { panel.end(kPicked + row); });
    auto pickHighlighted = [&panel, rows] {
        // With nothing highlighted, Return leaves the pop-up open.
        if (rows->highlighted() >= 0) {
            panel.end(kPicked + rows->highlighted());
        }
    };
    panel.onReturn = pickHighlighted;
    // The items are captured by reference, which holds because the panel runs and is destroyed
    // within this call.
    panel.setKeyHandler([rows, pickHighlighted, &items](const KeyEvent& event) {
        switch (event.keyCode) {
            case KcDown:
                rows->step(1);
                return true;
            case KcUp:
                rows->step(-1);
                return true;
            case KcRight:
                // Opens the highlighted item's own items.
                if (rows->highlighted() >= 0 && items[size_t(rows->highlighted())]->itemCount()) {
                    // Ends this panel like a pick; the further pop-up is opened below, after the
                    // run. On a row without items the key is consumed with no effect.
                    pickHighlighted();
                }
                return true;
            default:
                return false;
        }
    });
    panel.window().setPosition(at);
    const int result = panel.run();
    // Results below the offset carry no row and must not be used as an index.
    if (result < kPicked) {
        return nullptr;
    }
    MenuItem* chosen = items[size_t(result - kPicked)];
    if (chosen->itemCount() == 0) {
        return chosen;
    }
    // Gives the owner a chance to fill the items before they are collected, as for a top menu.
    chosen->notifyOpened();
    std::vector<MenuItem*> children;
    for (size_t i = 0; i < chosen->itemCount(); ++i) {
        children.push_back(chosen->item(i));
    }
    const int row = result - kPicked;
    // Opens at the right edge, level with the picked row: from (100, 200), width 194 and row 2
    // give (294, 238). Cancelling the further pop-up answers null for the whole chain and does not
    // return to this one.
    return runMenuPopup(children,
                        math::GenVec<int, 2>(at.x + int(size.x), at.y + row * MenuMac::kRowHeight));
}

}  // namespace lumo::gui
