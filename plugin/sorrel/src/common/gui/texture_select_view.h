#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "filtermodule/IFilterModule.h"
#include "filtermodule/Parameter.h"
#include "filtermodule/gui/ParameterBinding.h"
#include "filtermodule/gui/PluginComboBox.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/StackedLayout.h"
#include "plugin/common/gui/ListView.h"

namespace lumo::sorrel {

// One icon of a texture grid: a toggle that a click always selects, also when it is the
// selected one already.
class TextureButtonListItem : public plugin_common::ListViewItem {
public:
    TextureButtonListItem();

    gui::Widget* widget() override { return &_button; }
    void select() override;
    void deselect() override;
    void setIcon(const gui::Widget::String& part);
    void setToolTip(const gui::Widget::String& text);

    gui::ToggleButton& button() { return _button; }

private:
    gui::ToggleButton _button;
};

// A grid of texture icons with an optional caption in the band above each row of three.
class TextureButtonListView : public plugin_common::ListView {
public:
    TextureButtonListView();
    ~TextureButtonListView() override;

    void addRowLabel(const gui::Widget::String& text);
    void layoutItems() override;

    const std::vector<std::unique_ptr<gui::Label>>& rowLabels() const { return _rowLabels; }

private:
    std::vector<std::unique_ptr<gui::Label>> _rowLabels;
};

// The choice of an int parameter's value by a grid of icons, three to a row: entry e shows
// icon part e and stands for the value `valueMapping[e]`. With groups, a combo box chooses
// the group whose grid shows; a change of the parameter from elsewhere brings the group that
// holds the new value forward and selects its icon. Once a command name is set every choice
// is one undo step.
class TextureSelectView : public gui::FrameLayout {
public:
    using String = gui::Widget::String;
    struct Group {
        String name;
        int count;
    };
    struct RowLabel {
        String text;
        int count;
    };

    TextureSelectView(filtermodule::Parameter<int>* parameter, const std::vector<String>& iconParts,
                      const std::vector<Group>& groups, const std::vector<RowLabel>& rowLabels,
                      const std::vector<int>& valueMapping);
    ~TextureSelectView() override;

    void setCommandName(const filtermodule::ModuleName& name);
    void selectValue(int value);

    filtermodule::PluginComboBox* groupCombo() const { return _groupCombo.get(); }
    gui::StackedLayout* groupPages() const { return _groupPages.get(); }
    const std::vector<util::SharedPtr<TextureButtonListView>>& listViews() const {
        return _listViews;
    }

private:
    util::SharedPtr<TextureButtonListView> createGrid(int start, int count);
    void buildGroups();
    void onEntrySelected(int start, int index);
    void onGroupChosen(uint64_t group);
    String entryText(int entry) const;
    String commandLabel() const;
    // Null once the parameter is gone.
    filtermodule::Parameter<int>* parameter() const { return _binding.as<int>(); }

    util::SharedPtr<filtermodule::PluginComboBox> _groupCombo;
    util::SharedPtr<gui::StackedLayout> _groupPages;
    std::vector<String> _iconParts;
    std::vector<Group> _groups;
    std::vector<RowLabel> _rowLabels;
    std::vector<int> _valueMapping;
    std::vector<util::SharedPtr<TextureButtonListView>> _listViews;
    std::vector<util::SharedPtr<gui::FrameLayout>> _pages;
    filtermodule::ParameterBinding _binding;
    filtermodule::ModuleName _commandName;
    bool _undoable = false;
};

}  // namespace lumo::sorrel
