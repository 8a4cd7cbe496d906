#pragma once

#include "plugin/common/stylebrowser/PresetTagList.h"

namespace lumo::kelda {

// The tag row of Tessel's preset library: the product's fixed tags in its order
// (`keldaPresetLibraryTags`), the personal tags' buttons in italics.
class KeldaPresetLibraryTagList : public plugin_common::PresetTagList {
public:
    KeldaPresetLibraryTagList();

    Tags tags() override;
    void addTag(const plugin_common::PresetTag::Ptr& tag) override;
};

}  // namespace lumo::kelda
