/*
 * Gives the framework's form its left panel, which is handed a new set of preset browsers to own.
 */
#include "plugin/common/testing/TestAppWindowForm.h"

#include <memory>

#include "plugin/common/gui/leftpanel/LeftPanel.h"
#include "plugin/common/gui/leftpanel/PresetBrowsers.h"

namespace lumo::testapp {

TestAppWindowForm::WidgetPtr TestAppWindowForm::createLeftPanel() {
    return plugin_common::LeftPanel::create(std::make_unique<plugin_common::PresetBrowsers>());
}

}  // namespace lumo::testapp
