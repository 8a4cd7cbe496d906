/*
 * Builds the widget that shows a parameter as a combo box, either with its label on the left or
 * centred alone. The static create functions test the parameter first and return null if it should
 * not be shown this way. The constructors make no such test, so they have to be given a parameter
 * that passed it.
 */
#include "plugin/common/gui/ParameterComboBoxes.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/Parameter.h"
#include "filtermodule/gui/PropertyControl.h"
#include "gui/widgets/Label.h"

namespace lumo::filtermodule {

namespace {

constexpr int32_t kAutomatic = 0;
constexpr int32_t kComboBox = 3;
constexpr int kWrapBackEllipsis = 4;
// Own width and height at most the room, at the left edge, centred vertically.
constexpr int kLabelPlacing = 1 + 4 + 8;
// Own size at most the room, centred both ways.
constexpr int kCentredPlacing = 1 + 2 + 4 + 8;

// A control type of kComboBox is enough by itself, whatever the parameter's class or entries. With
// kAutomatic the parameter has to be an IntParameter with at least one entry, so an automatic
// integer without entries gives false.
bool showsAsComboBox(ParameterBase* parameter) {
    if (!parameter) {
        return false;
    }
    const ParameterDescription& d = parameter->uiinfo();
    return d.controlType == kComboBox ||
           (d.controlType == kAutomatic && dynamic_cast<IntParameter*>(parameter) &&
            !d.entries.empty());
}

}  // namespace

ParameterLabelComboBox::ParameterLabelComboBox(ParameterBase* parameter)
    : FrameLayout(false, true) {
    lumo::gui::Widget* combo = createPropertyComboBox(parameter);
    auto* label = new lumo::gui::Label(String("BrSliderLabelFont"),
                                       lumo::gui::Label::TextColor(0, 0, 0, 1), 0, false, false);
    label->setCaption(lumo::i18n::translate(parameter->uiinfo().label));
    label->setFontName(String("BrSliderLabelFont"));
    label->setStylePart(String("BrSliderLabel"));
    label->setWrapMode(kWrapBackEllipsis);
    label->setAutoResize(true);
    setAutoResize(true);
    setOwnedClientWidget(label, 0, 5, 0, 0, kLabelPlacing);
    // Without a combo box the layout keeps the label alone.
    if (combo) {
        addOwnedWidget(combo, Right, 5, 0, 10, 10, 0);
    }
}

lumo::gui::Widget* ParameterLabelComboBox::create(ParameterBase* parameter) {
    // The null test inside showsAsComboBox has to come first, because the label is read through
    // the same pointer right after it.
    if (!showsAsComboBox(parameter) || parameter->uiinfo().label.empty()) {
        return nullptr;
    }
    return new ParameterLabelComboBox(parameter);
}

ParameterCenteredComboBox::ParameterCenteredComboBox(ParameterBase* parameter)
    : FrameLayout(false, true) {
    lumo::gui::Widget* combo = createPropertyComboBox(parameter);
    setAutoResize(true);
    if (combo) {
        setOwnedClientWidget(combo, 5, 0, 10, 10, kCentredPlacing);
    }
}

lumo::gui::Widget* ParameterCenteredComboBox::create(ParameterBase* parameter) {
    return showsAsComboBox(parameter) ? new ParameterCenteredComboBox(parameter) : nullptr;
}

}  // namespace lumo::filtermodule
