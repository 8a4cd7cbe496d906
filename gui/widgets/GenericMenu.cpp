/*
 * Implements pop-up menus whose rows are child widgets and whose sub-menus are separate overlay
 * widgets, linked to their row by a pointer in each direction. Inserting a row, or a row's changed
 * signal, leads to relayout, which measures the rows, stacks them and sizes the menu. Pointer
 * events on a row set the menu's highlight and start delayed checks, and these checks open or
 * close the row's sub-menu. A release on an enabled row emits its signal and closes the tree from
 * the topmost menu down. One shared pointer records the menu popped up last, and close clears it
 * only for that menu.
 */
#include "gui/widgets/GenericMenu.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Canvas.h"
#include "gui/GenericViewport.h"
#include "gui/LogicalImage.h"
#include "gui/Style.h"
#include "gui/TimerHandleObj.h"
#include "gui/widgets/Label.h"

namespace lumo::gui {

namespace {

// GUI thread only.
GenericMenu*& current() {
    static GenericMenu* menu = nullptr;
    return menu;
}

// Halves go up: 2.5 gives 3 and -2.5 gives -2. Menu, row and label positions pass through here so
// that they fall on whole units.
double rounded(double v) {
    return std::floor(v + 0.5);
}

const CanvasColor kWhite(1, 1, 1, 1);

}  // namespace

GenericMenu::GenericMenu(GenericViewport* viewport, const Vec& itemInset, double backgroundAlpha)
    : Widget(viewport), _backgroundAlpha(backgroundAlpha), _itemInset(itemInset) {
    LUMO_ASSERT(viewport);
    if (viewport) {
        viewport->overlayWidget()->addChild(this);
    }
}

GenericMenu::~GenericMenu() {
    // Closing first clears the shared current pointer and drops the press connection, whose
    // callback captures this menu.
    close();
    deleteItems();
    // Items taken out of the list may outlive the menu; they must not reach back into it.
    for (Widget* c : children()) {
        if (auto* item = dynamic_cast<GenericMenuItem*>(c)) {
            if (item->_menu == this) {
                item->_menu = nullptr;
            }
        }
    }
}

GenericMenu* GenericMenu::currentMenu() {
    return current();
}

GenericMenu* GenericMenu::topMenu() {
    GenericMenu* m = this;
    // A row that no longer belongs to a menu ends the walk, so a sub-menu hanging on such a row
    // counts as its own top.
    while (m->_parentItem && m->_parentItem->_menu) {
        m = m->_parentItem->_menu;
    }
    return m;
}

void GenericMenu::popup(double x, double y) {
    LUMO_ASSERT(viewport());
    if (!viewport()) {
        return;
    }
    // A sub-menu opened while its top menu is current leaves that menu open. If a sibling sub-menu
    // is current instead, the sibling is closed before this one takes its place.
    if (current() && current() != topMenu()) {
        current()->close();
    }
    // Popping up a menu that is already open keeps the existing connection, so one press is not
    // handled twice.
    if (!_pressWatch.connected()) {
        _pressWatch =
            viewport()->OnMouseDown.connect([this](const MouseEvent& e) { watchPress(e); });
    }
    const Widget* layer = viewport()->overlayWidget();
    // Shifts the menu back by what sticks out: at x 700 with width 200 in a layer 800 wide, 100 is
    // taken off and x becomes 600.
    if (x + width() > layer->width()) {
        x -= x + width() - layer->width();
    }
    if (y + height() > layer->height()) {
        y -= y + height() - layer->height();
    }
    // A menu larger than the layer would get a negative position above; the limit of 0 keeps its
    // top left corner in view.
    x = rounded(std::max(x, 0.0));
    y = rounded(std::max(y, 0.0));
    setTransform(GuiTransform::fromTranslation(Vec(x, y)));
    show();
    current() = this;
}

void GenericMenu::close() {
    if (current() == this) {
        current() = nullptr;
    }
    if (viewport() && _pressWatch.connected()) {
        _pressWatch.disconnect();
    }
    // Recurses through the sub-menus, so closing the top menu closes the whole tree. Closing a
    // menu that is already closed does no harm.
    for (GenericMenuItem* item : _items) {
        if (item->_subMenu) {
            item->_subMenu->close();
        }
    }
    hide();
}

void GenericMenu::viewportChanged(GenericViewport*) {
    // Still alive while the menu leaves it; a later close could no longer reach it.
    if (_pressWatch.connected()) {
        _pressWatch.disconnect();
    }
}

void GenericMenu::watchPress(const MouseEvent& event) {
    // Each open menu watches presses for itself. A press on a row of the parent menu is outside
    // the sub-menu's tree and closes the sub-menu, while the parent finds its own row and stays
    // open.
    if (!visible() || treeContains(event.targetWidget)) {
        return;
    }
    close();
}

bool GenericMenu::treeContains(const Widget* w) const {
    for (const GenericMenuItem* item : _items) {
        if (w == item || w == item->_label || (item->_subMenu && item->_subMenu->treeContains(w))) {
            return true;
        }
    }
    return false;
}

// Lets a pending check see that the pointer has moved on into the sub-menu, or into one nested
// deeper, before it closes anything.
bool GenericMenu::treeHasHighlight() const {
    if (_highlighted) {
        return true;
    }
    return std::any_of(_items.begin(), _items.end(), [](const GenericMenuItem* item) {
        return item->_subMenu && item->_subMenu->treeHasHighlight();
    });
}

GenericMenuItem* GenericMenu::insert(int index, int type, const String& text) {
    // An index that is negative or past the end is reported and the row is appended instead, so
    // callers get a row in either case.
    if (index < 0 || static_cast<size_t>(index) > _items.size()) {
        LUMO_FAIL("index <= itemCount()");
        index = static_cast<int>(_items.size());
    }
    auto* item = new GenericMenuItem(this, type, text);
    // The inset is set before the signal is connected, since setInset emits it; the layout then
    // runs once, below, when the row is already in the list.
    item->setInset(_itemInset.x, _itemInset.y);
    addChild(item);
    _items.insert(_items.begin() + index, item);
    item->changed.connect([this] { relayout(); });
    relayout();
    return item;
}

ISubMenu* GenericMenu::insertSub(int index, const String& text) {
    // A sub-menu gets this fixed inset and background alpha, whatever its parent uses. It lives in
    // the viewport's overlay rather than inside the row, so it is placed in overlay coordinates.
    auto* sub = new GenericMenu(viewport(), Vec(20, 20), 0.5);
    GenericMenuItem* item = insert(index, IMenuItem::SubMenuEntry, text);
    item->_subMenu = sub;
    sub->_parentItem = item;
    return new DefaultSubMenu(sub, item);
}

IMenuItem* GenericMenu::addItem(const String& text) {
    return insert(static_cast<int>(_items.size()), IMenuItem::Plain, text);
}

IMenuItem* GenericMenu::addCheckItem(const String& text) {
    return insert(static_cast<int>(_items.size()), IMenuItem::Checkable, text);
}

ISubMenu* GenericMenu::addSubMenu(const String& text) {
    return insertSub(static_cast<int>(_items.size()), text);
}

IMenuItem* GenericMenu::addSeparator() {
    return insert(static_cast<int>(_items.size()), IMenuItem::Separator, String());
}

IMenuItem* GenericMenu::insertItem(int index, const String& text) {
    return insert(index, IMenuItem::Plain, text);
}

IMenuItem* GenericMenu::insertCheckItem(int index, const String& text) {
    return insert(index, IMenuItem::Checkable, text);
}

ISubMenu* GenericMenu::insertSubMenu(int index, const String& text) {
    return insertSub(index, text);
}

IMenuItem* GenericMenu::insertSeparator(int index) {
    return insert(index, IMenuItem::Separator, String());
}

bool GenericMenu::isSubMenu() {
    return _parentItem && _parentItem->_menu;
}

int GenericMenu::indexOf(IMenuItem* item) {
    for (size_t i = 0; i < _items.size(); ++i) {
        // A row has two base classes; the cast compares the addresses of the IMenuItem parts.
        if (static_cast<IMenuItem*>(_items[i]) == item) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

IMenuItem* GenericMenu::itemAt(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _items.size()) {
        LUMO_FAIL("index < itemCount()");
        return nullptr;
    }
    return _items[static_cast<size_t>(index)];
}

IMenuItem* GenericMenu::takeItem(int index) {
    if (index < 0) {
        throw std::out_of_range("GenericMenu::takeItem");
    }
    // An index past the end throws here, before the list is touched. The row taken out keeps its
    // pointer to the menu until the menu's destructor clears it.
    GenericMenuItem* item = _items.at(static_cast<size_t>(index));
    _items.erase(_items.begin() + index);
    return item;
}

void GenericMenu::removeItem(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _items.size()) {
        LUMO_FAIL("index < itemCount()");
        return;
    }
    _items.erase(_items.begin() + index);
}

void GenericMenu::clear() {
    deleteItems();
    relayout();
}

void GenericMenu::deleteItems() {
    while (!_items.empty()) {
        GenericMenuItem* item = _items.front();
        // The row leaves the list before it is deleted, so the list does not hold a freed pointer.
        _items.erase(_items.begin());
        // The sub-menu must be read before its row is gone. The row's destructor then clears the
        // sub-menu's link back to it, so the sub-menu is deleted without a dangling parent.
        GenericMenu* sub = item->_subMenu;
        delete item;
        delete sub;
    }
}

Widget::Rect GenericMenu::itemRect(size_t index) const {
    const GenericMenuItem* item = _items.at(index);
    const Vec p = item->position();
    return Rect(p, p + item->size());
}

// The first pass gives each row its preferred size and stacks the rows; the second stretches them
// to the widest. Two rows 34 high stand at 5 and 39, and the menu becomes 78 high; an empty menu
// is 10 high.
void GenericMenu::relayout() {
    LUMO_ASSERT(viewport());
    // Starting from the minimum instead of the present width lets the menu become narrower again
    // when a wide row goes.
    double w = minimumSize().x;
    double y = 5;
    for (GenericMenuItem* item : _items) {
        item->layoutContent();
        item->setTransform(GuiTransform::fromTranslation(Vec(0, rounded(y))));
        w = std::max(w, item->width());
        y += item->height();
    }
    y += 5;
    for (GenericMenuItem* item : _items) {
        item->resize(w, item->height());
    }
    resize(w, y);
}

void GenericMenu::paint(Canvas& canvas) {
    const Rect r(0, 0, width(), height());
    const CanvasColor back(1, 1, 1, static_cast<float>(_backgroundAlpha));
    canvas.fillRectGradient(r, CornerColors{back, back, back, back});
    Pen pen;
    pen.color = CanvasColor(0.5f, 0.5f, 0.5f, 1);
    pen.width = 1;
    canvas.drawRect(r, pen);
    canvas.drawRoundedRect(r, pen, 5);
}

GenericMenuItem::GenericMenuItem(GenericMenu* menu, int type, const String& text)
    : Widget(false, true), _menu(menu), _type(type) {
    _font.color = MenuColor(0, 0, 0, 1);
    _label = new Label(String("Default", text::MrmStatic), _font.color, 0, false, false);
    _label->setCaption(text);
    addChild(_label);
}

GenericMenuItem::~GenericMenuItem() {
    // The timer callbacks capture this row, so they are stopped before it goes.
    for (const util::SharedPtr<TimerHandleObj>& t : _subMenuTimers) {
        if (viewport()) {
            viewport()->stopTimer(t);
        }
    }
    if (_subMenu) {
        _subMenu->_parentItem = nullptr;
    }
    if (_menu && _menu->_highlighted == this) {
        _menu->_highlighted = nullptr;
    }
    delete _label;
}

IMenuItem::String GenericMenuItem::text() {
    return _label->caption();
}

void GenericMenuItem::setIcon(const util::SharedPtr<LogicalImage>& icon) {
    _icon = icon;
    // The menu's handler measures the row at once, so the new value has to be stored before the
    // signal. The other setters that emit keep the same order.
    changed.emit();
}

void GenericMenuItem::setFont(const MenuItemFont& font) {
    _font = font;
    _label->setColor(font.color);
    _label->setFont(font.font);
    changed.emit();
}

void GenericMenuItem::setText(const String& text) {
    _label->setCaption(text);
    changed.emit();
}

void GenericMenuItem::setTextColor(const MenuColor& color) {
    // A colour does not alter the row's size, so no new layout is requested.
    _font.color = color;
    _label->setColor(color);
}

void GenericMenuItem::setInset(double x, double y) {
    _inset = Vec(x, y);
    changed.emit();
}

// The inset is the total for both sides, half of it on each. A checkable row with a 60 by 14 label
// and an inset of 20 by 20 asks for 100 by 34.
Widget::Vec GenericMenuItem::preferredSize() {
    Vec s(0, 0);
    if (_type == Checkable) {
        s.x += 20;
    }
    s = s + _label->preferredSize();
    if (_icon) {
        const math::Vec2i is = _icon->optimalSize();
        s.y = std::max(s.y, static_cast<double>(is.y));
        s.x += is.x;
    }
    s = s + _inset;
    if (_subMenu) {
        s.x += 10;
    }
    return s;
}

void GenericMenuItem::layoutContent() {
    // Going back to the preferred size drops the width an earlier layout stretched the row to;
    // otherwise the menu could not shrink.
    resize(preferredSize());
    // With an inset of 20 the label of a checkable row starts at 30, and behind an icon 16 wide at
    // 51.
    double x = _inset.x / 2 + (_type == Checkable ? 20 : 0);
    if (_icon) {
        x += _icon->optimalSize().x + 5;
    }
    const double y = (height() - _label->height()) / 2;
    _label->setTransform(GuiTransform::fromTranslation(Vec(rounded(x), rounded(y))));
}

void GenericMenuItem::paint(Canvas& canvas) {
    const double w = width();
    const double h = height();
    // Painted first, so that the check mark, icon, arrow and line lie on top of the highlight.
    if (_menu && _menu->_highlighted == this) {
        const CanvasColor c(0.6f, 0.6f, 0.6f, 0.8f);
        canvas.fillRectGradient(Rect(Vec(1, 1), Vec(w - 1, h - 1)), CornerColors{c, c, c, c});
    }
    double start = 0;
    if (_type == Checkable) {
        if (style()) {
            // A checked row shows the activated state even while it is disabled.
            const char* state = _checked ? "activated" : (_enabled ? "normal" : "disabled");
            const Vec at(_inset.x / 2, h / 2 - 6);
            style()->drawPart(canvas, Rect(at, at + Vec(12, 12)),
                              String("ComboBoxGenericItem", text::MrmStatic),
                              String(state, text::MrmStatic), String());
        }
        start = 20;
    }
    if (_icon) {
        const math::Vec2i is = _icon->optimalSize();
        const Vec at(start + _inset.x / 2, _inset.y / 2);
        _icon->drawRect(canvas, Rect(at, at + Vec(is.x, is.y)),
                        CornerColors{kWhite, kWhite, kWhite, kWhite}, 0, LogicalImage::Context());
    }
    if (_subMenu) {
        // The arrow points right and ends half an inset before the edge: for a row 120 by 34 with
        // inset 20 the tip is at (110, 17) and the base at x 104, from y 14 to 20.
        const double tip = w - _inset.x / 2;
        canvas.fillPolygon({Vec(tip, h / 2), Vec(tip - 6, h / 2 - 3), Vec(tip - 6, h / 2 + 3)},
                           CanvasColor(0, 0, 0.1f, 1));
    }
    if (_type == Separator) {
        Pen pen;
        pen.color = CanvasColor(0.4f, 0.4f, 0.4f, 0.8f);
        pen.width = 1;
        canvas.drawLine(pen, Vec(0, h / 2), Vec(w, h / 2));
    }
}

void GenericMenuItem::startSubMenuCheck() {
    if (!viewport()) {
        return;
    }
    // Finished timers are dropped here, so the list does not grow with each pass of the pointer.
    // The newest one stays last, which onMouseLeave relies on.
    _subMenuTimers.erase(std::remove_if(_subMenuTimers.begin(), _subMenuTimers.end(),
                                        [](const util::SharedPtr<TimerHandleObj>& t) {
                                            return !t || !t->isActive();
                                        }),
                         _subMenuTimers.end());
    _subMenuTimers.push_back(viewport()->startTimer([this] { subMenuCheck(); }, 0.4));
}

void GenericMenuItem::onMouseEnter(const MouseEvent&) {
    if (!_enabled || _type == Separator || !_menu) {
        return;
    }
    _menu->_highlighted = this;
    // An earlier pending check keeps running; it finds the item highlighted.
    if (_subMenu) {
        startSubMenuCheck();
    }
    repaint();
}

void GenericMenuItem::onMouseLeave() {
    if (_menu) {
        _menu->_highlighted = nullptr;
    }
    if (_subMenu) {
        if (viewport() && !_subMenuTimers.empty()) {
            // Stops the latest check, then starts a fresh one, so the sub-menu gets the full delay
            // before it may close. This leaves the pointer time to reach it.
            viewport()->stopTimer(_subMenuTimers.back());
        }
        startSubMenuCheck();
    }
    repaint();
}

void GenericMenuItem::subMenuCheck() {
    GenericMenu* sub = _subMenu;
    // The sub-menu's parent item is this row, so the last test also guarantees that _menu is not
    // null below.
    if (!sub || !sub->_parentItem || !sub->_parentItem->_menu) {
        return;
    }
    // The decision rests on the highlight at the time the timer fires, not on the event that
    // started it. The same check can therefore open the sub-menu, close it, or leave it open
    // because the pointer is inside.
    if (_menu->_highlighted == this) {
        const Vec at = viewportPosition();
        sub->popup(at.x + width(), at.y);
    } else if (!sub->treeHasHighlight()) {
        sub->close();
    }
}

bool GenericMenuItem::onMouseUp(const MouseButtonEvent&) {
    if (!_enabled) {
        return false;
    }
    // Handlers run while the menu tree is still open; the closing follows.
    onChosen.emit();
    if (_menu) {
        _menu->topMenu()->close();
    }
    return true;
}

}  // namespace lumo::gui
