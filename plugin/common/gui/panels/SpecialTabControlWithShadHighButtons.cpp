/*
 * Places two toggles at the ends of the tab strip and ties each to a boolean of the application
 * controller. Checking a toggle writes the value, and a change of the value checks or unchecks the
 * toggle unless the pointer is on it. Hovering an unchecked toggle sets the value for as long as
 * the pointer stays. The toggles take their size from the band behind the tabs, so the tabs are
 * laid out first.
 */
#include "plugin/common/gui/panels/SpecialTabControlWithShadHighButtons.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "plugin/common/base/ApplicationController.h"

namespace lumo::plugin_common {

namespace {

using String = gui::Widget::String;

String text(const char* s) {
    return String(s, text::MrmStatic);
}

gui::ToggleButton* clippingToggle(const char* toolTip, const char* part) {
    auto* button = new gui::ToggleButton(String(), text("ToggleButton"), text("Button"), false);
    button->setToolTip(i18n::translate(text(toolTip)));
    button->setAutoResize(false);
    button->setStylePart(text(part));
    button->hide();
    return button;
}

}  // namespace

SpecialTabControlWithShadHighButtons::SpecialTabControlWithShadHighButtons()
    : _shadows(clippingToggle("Show clipped shadows", "LHistShowShadowsButton")),
      _highlights(clippingToggle("Show clipped highlights", "LHistShowHilightsButton")) {
    // Without a controller the toggles are still created and laid out, but nothing is bound to
    // them.
    const util::SharedPtr<ApplicationController> controller = ApplicationController::getInstance();
    if (controller) {
        bind(controller, *_highlights, controller->showClippedHighlights, _highlightsHovered);
        bind(controller, *_shadows, controller->showClippedShadows, _shadowsHovered);
    }
    _helpIds.registerWidget(_shadows.get(), text("CommonShowClippedShadows"));
    _helpIds.registerWidget(_highlights.get(), text("CommonShowClippedHighlights"));
    addChild(_shadows.get());
    addChild(_highlights.get());
}

SpecialTabControlWithShadHighButtons::~SpecialTabControlWithShadHighButtons() {
    // The connected handlers point to the buttons and the hover flags, so the connections go
    // before the buttons do.
    _helpIds.unregisterAll();
    _connections.clear();
    _highlights.reset();
    _shadows.reset();
}

void SpecialTabControlWithShadHighButtons::bind(
    const util::SharedPtr<ApplicationController>& controller, gui::ToggleButton& button,
    util::Value<bool>& value, bool& hovered) {
    gui::ToggleButton* b = &button;
    util::Value<bool>* v = &value;
    bool* h = &hovered;
    const auto follow = [b, v, h] {
        // During a hover the value may be true only as a preview; following it would check the
        // button and make the preview permanent.
        if (!*h) {
            b->setChecked(v->get());
        }
    };
    // A controller that goes first takes its signal along.
    _connections.push_back(util::makeSharedConnection(
        value.changed().connect(follow), util::WeakSharedPtr<ApplicationController>(controller)));
    // The button takes the current value before its own handler is connected, so this first check
    // writes nothing back.
    follow();
    // Setting an equal value does nothing, so the two directions do not loop.
    _connections.push_back(scoped(button.OnCheckedChanged.connect([v](bool on) { v->set(on); })));
    _connections.push_back(scoped(button.OnMouseEnter.connect([b, v, h] {
        *h = true;
        // Entering an unchecked button sets the value to true while the button stays unchecked. A
        // click then checks it, and leaving keeps the value; without a click, leaving sets it back
        // to false.
        if (!b->isChecked()) {
            v->set(true);
        }
    })));
    _connections.push_back(scoped(button.OnMouseLeave.connect([b, v, h] {
        *h = false;
        if (!b->isChecked()) {
            v->set(false);
        }
    })));
}

void SpecialTabControlWithShadHighButtons::layoutTabs() {
    const auto& all = tabs();
    if (all.empty()) {
        return;
    }
    double sum = 0.0;
    for (const auto& tab : all) {
        sum += tab->width();
    }
    // The row starts at the free width divided by the number of tabs: two tabs of 60 and 80 in a
    // width of 300 leave 160, so they run from 80 to 220.
    placeTabsFrom((width() - sum) / static_cast<double>(all.size()));
}

void SpecialTabControlWithShadHighButtons::placeButtons() {
    _shadows->setTransform(gui::GuiTransform::fromTranslation(Vec(0.0, 0.0)));
    _highlights->setTransform(
        gui::GuiTransform::fromTranslation(Vec(width() - _highlights->width(), 0.0)));
}

void SpecialTabControlWithShadHighButtons::onResize() {
    SpecialTabControl::onResize();
    placeButtons();
}

void SpecialTabControlWithShadHighButtons::childResized(gui::Widget*) {
    placeButtons();
}

void SpecialTabControlWithShadHighButtons::styleChanged() {
    // Laying out the tabs also sizes the band, whose height is read next as the side of both
    // square buttons.
    layoutTabs();
    const double side = overlay().height();
    _shadows->resize(side, side);
    _highlights->resize(side, side);
}

void SpecialTabControlWithShadHighButtons::onHoverEnter() {
    fade(*_shadows, true);
    fade(*_highlights, true);
    SpecialTabControl::onHoverEnter();
}

void SpecialTabControlWithShadHighButtons::onHoverLeave() {
    fade(*_shadows, false);
    fade(*_highlights, false);
    SpecialTabControl::onHoverLeave();
}

}  // namespace lumo::plugin_common
