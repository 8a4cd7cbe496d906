/*
 * Writes the choice made in a settings row to the configuration, using the option's name instead
 * of the displayed text, so the stored value does not depend on the wording.
 */
#include "plugin/common/gui/Options_dialog/ChoiceSetting.h"

namespace lumo::plugin_common {

bool storeChoice(const OptionsDialogItem& item, const NamedOptions& options,
                 Configuration& configuration, const char* group, const char* key,
                 bool createGroup) {
    const char* name = item.selectedOption(options);
    if (name == nullptr) {
        return false;
    }
    return configuration.setProperty(text::FastString<char>(group), text::FastString<char>(key),
                                     name, createGroup);
}

}  // namespace lumo::plugin_common
