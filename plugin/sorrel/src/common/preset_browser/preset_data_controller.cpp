/*
 * Tells a preset of the previous form by its root element and rebuilds it before the generic
 * import sees it. The rebuild turns the old configuration into filter modules and serializes those
 * into a new one; name and tags do not travel with the modules, so they are copied separately.
 * Whatever the outcome, the base class's import decides whether the preset is accepted.
 */
#include "plugin/sorrel/src/common/preset_browser/preset_data_controller.h"

#include "common/libs/stdlib/debug/Report.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/filtering/filterModule/BaseFilterModuleSerializer.h"
#include "plugin/common/stylebrowser/PresetFolders.h"

namespace lumo::sorrel {

namespace {

using String = plugin_common::PresetDataController::String;
using Stack = util::SharedPtr<plugin_common::FilterModuleXMLConfiguration>;

const String kGeneral("general");

}  // namespace

const char* const PresetDataController::kPreviousRootName = "Marlow_preset";

PresetDataController::PresetDataController(plugin_common::ApplicationController& application)
    : plugin_common::PresetDataController(application) {}

plugin_common::Preset::Ptr PresetDataController::importPresetWithTags(
    const String& fileName, const Stack& stack, const std::vector<String>& tags) {
    // An empty stack skips the check and is left to the base class.
    if (stack && stack->getRootName() == String(kPreviousRootName)) {
        const Stack converted = convertPreviousVersion(*stack);
        if (converted) {
            return plugin_common::PresetDataController::importPresetWithTags(fileName, converted,
                                                                             tags);
        }
    }
    // A previous-version preset whose conversion came out empty also ends up here, in its old
    // form.
    return plugin_common::PresetDataController::importPresetWithTags(fileName, stack, tags);
}

Stack PresetDataController::convertPreviousVersion(
    plugin_common::FilterModuleXMLConfiguration& old) {
    // A missing name reads as the empty string and missing tags as an empty list, so neither stops
    // the conversion.
    const String name = old.getPropertyAsString(kGeneral, String("name"), String());
    const std::vector<String> tags =
        old.getPropertyAsStringArray(kGeneral, String("tags"), std::vector<String>());
    // The shared pointer is held to the end of the method, which keeps the serializer referenced
    // below alive.
    const util::SharedPtr<plugin_common::ApplicationController> controller =
        plugin_common::ApplicationController::getInstance();
    if (!controller || !controller->filterModuleSerializer) {
        LUMO_FAIL("serializer");
        return Stack();
    }
    plugin_common::BaseFilterModuleSerializer& serializer = *controller->filterModuleSerializer;
    // A filter the product does not know is lost on this way: adjustments, NoSuchFilter and
    // vignette come out as adjustments and vignette.
    const Stack converted = util::dynamicPointerCast<plugin_common::FilterModuleXMLConfiguration>(
        serializer.serializeModuleList(serializer.createModules(old, true), true));
    if (!converted) {
        return Stack();
    }
    // The root name is what tells the two forms apart, so the result must carry the current one.
    converted->setRootName(plugin_common::presetRootName());
    converted->setProperty(kGeneral, String("name"), name, true);
    converted->setProperty(kGeneral, String("tags"), tags, false);
    assignUid(*converted);
    return converted;
}

}  // namespace lumo::sorrel
