/*
 * Turns clicks and list selections on a preset entry into applying it and making it current. The
 * `recipe` flag given at creation picks both the tool tips and whether apply() takes the style or
 * the preset route. The several ways to select an entry all end in becomeCurrent().
 */
#include "plugin/common/stylebrowser/PresetWidget.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/GenericViewport.h"
#include "plugin/common/stylebrowser/PresetDialogs.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;

String tr(const char* s) {
    return i18n::translate(String(s, text::MrmStatic));
}

constexpr unsigned kShift = 32;

}  // namespace

// Both branches fill the same fields by position, so their order must match the members of
// PresetWidgetTexts.
PresetWidgetTexts presetWidgetTexts(bool recipe) {
    if (recipe) {
        return {tr("Apply Recipe %*"),
                tr("Add to Favorites"),
                tr("Rename this recipe."),
                tr("Click to update this recipe with the current settings"),
                tr("Click to delete this recipe"),
                tr("Click to export this recipe")};
    }
    return {tr("Apply Preset %*"),
            tr("Add to Favorites"),
            tr("Rename this preset."),
            tr("Click to update this preset with the current settings"),
            tr("Click to delete this preset"),
            tr("Click to export this preset")};
}

PresetWidget::PresetWidget(const Preset::Ptr& preset, bool favoriteButton,
                           const PresetWidgetTexts& texts, bool recipe)
    : PresetImageWidget(preset, texts, favoriteButton), recipe(recipe) {
    _clickConnection = scoped(clicked.connect([this] { onClicked(); }));
}

PresetWidget::~PresetWidget() {
    _clickConnection = ScopedConnection();
}

// Passes false on either route whatever the argument is; an override still receives the shift
// state from onClicked().
void PresetWidget::apply(bool) {
    if (recipe) {
        applyStyle(preset(), false);
    } else {
        applyPreset(preset(), false);
    }
}

void PresetWidget::onClicked() {
    // Without a viewport no modifier counts as pressed.
    const unsigned modifiers = viewport() ? viewport()->currentModifiers() : 0;
    apply((modifiers & kShift) != 0);
    becomeCurrent();
}

void PresetWidget::select(int applyFirst) {
    // Exactly 1 applies; 0 or 2 would just highlight.
    if (applyFirst == 1) {
        apply(false);
    }
    becomeCurrent();
}

void PresetWidget::select() {
    apply(false);
    becomeCurrent();
}

void PresetWidget::deselect() {
    setSelected(false);
}

util::SharedPtr<PresetWidget> PresetWidgetFactory::createPresetWidget(const Preset::Ptr& preset,
                                                                      bool recipe,
                                                                      int favoriteButton) {
    return util::SharedPtr<PresetWidget>(
        new PresetWidget(preset, favoriteButton != 0, presetWidgetTexts(recipe), recipe));
}

void PresetWidget::becomeCurrent() {
    setFocus();
    setSelected(true);
    // The qualified call is needed: a plain select() would apply again and come back here without
    // end.
    ListViewItem::select();
}

}  // namespace lumo::plugin_common
