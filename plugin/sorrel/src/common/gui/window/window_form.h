#pragma once

#include "plugin/common/gui/base/BaseWindowForm.h"

namespace lumo::sorrel {

// The film product's window content: the framework's image area and top bar, the product's
// bottom bar, its adjustment panel on the right and its camera panel on the left. Create it
// into a shared pointer, then call `initialize`. GUI thread only.
class OrlenWindowForm : public plugin_common::BaseWindowForm {
protected:
    WidgetPtr createBottomBar() override;
    WidgetPtr createSidePanel() override;
    WidgetPtr createLeftPanel() override;
};

}  // namespace lumo::sorrel
