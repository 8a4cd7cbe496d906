#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/ListView.h"
#include "plugin/common/gui/SpecialLayouts.h"
#include "plugin/common/stylebrowser/PresetImageCalculator.h"
#include "plugin/common/stylebrowser/PresetTag.h"
#include "plugin/common/stylebrowser/PresetWidget.h"

namespace lumo::plugin_common {

// The scrolling grid of the presets of one tag. Entries come from the application's factory and
// are kept per preset while the preset exists, so that switching tags reuses them and their
// thumbnails; an entry asks the calculator for its thumbnail. The shown tag's additions and
// removals rebuild the list ("RecentlyUsed" is not watched). GUI thread only.
class PresetListBrowser : public gui::FrameLayout {
public:
    using String = text::FastString<char>;

    // `recipeWording` and `favoriteButtons` go to every entry made.
    static PresetListBrowser* create(const PresetImageCalculator::Ptr& calculator,
                                     bool recipeWording, bool favoriteButtons);
    PresetListBrowser(const PresetImageCalculator::Ptr& calculator, bool recipeWording,
                      bool favoriteButtons);
    ~PresetListBrowser() override;

    // Fills the list with the tag's presets, sorted unless it is "RecentlyUsed".
    virtual void showTag(const PresetTag::Ptr& tag);
    // Non-zero: `showTag` writes the result count into the header.
    void setMode(int mode) { _mode = uint8_t(mode); }
    void selectPreset(const Preset::Ptr& preset);
    void scrollToSelection();
    void exportShownPresets();
    void setShadowFlags(int flags);
    Preset::Ptr selectedPreset() const;

    const PresetTag::Ptr& shownTag() const { return _tag; }
    ListView& listView() { return _listView; }
    gui::Label& headerLabel() { return _headerLabel; }
    ShadowsScrollArea& scrollArea() { return *_scrollArea; }
    // The entry made for the preset, or empty.
    util::SharedPtr<PresetWidget> widgetFor(const Preset::Ptr& preset) const;
    size_t cachedWidgets() const { return _widgetCache.size(); }

private:
    struct CacheEntry {
        util::SharedPtr<PresetWidget> widget;
        std::vector<ScopedConnection> connections;
    };
    struct IdentityLess {
        bool operator()(const Preset::Ptr& a, const Preset::Ptr& b) const {
            return a.get() < b.get();
        }
    };

    void onThumbnailSizeChanged(double width, double height);
    void onFavoriteToggled(bool on, const util::SharedPtr<PresetWidget>& widget,
                           const String& tagName);
    void onTagPresetAdded(const Preset::Ptr& preset);
    void onTagPresetRemoved(const Preset::Ptr& preset);
    CacheEntry makeEntry(const Preset::Ptr& preset, const String& tagName);
    // Drops the entries of presets the data controller no longer has.
    void dropRemovedPresets();

    std::unique_ptr<ShadowsScrollArea> _scrollArea;
    ListView _listView;
    gui::FrameLayout _contentFrame{false, true};
    bool _recipeWording;
    bool _favoriteButtons;
    gui::Label _headerLabel;
    uint8_t _mode = 1;
    PresetImageCalculator::Ptr _presetImageCalculator;
    PresetTag::Ptr _tag;
    std::map<Preset::Ptr, CacheEntry, IdentityLess> _widgetCache;
    std::vector<ScopedConnection> _tagConnections;
    ScopedConnection _selectionConnection;
    ScopedConnection _sizeConnection;
};

}  // namespace lumo::plugin_common
