/*
 * Drives a drop-down button whose checked state stands for its menu being open. A pointer click
 * reaches userChecked, which shows the menu, and placeMenu then moves and trims it. What the menu
 * reports comes back through the connections made in setMenu: a chosen row becomes the current
 * index, a highlighted row is passed on, and a close unchecks the box. setCurrentIndex is the one
 * place that changes the selection, and it emits nothing; the handlers for user input emit
 * selectionChanged after it.
 */
#include "filtermodule/gui/PluginComboBox.h"

#include <algorithm>

#include "gui/Font.h"
#include "gui/GenericViewport.h"
#include "gui/Style.h"

namespace lumo::filtermodule {

using lumo::gui::Widget;

namespace {

Widget::String literal(const char* text) {
    return Widget::String(text, lumo::text::MrmStatic);
}

}  // namespace

PluginComboBox::PluginComboBox(const String& stylePart, const String& styleName)
    : ToggleButton(String(), stylePart, styleName, true) {
    setMenu(lumo::util::SharedPtr<PluginComboBoxMenu>(new PluginComboBoxMenu));
}

// The menu is shared and can outlive the box, and its callbacks capture this, so they are cut
// here.
PluginComboBox::~PluginComboBox() {
    for (lumo::util::Connection& c : _menuConnections) {
        c.disconnect();
    }
}

void PluginComboBox::setMenu(const lumo::util::SharedPtr<PluginComboBoxMenu>& menu) {
    if (!menu) {
        return;
    }
    for (lumo::util::Connection& c : _menuConnections) {
        c.disconnect();
    }
    _menuConnections.clear();
    _menu = menu;
    _menuConnections.push_back(_menu->closed.connect([this] { onMenuClosed(); }));
    _menuConnections.push_back(_menu->itemTriggered.connect(
        [this](PluginComboBoxMenuItem* item) { onMenuItemTriggered(item); }));
    _menuConnections.push_back(_menu->itemHighlighted.connect(
        [this](PluginComboBoxMenuItem* item) { onMenuItemHighlighted(item); }));
    if (viewport() && _menu->parent() != viewport()->overlayWidget()) {
        viewport()->overlayWidget()->addChild(_menu.get());
    }
}

// With a section label, the first call on an empty menu puts a separator at 0 and the item at 1,
// and returns 1.
uint64_t PluginComboBox::addItem(const String& text, const String& iconPart,
                                 const String& sectionLabel, int32_t kind, double sectionGap) {
    if (sectionLabel.length() != 0) {
        _menu->appendSeparator(false, sectionGap);
    }
    _menu->appendItem(new PluginComboBoxMenuItem(_menu.get(), kind, text, iconPart, sectionLabel));
    return _menu->itemCount() - 1;
}

bool PluginComboBox::validIndex(int64_t index) const {
    return index >= 0 && static_cast<uint64_t>(index) < _menu->itemCount();
}

void PluginComboBox::setCurrentIndex(int64_t index) {
    if (!validIndex(index) || !_menu->item(static_cast<size_t>(index))->isEnabled()) {
        return;
    }
    _currentIndex = index;
    _menu->checkOnly(static_cast<size_t>(index));
    repaint();
}

Widget::String PluginComboBox::itemText(int64_t index) const {
    return validIndex(index) ? _menu->item(static_cast<size_t>(index))->text() : caption();
}

Widget::String PluginComboBox::itemIconPart(int64_t index) const {
    return validIndex(index) ? _menu->item(static_cast<size_t>(index))->iconPart() : String();
}

// The first enabled row with this text wins; a disabled duplicate before it is passed over.
void PluginComboBox::selectItemByText(const String& text) {
    for (uint64_t i = 0; i < _menu->itemCount(); ++i) {
        PluginComboBoxMenuItem* item = _menu->item(i);
        if (item->text() == text && item->isEnabled()) {
            setCurrentIndex(static_cast<int64_t>(i));
            return;
        }
    }
    LUMO_FAIL("false");
}

void PluginComboBox::setPlaceholderCaption(const String& text) {
    if (_currentIndex == -1) {
        setCaption(text);
    }
}

void PluginComboBox::setOverlayPart(const String& part) {
    _overlayPart = part;
    setCaptionPart(part);
}

// Opens the menu only while a pointer press is flagged. If the box was checked in another way,
// close() still emits closed, and onMenuClosed then unchecks the box again.
void PluginComboBox::userChecked() {
    ToggleButton::userChecked();
    if (!isChecked() || !_pressedByPointer) {
        _menu->close();
        return;
    }
    lumo::gui::GenericViewport* v = viewport();
    if (!v) {
        return;
    }
    // While this is set, onMenuItemHighlighted stays silent, so a row that comes under a resting
    // pointer as the menu appears and moves is not announced.
    _placingMenu = true;
    if (_menu->parent() != v->overlayWidget()) {
        v->overlayWidget()->addChild(_menu.get());
    }
    // Emitted before popup() lays the menu out, so items a listener adds now count in its size.
    menuAboutToOpen.emit();
    _choiceMade = false;
    // Dividing by the scale gives unscaled units, and the height leads to the lower edge: origin
    // (200, 100), scale 2 and height 20 give the anchor (100, 70).
    const Vec origin = mapToViewport(Vec(0, 0));
    const Vec scale = globalTransform().scale();
    const Vec anchor(origin.x / scale.x, origin.y / scale.y + height());
    // popup() must come first: placeMenu needs the size it computes and replaces the position it
    // sets.
    _menu->popup(anchor.x, anchor.y);
    placeMenu(anchor);
    _placingMenu = false;
}

// In the right half of the layer the right edges are aligned; in the lower half the menu opens
// upwards. In a layer 600 high, anchor y 500, box height 20 and menu height 300 give y = 180, so
// the menu ends at 480, the box's top.
void PluginComboBox::placeMenu(const Vec& anchor) {
    const Vec layer = viewport()->rootWidget()->size();
    double x = anchor.x;
    double y = anchor.y;
    if (anchor.x > layer.x * 0.5) {
        x = anchor.x + width() - _menu->width();
    }
    if (anchor.y > layer.y * 0.5) {
        y = anchor.y - (_menu->height() + height());
    }
    // A menu 500 high in that example would start at -20; it becomes 475 high at y = 5 and still
    // ends at 480.
    if (y < 0) {
        _menu->resize(_menu->width(), _menu->height() + y - 5);
        y = 5;
    } else if (y + _menu->height() > layer.y) {
        _menu->resize(_menu->width(), layer.y - y - 5);
    }
    _menu->setTransform(lumo::gui::GuiTransform::fromTranslation(Vec(x, y)));
}

// Rows of sub-menus are reported here too but are not in this menu's list, so they select nothing.
// The index is stored before selectionChanged, so listeners read the new one.
void PluginComboBox::onMenuItemTriggered(PluginComboBoxMenuItem* item) {
    for (uint64_t i = 0; i < _menu->itemCount(); ++i) {
        if (_menu->item(i) == item && item->isEnabled()) {
            setCurrentIndex(static_cast<int64_t>(i));
            selectionChanged.emit(i);
            _choiceMade = true;
            break;
        }
    }
    repaint();
}

void PluginComboBox::onMenuItemHighlighted(PluginComboBoxMenuItem* item) {
    if (_placingMenu) {
        return;
    }
    for (uint64_t i = 0; i < _menu->itemCount(); ++i) {
        if (_menu->item(i) == item) {
            if (item->isEnabled()) {
                highlighted.emit(i);
            }
            return;
        }
    }
}

// The menu emits closed even when it was not open; the checked state tells a real close apart.
void PluginComboBox::onMenuClosed() {
    if (!isChecked()) {
        return;
    }
    _pressedByPointer = false;
    uncheck();
    if (_menu) {
        menuClosed.emit(_choiceMade);
    }
}

bool PluginComboBox::onKeyDown(const lumo::gui::KeyEvent& event) {
    switch (event.keyCode) {
        case lumo::gui::KcReturn:
            if (_menu->visible()) {
                _menu->close();
                return true;
            }
            _menu->close();
            return false;
        case lumo::gui::KcLeft:
        case lumo::gui::KcRight: {
            const int64_t i = event.keyCode == lumo::gui::KcLeft
                                  ? _menu->previousSelectableIndex(_currentIndex)
                                  : _menu->nextSelectableIndex(_currentIndex);
            // Left on index 0, or either key with nothing selected: the key is consumed and
            // nothing changes.
            if (i == -1) {
                return true;
            }
            setCurrentIndex(i);
            // setCurrentIndex silently refuses a disabled item, so the same test decides whether
            // there is a choice to announce.
            if (validIndex(i) && _menu->item(static_cast<size_t>(i))->isEnabled()) {
                selectionChanged.emit(static_cast<uint64_t>(_currentIndex));
            }
            return true;
        }
        default:
            _menu->close();
            return false;
    }
}

bool PluginComboBox::onKeyUp(const lumo::gui::KeyEvent& event) {
    return event.keyCode == lumo::gui::KcReturn;
}

bool PluginComboBox::onMouseDown(const lumo::gui::MouseButtonEvent& event) {
    // Set before the base handler here and cleared after it on release, so userChecked sees it if
    // either handler leads there.
    _pressedByPointer = true;
    Pusher::onMouseDown(event);
    return true;
}

bool PluginComboBox::onMouseUp(const lumo::gui::MouseButtonEvent& event) {
    Pusher::onMouseUp(event);
    _pressedByPointer = false;
    return true;
}

void PluginComboBox::onFocusOut() {
    Pusher::onFocusOut();
    if (_menu->visible()) {
        _menu->close();
    }
}

void PluginComboBox::viewportChanged(lumo::gui::GenericViewport* v) {
    ToggleButton::viewportChanged(v);
    if (v && _menu->parent() != v->overlayWidget()) {
        v->overlayWidget()->addChild(_menu.get());
    }
}

// Measured over all rows, not just the current one: text 80 wide and icons 16 wide ask for 80 + 16
// + 24 = 120.
Widget::Vec PluginComboBox::preferredSize() {
    const Vec t = _menu->textColumnSize();
    const Vec i = _menu->iconColumnSize();
    return Vec(std::max(t.x + i.x + 24, minimumSize().x),
               std::max(std::max(t.y, i.y), minimumSize().y));
}

void PluginComboBox::paint(lumo::gui::Canvas& canvas) {
    const lumo::util::SharedPtr<lumo::gui::Style>& s = style();
    if (!s) {
        return;
    }
    String shown = caption();
    String iconPart;
    if (_menu->itemCount() != 0 && validIndex(_currentIndex)) {
        shown = itemText(_currentIndex);
        iconPart = itemIconPart(_currentIndex);
    }
    const Rect all(Vec(0, 0), Vec(width(), height()));
    s->drawPart(canvas, all, stylePart(), styleState(), iconPart.length() == 0 ? shown : String());
    if (iconPart.length() == 0) {
        return;
    }
    const lumo::math::GenVec<int, 2> iconSize = s->iconSize(iconPart);
    if (iconSize.x == 0 && iconSize.y == 0) {
        LUMO_FAIL("iconImageSize != math::Vec2i()");
        return;
    }
    const Vec captionSize =
        font() ? Vec(font()->textAdvance(shown).x, font()->ascent() + font()->descent())
               : Vec(0, 0);
    Rect iconRect;
    Rect captionRect;
    // Without an overlay part the icon is centred and stands alone. With one, a left margin of 4
    // and an icon 16 wide put the text at 4 + 16 + 5 = 25.
    if (_overlayPart.length() == 0) {
        const Vec at(width() / 2 - iconSize.x / 2.0, height() / 2 - iconSize.y / 2.0);
        iconRect = Rect(at, at + Vec(iconSize.x, iconSize.y));
    } else {
        const Vec at(leftMargin(), height() / 2 - iconSize.y / 2.0);
        iconRect = Rect(at, at + Vec(iconSize.x, iconSize.y));
        const Vec c(iconRect.maxs.x + 5, height() / 2 - captionSize.y / 2);
        captionRect = Rect(c, c + captionSize);
    }
    s->drawIcon(canvas, iconRect, iconPart);
    if (shown.length() != 0 && _overlayPart.length() != 0) {
        s->drawPart(canvas, captionRect, _overlayPart, styleState(), shown);
    }
}

}  // namespace lumo::filtermodule
