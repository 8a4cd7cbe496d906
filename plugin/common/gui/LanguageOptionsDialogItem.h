#pragma once

#include <map>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/widgets/ComboBox.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "plugin/common/base/LanguageControl.h"

namespace lumo::plugin_common {

// The settings' language chooser: a label on the left and a combo box of language names on the
// right, each name standing for its language. The settings page fills it with the shipped
// languages, preselects the current one and stores the code of the chosen one.
class LanguageOptionsDialogItem : public gui::FrameLayout {
public:
    using String = text::FastString<char>;

    // The name identifies the item and is not shown.
    explicit LanguageOptionsDialogItem(const String& name);
    ~LanguageOptionsDialogItem() override;

    // The new entry index whenever the selection changes.
    util::Signal1<unsigned> selectionChanged;

    void setLabel(const String& text) { _label.setCaption(text); }
    // "---" puts a separator after the last entry instead of adding one.
    void addEntry(const String& text);
    String currentText() const { return _comboBox.currentText(); }
    // The first entry of that text; an unknown text is reported and the selection stays.
    void selectText(const String& text) { _comboBox.selectEntry(text); }

    // A later language of the same name replaces the earlier one.
    void addLanguage(const Language& language);
    void selectLanguage(const Language& language) { selectText(language.name); }
    // The language of the selected name; none (reported) gives an empty code and name.
    Language selectedLanguage() const;

    const String& name() const { return _name; }
    gui::Label& label() { return _label; }
    gui::ComboBox& comboBox() { return _comboBox; }

private:
    gui::Label _label;
    String _name;
    gui::ComboBox _comboBox;
    std::map<String, Language> _languages;
};

}  // namespace lumo::plugin_common
