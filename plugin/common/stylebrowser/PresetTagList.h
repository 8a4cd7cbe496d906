#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/widgets/FrameLayout.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/base/StatefulUiElement.h"
#include "plugin/common/gui/ListView.h"
#include "plugin/common/io/IStickyness.h"
#include "plugin/common/stylebrowser/PresetTag.h"

namespace lumo::gui {
class ScrollArea;
class ToggleButton;
}  // namespace lumo::gui

namespace lumo::plugin_common {

// One tag of the tag list: a toggle button captioned with the tag's name and its count.
class PresetTagListItem : public ListViewItem {
public:
    using String = text::FastString<char>;
    using Ptr = util::SharedPtr<PresetTagListItem>;

    static Ptr create(const PresetTag::Ptr& tag, const String& stylePart);
    PresetTagListItem(const PresetTag::Ptr& tag, const String& stylePart);
    ~PresetTagListItem() override;

    // The upper-cased translated name and, except for the recently used tag, " (count)".
    static String tagCaption(const PresetTag::Ptr& tag);
    void updateCaption();

    gui::Widget* widget() override;
    // Checks the button, then makes this the list's selected item.
    void select() override;
    void deselect() override;

    const PresetTag::Ptr& tag() const { return _tag; }
    gui::ToggleButton& button() { return *_button; }

private:
    PresetTag::Ptr _tag;
    std::unique_ptr<gui::ToggleButton> _button;
    std::vector<ScopedConnection> _tagConnections;
};

// The column of tag buttons beside the preset list, one of them chosen. It follows the
// preset data controller's tags, remembers the chosen tag's index across runs and takes part
// in the window's user-interface states.
class PresetTagList : public gui::FrameLayout, public IStickyness, public StatefulUiElement {
public:
    using String = text::FastString<char>;
    using Tags = std::vector<PresetTag::Ptr>;

    PresetTagList(int alignmentFlags, int columns, double itemWidth, double itemHeight);
    ~PresetTagList() override;

    // Emitted whenever a tag is chosen, also when the chosen tag is chosen again.
    util::Signal1<PresetTag::Ptr> tagSelected;

    void saveStickyState() override;
    void loadStickyState() override;
    void applyUiState(const UiStateFlags& flags) override;
    void fillUiState(UiStateFlags& flags) override;

    // The data controller's tags, "All", "Custom", "Imported" and "Favorites" first.
    virtual Tags tags();
    virtual void addTag(const PresetTag::Ptr& tag);

    void selectTag(const PresetTag::Ptr& tag);
    // Refills the list and selects the item at the remembered index.
    void rebuild();
    // A rebuild, then the remembered tag chosen once more.
    void reload();
    // The index of the last tag of that exact name, 0 when there is none.
    uint64_t indexOfTag(const String& name);
    int addListItem(const ListView::ItemRef& item);
    void setColumns(int columns);

    ListView& listView() { return *_listView; }
    const String& selectedName() const { return _selectedName; }
    uint64_t selectedIndex() const { return _selectedIndex; }

private:
    void onItemSelected(const ListView::ItemRef& item);

    int _columns;
    std::unique_ptr<ListView> _listView;
    std::unique_ptr<gui::ScrollArea> _scrollArea;
    uint64_t _selectedIndex = 0;
    String _selectedName;
    gui::FrameLayout _contentFrame;
    std::vector<ScopedConnection> _controllerConnections;
    std::vector<ScopedConnection> _listConnections;
};

}  // namespace lumo::plugin_common
