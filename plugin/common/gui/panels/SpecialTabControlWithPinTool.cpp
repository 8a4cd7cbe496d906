/*
 * Adds a pin toggle at the right end of the tab strip and fades it together with the tabs.
 * Toggling it swaps the tool tip and goes back to the first page through the base class. Its
 * position depends on two widths, the control's and its own, so resizes and child changes place it
 * again.
 */
#include "plugin/common/gui/panels/SpecialTabControlWithPinTool.h"

#include "common/libs/stdlib/i18n/Translation.h"

namespace lumo::plugin_common {

namespace {

using String = gui::Widget::String;

String text(const char* s) {
    return String(s, text::MrmStatic);
}

}  // namespace

SpecialTabControlWithPinTool::SpecialTabControlWithPinTool()
    : _pin(new PinToolButton(String(), text("ToggleButton"), text("Button"), true)) {
    _pin->setToolTip(i18n::translate(text("Lock the position of the Loupe")));
    _pin->setAutoResize(false);
    _pin->setStylePart(text("PinTool"));
    _toggled = scoped(_pin->OnCheckedChanged.connect([this](bool on) { onPinToggled(on); }));
    _pin->hide();
    addChild(_pin.get());
}

SpecialTabControlWithPinTool::~SpecialTabControlWithPinTool() {
    // The handler uses the pin, so it is disconnected before the pin is destroyed.
    _toggled = ScopedConnection();
    _pin.reset();
}

void SpecialTabControlWithPinTool::onPinToggled(bool checked) {
    _pin->setToolTip(i18n::translate(checked ? text("Unlock the position of the Loupe")
                                             : text("Lock the position of the Loupe")));
    // A bare 0 would be ambiguous between the page number and the page pointer overload. Without
    // pages the call does nothing.
    showPage(size_t{0});
}

void SpecialTabControlWithPinTool::placePinButton() {
    _pin->setTransform(gui::GuiTransform::fromTranslation(Vec(width() - _pin->width(), 0.0)));
}

void SpecialTabControlWithPinTool::onResize() {
    SpecialTabControl::onResize();
    placePinButton();
}

void SpecialTabControlWithPinTool::onHoverEnter() {
    fade(*_pin, true);
    SpecialTabControl::onHoverEnter();
}

void SpecialTabControlWithPinTool::onHoverLeave() {
    fade(*_pin, false);
    SpecialTabControl::onHoverLeave();
}

void SpecialTabControlWithPinTool::childResized(gui::Widget*) {
    // The pin's own resize counts too, since its left edge is the control's width minus its own:
    // 300 - 20 gives 280.
    placePinButton();
}

void SpecialTabControlWithPinTool::childMoved(gui::Widget* child) {
    // The pin's own placement would start the next round.
    if (child != _pin.get()) {
        placePinButton();
    }
}

void SpecialTabControlWithPinTool::styleChanged() {
    SpecialTabControl::styleChanged();
    const double side = tabBarHeight();
    _pin->resize(side, side);
}

}  // namespace lumo::plugin_common
