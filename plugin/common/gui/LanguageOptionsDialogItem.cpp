#include "plugin/common/gui/LanguageOptionsDialogItem.h"

#include "common/libs/stdlib/debug/Log.h"

namespace lumo::plugin_common {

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
