/*
 * Merges the window state a tour step asks for into the user's current one: appliedTo copies the
 * current flags and hands each optional to take, which writes only those holding a value.
 */
#include "plugin/common/gui/helpsystem/help_bubble.h"

namespace lumo::plugin_common {

namespace {
template <class T>
void take(const std::optional<T>& wanted, T& field) {
    // Tests presence, not truth: an optional holding false or 0 still overwrites the field.
    if (wanted) {
        field = *wanted;
    }
}
}  // namespace

// A field added to the struct needs its own take line here, or its setting has no effect.
UiStateFlags RequiredUiState::appliedTo(const UiStateFlags& current) const {
    UiStateFlags s = current;
    take(collapseLeftPanel, s.collapseLeftPanel);
    take(collapseRightPanel, s.collapseRightPanel);
    take(selectedLeftPanelIndex, s.selectedLeftPanelIndex);
    take(selectedFilterCategory, s.selectedFilterCategory);
    take(selectedPresetTagIndex, s.selectedPresetTagIndex);
    take(zoomFactor, s.zoomFactor);
    take(showHelpPanel, s.showHelpPanel);
    take(collapseLoupe, s.collapseLoupe);
    take(previewMode, s.previewMode);
    take(backgroundColorMode, s.backgroundColorMode);
    take(loupeOrHistogramMode, s.loupeOrHistogramMode);
    take(activeHistogramChannel, s.activeHistogramChannel);
    take(showPresetCategoryPage, s.showPresetCategoryPage);
    take(productFlag, s.productFlag);
    return s;
}

}  // namespace lumo::plugin_common
