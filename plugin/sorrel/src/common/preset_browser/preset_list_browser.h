#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "plugin/common/stylebrowser/PresetListBrowser.h"

namespace lumo::sorrel {

// The presets of one camera, followed by the "I'm feeling lucky..." entry: it takes the
// camera's first recipe, varies it at random and makes it the filter stack as one history
// step. GUI thread only.
class PresetListBrowser : public plugin_common::PresetListBrowser {
public:
    PresetListBrowser(const plugin_common::PresetImageCalculator::Ptr& calculator,
                      bool recipeWording, bool favoriteButtons);

    // The tag's presets, then a new "I'm feeling lucky..." entry.
    void showTag(const plugin_common::PresetTag::Ptr& tag) override;
    // Reported, and nothing changes, for a camera without presets.
    void feelingLucky();

    const plugin_common::PresetTag::Ptr& currentTag() const { return _currentTag; }

private:
    plugin_common::PresetTag::Ptr _currentTag;
};

}  // namespace lumo::sorrel
