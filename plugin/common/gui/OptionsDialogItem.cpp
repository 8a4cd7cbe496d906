/*
 * Builds a settings row from a label and a combo box, and translates between the texts on screen
 * and the option names used for storage. Options go in as entries by their text; a selection is
 * set by name and read back by comparing texts. The texts in one option list should therefore
 * differ.
 */
#include "plugin/common/gui/OptionsDialogItem.h"

#include <cstring>

namespace lumo::plugin_common {

namespace {

using String = OptionsDialogItem::String;

String L(const char* text) {
    return String(text);
}

}  // namespace

OptionsDialogItem::OptionsDialogItem(const String& name)
    : FrameLayout(false, true),
      _label(L("Default"), gui::Label::TextColor(1, 1, 1, 1), 0, false, false),
      _name(name),
      _comboBox(false, L("ComboBox")) {
    _label.setStylePart(L("OptionsDialogLabel"));
    _label.setAutoResize(true);
    addWidget(&_label, Left, 0, 0, 0, 0, 0);
    _comboBox.setStylePart(L("CaComboBoxLight"));
    // Equal minimum and maximum sizes fix the box at 232 by 19, whatever its entries are.
    _comboBox.setMinimumSize(Vec(232, 19));
    _comboBox.setMaximumSize(Vec(232, 19));
    addWidget(&_comboBox, Right, 0, 0, 0, 0, 0);
    _comboBox.OnSelectionChanged.connect(
        [this](int index) { selectionChanged.emit(static_cast<unsigned>(index)); });
    setAutoResize(true);
}

OptionsDialogItem::~OptionsDialogItem() {
    // Both children are members, so they are taken out before their own destructors run.
    removeChild(&_comboBox);
    removeChild(&_label);
}

void OptionsDialogItem::addEntry(const String& text) {
    if (text == L("---")) {
        // With three entries the separator goes after index 2; with none there is nothing to
        // follow and the request is dropped.
        if (_comboBox.entryCount() > 0) {
            _comboBox.addSeparatorAfter(_comboBox.entryCount() - 1);
        }
        return;
    }
    _comboBox.addEntry(text);
}

void OptionsDialogItem::addOptions(const NamedOptions& options) {
    for (const NamedOption& option : options) {
        addEntry(option.text);
    }
}

// A name that is not in the list leaves the selection as it was.
void OptionsDialogItem::selectOption(const NamedOptions& options, const char* name) {
    for (const NamedOption& option : options) {
        if (std::strcmp(option.name, name) == 0) {
            selectText(option.text);
            return;
        }
    }
}

const char* OptionsDialogItem::selectedOption(const NamedOptions& options, const String& current) {
    for (const NamedOption& option : options) {
        if (option.text == current) {
            // This is the option's own pointer, not a copy, and is valid only as long as the name
            // it points to.
            return option.name;
        }
    }
    return nullptr;
}

}  // namespace lumo::plugin_common
