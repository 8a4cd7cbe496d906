#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::plugin_common {

class UserInfoProvider;

// The fixed ids of the controls every product has; registering code and help texts share them.
namespace common_widget_ids {
extern const char* const kCompareButton;
extern const char* const kBackgroundSelector;
extern const char* const kPanelDisplayLeft;
extern const char* const kPanelDisplayRight;
extern const char* const kZoomView;
extern const char* const kSingleImageView;
extern const char* const kSplitPreview;
extern const char* const kSideBySideView;
extern const char* const kZoomPanControl;
extern const char* const kOkButton;
extern const char* const kCancelButton;
extern const char* const kBrushButton;
extern const char* const kHelpButton;
extern const char* const kSettingsButton;
extern const char* const kInstantHelpPanel;
extern const char* const kCustomPresetBrowser;
extern const char* const kImportedPresetBrowser;
extern const char* const kAddPreset;
extern const char* const kImportPreset;
extern const char* const kExportCustomPresets;
extern const char* const kExportImportedPresets;
extern const char* const kHistoryListArea;
extern const char* const kHistoryCompareSlider;
extern const char* const kLoupeArea;
extern const char* const kHistogramArea;
extern const char* const kLoupeButton;
extern const char* const kHistogramButton;
extern const char* const kShowClippedHighlights;
extern const char* const kShowClippedShadows;
extern const char* const kSplitLineOrientation;
extern const char* const kSidBySideOrientation;
extern const char* const kPresetBrowserArea;
}  // namespace common_widget_ids

// Adds the help texts of the common controls: captions translated and upper-cased, bodies
// translated, "%1" the product's name with its major version.
void addCommonHelpContent(UserInfoProvider* provider);

}  // namespace lumo::plugin_common
