#pragma once

#include "plugin/common/gui/ListView.h"
#include "plugin/common/stylebrowser/PresetImageWidget.h"

namespace lumo::plugin_common {

// The tool tips of an entry in the recipe (style) or the preset wording.
PresetWidgetTexts presetWidgetTexts(bool recipe);

// One entry of a preset list: a click applies the preset (a style replaces the whole stack, a
// preset the expanded filter) and makes the entry the list's current item.
class PresetWidget : public PresetImageWidget, public ListViewItem {
public:
    PresetWidget(const Preset::Ptr& preset, bool favoriteButton, const PresetWidgetTexts& texts,
                 bool recipe);
    ~PresetWidget() override;

    // The shift state is not used: a click never asks to append.
    virtual void apply(bool shift);
    // Highlights the entry and makes it current; applies it first when `applyFirst` is 1.
    void select(int applyFirst);

    gui::Widget* widget() override { return this; }
    // Applies, then highlights and makes current.
    void select() override;
    void deselect() override;

    const bool recipe;

private:
    void onClicked();
    void becomeCurrent();

    ScopedConnection _clickConnection;
};

// Where the preset lists get their entries; the application's factory is one, and a product's
// factory may make entries of its own.
class PresetWidgetFactory {
public:
    virtual ~PresetWidgetFactory() = default;

    // A new entry for `preset` in the recipe or the preset wording; `favoriteButton` goes to the
    // entry unchanged (non-zero: with a favourite star).
    virtual util::SharedPtr<PresetWidget> createPresetWidget(const Preset::Ptr& preset, bool recipe,
                                                             int favoriteButton);
};

}  // namespace lumo::plugin_common
