/*
 * Rewrites integer options in place as names, using each integer as an index into a list that
 * mirrors the old numbering. One helper does the type check, the range check and the store, and
 * the upgrade calls it once per option. The order of the lists is therefore part of the old file
 * format and must not change.
 */
#include "plugin/common/io/LegacySettings.h"

#include <vector>

#include "common/libs/stdlib/filesystem/Path.h"

namespace lumo::plugin_common {

namespace {

using String = Configuration::String;

String literal(const char* text) {
    return String(text, text::MrmStatic);
}

// Stores the name of the int `key` of `group` under `target`; false when the key is not an int
// or its value has no name.
bool convert(Configuration& configuration, const char* group, const char* key,
             const std::vector<const char*>& names, const char* target) {
    const String groupName = literal(group);
    const String keyName = literal(key);
    if (configuration.GetStorageType(groupName, keyName) != Configuration::ST_INT) {
        return false;
    }
    // The default of -1 fails the range check below, so a value that cannot be read is never used
    // as an index.
    const int value = configuration.getPropertyAsInt(groupName, keyName, -1);
    if (value < 0 || value >= static_cast<int>(names.size())) {
        return false;
    }
    return configuration.setProperty(groupName, literal(target), literal(names[value]), true);
}

}  // namespace

void upgradeLegacySettings(Configuration* configuration) {
    if (configuration == nullptr) {
        return;
    }
    const char* general = "General Settings";
    const std::vector<const char*> colours = {"WHITE", "GRAY", "BLACK", "LAST_SETTING"};
    const bool tessel = filesystem::leaf(configuration->getPath()) == "Tessel2.cfg";
    convert(*configuration, general, "def_preview_mode",
            {"SINGLE_VIEW", "SPLIT_VIEW", "SIDE_BY_SIDE_VIEW", "LAST_SETTING"}, "def_preview_mode");
    // The file name decides position 5: a stored 5 becomes "Z_012" for "Tessel2.cfg" and
    // "LAST_SETTING" for other files.
    convert(*configuration, general, "def_zoom_state",
            {"Z_400", "Z_200", "Z_100", "Z_050", "Z_025", tessel ? "Z_012" : "LAST_SETTING",
             "Z_006", "LAST_SETTING"},
            "def_zoom_state");
    convert(*configuration, general, "def_backgroundColorMode", colours, "def_backgroundColorMode");
    if (configuration->GetStorageType(literal(general), literal("def_appearance")) ==
        Configuration::ST_INT) {
        // This runs after the conversion of `def_backgroundColorMode`, so a valid older value
        // wins: an appearance of 1 stores "GRAY" over whatever was there. The old key is then
        // removed, whether or not its value had a name.
        convert(*configuration, general, "def_appearance", colours, "def_backgroundColorMode");
        configuration->removeProperty(literal(general), literal("def_appearance"));
    }
    convert(*configuration, "AfterOKClick Settings", "action_after_ok",
            {"FILTER_TO_CURRENT_LAYER", "FILTER_TO_SEPERATE_LAYER"}, "action_after_ok");
}

}  // namespace lumo::plugin_common
