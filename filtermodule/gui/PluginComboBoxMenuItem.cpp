/*
 * Lays out, draws and handles the pointer for one row of a drop-down menu. The three column-size
 * methods state what this row needs; updateLayout then places the labels by the widths the menu
 * gives, and paint reads the same widths so that icon and highlight line up with them. The
 * highlight is kept in the menu, not in the row. One timer, started on entering and on leaving,
 * reads that highlight when it fires and so decides whether the sub-menu opens or closes.
 */
#include "filtermodule/gui/PluginComboBoxMenuItem.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Log.h"
#include "filtermodule/gui/PluginComboBoxMenu.h"
#include "gui/Canvas.h"
#include "gui/GenericViewport.h"
#include "gui/Style.h"

namespace lumo::filtermodule {

using lumo::gui::Widget;

namespace {

Widget::String literal(const char* text) {
    return Widget::String(text, lumo::text::MrmStatic);
}

// Halves go up, for negative values too: 2.5 gives 3 and -2.5 gives -2. Label positions pass
// through here to land on whole units.
double rounded(double v) {
    return std::floor(v + 0.5);
}

}  // namespace

PluginComboBoxLabel::PluginComboBoxLabel(const String& fontName, const TextColor& color,
                                         int textFlags)
    : Label(fontName, color, textFlags, false, false) {
    setAutoResize(true);
}

PluginComboBoxMenuItem::PluginComboBoxMenuItem(PluginComboBoxMenu* menu, int32_t kind,
                                               const String& text, const String& iconPart,
                                               const String& sectionLabel)
    : Widget(false, true),
      _iconPart(iconPart),
      _menu(menu),
      _sectionLabelText(sectionLabel),
      _text(text),
      _kind(kind) {
    // A null _sectionLabel means the row has no section, so its users test for it. The text label
    // is made by setText even for an empty text, which is why updateLayout and the pointer
    // handlers use it unchecked.
    if (sectionLabel.length() != 0) {
        _sectionLabel = makeLabel();
        _sectionLabel->setCaption(sectionLabel);
    }
    setText(text);
}

PluginComboBoxMenuItem::~PluginComboBoxMenuItem() {
    // A pending timer would open or close the sub-menu of an item that is gone.
    cancelSubMenuTimer();
    // The menu may be gone before an item taken from it; it forgets its highlight itself.
    setSubMenu(nullptr);
}

// A label lies over its row, so its enter and leave events are handed to the row's own handlers.
// The widget tree gets a raw pointer and the caller keeps the ownership; the handlers capture
// this, so a label must not outlive its row.
std::unique_ptr<PluginComboBoxLabel> PluginComboBoxMenuItem::makeLabel() {
    auto label = std::make_unique<PluginComboBoxLabel>(literal("ComboBoxFont"), _font.color, 0);
    label->mouseEntered.connect([this](const lumo::gui::MouseEvent& e) { onMouseEnter(e); });
    label->mouseLeft.connect([this] { onMouseLeave(); });
    addChild(label.get());
    return label;
}

void PluginComboBoxMenuItem::setText(const String& text) {
    _text = text;
    if (!_textLabel) {
        _textLabel = makeLabel();
    }
    if (text.length() != 0) {
        _textLabel->setCaption(text);
    }
}

void PluginComboBoxMenuItem::enable() {
    for (PluginComboBoxLabel* label : {_textLabel.get(), _sectionLabel.get()}) {
        if (label) {
            label->setEnabled(true);
        }
    }
    _enabled = true;
}

// The cleared flag also makes onMouseEnter and onMouseLeave return at once, so a disabled row
// neither takes the highlight nor starts the sub-menu timer.
void PluginComboBoxMenuItem::disable() {
    for (PluginComboBoxLabel* label : {_textLabel.get(), _sectionLabel.get()}) {
        if (label) {
            label->setEnabled(false);
        }
    }
    _enabled = false;
}

void PluginComboBoxMenuItem::setData(const lumo::gui::MenuItemData& binding) {
    _keyBinding = binding;
    _hasKeyBinding = true;
}

lumo::gui::IMenu* PluginComboBoxMenuItem::parentMenu() {
    return _menu;
}

lumo::gui::IMenu* PluginComboBoxMenuItem::subMenu() {
    return _subMenu;
}

void PluginComboBoxMenuItem::setSubMenu(PluginComboBoxMenu* menu) {
    if (menu == _subMenu) {
        return;
    }
    // The new pointer is stored before either menu is told, so code that runs inside setParentItem
    // already sees the new sub-menu here.
    PluginComboBoxMenu* old = _subMenu;
    _subMenu = menu;
    if (old) {
        old->setParentItem(nullptr);
    }
    if (menu) {
        menu->setParentItem(this);
    }
}

// Without a menu, viewport or style the size stays (0, 0) and the load counts as failed, so
// callers test for the viewport first. Only success sets _iconLoaded; after a failure the next
// call asks the style again.
bool PluginComboBoxMenuItem::loadIcon() {
    const lumo::util::SharedPtr<lumo::gui::Style> s =
        _menu && _menu->viewport() ? _menu->viewport()->style()
                                   : lumo::util::SharedPtr<lumo::gui::Style>();
    const lumo::math::GenVec<int, 2> size =
        s ? s->iconSize(_iconPart) : lumo::math::GenVec<int, 2>(0, 0);
    if (size.x <= 0 || size.y <= 0) {
        LUMO_LOGF(WARNING, "Could not retrieve icon with drawpart '%*'.") % _iconPart;
        LUMO_FAIL("false");
        return false;
    }
    _iconSize = size;
    _iconLoaded = true;
    return true;
}

Widget::Vec PluginComboBoxMenuItem::sectionColumnSize() {
    if (!_sectionLabel) {
        return Vec(0, 0);
    }
    const Vec p = _sectionLabel->preferredSize();
    return Vec(static_cast<double>(_columnSpacing) + p.x, p.y);
}

// A row without an icon still asks for the spacing, 5 by default, while a failed load asks for
// nothing. A 16 by 16 icon gives (21, 16).
Widget::Vec PluginComboBoxMenuItem::iconColumnSize() {
    const double s = static_cast<double>(_columnSpacing);
    if (_iconPart.length() == 0 || !_menu || !_menu->viewport()) {
        return Vec(s, 0);
    }
    if (!_iconLoaded && !loadIcon()) {
        return Vec(0, 0);
    }
    return Vec(s + _iconSize.x, _iconSize.y);
}

Widget::Vec PluginComboBoxMenuItem::textColumnSize() {
    const double s = static_cast<double>(_columnSpacing);
    if (!_textLabel) {
        return Vec(s, 0);
    }
    const Vec p = _textLabel->preferredSize();
    return Vec(s + p.x, p.y);
}

void PluginComboBoxMenuItem::updateLayout() {
    if (isSeparator()) {
        resize(_padding);
        return;
    }
    const Vec section = _menu->columnSize(0);
    const Vec iconColumn = _menu->columnSize(1);
    const Vec textColumn = _menu->columnSize(2);
    // x adds up the menu's common column widths and h takes the tallest part of this row. With
    // columns 0, 21 and 65 and the default padding of 10, a plain row is 86 + 10 = 96 wide, one
    // with a sub-menu 106, and a checkable one 86 + 5 + 10 + 10 = 111.
    double x = 0;
    double h = 0;
    if (_sectionLabel) {
        _sectionLabel->setStylePart(literal("ComboboxTextLeft"));
        _sectionLabel->resize(section.x, _sectionLabel->preferredSize().y);
        h = std::max(h, _sectionLabel->height());
    }
    x += section.x;
    if (_iconPart.length() != 0) {
        if (!_iconLoaded) {
            // The icon can be measured only through the viewport's style. Both early returns leave
            // the row's size and the label positions as they were.
            if (!_menu->viewport()) {
                LUMO_FAIL("_parent->viewport()");
                return;
            }
            if (!loadIcon()) {
                return;
            }
        }
        h = std::max(h, static_cast<double>(_iconSize.y));
    }
    x += iconColumn.x;
    _textLabel->setStylePart(literal("ComboboxTextLeft"));
    _textLabel->resize(textColumn.x, _textLabel->preferredSize().y);
    h = std::max(h, _textLabel->height());
    x += textColumn.x;
    if (isCheckable()) {
        x += _checkColumnWidth + _padding.x;
    } else if (_subMenu) {
        x += 10;
    }
    const Vec size(x + _padding.x, h + _padding.y);
    resize(size);
    setMinimumSize(size);
    if (_sectionLabel) {
        _sectionLabel->setTransform(
            lumo::gui::GuiTransform::fromTranslation(Vec(_padding.x / 2, _padding.y / 2)));
    }
    // height() is the value resize has just set, so this must stay after it. In a row 21 high, a
    // label 16 high sits at y = 3, since 2.5 is rounded up.
    _textLabel->setTransform(lumo::gui::GuiTransform::fromTranslation(
        Vec(rounded(_padding.x / 2 + section.x + iconColumn.x),
            rounded((height() - _textLabel->height()) / 2))));
}

void PluginComboBoxMenuItem::paint(lumo::gui::Canvas& canvas) {
    const lumo::util::SharedPtr<lumo::gui::Style> s =
        viewport() ? viewport()->style() : lumo::util::SharedPtr<lumo::gui::Style>();
    const double w = width();
    const double h = height();
    const Vec section = _menu->columnSize(0);
    const Vec iconColumn = _menu->columnSize(1);
    const bool isHighlighted = _menu->highlightedItem() == this;
    if (isHighlighted && s) {
        // The highlight starts right of the section column, so the section label stays outside it.
        // It is drawn first, beneath the check circle, icon and arrow.
        const double x0 = std::floor(_padding.x / 2 + 0.5) + section.x;
        s->drawPart(canvas, Rect(Vec(x0, 1), Vec(w - 1, h - 1)), literal("CaComboboxStencil"),
                    styleState(), String());
    }
    if (isSeparator()) {
        if (_drawsSeparatorLine) {
            lumo::gui::Pen pen;
            pen.color = lumo::gui::CanvasColor(0.4f, 0.4f, 0.4f, 0.8f);
            pen.width = 1.0;
            canvas.drawLine(pen, Vec(0, h / 2), Vec(w, h / 2));
        }
        return;
    }
    if (isCheckable() && _checkedShown && s) {
        s->drawPart(
            canvas, Rect(Vec(w - _padding.x - _checkColumnWidth, 0), Vec(w - _padding.x, h)),
            literal("CaComboboxCircle"), literal(isHighlighted ? "activated" : "normal"), String());
    }
    if (_iconLoaded && s) {
        // Centres the icon in its column: with a column of 21, an icon of 16, padding 10 and no
        // section, x is 2.5 + 5, rounded to 8.
        const double x =
            std::floor((iconColumn.x - _iconSize.x) / 2 + _padding.x / 2 + section.x + 0.5);
        const double y = std::floor((h - _iconSize.y) / 2 + 0.5);
        s->drawIcon(canvas, Rect(Vec(x, y), Vec(x + _iconSize.x, y + _iconSize.y)), _iconPart);
    }
    if (_subMenu) {
        // The arrow points right, its tip half the padding from the edge: in a row 106 wide it
        // spans x from 95 to 101.
        const double tip = w - _padding.x / 2;
        canvas.fillPolygon({Vec(tip, h / 2), Vec(tip - 6, h / 2 - 3), Vec(tip - 6, h / 2 + 3)},
                           lumo::gui::CanvasColor(0.0f, 0.0f, 0.1f, 1.0f));
    }
}

bool PluginComboBoxMenuItem::hoverIsInside() const {
    const Widget* hover = viewport() ? viewport()->hoverWidget() : nullptr;
    // The row itself does not count, only widgets below it, such as its labels.
    return hover && hover != this && isAncestorOf(hover);
}

void PluginComboBoxMenuItem::onMouseEnter(const lumo::gui::MouseEvent&) {
    if (isSeparator() || !_enabled) {
        return;
    }
    _menu->setHighlightedItem(this);
    _textLabel->setStylePart(literal("ComboboxTextActiveLeft"));
    // With the pointer on a label the highlight is set again, but no timer is started and no
    // signal sent.
    if (hoverIsInside()) {
        return;
    }
    if (_subMenu) {
        startSubMenuTimer();
    }
    repaint();
    highlighted.emit(this);
}

void PluginComboBoxMenuItem::onMouseLeave() {
    if (!_enabled || hoverIsInside()) {
        return;
    }
    _menu->setHighlightedItem(nullptr);
    _textLabel->setStylePart(literal("ComboboxTextLeft"));
    if (_subMenu) {
        // Leaving starts a fresh delay as well. When it runs out, onSubMenuTimer finds this row no
        // longer highlighted and may close the sub-menu.
        cancelSubMenuTimer();
        startSubMenuTimer();
    }
    repaint();
}

bool PluginComboBoxMenuItem::onMouseUp(const lumo::gui::MouseButtonEvent& event) {
    if (event.button == 1) {
        // The root is fetched before the signal goes out, so nothing is read from this row after
        // the handlers have run.
        PluginComboBoxMenu* root = _menu->rootMenu();
        onChosen.emit();
        root->close();
    }
    return true;
}

void PluginComboBoxMenuItem::startSubMenuTimer() {
    lumo::gui::GenericViewport* v = viewport();
    if (!v) {
        return;
    }
    // The callback holds the sub-menu, not the row, and finds the row through parentItem. That
    // link is null once setSubMenu has cut it, and the callback then does nothing.
    PluginComboBoxMenu* sub = _subMenu;
    _subMenuTimer = v->startTimer([sub] { onSubMenuTimer(sub); }, SubMenuDelay);
}

void PluginComboBoxMenuItem::cancelSubMenuTimer() {
    if (_subMenuTimer) {
        _subMenuTimer->cancel();
        _subMenuTimer = lumo::util::SharedPtr<lumo::gui::TimerHandleObj>();
    }
}

void PluginComboBoxMenuItem::onSubMenuTimer(PluginComboBoxMenu* subMenu) {
    PluginComboBoxMenuItem* p = subMenu->parentItem();
    if (!p || !p->_menu) {
        return;
    }
    // The state at firing time counts, not the event that started the timer. A sub-menu with a
    // highlighted row of its own stays open, so the pointer can move from the parent row into it.
    if (p->_menu->highlightedItem() == p) {
        lumo::gui::GenericViewport* v = p->viewport();
        if (!v) {
            return;
        }
        if (!subMenu->parent()) {
            v->overlayWidget()->addChild(subMenu);
        }
        // The sub-menu opens at the row's top right corner: a row 106 wide at (100, 50) puts it at
        // (206, 50).
        const Vec at = p->mapToViewport(Vec(0, 0)) + Vec(p->width(), 0);
        subMenu->popup(at.x, at.y);
    } else if (!subMenu->hasHighlightedItem()) {
        subMenu->close();
    }
}

}  // namespace lumo::filtermodule
