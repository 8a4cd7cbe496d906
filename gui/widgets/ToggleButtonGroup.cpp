/*
 * Builds and owns a list of toggle buttons, sizes them as a row or grid, and turns each button's
 * own change signal into one carrying its index. The order in `_buttons` defines indices, style
 * parts and positions, independently of the child order that bringToFront alters. Adding or
 * removing a button therefore renames the parts, updates the automatic size and lays out again.
 * The exclusive variant listens to the group's own signal and answers a change by checking just
 * that button, with a flag to stop the changes it causes from starting the rule again.
 */
#include "gui/widgets/ToggleButtonGroup.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Style.h"

namespace lumo::gui {

ToggleButtonGroupButton::ToggleButtonGroupButton(const String& styleName)
    : ToggleButton(String(), String("ToggleButton", text::MrmStatic), styleName, true) {
    // The group's onResize dictates the size of its buttons, so they must not resize themselves.
    setAutoResize(false);
}

void ToggleButtonGroupButton::paintOverlay(Canvas& canvas) {
    // Painted over the full button in local coordinates; an empty part name or a missing style
    // draws nothing.
    if (!overlayPart.empty() && style()) {
        style()->drawPart(canvas, Rect(0, 0, width(), height()), overlayPart, styleState(),
                          String());
    }
}

ToggleButtonGroup::ToggleButtonGroup(size_t count, const String& partPrefix, bool positionalParts,
                                     const String& buttonStyleName)
    : Control(false, true),
      _partPrefix(partPrefix),
      _buttonStyleName(buttonStyleName),
      _positionalParts(positionalParts) {
    for (size_t i = 0; i < count; ++i) {
        addButton();
    }
}

ToggleButtonGroup::~ToggleButtonGroup() {
    // Taken out first, so that the buttons' removal finds no entry to report.
    std::vector<ToggleButtonGroupButton*> buttons;
    buttons.swap(_buttons);
    for (ToggleButtonGroupButton* b : buttons) {
        delete b;
    }
}

bool ToggleButtonGroup::validIndex(size_t index) const {
    if (index >= _buttons.size()) {
        LUMO_FAIL("id < _buttons.size()");
        return false;
    }
    return true;
}

ToggleButtonGroupButton* ToggleButtonGroup::addButton(int position) {
    auto* b = new ToggleButtonGroupButton(_buttonStyleName);
    // The slot captures the button rather than an index, since later insertions and removals shift
    // the indices.
    b->OnCheckedChanged.connect([this, b](bool checked) { buttonCheckedChanged(b, checked); });
    // With three buttons, position 1 inserts before the second, while -1 or 3 appends.
    if (position >= 0 && static_cast<size_t>(position) < _buttons.size()) {
        _buttons.insert(_buttons.begin() + position, b);
    } else {
        _buttons.push_back(b);
    }
    addChild(b);
    renameParts();
    updateAutoSize();
    onResize();
    return b;
}

void ToggleButtonGroup::removeButton(Widget* button) {
    for (auto it = _buttons.begin(); it != _buttons.end();) {
        if (*it == button) {
            ToggleButtonGroupButton* b = *it;
            // The entry goes before the child is removed and deleted, so a change signalled
            // meanwhile finds no index in buttonCheckedChanged and is not passed on. A pointer
            // that matches no entry changes nothing.
            it = _buttons.erase(it);
            removeChild(b);
            delete b;
            renameParts();
            updateAutoSize();
            onResize();
        } else {
            ++it;
        }
    }
}

ToggleButtonGroupButton* ToggleButtonGroup::button(size_t id) {
    return validIndex(id) ? _buttons[id] : nullptr;
}

void ToggleButtonGroup::setColumns(size_t columns) {
    _columns = columns;
    resize(preferredSize());
    // Called directly so that the buttons take up the new columns even if the preferred size stays
    // as it was.
    onResize();
}

void ToggleButtonGroup::setButtonOverlayPart(const String& part, size_t index) {
    if (validIndex(index)) {
        _buttons[index]->overlayPart = part;
        _buttons[index]->repaint();
    }
}

void ToggleButtonGroup::setButtonCaption(const String& caption, size_t index) {
    if (validIndex(index)) {
        _buttons[index]->setCaption(caption);
    }
}

void ToggleButtonGroup::setButtonToolTip(const String& text, size_t index) {
    if (validIndex(index)) {
        _buttons[index]->setToolTip(text);
    }
}

bool ToggleButtonGroup::isButtonChecked(size_t index) const {
    // Unlike the other index-based calls, an index outside the group simply reads as unchecked and
    // is not reported.
    return index < _buttons.size() && _buttons[index]->isChecked();
}

void ToggleButtonGroup::setButtonChecked(size_t id, bool checked) {
    if (!validIndex(id)) {
        return;
    }
    _buttons[id]->setChecked(checked);
    if (checked) {
        // This changes the stacking among siblings only; the button keeps its index and its place
        // in the row.
        _buttons[id]->bringToFront();
    }
}

void ToggleButtonGroup::checkOnly(size_t index) {
    for (size_t i = 0; i < _buttons.size(); ++i) {
        // An index past the end matches no button, so it unchecks the whole group.
        _buttons[i]->setChecked(i == index);
    }
    if (index < _buttons.size()) {
        _buttons[index]->bringToFront();
    }
    repaint();
}

void ToggleButtonGroup::setToolTip(const String&) {
    LUMO_FAIL("false");
}

void ToggleButtonGroup::renameParts() {
    const size_t n = _buttons.size();
    for (size_t i = 0; i < n; ++i) {
        String part = _partPrefix;
        if (_positionalParts) {
            // Three buttons with prefix "Bar" get BarLeft, BarCenter and BarRight. A single button
            // counts as the first and gets BarLeft.
            const char* where = i == 0 ? "Left" : (i + 1 == n ? "Right" : "Center");
            part = part + where;
        }
        _buttons[i]->setStylePartAndRepaint(part);
    }
    repaint();
}

void ToggleButtonGroup::buttonCheckedChanged(ToggleButtonGroupButton* button, bool checked) {
    // The index is looked up at the moment of the change, so listeners receive the current
    // position.
    const auto it = std::find(_buttons.begin(), _buttons.end(), button);
    if (it != _buttons.end()) {
        OnButtonCheckedChanged.emit(static_cast<size_t>(it - _buttons.begin()), checked);
    }
}

Widget::Vec ToggleButtonGroup::preferredSize() {
    const size_t n = _buttons.size();
    // Without buttons the group needs no room.
    if (n == 0) {
        return Vec(0, 0);
    }
    double mw = 0;
    double mh = 0;
    // The widest and the tallest button may be different ones; together they set the cell size, as
    // all cells are equal.
    for (ToggleButtonGroupButton* b : _buttons) {
        const Vec p = b->preferredSize();
        mw = std::max(mw, p.x);
        mh = std::max(mh, p.y);
    }
    const double count = static_cast<double>(n);
    if (_columns == 0) {
        // Three buttons with a largest size of 40 by 20 and a spacing of 2 need 2 * 2 + 3 * 40 =
        // 124 by 20.
        return Vec((count - 1) * spacing + count * mw, mh);
    }
    // Integer division rounds the rows up: 5 buttons in 2 columns give 4 / 2 + 1 = 3. The return
    // for zero buttons above keeps the unsigned n - 1 from wrapping.
    const double rows = static_cast<double>((n - 1) / _columns + 1);
    return Vec(static_cast<double>(_columns) * mw, mh * rows);
}

void ToggleButtonGroup::onResize() {
    const size_t n = _buttons.size();
    // Must come first, as the sizes below divide by the button count and use n - 1.
    if (n == 0) {
        return;
    }
    const double W = width();
    const double H = height();
    const double s = spacing;
    double w;
    double h;
    if (_columns == 0) {
        // Rounded to whole units so that the buttons start on whole positions when the spacing is
        // whole. A width of 100 for three buttons without spacing gives 33 each, leaving 1 unit
        // unused at the right.
        w = std::floor((W - s * static_cast<double>(n - 1)) / static_cast<double>(n) + 0.5);
        h = H;
    } else {
        const double c = static_cast<double>(_columns);
        w = (W - s * c) / c;
        h = H / static_cast<double>((n - 1) / _columns + 1);
    }
    for (size_t i = 0; i < n; ++i) {
        // Grids fill row by row: with 2 columns, button 3 lands in column 1 of row 1, both counted
        // from 0.
        const Vec at = _columns == 0 ? Vec((w + s) * static_cast<double>(i), 0)
                                     : Vec((w + s) * static_cast<double>(i % _columns),
                                           (s + h) * static_cast<double>(i / _columns));
        _buttons[i]->resize(w, h);
        _buttons[i]->setTransform(GuiTransform::fromTranslation(at));
    }
}

MultiToggleButtonGroup::MultiToggleButtonGroup(size_t count, const String& partPrefix,
                                               bool positionalParts, const String& buttonStyleName)
    : ToggleButtonGroup(count, partPrefix, positionalParts, buttonStyleName) {
    // The base constructor has already made the buttons, and connecting before the first checkOnly
    // puts that initial check under the rule too.
    OnButtonCheckedChanged.connect([this](size_t index, bool) { selectionRule(index); });
    if (count > 0) {
        checkOnly(0);
    }
}

void MultiToggleButtonGroup::selectionRule(size_t index) {
    // If button 0 is checked and 2 becomes checked, checkOnly(2) unchecks 0, which signals back
    // into this method. That nested call ends here, so only index 2 is reported.
    if (_reentered) {
        return;
    }
    _reentered = true;
    // The new state is deliberately ignored: unchecking the checked button also arrives here and
    // checks it again.
    checkOnly(index);
    // Cleared before the emit, so a listener that checks another button starts a full selection of
    // its own.
    _reentered = false;
    OnButtonSelected.emit(index);
}

}  // namespace lumo::gui
