#pragma once
// A collapsible section of a side panel: a header bar with the section's icon (which doubles
// as the expand and collapse switch), its caption and a small reset button, above the
// section's controls. Every section starts collapsed.

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/widgets/SnapPanel.h"

namespace lumo::plugin_common {

class KeyboardFocusChangeLayout;

class FilterControlGroupSnapPanel : public gui::SnapPanel {
public:
    // `type` picks the icon: 0 brightness, 1 exposure, 2 contrast, 3 saturation.
    FilterControlGroupSnapPanel(const text::FastString<char>& caption,
                                KeyboardFocusChangeLayout* content, int type);
    ~FilterControlGroupSnapPanel() override;

    // The user clicked the section's reset button.
    util::Signal0 resetRequested;
};

}  // namespace lumo::plugin_common
