#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "common/libs/stdlib/text/FastString.h"
#include "plugin/common/base/UiStateFlags.h"

namespace lumo::plugin_common {

class UserInfoContainer;

// The part of the window's state that one tour step needs; unset fields keep the user's.
struct RequiredUiState {
    std::optional<bool> collapseLeftPanel;
    std::optional<bool> collapseRightPanel;
    std::optional<int64_t> selectedLeftPanelIndex;
    std::optional<text::FastString<char>> selectedFilterCategory;
    std::optional<int64_t> selectedPresetTagIndex;
    std::optional<int32_t> zoomFactor;
    std::optional<bool> showHelpPanel;
    std::optional<bool> collapseLoupe;
    std::optional<int32_t> previewMode;
    std::optional<int32_t> backgroundColorMode;
    std::optional<int64_t> loupeOrHistogramMode;
    std::optional<int32_t> activeHistogramChannel;
    std::optional<bool> showPresetCategoryPage;
    std::optional<bool> productFlag;

    // `current` with every set field overwritten.
    UiStateFlags appliedTo(const UiStateFlags& current) const;
};

// One step of a tour: the texts, the registry id of the control it points at and the side of
// the control where the bubble should stand (0 left, 1 right, 2 top, 3 bottom).
struct HelpBubble {
    UserInfoContainer* caption = nullptr;
    UserInfoContainer* body = nullptr;
    text::FastString<char> widgetId;
    int32_t side = 3;
    std::unique_ptr<RequiredUiState> requiredUiState{new RequiredUiState};
};

}  // namespace lumo::plugin_common
