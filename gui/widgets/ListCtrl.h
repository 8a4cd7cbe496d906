#pragma once

#include <cstddef>
#include <vector>

#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/Font.h"
#include "gui/widgets/Control.h"
#include "gui/widgets/ScrollArea.h"

namespace lumo::imaging {
class Image;
}

namespace lumo::gui {

// One entry of a list: its text (also the sort key), an optional icon, the style state its
// row is drawn in and a value of the owner's that the list never reads.
struct ListItem {
    ListItem() = default;
    ListItem(const Widget::String& itemText, const util::SharedPtr<imaging::Image>& itemIcon)
        : text(itemText), icon(itemIcon) {}

    Widget::String text;
    util::SharedPtr<imaging::Image> icon;
    Widget::String state{"normal", text::MrmStatic};
    void* userData = nullptr;
};

// The rows of a list, all equally high, drawn through the row style part from a provider of
// items: the pane holds only their number and draws the visible rows alone.
class VirtualListCtrlPane : public Control {
public:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    VirtualListCtrlPane(bool focusOnClick, const String& listPart, const String& rowPart);

    // Empty: every row is an empty item.
    util::Function1<ListItem, size_t> itemProvider;
    util::Signal1<size_t> OnCurrentChanged;
    util::Signal1<size_t> OnRowActivated;
    util::Signal1<bool> OnFocusChanged;

    void setItemCount(size_t n);
    size_t itemCount() const { return _itemCount; }
    // No range check: the owner passes a row or kNone.
    void setCurrentIndex(size_t i);
    size_t currentIndex() const { return _currentIndex; }
    // Return, Page Up/Down, End, Home, Up and Down; the owner forwards its keys here.
    bool handleNavigationKey(int keyCode);
    double rowHeight() const { return _rowHeight; }
    void setRowHeight(double h) { _rowHeight = h; }

    Vec preferredSize() override;
    void paint(Canvas& canvas) override;
    bool onMouseDown(const MouseButtonEvent& event) override;
    void onFocusIn() override { OnFocusChanged.emit(true); }
    void onFocusOut() override { OnFocusChanged.emit(false); }
    void styleChanged() override;

private:
    ListItem itemAt(size_t i) const;

    size_t _itemCount = 0;
    size_t _currentIndex = kNone;
    double _rowHeight = 20.0;
    bool _takesFocusOnClick;
    Font::Ref _font;
    String _fontId{"Default", text::MrmStatic};
    String _rowPart;
};

// A single-selection list of owned items in a scroll area, sorted on request; the selected
// row is drawn "activated" ("activated.focused" while the list has the focus).
class ListCtrl : public ScrollArea {
public:
    ListCtrl(bool focusOnClick, const String& listPart, const String& rowPart);
    ~ListCtrl() override;

    util::Signal1<const ListItem&> OnSelectionChanged;
    util::Signal1<const ListItem&> OnItemActivated;

    ListCtrl& addItem(const ListItem& item);
    ListCtrl& addItem(const String& text, const util::SharedPtr<imaging::Image>& icon);
    ListCtrl& clear();
    // Hands the number of items to the pane again, after the owner changed them.
    void syncItemCount();
    // Ascending by text; the selected position stays selected.
    ListCtrl& sort();
    void ensureVisible(size_t index);
    ListItem provideItem(size_t index) const { return _items[index]; }
    std::vector<ListItem>& items() { return _items; }
    size_t selectedIndex() const { return _selected; }
    VirtualListCtrlPane& pane() { return _pane; }

    void paint(Canvas& canvas) override;
    void onFocusIn() override { _pane.setFocus(); }
    void styleChanged() override;

private:
    void onCurrentChanged(size_t index);
    void onPaneFocusChanged(bool focused);

    VirtualListCtrlPane _pane;
    std::vector<ListItem> _items;
    size_t _selected = VirtualListCtrlPane::kNone;
    String _listPart;
    std::vector<util::Connection> _connections;
};

}  // namespace lumo::gui
