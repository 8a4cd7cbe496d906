/*
 * Fills the framework form's three widget hooks with the product's bottom bar, side panel and
 * multi panel; each just makes its widget and returns it, leaving the placement to the caller.
 */
#include "plugin/sorrel/src/common/gui/window/window_form.h"

#include "plugin/sorrel/src/common/gui/bottom_bar.h"
#include "plugin/sorrel/src/common/gui/side_panel/side_panel.h"
#include "plugin/sorrel/src/common/gui/window/multi_panel.h"

namespace lumo::sorrel {

OrlenWindowForm::WidgetPtr OrlenWindowForm::createBottomBar() {
    return BottomBar::create();
}

OrlenWindowForm::WidgetPtr OrlenWindowForm::createSidePanel() {
    return createOrlenSidePanel();
}

OrlenWindowForm::WidgetPtr OrlenWindowForm::createLeftPanel() {
    return OrlenMultiPanel::create();
}

}  // namespace lumo::sorrel
