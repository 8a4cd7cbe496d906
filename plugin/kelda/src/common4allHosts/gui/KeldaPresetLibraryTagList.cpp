/*
 * Supplies the preset library's tag row with its data: `tags()` asks the application controller
 * for the presets and filters them through `keldaPresetLibraryTags`, and `addTag` turns a tag into
 * a styled button.
 */
#include "plugin/kelda/src/common4allHosts/gui/KeldaPresetLibraryTagList.h"

#include "plugin/common/base/ApplicationController.h"
#include "plugin/kelda/src/common4allHosts/gui/KeldaPresetLibraryTags.h"

namespace lumo::kelda {

KeldaPresetLibraryTagList::KeldaPresetLibraryTagList() : PresetTagList(15, 2, 126.0, 23.0) {}

KeldaPresetLibraryTagList::Tags KeldaPresetLibraryTagList::tags() {
    const auto controller = plugin_common::ApplicationController::getInstance();
    // Without a controller or preset data the row is simply empty.
    if (!controller || !controller->presetDataController) {
        return Tags();
    }
    return keldaPresetLibraryTags(*controller->presetDataController);
}

void KeldaPresetLibraryTagList::addTag(const plugin_common::PresetTag::Ptr& tag) {
    addListItem(plugin_common::PresetTagListItem::create(
        tag, String(keldaPresetTagButtonStyle(tag->name()))));
}

}  // namespace lumo::kelda
