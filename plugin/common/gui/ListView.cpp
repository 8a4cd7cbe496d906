#include "plugin/common/gui/ListView.h"

#include <algorithm>
#include <cmath>

#include "gui/GenericViewport.h"
#include "gui/GuiTransform.h"

namespace lumo::plugin_common {

void ListViewItem::select() {
    if (_listView) {
        _listView->setSelectedIndex(int(_index));
    }
}

bool ListViewItem::isSelected() const {
    return _listView && _listView->selectedIndex() == int(_index);
}

ListView::ListView(bool a, bool b, int alignmentFlags, double itemWidth, double itemHeight)
    : Widget(a, b), _itemWidth(itemWidth), _itemHeight(itemHeight), _alignment(alignmentFlags) {}

ListView::~ListView() {
    clear();
}

int ListView::addItem(const ItemRef& item) {
    const int index = int(_items.size());
    _items.push_back(item);
    item->_listView = this;
    item->_index = uint32_t(index);
    gui::Widget* w = item->widget();
    w->resize(Vec(_itemWidth, _itemHeight));
    addChild(w);
    layoutItems();
    updateAutoSize();
    return index;
}

void ListView::clear() {
    if (const ItemRef selected = selectedItem()) {
        selected->deselect();
    }
    for (const ItemRef& item : _items) {
        item->_listView = nullptr;
    }
    _items.clear();
    _selected = -1;
    removeAllChildren();
}

ListView::ItemRef ListView::itemAt(int index) const {
    return index >= 0 && size_t(index) < _items.size() ? _items[size_t(index)] : ItemRef();
}

void ListView::selectIndex(int index) {
    if (index == -1) {
        setSelectedIndex(-1);
    } else if (const ItemRef item = itemAt(index)) {
        item->select();
    }
}

void ListView::setSelectedIndex(int index) {
    if (index < -1 || index >= int(_items.size())) {
        return;
    }
    const int old = _selected;
    _selected = index;
    if (old != index) {
        if (const ItemRef previous = itemAt(old)) {
            previous->deselect();
        }
    }
    if (index >= 0) {
        selectionChanged.emit(index);
        itemSelected.emit(_items[size_t(index)]);
    }
}

void ListView::setColumns(int64_t columns) {
    _columns = columns;
    layoutItems();
    updateAutoSize();
    repaint();
}

void ListView::setItemSize(double width, double height) {
    _itemWidth = width;
    _itemHeight = height;
    layoutItems();
    updateAutoSize();
    repaint();
}

void ListView::setMargins(double left, double right, double top, double bottom) {
    _left = left;
    _right = right;
    _top = top;
    _bottom = bottom;
    layoutItems();
    updateAutoSize();
}

void ListView::setSpacing(const Vec& spacing) {
    _spacingX = spacing.x;
    _spacingY = spacing.y;
    layoutItems();
    updateAutoSize();
}

void ListView::setAlignment(int mode) {
    static const unsigned kFlags[] = {1, 2, 15};
    if (mode >= 0 && mode < 3) {
        _alignment = kFlags[mode];
    }
}

int ListView::columnsForWidth(double width) const {
    if (_columns != -1) {
        return int(_columns);
    }
    return int(std::floor((width + _spacingX - _left - _right) / (_itemWidth + _spacingX)));
}

int ListView::rowsForHeight() const {
    return int(std::floor((height() + _spacingY - _top - _bottom) / (_itemHeight + _spacingY)));
}

int ListView::wrapColumns() const {
    if (width() <= 0) {
        return 1;
    }
    const int c = columnsForWidth(width());
    return c == 0 ? 1 : c;
}

ListView::Vec ListView::preferredSizeForWidth(double w) {
    int columns = columnsForWidth(w);
    columns = columns == 0 ? 1 : columns;
    const int n = int(_items.size());
    const int rows = n > 0 ? (n - 1) / columns + 1 : 0;
    return Vec(width(), rows * (_itemHeight + _spacingY) - _spacingY + _bottom + _top);
}

void ListView::onResize() {
    layoutItems();
    repaint();
}

void ListView::layoutItems() {
    const int columns = wrapColumns();
    if (_autoItemWidth) {
        _itemWidth = width() - _left - _right;
    }
    if (_items.empty()) {
        return;
    }
    const double n = double(_items.size());
    double dx = 0, dy = 0;
    if (_alignment & 2) {
        if (_alignment & 1) {
            const double c = columnsForWidth(width());
            dx = (width() - (c - 1) * _spacingX - c * _itemWidth) / 2 - _left;
        } else {
            dx = width() - (n * _itemWidth + (n - 1) * _spacingX + _left + _right);
        }
    }
    if (_alignment & 8) {
        if (_alignment & 4) {
            const double r = rowsForHeight();
            dy = (height() - (r - 1) * _spacingY - r * _itemHeight) / 2 - _top;
        } else {
            dy = height() - (n * _itemHeight + (n - 1) * _spacingY + _top + _bottom);
        }
    }
    dx = std::max(dx, 0.0);
    dy = std::max(dy, 0.0);
    double x = _left + dx, y = _top + dy;
    for (size_t k = 1; k <= _items.size(); ++k) {
        gui::Widget* w = _items[k - 1]->widget();
        w->resize(Vec(_itemWidth, _itemHeight));
        w->setTransform(
            gui::GuiTransform::fromTranslation(Vec(std::floor(x + 0.5), std::floor(y + 0.5))));
        if (k % size_t(columns) != 0) {
            x += _itemWidth + _spacingX;
        } else {
            x = _left + dx;
            y += _itemHeight + _spacingY;
        }
    }
}

void ListView::moveSelectionTo(int index) {
    // A key past either end keeps the selection (a step up from the first row would
    // otherwise reach -1 and clear it).
    if (index >= 0 && size_t(index) < _items.size()) {
        selectIndex(index);
    }
}

bool ListView::onKeyDown(const gui::KeyEvent& event) {
    const int c = columnsForWidth(width());
    switch (event.keyCode) {
        case gui::KcDown:
            moveSelectionTo(_selected + c);
            return true;
        case gui::KcUp:
            moveSelectionTo(_selected - c);
            return true;
        case gui::KcTab:
            // The keyboard layer sees the Tab although the list keeps the focus.
            if (gui::GenericViewport* vp = viewport()) {
                gui::KeyEvent copy = event;
                vp->OnKeyDown.emit(copy);
            }
            return true;
        default:
            break;
    }
    if (c >= 2 && (event.keyCode == gui::KcRight || event.keyCode == gui::KcLeft)) {
        moveSelectionTo(_selected + (event.keyCode == gui::KcRight ? 1 : -1));
        return true;
    }
    return false;
}

}  // namespace lumo::plugin_common
