/*
 * Measures, lays out and paints the two kinds of entries in the camera selector's menu. In
 * updateLayout() an entry styles its label, measures it, takes a size from label and icon and then
 * places the label. Painting works from the entry's current size, so the icon follows when a
 * layout makes the entry larger. The checked state and the menu's highlighted entry are read
 * afresh at each paint.
 */
#include "plugin/sorrel/src/common/gui/camera_combo_box/camera_items.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "filtermodule/gui/PluginComboBoxMenu.h"
#include "gui/Canvas.h"
#include "gui/Style.h"

namespace lumo::sorrel {

namespace {

using String = gui::Widget::String;
using Vec = gui::Widget::Vec;
using Rect = gui::Widget::Rect;

String literal(const char* text) {
    return String(text, text::MrmStatic);
}

const char* const kNormalLabel = "OrComboBoxDarkBigText";
const char* const kLabelFont = "OrComboBoxDarkBigTextFont";
const char* const kItemHover = "OrComboBoxDarkBigItemHover";

// The size the style gives `icon`, (0, 0) when it has none.
Vec iconSizeOf(const util::SharedPtr<gui::Style>& style, const String& icon) {
    // Without a style or an icon name there is nothing to ask, and the size counts as missing.
    if (!style || icon.length() == 0) {
        return Vec(0, 0);
    }
    const math::GenVec<int, 2> size = style->iconSize(icon);
    return Vec(size.x, size.y);
}

// Draws `icon` into `rect`; a style without it is reported and nothing is drawn.
void drawIcon(gui::Canvas& canvas, const util::SharedPtr<gui::Style>& style, const Rect& rect,
              const String& icon) {
    if (!style || iconSizeOf(style, icon) == Vec(0, 0)) {
        LUMO_FAIL("image");
        return;
    }
    style->drawIcon(canvas, rect, icon);
}

// Has to run before the label is measured, because its preferred size depends on the font.
void styleLabel(filtermodule::PluginComboBoxLabel* label) {
    label->setStylePart(literal(kNormalLabel));
    label->setFontName(literal(kLabelFont));
}

}  // namespace

// The small icon goes to the base class as the entry's own icon. That is the one the menu examines
// when it places the entry; the hover and active icons play no part there.
CameraItem::CameraItem(filtermodule::PluginComboBoxMenu* menu, const String& text,
                       const String& hoverIcon, const String& activeIcon, const String& smallIcon,
                       bool isKitItem)
    : PluginComboBoxMenuItem(menu, KRadio, text, smallIcon, String()),
      _isKitItem(isKitItem),
      _hoverIcon(hoverIcon),
      _activeIcon(activeIcon) {}

// Layout goes by the hover icon even while the active one is drawn, so checking an entry does not
// move anything.
Vec CameraItem::hoverIconSize() const {
    return iconSizeOf(style(), _hoverIcon);
}

Vec CameraItem::preferredSize() {
    const Vec icon = hoverIconSize();
    const Vec label = textLabel()->preferredSize();
    if (_isKitItem) {
        // A 60 by 40 icon and an 80 by 20 label give 165 by 60. The label starts at 75, which
        // leaves 10 units to its right.
        return Vec(icon.x + label.x + 25, icon.y + 20);
    }
    // The same icon and label stacked give 100 by 85: the icon starts at 10, the label at 55, and
    // 10 units remain below it.
    return Vec(std::max(label.x, icon.x) + 20, icon.y + label.y + 25);
}

void CameraItem::placeLabel() {
    const Vec icon = hoverIconSize();
    const Vec label = textLabel()->size();
    // A camera's label is centred but kept at least 10 units from the left edge. An 80 wide label
    // starts at 10 in an entry 100 wide and at 30 in one 140 wide.
    const Vec at = _isKitItem ? Vec(icon.x + 15, (height() - label.y) / 2)
                              : Vec(std::max(10.0, (width() - label.x) / 2), icon.y + 15);
    textLabel()->setTransform(gui::GuiTransform::fromTranslation(at));
}

// The grid can make a cell wider than the entry asked for, and the label has to be centred again.
void CameraItem::onResize() {
    placeLabel();
}

void CameraItem::updateLayout() {
    PluginComboBoxMenuItem::updateLayout();
    styleLabel(textLabel());
    // The label takes its size before placeLabel(), which centres it by its actual size.
    textLabel()->resize(textLabel()->preferredSize());
    const Vec size = preferredSize();
    resize(size);
    setMinimumSize(size);
    // Called explicitly as well, since the label may have changed size while the entry kept its
    // own.
    placeLabel();
}

void CameraItem::paint(gui::Canvas& canvas) {
    const util::SharedPtr<gui::Style>& s = style();
    // The checked state wins over the highlight: a checked entry gets the selected label and no
    // hover background.
    if (isChecked()) {
        textLabel()->setStylePart(literal("OrComboBoxDarkBigTextSelected"));
    } else {
        textLabel()->setStylePart(literal(kNormalLabel));
        if (s && menu()->highlightedItem() == this) {
            s->drawPart(canvas, Rect(Vec(0, 0), size()), literal(kItemHover), styleState(),
                        String());
        }
    }
    const Vec icon = hoverIconSize();
    const Vec at = _isKitItem ? Vec(0, (height() - icon.y) / 2) : Vec((width() - icon.x) / 2, 10);
    const Rect rect(at, at + icon);
    if (icon == Vec(0, 0)) {
        LUMO_FAIL("rect != gui::GuiRect(0, 0, 0, 0)");
    }
    drawIcon(canvas, s, rect, isChecked() ? _activeIcon : _hoverIcon);
}

void CameraItem::onMouseEnter(const gui::MouseEvent& event) {
    PluginComboBoxMenuItem::onMouseEnter(event);
    // Set after the base class has run, so the normal style has the last word. A checked entry
    // gets its selected label back at the next paint.
    textLabel()->setStylePart(literal(kNormalLabel));
}

void CameraItem::onMouseLeave() {
    PluginComboBoxMenuItem::onMouseLeave();
    textLabel()->setStylePart(literal(kNormalLabel));
}

FilterItem::FilterItem(filtermodule::PluginComboBoxMenu* menu, const String& text,
                       const String& activeIcon)
    : PluginComboBoxMenuItem(menu, KRadio, text, activeIcon, String()) {}

void FilterItem::updateLayout() {
    PluginComboBoxMenuItem::updateLayout();
    styleLabel(textLabel());
    const Vec label = textLabel()->preferredSize();
    textLabel()->resize(label);
    // An 80 by 20 label gives an entry of 118 by 25. The label starts at 23, clear of a 16 wide
    // icon, and leaves 15 units on the right.
    const Vec size(label.x + 38, label.y + 5);
    resize(size);
    setMinimumSize(size);
    textLabel()->setTransform(gui::GuiTransform::fromTranslation(Vec(23, (size.y - label.y) / 2)));
}

void FilterItem::paint(gui::Canvas& canvas) {
    const util::SharedPtr<gui::Style>& s = style();
    const Rect all(Vec(0, 0), size());
    // A checked entry gets its own background and a black outline one unit wide, and is not drawn
    // as highlighted on top of that.
    if (s && isChecked()) {
        s->drawPart(canvas, all, literal("OrComboBoxDarkBigItemSelected"), styleState(), String());
        gui::Pen pen;
        pen.color = gui::CanvasColor(0.0f, 0.0f, 0.0f, 1.0f);
        pen.width = 1.0;
        canvas.drawRect(all, pen);
    } else if (s && menu()->highlightedItem() == this) {
        s->drawPart(canvas, all, literal(kItemHover), styleState(), String());
    }
    // An entry without an icon name is allowed and skipped here, whereas drawIcon() would report
    // it. A name the style does not know is still reported.
    if (iconPart().length() != 0) {
        const Vec icon = iconSizeOf(s, iconPart());
        const Vec at(0, (height() - icon.y) / 2);
        drawIcon(canvas, s, Rect(at, at + icon), iconPart());
    }
}

void FilterItem::onMouseEnter(const gui::MouseEvent& event) {
    PluginComboBoxMenuItem::onMouseEnter(event);
    textLabel()->setStylePart(literal(kNormalLabel));
}

void FilterItem::onMouseLeave() {
    PluginComboBoxMenuItem::onMouseLeave();
    textLabel()->setStylePart(literal(kNormalLabel));
}

}  // namespace lumo::sorrel
