#pragma once

#include <map>

#include "plugin/common/base/LanguageControl.h"
#include "plugin/common/gui/OptionsDialogItem.h"

namespace lumo::plugin_common {

// The settings' language chooser: a choice of language names, each standing for its language.
// The settings page fills it with the shipped languages, preselects the current one and stores the
// code of the chosen one.
class LanguageOptionsDialogItem : public OptionsDialogItem {
public:
    explicit LanguageOptionsDialogItem(const String& name) : OptionsDialogItem(name) {}

    // A later language of the same name replaces the earlier one.
    void addLanguage(const Language& language);
    void selectLanguage(const Language& language) { selectText(language.name); }
    // The language of the selected name; none (reported) gives an empty code and name.
    Language selectedLanguage() const;

private:
    std::map<String, Language> _languages;
};

}  // namespace lumo::plugin_common
