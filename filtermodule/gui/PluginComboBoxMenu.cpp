/*
 * Keeps rows in a scrollable column and shows them as a pop-up fitted into its viewport's layer.
 * popup() lays the rows out, clamps the position, hooks the viewport's mouse press and live resize
 * and records the menu in s_openMenu; close() undoes this and closes the sub-menus. A chosen row
 * goes through onItemTriggered, which updates the check marks before itemTriggered is emitted, and
 * sub-menus forward their signals upwards. Layout has a fixed order: shared column sizes, then
 * rows, then the menu's own size, after which onResize decides on the scroll buttons.
 */
#include "filtermodule/gui/PluginComboBoxMenu.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "gui/GenericViewport.h"
#include "gui/IGenericViewport.h"
#include "gui/Style.h"

namespace lumo::filtermodule {

using lumo::gui::Widget;

namespace {

Widget::String literal(const char* text) {
    return Widget::String(text, lumo::text::MrmStatic);
}

// Nearest whole number, halves going up: 2.5 gives 3 and -2.5 gives -2.
double rounded(double v) {
    return std::floor(v + 0.5);
}

// Takes each coordinate on its own: (3, 9) and (5, 2) give (5, 9), so width and height can come
// from different rows.
Widget::Vec maxima(const Widget::Vec& a, const Widget::Vec& b) {
    return Widget::Vec(std::max(a.x, b.x), std::max(a.y, b.y));
}

}  // namespace

PluginComboBoxMenu* PluginComboBoxMenu::s_openMenu = nullptr;

PluginComboBoxMenu::PluginComboBoxMenu()
    : Widget(false, true),
      _scrollArea(false, true, literal("PopupScrollBar"), literal("VScrollBarBTDown"),
                  literal("VScrollBarBTUp"), literal("VScrollBarBTBack"),
                  literal("VScrollBarThumbDrawPart"), literal("VScrollBarBackgroundPart"),
                  literal("HScrollBarButtonRight"), literal("HScrollBarButtonLeft"),
                  literal("HScrollBarBack"), literal("HScrollBarThumb"),
                  literal("HScrollBarBackground")),
      _itemColumn(false, true),
      _scrollUpButton(literal("^"), literal("PopupScrollButtonUp"), true),
      _scrollDownButton(literal("v"), literal("PopupScrollButtonDown"), true) {
    setStylePart(literal("PluginComboBoxMenuBackgroundPart"));
    _scrollArea.setAutoResize(true);
    _itemColumn.setAutoResize(true);
    _itemColumn.setMargins(0, 0, 5, 5);
    _scrollArea.setFitClientToView(true, false);
    _scrollArea.setClientWidget(&_itemColumn);
    _scrollArea.OnScrolled.connect([this](double) { onScrolled(); });
    addChild(&_scrollArea);
    addChild(&_scrollUpButton);
    addChild(&_scrollDownButton);
    _scrollUpButton.OnMouseMove.connect([this] { _scrollArea.scrollBy(0, -100); });
    _scrollUpButton.OnClick.connect([this](int) { _scrollArea.scrollBy(0, -100); });
    _scrollDownButton.OnMouseMove.connect([this] { _scrollArea.scrollBy(0, 100); });
    _scrollDownButton.OnClick.connect([this](int) { _scrollArea.scrollBy(0, 100); });
    _scrollUpButton.hide();
    _scrollDownButton.hide();
    hide();
}

PluginComboBoxMenu::~PluginComboBoxMenu() {
    // Must run while the items still exist: it closes their sub-menus and cuts the viewport
    // callbacks that capture this. Listeners of closed are called once more.
    close();
    while (!_items.empty()) {
        // Taken off the list before it is deleted, so the list holds no dead item; the sub-menu is
        // reached through the item, so its pointer is read first.
        Item* first = _items.front();
        _items.erase(_items.begin());
        PluginComboBoxMenu* sub = first->subMenuWidget();
        delete first;
        delete sub;
    }
    setParentItem(nullptr);
    // The column is declared after the scroll area and so is destroyed before it; the scroll area
    // must not keep pointing at it.
    _scrollArea.setClientWidget(nullptr);
}

// The menu moves left or up just enough to fit the pop-up layer: x 900 and width 200 in a layer
// 1000 wide give 800. A menu larger than the layer would get a negative position and starts at 0
// instead.
void PluginComboBoxMenu::popup(double x, double y) {
    lumo::gui::GenericViewport* v = viewport();
    if (!v) {
        LUMO_FAIL("viewport() != NULL");
        return;
    }
    // One chain open at a time: another chain closes from its top.
    if (s_openMenu && s_openMenu->rootMenu() != rootMenu()) {
        s_openMenu->rootMenu()->close();
    }
    // The size may be out of date or cut by an earlier placement; the fit below needs the full
    // one.
    updateLayout();
    const Widget* layer = v->overlayWidget();
    if (x + width() > layer->width()) {
        x -= x + width() - layer->width();
    }
    if (y + height() > layer->height()) {
        y -= y + height() - layer->height();
    }
    x = rounded(std::max(x, 0.0));
    y = rounded(std::max(y, 0.0));
    setTransform(lumo::gui::GuiTransform::fromTranslation(Vec(x, y)));
    show();
    // A second popup() without a close() keeps the existing connection, so one press is not
    // handled twice.
    if (!_pressConnection.connected()) {
        _pressConnection = v->OnMouseDown.connect(
            [this](const lumo::gui::MouseEvent& e) { onViewportMousePressed(e); });
    }
    if (!_interruptConnection.connected()) {
        _interruptConnection = v->OnLiveResizeStart.connect([this] { onViewportInterrupted(); });
    }
    s_openMenu = this;
    onShown.emit();
}

void PluginComboBoxMenu::close() {
    // Another menu may have taken over the record since, and then it stays.
    if (s_openMenu == this) {
        s_openMenu = nullptr;
    }
    if (_pressConnection.connected()) {
        _pressConnection.disconnect();
    }
    if (_interruptConnection.connected()) {
        _interruptConnection.disconnect();
    }
    for (Item* i : _items) {
        i->setCheckedShown(i->isChecked());
        if (i->subMenuWidget()) {
            i->subMenuWidget()->close();
        }
    }
    // Emitted before hide(), so a listener still finds an open menu visible.
    closed.emit();
    hide();
}

// An index of -1 becomes the largest size_t here, which insertItem treats as past the end and
// appends.
PluginComboBoxMenu::Item* PluginComboBoxMenu::insertNewItem(int index, int32_t kind,
                                                            const String& text) {
    return insertItem(static_cast<size_t>(index), new Item(this, kind, text, String(), String()));
}

lumo::gui::IMenuItem* PluginComboBoxMenu::insertItem(int index, const String& text) {
    return insertNewItem(index, Item::KPlain, text);
}

lumo::gui::IMenuItem* PluginComboBoxMenu::insertCheckItem(int index, const String& text) {
    return insertNewItem(index, Item::KCheck, text);
}

PluginComboBoxMenu::Item* PluginComboBoxMenu::insertRadioItem(int index, const String& text) {
    return insertNewItem(index, Item::KRadio, text);
}

// The menu takes the item over. In a list of three, index 1 puts it before the former second item,
// while 3 or more appends.
PluginComboBoxMenu::Item* PluginComboBoxMenu::insertItem(size_t index, Item* item) {
    if (!item) {
        return nullptr;
    }
    item->highlighted.connect([this](Item* i) { itemHighlighted.emit(i); });
    item->onChosen.connect([this, item] { onItemTriggered(item); });
    addItemWidget(item);
    _items.insert(
        index < _items.size() ? _items.begin() + static_cast<ptrdiff_t>(index) : _items.end(),
        item);
    return item;
}

// No signals are connected, so the menu reports neither highlight nor choice for a separator. The
// height becomes its vertical padding.
PluginComboBoxMenu::Item* PluginComboBoxMenu::insertSeparator(int index, bool drawLine,
                                                              double height) {
    Item* separator = new Item(this, Item::KSeparator, String(), String(), String());
    separator->setDrawsSeparatorLine(drawLine);
    separator->setPadding(separator->padding().x, height);
    addItemWidget(separator);
    const size_t at = static_cast<size_t>(index);
    _items.insert(at < _items.size() ? _items.begin() + static_cast<ptrdiff_t>(at) : _items.end(),
                  separator);
    return separator;
}

lumo::gui::ISubMenu* PluginComboBoxMenu::insertSubMenu(int index, const String& text) {
    PluginComboBoxMenu* sub = new PluginComboBoxMenu;
    Item* item = new Item(this, Item::KSubMenu, text, String(), String());
    // Docked like every row, but it reports neither highlight nor choice of its own.
    addItemWidget(item);
    lumo::gui::ISubMenu* handle = new lumo::gui::DefaultSubMenu(sub, item);
    item->setSubMenu(sub);
    // Each level forwards to the one above, so a row two levels down reaches the root's signals
    // after two hops.
    sub->itemHighlighted.connect([this](Item* i) { itemHighlighted.emit(i); });
    sub->itemTriggered.connect([this](Item* i) { itemTriggered.emit(i); });
    const size_t at = static_cast<size_t>(index);
    _items.insert(at < _items.size() ? _items.begin() + static_cast<ptrdiff_t>(at) : _items.end(),
                  item);
    return handle;
}

void PluginComboBoxMenu::addItemWidget(Item* item) {
    _itemColumn.addWidget(item, lumo::gui::FrameLayout::Top, 0, 0, 0, 0, 0);
}

bool PluginComboBoxMenu::isSubMenu() {
    return _parentItem && _parentItem->menu();
}

int PluginComboBoxMenu::indexOf(lumo::gui::IMenuItem* entry) {
    for (size_t i = 0; i < _items.size(); ++i) {
        if (static_cast<lumo::gui::IMenuItem*>(_items[i]) == entry) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

PluginComboBoxMenu::Item* PluginComboBoxMenu::item(size_t index) const {
    // itemAt passes its int straight on, so -1 arrives as a huge value and is caught here as well.
    if (index >= _items.size()) {
        LUMO_FAIL("index < itemCount()");
        return nullptr;
    }
    return _items[index];
}

lumo::gui::IMenuItem* PluginComboBoxMenu::takeItem(int index) {
    const size_t at = static_cast<size_t>(index);
    if (at >= _items.size()) {
        throw std::out_of_range("PluginComboBoxMenu::takeItem");
    }
    Item* taken = _items[at];
    _items.erase(_items.begin() + static_cast<ptrdiff_t>(at));
    // The caller may delete the item, so the highlight must not keep pointing at it.
    if (_highlightedItem == taken) {
        _highlightedItem = nullptr;
    }
    return taken;
}

void PluginComboBoxMenu::removeItem(int index) {
    const size_t at = static_cast<size_t>(index);
    if (at >= _items.size()) {
        LUMO_FAIL("index < itemCount()");
        return;
    }
    if (_highlightedItem == _items[at]) {
        _highlightedItem = nullptr;
    }
    _items.erase(_items.begin() + static_cast<ptrdiff_t>(at));
}

// An index past the end unchecks every row.
void PluginComboBoxMenu::checkOnly(size_t index) {
    for (size_t i = 0; i < _items.size(); ++i) {
        if (i == index) {
            _items[i]->check();
        } else {
            _items[i]->uncheck();
        }
    }
}

void PluginComboBoxMenu::enableItem(size_t index) {
    if (Item* i = item(index)) {
        i->enable();
    }
}

void PluginComboBoxMenu::disableItem(size_t index) {
    if (Item* i = item(index)) {
        i->disable();
    }
}

Widget::Vec PluginComboBoxMenu::textColumnSize() {
    Vec size(0, 0);
    for (Item* i : _items) {
        size = maxima(size, i->textColumnSize());
    }
    return size;
}

Widget::Vec PluginComboBoxMenu::iconColumnSize() {
    Vec size(0, 0);
    for (Item* i : _items) {
        size = maxima(size, i->iconColumnSize());
    }
    return size;
}

// Gives the nearest earlier row that is no separator, -1 from index 0, or the input unchanged when
// it is out of range or only separators come before it. With a separator at 1, index 2 leads to 0.
int64_t PluginComboBoxMenu::previousSelectableIndex(int64_t current) const {
    const int64_t count = static_cast<int64_t>(_items.size());
    if (count == 0 || current < 0 || current >= count) {
        return current;
    }
    if (current == 0) {
        return -1;
    }
    for (int64_t i = current - 1; i >= 0; --i) {
        if (!_items[static_cast<size_t>(i)]->isSeparator()) {
            return i;
        }
    }
    return current;
}

// Unlike the step back, this has no -1 for the end of the list: the last row gives itself. With a
// separator at 1, index 0 leads to 2.
int64_t PluginComboBoxMenu::nextSelectableIndex(int64_t current) const {
    const int64_t count = static_cast<int64_t>(_items.size());
    if (current < 0 || current + 1 >= count) {
        return current;
    }
    for (int64_t i = current + 1; i < count; ++i) {
        if (!_items[static_cast<size_t>(i)]->isSeparator()) {
            return i;
        }
    }
    return current;
}

void PluginComboBoxMenu::closeSubMenus() {
    for (Item* i : _items) {
        if (i->subMenuWidget()) {
            i->subMenuWidget()->close();
        }
    }
}

// The text label is a widget of its own, so a press can name it as the target instead of the row.
bool PluginComboBoxMenu::ownsItemWidget(const Widget* widget) const {
    for (const Item* i : _items) {
        if (widget == i || widget == i->textLabel()) {
            return true;
        }
    }
    return false;
}

bool PluginComboBoxMenu::treeOwnsWidget(const Widget* widget) const {
    if (ownsItemWidget(widget)) {
        return true;
    }
    for (const Item* i : _items) {
        if (i->subMenuWidget() && i->subMenuWidget()->treeOwnsWidget(widget)) {
            return true;
        }
    }
    return false;
}

bool PluginComboBoxMenu::hasHighlightedItem() const {
    if (_highlightedItem) {
        return true;
    }
    for (const Item* i : _items) {
        if (i->subMenuWidget() && i->subMenuWidget()->hasHighlightedItem()) {
            return true;
        }
    }
    return false;
}

PluginComboBoxMenu* PluginComboBoxMenu::rootMenu() {
    PluginComboBoxMenu* m = this;
    while (m->_parentItem && m->_parentItem->menu()) {
        m = m->_parentItem->menu();
    }
    return m;
}

// The new link is stored before either item is told, so a call coming back from setSubMenu with
// the same item would stop at the first test.
void PluginComboBoxMenu::setParentItem(Item* item) {
    if (item == _parentItem) {
        return;
    }
    Item* old = _parentItem;
    _parentItem = item;
    if (old) {
        old->setSubMenu(nullptr);
    }
    if (item) {
        item->setSubMenu(this);
    }
}

// Both callers run this before laying out the first row, so that each row finds column sizes that
// already cover all the others.
void PluginComboBoxMenu::growColumnSizes() {
    for (Item* i : _items) {
        _columnSizes[0] = maxima(_columnSizes[0], i->sectionColumnSize());
        _columnSizes[1] = maxima(_columnSizes[1], i->iconColumnSize());
        _columnSizes[2] = maxima(_columnSizes[2], i->textColumnSize());
    }
}

void PluginComboBoxMenu::updateLayout() {
    growColumnSizes();
    double w = 0;
    // 5 units above and 5 below the rows: three rows of 20 give 70, and an empty menu is 10 high.
    double h = 10;
    if (!_items.empty()) {
        double y = 5;
        for (Item* i : _items) {
            i->updateLayout();
            y += i->height();
            w = std::max(w, i->width());
            i->setCheckedShown(i->isChecked());
        }
        h = y + 5;
    }
    // The column takes its size before the menu does, because onResize compares the two heights.
    _itemColumn.resizeToPreferredSize();
    _scrollArea.resize(w, h);
    resize(w, h);
}

void PluginComboBoxMenu::viewportChanged(lumo::gui::GenericViewport* v) {
    if (!v || _items.empty()) {
        return;
    }
    growColumnSizes();
    for (Item* i : _items) {
        i->updateLayout();
    }
}

void PluginComboBoxMenu::paint(lumo::gui::Canvas& canvas) {
    const lumo::util::SharedPtr<lumo::gui::Style>& s = style();
    if (s) {
        s->drawPart(canvas, Rect(Vec(0, 0), Vec(width(), height())), stylePart(), styleState(),
                    String());
    }
}

void PluginComboBoxMenu::onResize() {
    const double w = width();
    const double h = height();
    _scrollUpButton.resize(w, 14);
    _scrollDownButton.resize(w, 14);
    // A menu shorter than its column reserves 14 units for each button: height 200 leaves the
    // scroll area 172, from 14 to 186. The up button stays hidden until onScrolled sees a position
    // other than 0.
    if (h < _itemColumn.height()) {
        _scrollArea.resize(w, h - 28);
        _scrollArea.setTransform(lumo::gui::GuiTransform::fromTranslation(Vec(0, 14)));
        _scrollUpButton.setTransform(lumo::gui::GuiTransform::fromTranslation(Vec(0, 0)));
        _scrollDownButton.setTransform(lumo::gui::GuiTransform::fromTranslation(Vec(0, h - 14)));
        _scrollUpButton.hide();
        _scrollDownButton.show();
    } else {
        _scrollArea.resize(w, h);
        _scrollArea.setTransform(lumo::gui::GuiTransform::fromTranslation(Vec(0, 0)));
        _scrollUpButton.hide();
        _scrollDownButton.hide();
    }
}

void PluginComboBoxMenu::onScrolled() {
    const double s = _scrollArea.scrollPosition().y;
    // The end is reached once the rest fits: a column of 300 in an area of 172 hides the down
    // button from position 128 on.
    _scrollDownButton.setVisible(!(s >= _itemColumn.height() - _scrollArea.height()));
    _scrollUpButton.setVisible(s != 0);
}

// All radio rows of this menu form one group, even with other rows or separators between them.
void PluginComboBoxMenu::onItemTriggered(Item* item) {
    if (item->kind() == Item::KRadio) {
        for (Item* i : _items) {
            if (i->kind() == Item::KRadio) {
                i->uncheck();
            }
        }
        item->check();
    } else if (item->kind() == Item::KCheck) {
        if (item->isChecked()) {
            item->uncheck();
        } else {
            item->check();
        }
    }
    itemTriggered.emit(item);
}

// Rows of this menu and of its sub-menus keep it open. For a sub-menu, a row of the parent lies
// outside this tree, so pressing it closes the sub-menu and leaves the parent open.
void PluginComboBoxMenu::onViewportMousePressed(const lumo::gui::MouseEvent& event) {
    if (!visible()) {
        return;
    }
    const Widget* w = event.targetWidget;
    if (treeOwnsWidget(w) || w == &_scrollUpButton || w == &_scrollDownButton) {
        return;
    }
    close();
}

// The position was fitted to the layer's size at popup time, so a live resize closes the menu
// instead of fitting it again.
void PluginComboBoxMenu::onViewportInterrupted() {
    if (visible()) {
        close();
    }
}

}  // namespace lumo::filtermodule
