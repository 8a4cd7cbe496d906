#include "gui/widgets/ListCtrl.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Canvas.h"
#include "gui/Style.h"
#include "imaging/Image.h"

namespace lumo::gui {

namespace {

Widget::String name(const char* s) {
    return Widget::String(s, text::MrmStatic);
}

}  // namespace

VirtualListCtrlPane::VirtualListCtrlPane(bool focusOnClick, const String&, const String& rowPart)
    : Control(focusOnClick, true), _takesFocusOnClick(focusOnClick), _rowPart(rowPart) {}

void VirtualListCtrlPane::setItemCount(size_t n) {
    if (_currentIndex == kNone && n > 0) {
        setCurrentIndex(0);
    }
    _itemCount = n;
    if (_currentIndex != kNone && _currentIndex >= n) {
        setCurrentIndex(n == 0 ? kNone : n - 1);
    }
    updateAutoSize();
}

void VirtualListCtrlPane::setCurrentIndex(size_t i) {
    if (i == _currentIndex) {
        return;
    }
    _currentIndex = i;
    OnCurrentChanged.emit(i);
    repaint();
}

ListItem VirtualListCtrlPane::itemAt(size_t i) const {
    return itemProvider ? itemProvider(i) : ListItem();
}

bool VirtualListCtrlPane::handleNavigationKey(int keyCode) {
    const size_t c = _currentIndex;
    const size_t n = _itemCount;
    const double h = _rowHeight > 0 ? _rowHeight : 1.0;
    const double view = parent() ? parent()->height() / h : 0.0;
    const size_t page = view > 0 ? static_cast<size_t>(view) : 0;
    size_t target = c;
    switch (keyCode) {
        case 13:
            if (c < n) {
                OnRowActivated.emit(c);
            }
            return true;
        case 33:
            target = c == kNone ? 0 : c - std::min(c, page);
            break;
        case 34:
            target = c == kNone ? std::min(n - 1, page) : std::min(n - 1, c + page);
            break;
        case 35:
            target = n - 1;
            break;
        case 36:
            target = 0;
            break;
        case 38:
            if (c == 0 || c == kNone) {
                return true;
            }
            target = c - 1;
            break;
        case 40:
            if (c == kNone || c + 1 >= n) {
                return true;
            }
            target = c + 1;
            break;
        default:
            return false;
    }
    // An empty list has no row to go to.
    if (n == 0) {
        return true;
    }
    setCurrentIndex(target);
    return true;
}

Widget::Vec VirtualListCtrlPane::preferredSize() {
    if (!_font) {
        return size();
    }
    double w = 0;
    for (size_t i = 0; i < _itemCount; ++i) {
        w = std::max(w, _font->boundingBox(itemAt(i).text).width());
    }
    return Vec(w, static_cast<double>(_itemCount) * _rowHeight);
}

void VirtualListCtrlPane::paint(Canvas& canvas) {
    if (!style() || _itemCount == 0 || !(_rowHeight > 0)) {
        return;
    }
    const Rect v = visibleRect();
    const double h = _rowHeight;
    const double top = std::max(0.0, std::floor(v.mins.y / h));
    const double bottom = std::max(0.0, std::ceil(v.maxs.y / h));
    const size_t first = static_cast<size_t>(top);
    const size_t last = static_cast<size_t>(bottom);
    const CornerColors white = {CanvasColor(1, 1, 1, 1), CanvasColor(1, 1, 1, 1),
                                CanvasColor(1, 1, 1, 1), CanvasColor(1, 1, 1, 1)};
    for (size_t i = first; i <= last && i < _itemCount; ++i) {
        const ListItem item = itemAt(i);
        const double y0 = static_cast<double>(i) * h;
        style()->drawPart(canvas, Rect(Vec(0, y0), Vec(width(), y0 + h)), _rowPart, item.state,
                          item.text);
        if (!item.icon.isNull()) {
            const math::Recti sub = item.icon->subrect();
            const double iw = sub.width();
            const double ih = sub.height();
            const double y = (h - ih) * 0.5 + y0;
            canvas.drawImage(Rect(Vec(0, y), Vec(iw, y + ih)), white, 0, item.icon, true, 1);
        }
    }
}

bool VirtualListCtrlPane::onMouseDown(const MouseButtonEvent& event) {
    if (event.button == 2) {
        return false;
    }
    const double r = _rowHeight > 0 ? event.position.y / _rowHeight : -1.0;
    const bool onRow = r >= 0 && r < static_cast<double>(_itemCount);
    const size_t row = onRow ? static_cast<size_t>(r) : kNone;
    if (event.clickCount == 2) {
        if (onRow) {
            OnRowActivated.emit(row);
        }
        return true;
    }
    if (_takesFocusOnClick) {
        setFocus();
    }
    if (onRow) {
        setCurrentIndex(row);
    }
    return true;
}

void VirtualListCtrlPane::styleChanged() {
    if (style()) {
        _font = style()->font(_fontId);
        updateAutoSize();
    }
}

ListCtrl::ListCtrl(bool focusOnClick, const String& listPart, const String& rowPart)
    : ScrollArea(false, false, name("ScrollBar"), name("VScrollBarButtonDown"),
                 name("VScrollBarButtonUp"), name("VScrollBarBack"), name("VScrollBarThumb"),
                 name("VScrollBarBackground"), name("HScrollBarButtonRight"),
                 name("HScrollBarButtonLeft"), name("HScrollBarBack"), name("HScrollBarThumb"),
                 name("HScrollBarBackground")),
      _pane(focusOnClick, listPart, rowPart),
      _listPart(listPart) {
    setStylePart(listPart);
    setClientWidget(&_pane);
    _pane.itemProvider = [this](size_t i) { return provideItem(i); };
    _connections.push_back(
        _pane.OnCurrentChanged.connect([this](size_t i) { onCurrentChanged(i); }));
    _connections.push_back(_pane.OnRowActivated.connect([this](size_t i) {
        if (i < _items.size()) {
            OnItemActivated.emit(_items[i]);
        }
    }));
    _connections.push_back(
        _pane.OnFocusChanged.connect([this](bool focused) { onPaneFocusChanged(focused); }));
    _pane.setAutoResize(true);
}

ListCtrl::~ListCtrl() {
    for (util::Connection& c : _connections) {
        c.disconnect();
    }
    _pane.itemProvider = util::Function1<ListItem, size_t>();
    setClientWidget(nullptr);
}

ListCtrl& ListCtrl::addItem(const ListItem& item) {
    _items.push_back(item);
    _pane.setItemCount(_items.size());
    return *this;
}

ListCtrl& ListCtrl::addItem(const String& text, const util::SharedPtr<imaging::Image>& icon) {
    return addItem(ListItem(text, icon));
}

ListCtrl& ListCtrl::clear() {
    _items.clear();
    _pane.setItemCount(0);
    return *this;
}

void ListCtrl::syncItemCount() {
    _pane.setItemCount(_items.size());
}

ListCtrl& ListCtrl::sort() {
    const size_t current = _pane.currentIndex();
    _pane.setCurrentIndex(VirtualListCtrlPane::kNone);
    std::sort(_items.begin(), _items.end(),
              [](const ListItem& a, const ListItem& b) { return a.text < b.text; });
    _pane.setCurrentIndex(current);
    return *this;
}

void ListCtrl::ensureVisible(size_t index) {
    if (index >= _items.size()) {
        LUMO_FAIL("index < m_items.size()");
        return;
    }
    const double h = _pane.rowHeight();
    const double top = static_cast<double>(index) * h;
    const double bottom = top + h;
    const Rect v = _pane.visibleRect();
    if (top >= v.mins.y && bottom <= v.maxs.y) {
        return;
    }
    if (top < v.mins.y) {
        setVerticalScrollValue(false, top);
    } else if (bottom > v.maxs.y) {
        setVerticalScrollValue(false, v.mins.y + (bottom - v.maxs.y));
    }
}

void ListCtrl::paint(Canvas& canvas) {
    if (!_listPart.empty() && style()) {
        style()->drawPart(canvas, Rect(Vec(0, 0), size()), _listPart, styleState(), String());
    }
}

void ListCtrl::styleChanged() {
    if (!style()) {
        return;
    }
    Style& s = *style();
    setMargins(
        s.metric(_listPart, name("MarginLeft"), 0), s.metric(_listPart, name("MarginRight"), 0),
        s.metric(_listPart, name("MarginTop"), 0), s.metric(_listPart, name("MarginBottom"), 0));
}

void ListCtrl::onCurrentChanged(size_t index) {
    if (_selected < _items.size()) {
        _items[_selected].state = name("normal");
    }
    _selected = index;
    if (index < _items.size()) {
        _items[index].state = name(hasFocus() ? "activated.focused" : "activated");
        ensureVisible(index);
        OnSelectionChanged.emit(_items[index]);
    }
}

void ListCtrl::onPaneFocusChanged(bool focused) {
    if (_selected < _items.size()) {
        _items[_selected].state = name(focused ? "activated.focused" : "activated");
    }
    _pane.repaint();
}

}  // namespace lumo::gui
