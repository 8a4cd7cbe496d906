/*
 * Replaces three shared members of the application controller with newly made help objects, then
 * loads the common help texts into the user info provider among them.
 */
#include "plugin/common/gui/helpsystem/help_system_setup.h"

#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/helpsystem/common_help_content.h"
#include "plugin/common/gui/helpsystem/help_tour_manager.h"
#include "plugin/common/gui/helpsystem/user_info_provider.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"

namespace lumo::plugin_common {

void installHelpSystem(ApplicationController& controller) {
    controller.helpTourManager = util::SharedPtr<HelpTourManager>(new HelpTourManager);
    controller.userInfoProvider = util::SharedPtr<UserInfoProvider>(new UserInfoProvider);
    controller.widgetRegistry = util::SharedPtr<WidgetRegistryInterface>(new WidgetRegistry);
    // The provider must already be stored in the controller here, because the texts go into that
    // object.
    addCommonHelpContent(controller.userInfoProvider.get());
}

}  // namespace lumo::plugin_common
