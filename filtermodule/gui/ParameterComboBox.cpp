/*
 * Translates menu signals into edits of an int parameter, with _choiceMade carrying the outcome
 * from the selection handlers to the closing of the menu. The parameter's own signal drives the
 * shown index, whoever made the change.
 */
#include "filtermodule/gui/ParameterComboBox.h"

namespace lumo::filtermodule {

ParameterComboBox::ParameterComboBox(Parameter<int>* parameter, const String& styleName)
    : PluginComboBox(String("BsComboBoxDark", lumo::text::MrmStatic), styleName) {
    _binding.bind(parameter);
    setAutoResize(true);
    setMinimumSize(Vec(100, 18));
    setOverlayPart(String("ComboboxText", lumo::text::MrmStatic));
}

int ParameterComboBox::currentValue() const {
    const Parameter<int>* p = parameter();
    return p ? p->value()->get() : 0;
}

void ParameterComboBox::follow(bool applyOnHighlight) {
    menuAboutToOpen.connect([this] { onMenuAboutToOpen(); });
    menuClosed.connect([this](bool) { onMenuClosed(); });
    selectionChanged.connect([this](uint64_t i) { onSelectionChanged(i); });
    if (applyOnHighlight) {
        highlighted.connect([this](uint64_t i) { onHighlighted(i); });
    }
    if (Parameter<int>* p = parameter()) {
        _binding.keep(p->value()->valueChanged().connect([this](int v) { onParameterChanged(v); }));
        // The connection reports later changes only, so the value held now is sent through the
        // same handler once.
        onParameterChanged(p->value()->get());
    }
}

void ParameterComboBox::onMenuAboutToOpen() {
    _choiceMade = false;
    _binding.changeStarted();
}

void ParameterComboBox::onMenuClosed() {
    if (_choiceMade) {
        // The index is read back from the parameter, so the committed text names the item for the
        // value held now rather than the last index signalled.
        _binding.setValueText(itemText(currentValue()));
        _binding.changeCommitted();
    } else {
        _binding.changeCancelled();
    }
    _choiceMade = false;
}

void ParameterComboBox::onParameterChanged(int value) {
    _binding.setValueText(itemText(value));
    setCurrentIndex(value);
}

void ParameterComboBox::onSelectionChanged(uint64_t index) {
    _choiceMade = true;
    _binding.setValueText(itemText(static_cast<int64_t>(index)));
    if (Parameter<int>* p = parameter()) {
        p->value()->set(static_cast<int>(index));
    }
}

// Writes text and value just as a choice does, then lowers the flag again, so that moving through
// the items and closing the menu without choosing ends in changeCancelled.
void ParameterComboBox::onHighlighted(uint64_t index) {
    onSelectionChanged(index);
    _choiceMade = false;
}

}  // namespace lumo::filtermodule
