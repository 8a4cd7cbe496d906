#include "plugin/common/gui/LanguageOptionsDialogItem.h"

#include "common/libs/stdlib/debug/Log.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;

String L(const char* text) {
    return String(text);
}

}  // namespace

LanguageOptionsDialogItem::LanguageOptionsDialogItem(const String& name)
    : FrameLayout(false, true),
      _label(L("Default"), gui::Label::TextColor(1, 1, 1, 1), 0, false, false),
      _name(name),
      _comboBox(false, L("ComboBox")) {
    _label.setStylePart(L("OptionsDialogLabel"));
    _label.setAutoResize(true);
    addWidget(&_label, Left, 0, 0, 0, 0, 0);
    _comboBox.setStylePart(L("CaComboBoxLight"));
    _comboBox.setMinimumSize(Vec(232, 19));
    _comboBox.setMaximumSize(Vec(232, 19));
    addWidget(&_comboBox, Right, 0, 0, 0, 0, 0);
    _comboBox.OnSelectionChanged.connect(
        [this](int index) { selectionChanged.emit(static_cast<unsigned>(index)); });
    setAutoResize(true);
}

LanguageOptionsDialogItem::~LanguageOptionsDialogItem() {
    removeChild(&_comboBox);
    removeChild(&_label);
}

void LanguageOptionsDialogItem::addEntry(const String& text) {
    if (text == L("---")) {
        if (_comboBox.entryCount() > 0) {
            _comboBox.addSeparatorAfter(_comboBox.entryCount() - 1);
        }
        return;
    }
    _comboBox.addEntry(text);
}

void LanguageOptionsDialogItem::addLanguage(const Language& language) {
    _languages[language.name] = language;
    addEntry(language.name);
}

Language LanguageOptionsDialogItem::selectedLanguage() const {
    const auto it = _languages.find(currentText());
    if (it == _languages.end()) {
        LUMO_FAIL("false");
        return Language();
    }
    return it->second;
}

}  // namespace lumo::plugin_common
