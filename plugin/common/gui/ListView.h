#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/Widget.h"

namespace lumo::plugin_common {

class ListView;

// One entry of a list view: it owns the widget that shows it and selects itself when that
// widget is clicked.
class ListViewItem {
public:
    ListViewItem() = default;
    ListViewItem(const ListViewItem&) = delete;
    ListViewItem& operator=(const ListViewItem&) = delete;
    virtual ~ListViewItem() = default;

    virtual gui::Widget* widget() = 0;
    // Derived entries show their selected look first, then call this.
    virtual void select();
    virtual void deselect() = 0;
    bool isSelected() const;
    uint32_t index() const { return _index; }
    ListView* listView() const { return _listView; }

private:
    friend class ListView;
    ListView* _listView = nullptr;
    uint32_t _index = 0;
};

// Entries of one size in rows that wrap after a fixed or fitting number of columns, one of
// them selected, the selection moved by the arrow keys. It has no scroll bar: its preferred
// height is all of its content at the current width.
class ListView : public gui::Widget {
public:
    using ItemRef = util::SharedPtr<ListViewItem>;

    ListView(bool a, bool b, int alignmentFlags, double itemWidth, double itemHeight);
    ~ListView() override;

    util::Signal1<int> selectionChanged;
    util::Signal1<ItemRef> itemSelected;

    int addItem(const ItemRef& item);
    void clear();
    size_t size() const { return _items.size(); }
    ItemRef itemAt(int index) const;
    ItemRef selectedItem() const { return itemAt(_selected); }
    int selectedIndex() const { return _selected; }
    void selectIndex(int index);
    void setSelectedIndex(int index);
    void setColumns(int64_t columns);
    void setItemSize(double width, double height);
    void setItemSize(const Vec& size) { setItemSize(size.x, size.y); }
    Vec itemSize() const { return Vec(_itemWidth, _itemHeight); }
    void setAutoItemWidth() { _autoItemWidth = true; }
    void setMargins(double left, double right, double top, double bottom);
    void setSpacing(const Vec& spacing);
    void setAlignmentFlags(unsigned flags) {
        _alignment = flags;
        layoutItems();
    }
    void setAlignment(int mode);
    unsigned alignmentFlags() const { return _alignment; }
    int columnsForWidth(double width) const;
    int rowsForHeight() const;

    Vec preferredSize() override { return preferredSizeForWidth(width()); }
    Vec preferredSizeFor(const Vec& bounds) override { return preferredSizeForWidth(bounds.x); }
    Vec preferredSizeForWidth(double width);
    void paint(gui::Canvas&) override {}
    void onResize() override;
    bool onKeyDown(const gui::KeyEvent& event) override;
    virtual void layoutItems();

private:
    int wrapColumns() const;
    void moveSelectionTo(int index);

    int64_t _columns = -1;
    double _itemWidth, _itemHeight;
    double _left = 0, _top = 0, _right = 0, _bottom = 0;
    double _spacingX = 0, _spacingY = 0;
    unsigned _alignment;
    std::vector<ItemRef> _items;
    bool _autoItemWidth = false;
    int _selected = -1;
};

}  // namespace lumo::plugin_common
