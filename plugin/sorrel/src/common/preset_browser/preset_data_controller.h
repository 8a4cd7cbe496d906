#pragma once

#include "plugin/common/stylebrowser/PresetDataController.h"

namespace lumo::sorrel {

// The film product's presets: the generic preset store that also imports the preset files of
// the product's previous major version, converted to the current form first.
class PresetDataController : public plugin_common::PresetDataController {
public:
    // The root element of the previous major version's preset files.
    static const char* const kPreviousRootName;

    explicit PresetDataController(plugin_common::ApplicationController& application);

    // A previous-version preset is imported as its conversion; every other file as it came.
    plugin_common::Preset::Ptr importPresetWithTags(
        const String& fileName,
        const util::SharedPtr<plugin_common::FilterModuleXMLConfiguration>& stack,
        const std::vector<String>& tags) override;

    // The current form of a previous-version preset: its filters rewritten by the controller's
    // serializer, its name and tags, a new "uid". Empty without a serializer; `old` is not
    // changed.
    static util::SharedPtr<plugin_common::FilterModuleXMLConfiguration> convertPreviousVersion(
        plugin_common::FilterModuleXMLConfiguration& old);
};

}  // namespace lumo::sorrel
