/*
 * Builds the combo box, radio buttons and check box that show and edit a parameter, filling each
 * from the parameter's description. The radio group keeps value and buttons in step both ways: a
 * picked button writes its index to the parameter, and a changed value checks the button of that
 * index. The combo box and check box leave this to their base classes through follow.
 */
#include "filtermodule/gui/PropertyControls.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/gui/PluginComboBoxMenuItem.h"

namespace lumo::filtermodule {

namespace {

lumo::gui::Widget::String literal(const char* text) {
    return lumo::gui::Widget::String(text, lumo::text::MrmStatic);
}

}  // namespace

PropertyComboBox::PropertyComboBox(Parameter<int>* parameter)
    : ParameterComboBox(parameter, literal("Button")) {
    ParameterDescription& d = parameter->uiinfo();
    if (d.entries.empty()) {
        for (const auto& labelEntry : d.labelEntries) {
            // d refers to the parameter's own description, so the entries added here stay there,
            // and a later combo box for the same parameter finds them and skips this step.
            d.entries.emplace_back(labelEntry.first, String(), String(),
                                   static_cast<float>(labelEntry.second));
        }
    }
    for (const ParameterDescription::Entry& e : d.entries) {
        const String section = e.text1.length() != 0 ? lumo::i18n::translate(e.text1) : String();
        addItem(lumo::i18n::translate(e.label), e.text2, section, PluginComboBoxMenuItem::KRadio,
                section.length() != 0 ? 10 : 0);
    }
    follow(d.applyOnHighlight);
}

PropertyRadioButtonGroup::PropertyRadioButtonGroup(Parameter<int>* parameter)
    : MultiToggleButtonGroup(parameter->uiinfo().labelEntries.size(), literal("RadioButton"), false,
                             literal("Button")) {
    // The binding comes first because entryLabel, reached from onParameterChanged below, reads the
    // parameter through it.
    _binding.bind(parameter);
    setAutoResize(true);
    const auto& entries = parameter->uiinfo().labelEntries;
    for (size_t i = 0; i < entries.size(); ++i) {
        lumo::gui::ToggleButtonGroupButton* b = button(i);
        b->setToolTip(entries[i].first);
        b->setAutoResize(true);
        b->setStyleName(literal("PropertyRadioButton"));
    }
    _binding.keep(
        parameter->value()->valueChanged().connect([this](int v) { onParameterChanged(v); }));
    OnButtonSelected.connect([this](size_t i) { onButtonSelected(i); });
    // The connection reports later changes only, so the starting value is shown by a direct call.
    onParameterChanged(parameter->value()->get());
}

lumo::gui::Widget::String PropertyRadioButtonGroup::entryLabel(int value) const {
    const ParameterBase* p = _binding.get();
    if (!p || value < 0 || static_cast<size_t>(value) >= p->uiinfo().labelEntries.size()) {
        return String();
    }
    return p->uiinfo().labelEntries[static_cast<size_t>(value)].first;
}

void PropertyRadioButtonGroup::onParameterChanged(int value) {
    // A value without a button leaves the checked button and the value text unchanged; with three
    // buttons that holds for -1 and 3.
    if (value < 0 || static_cast<size_t>(value) >= buttonCount()) {
        return;
    }
    _binding.setValueText(entryLabel(value));
    checkOnly(static_cast<size_t>(value));
}

void PropertyRadioButtonGroup::onButtonSelected(size_t index) {
    // The text is set before the value, so listeners to the value change can already read the
    // matching text.
    _binding.setValueText(entryLabel(static_cast<int>(index)));
    if (Parameter<int>* p = _binding.as<int>()) {
        p->value()->set(static_cast<int>(index));
    }
}

void PropertyRadioButtonGroup::styleChanged() {
    MultiToggleButtonGroup::styleChanged();
    // A new style can change the preferred size, so the group is resized after the base class has
    // taken the style over.
    resizeToPreferredSize();
}

PropertyCheckBox::PropertyCheckBox(ParameterBase* parameter) : ParameterCheckbox(parameter) {
    follow();
    const ParameterDescription& d = parameter->uiinfo();
    setCaption(lumo::i18n::translate(d.leftLabel.length() != 0 ? d.leftLabel : d.label));
    setToolTip(lumo::i18n::translate(d.tooltip));
}

lumo::gui::Widget::String PropertyCheckBox::valueTextFor(bool checked) const {
    const ParameterBase* p = parameter();
    if (!p || p->uiinfo().labelEntries.size() != 2) {
        return String();
    }
    return p->uiinfo().labelEntries[checked ? 1 : 0].first;
}

}  // namespace lumo::filtermodule
