#pragma once

#include <cstdint>

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::plugin_common {

// The remembered state of the window's panels, one field per element that keeps state. Each
// stateful element reads and fills only its own fields; help tours overwrite single fields to
// bring the window into the state a step needs.
struct UiStateFlags {
    bool collapseLeftPanel = false;
    bool collapseRightPanel = false;
    int64_t selectedLeftPanelIndex = 0;
    text::FastString<char> selectedFilterCategory;
    int64_t selectedPresetTagIndex = 0;
    int32_t zoomFactor = 0;
    bool showHelpPanel = false;
    bool collapseLoupe = false;
    int32_t previewMode = 0;
    int32_t backgroundColorMode = 0;
    int64_t loupeOrHistogramMode = 0;
    int32_t activeHistogramChannel = 0;
    bool showPresetCategoryPage = false;
    bool productFlag = false;
};

}  // namespace lumo::plugin_common
