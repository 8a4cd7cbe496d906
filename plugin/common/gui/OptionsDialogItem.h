#pragma once

#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/widgets/ComboBox.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"

namespace lumo::plugin_common {

// One stored value of a settings choice and the text the user sees for it.
struct NamedOption {
    const char* name;
    text::FastString<char> text;
};
using NamedOptions = std::vector<NamedOption>;

// One labelled choice of the settings dialog: a label on the left and a combo box on the right.
class OptionsDialogItem : public gui::FrameLayout {
public:
    using String = text::FastString<char>;

    // The name identifies the item and is not shown.
    explicit OptionsDialogItem(const String& name);
    ~OptionsDialogItem() override;

    // The new entry index whenever the selection changes.
    util::Signal1<unsigned> selectionChanged;

    void setLabel(const String& text) { _label.setCaption(text); }
    // "---" puts a separator after the last entry instead of adding one.
    void addEntry(const String& text);
    String currentText() const { return _comboBox.currentText(); }
    // The first entry of that text; an unknown text is reported and the selection stays.
    void selectText(const String& text) { _comboBox.selectEntry(text); }

    // The option texts as entries, in their order.
    void addOptions(const NamedOptions& options);
    // The text of the option called `name`.
    void selectOption(const NamedOptions& options, const char* name);
    // The name of the first option whose text is the selected one; null when none is.
    static const char* selectedOption(const NamedOptions& options, const String& current);
    const char* selectedOption(const NamedOptions& options) const {
        return selectedOption(options, currentText());
    }

    const String& name() const { return _name; }
    gui::Label& label() { return _label; }
    gui::ComboBox& comboBox() { return _comboBox; }

private:
    gui::Label _label;
    String _name;
    gui::ComboBox _comboBox;
};

}  // namespace lumo::plugin_common
