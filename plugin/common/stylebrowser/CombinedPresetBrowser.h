#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/widgets/FrameLayout.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/SeparatorLine.h"
#include "plugin/common/io/IStickyness.h"
#include "plugin/common/stylebrowser/PresetImageCalculator.h"
#include "plugin/common/stylebrowser/PresetListBrowser.h"
#include "plugin/common/stylebrowser/PresetTagList.h"

namespace lumo::plugin_common {

// The preset library panel: the tag buttons on top, the chosen tag's presets below and two
// separator lines along the bottom. Choosing the tag already shown does not rebuild the list,
// except for "RecentlyUsed" and "Favorites", whose content changes without telling. The tag
// list is shared with its creator, which remembers the chosen tag. GUI thread only.
class CombinedPresetBrowser : public gui::FrameLayout, public IStickyness {
public:
    using String = text::FastString<char>;

    CombinedPresetBrowser(const PresetImageCalculator::Ptr& calculator,
                          const util::SharedPtr<PresetTagList>& tagList);
    ~CombinedPresetBrowser() override;

    // Runs on every `presetsChanged` of the data controller; nothing here.
    virtual void onPresetsChanged() {}
    void loadStickyState() override {}
    void saveStickyState() override {}

    PresetListBrowser& listBrowser() { return *_listBrowser; }
    const String& currentTagName() const { return _currentTagName; }

private:
    void onTagSelected(const PresetTag::Ptr& tag);

    String _currentTagName;
    util::SharedPtr<PresetTagList> _tagList;
    std::unique_ptr<PresetListBrowser> _listBrowser;
    std::vector<std::unique_ptr<SeparatorLine>> _separators;
    std::vector<ScopedConnection> _connections;
};

}  // namespace lumo::plugin_common
