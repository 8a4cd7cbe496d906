#pragma once

#include "plugin/common/gui/OptionsDialogItem.h"
#include "plugin/common/io/Configuration.h"
#include "plugin/common/io/SettingsEnumerations.h"

namespace lumo::plugin_common {

// Selects the option of the enumeration value stored under the key; a missing or unknown name
// selects `fallback`.
template <class E>
void loadChoice(OptionsDialogItem& item, const NamedOptions& options,
                const Configuration& configuration, const char* group, const char* key,
                E fallback) {
    const text::FastString<char> stored = configuration.getPropertyAsString(
        text::FastString<char>(group), text::FastString<char>(key),
        text::FastString<char>(settingName(fallback)));
    item.selectOption(options, settingName(settingFromName(stored.c_str(), fallback)));
}

// Stores the name of the selected option, creating the group when `createGroup` is set; a
// selection that is no option stores nothing. False when nothing was stored.
bool storeChoice(const OptionsDialogItem& item, const NamedOptions& options,
                 Configuration& configuration, const char* group, const char* key,
                 bool createGroup);

}  // namespace lumo::plugin_common
